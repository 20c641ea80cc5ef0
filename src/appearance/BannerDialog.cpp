/*
 * Edits a working copy of the banner's look. The constructor fills the controls and the two colour
 * members from the banner, the colour buttons and the text box change only this dialog, and
 * accepted() passes everything to Banner::apply(). Every way of closing ends in done(), which
 * emits closed().
 */
#include "appearance/BannerDialog.h"

#include "appearance/Banner.h"
#include "appearance/BannerText.h"
#include "data/Script.h"
#include "platform/WidgetGeometry.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The button's own background is the colour sample, so it must be called again after each change
// of colour.
void showColour(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
}

} // namespace

BannerDialog::BannerDialog(Banner &banner, const Script &script, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_banner(banner)
    , m_chooseColour([](const QColor &start, QWidget *parent) { return QColorDialog::getColor(start, parent); })
    , m_bandColour(banner.bandColor())
    , m_textColour(banner.textColor())
{
    setObjectName(QStringLiteral("Dts"));
    setWindowTitle(script.ui(QStringLiteral("标注设置：")));
    // The main window stays usable while the dialog is open.
    setModal(false);
    setFixedSize(sizeTwips(4260, 2880));

    auto label = [&](const char *name, const char *caption, double left, double top, double width) {
        auto *l = new QLabel(script.ui(QString::fromUtf8(caption)), this);
        l->setObjectName(QLatin1String(name));
        placeTwips(l, left, top, width, 300);
    };
    label("Label3", "字体", 120, 150, 480);
    m_font = new QComboBox(this);
    m_font->setObjectName(QStringLiteral("Cbbfname"));
    m_font->addItems(banner.fonts());
    // fontIndex() and the box both count in banner.fonts(), so the list must be added unsorted and
    // in full.
    m_font->setCurrentIndex(banner.fontIndex());
    placeTwips(m_font, 600, 120, 2460, 330);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("Cbbfsize"));
    // Entry 0 is 6 points (2 * 1 + 4) and entry 15 is 36 (2 * 16 + 4). The entry's position, not
    // its text, is what gets stored.
    for (int i = 1; i <= Banner::sizeCount; ++i)
        m_size->addItem(QString::number(2 * i + 4));
    m_size->setCurrentIndex(banner.sizeIndex());
    placeTwips(m_size, 3180, 120, 960, 330);

    label("Label2", "背景色", 120, 630, 720);
    m_bandButton = new QPushButton(this);
    m_bandButton->setObjectName(QStringLiteral("cmdbbkcolor"));
    placeTwips(m_bandButton, 840, 600, 330, 330);
    label("Label4", "前景色", 1560, 630, 720);
    m_textButton = new QPushButton(this);
    m_textButton->setObjectName(QStringLiteral("Cmdbfcolor"));
    placeTwips(m_textButton, 2280, 600, 330, 330);
    showColour(m_bandButton, m_bandColour);
    showColour(m_textButton, m_textColour);
    // The member is passed by reference, so chooseColour() changes the very value that accepted()
    // later hands over.
    connect(m_bandButton, &QPushButton::clicked, this, [this] { chooseColour(m_bandColour, m_bandButton); });
    connect(m_textButton, &QPushButton::clicked, this, [this] { chooseColour(m_textColour, m_textButton); });

    label("Label1", "标注内容：30字内", 120, 1080, 3000);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Textb"));
    // Tab moves on to the next control; a tab character would be filtered out of the text anyway.
    m_text->setTabChangesFocus(true);
    // Filled before textChanged is connected, and already fitted, so the box opens with what the
    // banner shows.
    m_text->setPlainText(bannertext::fitted(banner.storedText()));
    placeTwips(m_text, 120, 1380, 4020, 720);
    connect(m_text, &QPlainTextEdit::textChanged, this, &BannerDialog::textEdited);

    m_ok = new QPushButton(script.ui(QStringLiteral("确定")), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    placeTwips(m_ok, 1860, 2280, 1080, 375);
    auto *cancel = new QPushButton(script.ui(QStringLiteral("取消")), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    placeTwips(cancel, 3060, 2280, 1080, 375);
    connect(m_ok, &QPushButton::clicked, this, &BannerDialog::accepted);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BannerDialog::chooseColour(QColor &colour, QPushButton *button)
{
    const QColor chosen = m_chooseColour(colour, this);
    // A cancelled choice is an invalid colour and leaves the old one in place.
    if (chosen.isValid())
        colour = chosen;
    showColour(button, colour);
}

// Whatever was typed or pasted, the box keeps one line of at most 30 characters: the end
// of a longer text.
void BannerDialog::textEdited()
{
    const QString text = m_text->toPlainText();
    const QString kept = bannertext::fitted(text);
    // Text that already fits is left alone, which keeps the cursor where the operator is typing.
    if (kept == text)
        return;
    // setPlainText() would emit textChanged and enter this slot again.
    const QSignalBlocker blocker(m_text);
    m_text->setPlainText(kept);
    // Replacing the text puts the cursor at the start; typing has to continue at the end.
    m_text->moveCursor(QTextCursor::End);
}

void BannerDialog::accepted()
{
    // The values follow the order of Choice's fields, with the text colour before the band colour;
    // swapping the two would still compile. An empty font box reports -1, which is passed as 0.
    m_banner.apply({ m_font->currentIndex() < 0 ? 0 : m_font->currentIndex(), m_size->currentIndex(), m_textColour,
        m_bandColour, m_text->toPlainText() });
    accept();
}

// accept(), reject() and closing the window all pass through here, so closed() is emitted after
// the dialog is hidden, whatever the result.
void BannerDialog::done(int result)
{
    QDialog::done(result);
    emit closed();
}
