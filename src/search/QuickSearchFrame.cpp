/*
 * Builds the quick search controls and ties them to a QuickSearch that holds the actual state.
 * Typed text flows into it, its changes flow back into the line, and Enter and the button share
 * one submit path.
 */
#include "search/QuickSearchFrame.h"

#include "data/Script.h"
#include "platform/WidgetGeometry.h"
#include "search/QuickSearch.h"
#include "selection/ChoiceViews.h"

#include <QLineEdit>
#include <QPushButton>

QuickSearchFrame::QuickSearchFrame(QuickSearch &quick, const Script &script, QWidget *parent)
    : QGroupBox(script.ui(QStringLiteral("经文查找：")), parent)
    , m_text(new QLineEdit(this))
    , m_find(new QPushButton(script.ui(QStringLiteral("查找")), this))
{
    setObjectName(QStringLiteral("Ffind"));
    m_text->setObjectName(QStringLiteral("Textfind"));
    m_text->setToolTip(script.ui(QStringLiteral("在这里输入文字，多词可用空格分开。")));
    placeTwips(m_text, 120, 225, 2760, 285);
    m_find->setObjectName(QStringLiteral("Cmdfind"));
    placeTwips(m_find, 2940, 210, 900, 315);

    // Testament, category and book side by side under the line; the book list is the
    // widest (the longest names have seven characters).
    SearchScope &scope = quick.scope();
    // Each entry refers to the scope's own list, so the boxes hold no separate choice. The boxes
    // sit 60 twips apart (120 + 760 = 880, next at 940), and the last ends at 3840, level with the
    // button's right edge.
    const struct {
        ChoiceList &list;
        const char *name;
        const char *tip;
        double left, width;
    } boxes[] = { { scope.Cbsj, "Cbsj", "选择查找范围（新旧约）", 120, 760 },
        { scope.Cbfgp, "Cbfgp", "选择查找范围（书卷分类）", 940, 1300 },
        { scope.Cbfind, "Cbfind", "查找范围（书卷）", 2300, 1540 } };
    for (const auto &b : boxes) {
        auto *box = new ChoiceBox(b.list, this);
        box->setObjectName(QLatin1String(b.name));
        box->setToolTip(script.ui(QString::fromUtf8(b.tip)));
        placeTwips(box, b.left, 525, b.width, 285);
    }

    // textEdited fires for typing only, so a setText from code isn't sent back.
    connect(m_text, &QLineEdit::textEdited, &quick, &QuickSearch::setText);
    connect(&quick, &QuickSearch::textChanged, m_text, [this](const QString &value) {
        // Rewriting equal text would move the cursor to the end while the user types mid-line.
        if (m_text->text() != value)
            m_text->setText(value);
    });
    connect(m_text, &QLineEdit::returnPressed, &quick, &QuickSearch::submit);
    connect(m_find, &QPushButton::clicked, &quick, &QuickSearch::submit);
}
