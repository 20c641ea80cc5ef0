/*
 * Builds the help window in fixed twips positions and keeps it in step with a HelpPages object. A
 * click first changes m_pages, then refresh() copies its colours and visibility to the widgets,
 * and the topic and paging buttons also call loadPage() for the picture. The about frame and the
 * picture share one white area and are shown in turn. Closing and clicks on the address are only
 * reported by signals, which leaves the reaction to the owner.
 */
#include "help/HelpWindow.h"

#include "help/SupportSite.h"
#include "platform/WidgetGeometry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString buttonSheet(const QColor &colour)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                          "QPushButton:pressed { border: 2px inset #808080; }")
        .arg(colour.name());
}

// The paging buttons are tall and narrow: one character per line.
QString upright(const QString &caption)
{
    // The line break goes before each character but the first: the four characters of "上  页", two
    // of them spaces, give four lines.
    QString text;
    for (const QChar c : caption)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + c;
    return text;
}

} // namespace

HelpWindow::HelpWindow(const QString &programFolder, const AboutTexts &about, QWidget *parent)
    : QDialog(parent)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Dhelp"));
    setWindowTitle(QStringLiteral("帮助"));
    setModal(false);
    // The size is fixed because the widgets outside the about page have set positions and no
    // layout that could follow a resize.
    setFixedSize(sizeTwips(9915, 7500));

    Cmdmain = new QPushButton(QStringLiteral("软件说明"), this);
    Cmdmain->setObjectName(QStringLiteral("Cmdmain"));
    Cmdmain->setStyleSheet(buttonSheet(HelpPages::aboutColour()));
    placeTwips(Cmdmain, 120, 120, 1800, 510);
    // No loadPage() here: the about page has no picture, and m_page is 0 until a topic is chosen.
    connect(Cmdmain, &QPushButton::clicked, this, [this] {
        m_pages.Cmdmain();
        refresh();
    });
    for (int i = 0; i < HelpPages::topicCount; ++i) {
        auto *button = new QPushButton(HelpPages::topicCaption(i), this);
        button->setObjectName(QStringLiteral("Cmdsm%1").arg(i));
        // The step of 660 leaves a gap of 150 below each button of 510. Button 9 starts at 780 +
        // 5940 = 6720 and ends at 7230, within the window's 7500.
        placeTwips(button, 120, 780 + i * 660, 1800, 510);
        // The index is captured by value, since the loop variable is gone when a click comes.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_pages.chooseTopic(i);
            refresh();
            loadPage();
        });
        Cmdsm[i] = button;
    }

    auto *picbk = new QFrame(this);
    picbk->setObjectName(QStringLiteral("Picbk"));
    // The selector names this one frame, so the style does not pass on to the labels and buttons
    // inside it.
    picbk->setStyleSheet(QStringLiteral("QFrame#Picbk { background: white; }"));
    placeTwips(picbk, 2040, 0, 7815, 7455);

    Imagehelp = new QLabel(picbk);
    Imagehelp->setObjectName(QStringLiteral("Imagehelp"));
    Imagehelp->setScaledContents(true);
    // The picture is larger than its frame, which clips it: 360 twips are cut off at the top, and
    // 285 at the bottom, as -360 + 8100 = 7740 against 7455. The 300 on the left leave room for
    // the paging buttons, 285 wide.
    placeTwips(Imagehelp, 300, -360, 7290, 8100);
    Imagehelp->hide();

    buildAbout(about, picbk);

    CmdUp = new QPushButton(upright(QStringLiteral("上  页")), picbk);
    CmdUp->setObjectName(QStringLiteral("CmdUp"));
    CmdDown = new QPushButton(upright(QStringLiteral("下  页")), picbk);
    CmdDown->setObjectName(QStringLiteral("CmdDown"));
    placeTwips(CmdUp, 0, 1200, 285, 2160);
    placeTwips(CmdDown, 0, 3960, 285, 2160);
    for (QPushButton *button : { CmdUp, CmdDown }) {
        button->setStyleSheet(buttonSheet(HelpPages::normalColour()));
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(CmdUp, &QPushButton::clicked, this, [this] {
        m_pages.CmdUp();
        refresh();
        loadPage();
    });
    connect(CmdDown, &QPushButton::clicked, this, [this] {
        m_pages.CmdDown();
        refresh();
        loadPage();
    });
    // Needs every topic button, Fhmain, Imagehelp and both paging buttons to exist, as refresh()
    // uses them without a check. It brings up the about page, the initial state of m_pages.
    refresh();
}

