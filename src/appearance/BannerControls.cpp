/*
 * Mirrors the banner's two actions as widgets: clicks go to the actions, and the check state comes
 * back from them.
 */
#include "appearance/BannerControls.h"

#include "appearance/Banner.h"
#include "platform/WidgetGeometry.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

BannerControls::BannerControls(Banner &banner, QWidget *parent)
    : QWidget(parent)
{
    QAction *show = banner.Ckbtrue;
    m_show = new QCheckBox(show->text(), this);
    m_show->setObjectName(show->objectName());
    m_show->setChecked(show->isChecked());
    placeTwips(m_show, 0, 0, 1200, 330);
    connect(m_show, &QCheckBox::clicked, this, [this, show] {
        show->trigger();
        // The click has already flipped the box by itself; the action has the last word, for
        // instance when the write failed.
        m_show->setChecked(show->isChecked());
        emit handlerDone();
    });
    // Follows changes made elsewhere. setChecked() does not emit clicked, so this cannot loop.
    connect(show, &QAction::toggled, m_show, &QCheckBox::setChecked);

    QAction *edit = banner.Cmdmend;
    m_edit = new QPushButton(edit->text(), this);
    m_edit->setObjectName(edit->objectName());
    m_edit->setToolTip(edit->toolTip());
    placeTwips(m_edit, 1260, 0, 540, 330);
    connect(m_edit, &QPushButton::clicked, edit, &QAction::trigger);
}
