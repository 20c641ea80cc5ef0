/*
 * Keeps no copy of the banner's state: each getter reads the settings record afresh and turns it
 * into a usable value. The writers, setShown() and apply(), store first and then read back, and
 * emit changed() only if the values they compare arrived. restore() has to run before fontIndex()
 * and style() can name a font, since the list is empty until then.
 */
#include "appearance/Banner.h"

#include "appearance/BannerText.h"
#include "data/Script.h"
#include "data/Settings.h"
#include "platform/FontCatalog.h"
#include "platform/OleColor.h"

#include <QAction>

Banner::Banner(Settings &settings, const Script &script, QObject *parent)
    : QObject(parent)
    , Ckbtrue(new QAction(script.ui(QStringLiteral("显示标注")), this))
    , Cmdmend(new QAction(script.ui(QStringLiteral("修改")), this))
    , m_settings(settings)
{
    Ckbtrue->setObjectName(QStringLiteral("Ckbtrue"));
    Ckbtrue->setCheckable(true);
    Cmdmend->setObjectName(QStringLiteral("Cmdmend"));
    Cmdmend->setToolTip(script.ui(QStringLiteral("修改标注")));
    // Bound to triggered, not toggled: the setChecked() calls in restore() and setShown() do not
    // come back here as a new write.
    connect(Ckbtrue, &QAction::triggered, this, &Banner::setShown);
    connect(Cmdmend, &QAction::triggered, this, &Banner::dialogRequested);
}

void Banner::restore(const QStringList &fontFamilies)
{
    m_fonts = fontcatalog::titleFontList(fontFamilies);
    Ckbtrue->setChecked(shown());
    emit changed();
}

bool Banner::shown() const
{
    return m_settings.integer(Settings::btrue) > 0;
}

int Banner::fontIndex() const
{
    const int stored = m_settings.integer(Settings::bname);
    // With 5 fonts a stored 7 or -1 gives 0. An empty list also gives 0, and style() then gets an
    // empty family name from value().
    return stored >= 0 && stored < m_fonts.size() ? stored : 0;
}

int Banner::sizeIndex() const
{
    // Held to 0..15, so a stored 20 gives 15, the 36 point entry.
    return qBound(0, m_settings.integer(Settings::bsize), sizeCount - 1);
}

QColor Banner::textColor() const
{
    return fromOleColor(m_settings.integer(Settings::bfcolor));
}

QColor Banner::bandColor() const
{
    return fromOleColor(m_settings.integer(Settings::bbkcolor));
}

QString Banner::storedText() const
{
    return m_settings.text(Settings::btext);
}

BannerStyle Banner::style() const
{
    return { bannertext::fitted(storedText()), m_fonts.value(fontIndex()), sizeIndex(), textColor(), bandColor() };
}

void Banner::setShown(bool on)
{
    m_settings.set(Settings::btrue, on ? 1 : 0);
    // Not stored: the box goes back to what is stored (the write failure is reported).
    Ckbtrue->setChecked(shown());
    if (shown() == on)
        emit changed();
}

void Banner::apply(const Choice &choice)
{
    // Fitted before storing, so the comparison below is made with exactly the text that was
    // written.
    const QString text = bannertext::fitted(choice.text);
    m_settings.setMany({ { Settings::bsize, choice.sizeIndex }, { Settings::bname, choice.fontIndex },
        { Settings::bfcolor, toOleColor(choice.textColor) }, { Settings::bbkcolor, toOleColor(choice.bandColor) },
        { Settings::btext, text } });
    if (storedText() == text && m_settings.integer(Settings::bsize) == choice.sizeIndex)
        emit changed();
}