void HelpWindow::buildAbout(const AboutTexts &about, QWidget *picbk)
{
    Fhmain = new QFrame(picbk);
    Fhmain->setObjectName(QStringLiteral("Fhmain"));
    Fhmain->setStyleSheet(QStringLiteral("QFrame#Fhmain { background: white; }"));
    placeTwips(Fhmain, 0, 0, 7815, 7455);
    auto *layout = new QVBoxLayout(Fhmain);
    layout->setContentsMargins(twips::toPixelsRounded(600), twips::toPixelsRounded(600), twips::toPixelsRounded(600),
        twips::toPixelsRounded(600));
    layout->setSpacing(twips::toPixelsRounded(180));
    // Adds a label below those already in the layout, so the order of the calls is the order on
    // the page. The object name is optional.
    auto line = [this, layout](const QString &text, const QString &name = {}) {
        auto *label = new QLabel(text, Fhmain);
        label->setWordWrap(true);
        if (!name.isEmpty())
            label->setObjectName(name);
        layout->addWidget(label);
        return label;
    };
    Lbsoft = line(QStringLiteral("《") + about.versionName + QStringLiteral("》"), QStringLiteral("Lbsoft"));
    QFont big = Lbsoft->font();
    // Relative to the default font: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    Lbsoft->setFont(big);
    Lbsoft->setAlignment(Qt::AlignCenter);
    Label9 = line(about.silentEdition
            ? QStringLiteral("  本软件经文内容采用中文“和合本圣经”；需要有声版请Email或QQ联系我们！")
            : QStringLiteral("  本软件经文内容采用中文“和合本圣经”，由主内肢体提供圣经朗读录音！"),
        QStringLiteral("Label9"));
    layout->addSpacing(twips::toPixelsRounded(120));
    line(QStringLiteral("出品：Tamrik"));
    line(QStringLiteral("经文数据整理：Sorvel 经文校对组"));
    line(QStringLiteral("程序开发：Sorvel 开发组"));

    auto *site = new QWidget(Fhmain);
    auto *siteRow = new QHBoxLayout(site);
    siteRow->setContentsMargins(0, 0, 0, 0);
    auto *label10 = new QLabel(QStringLiteral("网址："), site);
    label10->setObjectName(QStringLiteral("Label10"));
    const QString address = supportsite::address();
    // Escaped because the label reads its text as HTML, where characters such as & have a meaning
    // of their own.
    Label5 = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), site);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setTextFormat(Qt::RichText);
    Label5->setCursor(Qt::PointingHandCursor);
    // The address is handed to the owner, never followed by the label itself.
    Label5->setOpenExternalLinks(false);
    // The address is copied into the lambda, as the local variable ends with this method.
    connect(Label5, &QLabel::linkActivated, this, [this, address] { emit supportAddressClicked(address); });
    siteRow->addWidget(label10);
    siteRow->addWidget(Label5);
    siteRow->addStretch();
    layout->addWidget(site);
    line(QStringLiteral("Email：support@sorvel.example.org"));
    line(QStringLiteral("QQ：请在网站“联系我们”页查看"));
    layout->addStretch();
    Label7 = line(
        QStringLiteral("谢谢您使用本软件，希望能给您带来益处！愿神的恩惠、平安归于您！"), QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignCenter);
}

void HelpWindow::refresh()
{
    for (int i = 0; i < HelpPages::topicCount; ++i)
        Cmdsm[i]->setStyleSheet(buttonSheet(m_pages.topicColour(i)));
    // Exactly one of the about frame and the picture is visible, as both follow the same flag.
    Fhmain->setVisible(m_pages.aboutShown());
    Imagehelp->setVisible(!m_pages.aboutShown());
    CmdUp->setVisible(m_pages.upVisible());
    CmdDown->setVisible(m_pages.downVisible());
    // The paging buttons are siblings of the picture and the about frame in the same parent;
    // raising them keeps them on top.
    CmdUp->raise();
    CmdDown->raise();
}

void HelpWindow::loadPage()
{
    // A page that cannot be read leaves the picture that was there.
    QPixmap picture;
    // Folder and file name are joined without a separator, so the folder text has to end in one.
    // Loading into a local picture first is what keeps the old one on failure.
    if (picture.load(m_programFolder + HelpPages::pageFile(m_pages.page())))
        Imagehelp->setPixmap(picture);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // close() sends a close event, so closed() is emitted for these keys as it is for the title
    // bar's button.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    // Emitted while the window still exists, before the base class handles the event.
    emit closed();
    QDialog::closeEvent(event);
}
