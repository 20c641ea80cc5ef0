/*
 * Drives the wizard from page to page and decides when its window may close. showPage() lets the
 * old page save its values, builds the new one from the shared state and refreshes header and
 * buttons. Next asks the page through acceptNext() before moving on, while Cancel and the title
 * bar both end up in closeEvent(). There m_ending lets the window close without a question, so it
 * has to be set before close() is called.
 */
#include "installer/InstallerWindow.h"

#include "installer/Distribution.h"
#include "installer/ExplainPage.h"
#include "installer/PromisePage.h"
#include "installer/Prompts.h"
#include "installer/SetdirPage.h"
#include "installer/SetupingPage.h"
#include "installer/SorvelIcon.h"
#include "installer/TargetFolder.h"
#include "installer/UserPage.h"
#include "installer/WelcomePage.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// The pages are 7080 x 4890 twips.
QSize pageSize()
{
    // Without a primary screen the size falls back to 96 dpi.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // A twip is 1/1440 inch, and adding 0.5 makes the cast round. At 96 dpi this gives 472 x 326;
    // at 120 dpi the height is 407.5 and becomes 408.
    return { int(7080 * dpi / 1440 + 0.5), int(4890 * dpi / 1440 + 0.5) };
}

} // namespace

// Pages keep references to m_state and to `prompts`, so `prompts` must outlive the window.
InstallerWindow::InstallerWindow(InstallerState state, Prompts &prompts, Options options, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(state))
    , m_prompts(prompts)
    , m_options(std::move(options))
    , m_title(new QLabel(this))
    , m_instruction(new QLabel(this))
    , m_pageArea(new QVBoxLayout)
    , m_back(new QPushButton(installertexts::back, this))
    , m_next(new QPushButton(installertexts::next, this))
    , m_cancel(new QPushButton(installertexts::cancel, this))
{
    // The defaults must be in place before the first showPage(), since pages receive these
    // functions and calling an empty std::function throws.
    if (!m_options.freeSpace)
        m_options.freeSpace = targetfolder::freeMB;
    if (!m_options.now) {
        // Copies of the function share this one started clock, which lives as long as any of them.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        m_options.now = [clock] { return clock->elapsed(); };
    }

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("band"));
    band->setStyleSheet(QStringLiteral("#band { background: white; border-bottom: 1px solid #a0a0a0; }"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_instruction->setWordWrap(true);
    auto *picture = new QLabel(band);
    picture->setPixmap(QPixmap::fromImage(sorvelicon::draw(44)));
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_instruction);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->addLayout(texts, 1);
    bandLayout->addWidget(picture);
    m_title->setParent(band);
    m_instruction->setParent(band);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addSpacing(12);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(band);
    layout->addLayout(m_pageArea, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    buttons->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(buttons);
    setFixedSize(pageSize());
    // Centring uses rect(), so it has to come after the size is fixed.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // showPage() checks no range; Back relies on updateButtons() enabling it just for pages with
    // hasBack().
    connect(m_back, &QPushButton::clicked, this, [this] { showPage(m_index - 1); });
    connect(m_next, &QPushButton::clicked, this, &InstallerWindow::goNext);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    showPage(welcome);
}

InstallerWindow::~InstallerWindow() = default;

WizardPage *InstallerWindow::makePage(int index)
{
    switch (index) {
    case welcome:
        return new WelcomePage(m_state, this);
    case promise:
        return new PromisePage(m_prompts, m_options.now, this);
    case user:
        return new UserPage(m_state, m_prompts, this);
    case explain:
        return new ExplainPage(Distribution(m_state.sourceDir, m_state.names).readme(), this);
    case setdir:
        return new SetdirPage(m_state, m_prompts, m_options.freeSpace, this);
    // Taken for setuping and for any index not listed above, so callers must stay within Page.
    default: {
        auto *page = new SetupingPage(m_state, m_options.stageIntervalMs, this);
        connect(page, &SetupingPage::failed, this, &InstallerWindow::endAfterFailure);
        return page;
    }
    }
}

void InstallerWindow::showPage(int index)
{
    // leave() must run before makePage(): SetdirPage stores targetDir there, and SetupingPage
    // reads it in its constructor. Deletion waits for the event loop, so events still being
    // handled do not meet a destroyed page.
    if (m_page) {
        m_page->leave();
        m_page->hide();
        m_page->deleteLater();
    }
    m_index = index;
    m_page = makePage(index);
    m_pageArea->addWidget(m_page);
    // Signals sent from a page's constructor come before this connection and are lost; the
    // updateButtons() call at the end makes up for that.
    connect(m_page, &WizardPage::nextEnabledChanged, this, &InstallerWindow::updateButtons);
    setWindowTitle(m_page->caption());
    m_title->setText(m_page->title());
    m_instruction->setText(m_page->instruction());
    m_page->show();
    m_page->setFocus();
    updateButtons();
}

void InstallerWindow::updateButtons()
{
    const bool copying = m_index == setuping;
    // While copying, Back stays visible but disabled, so the button row does not shift.
    m_back->setVisible(m_page->hasBack() || copying);
    m_back->setEnabled(m_page->hasBack());
    m_cancel->setEnabled(!copying);
    m_next->setEnabled(m_page->nextEnabled());
    // On the last page nextEnabled() turns true when the installation is done, which both enables
    // the button and renames it.
    m_next->setText(copying && m_page->nextEnabled() ? installertexts::finish : installertexts::next);
}

void InstallerWindow::goNext()
{
    if (m_index == setuping) {
        m_ending = true;
        close();
        return;
    }
    if (m_page->acceptNext())
        showPage(m_index + 1);
}

// The warning blocks until it is answered, so the user has read the reason before the window goes.
void InstallerWindow::endAfterFailure(const QString &message)
{
    m_prompts.warn(this, installertexts::warningTitle, message);
    m_ending = true;
    close();
}

void InstallerWindow::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // A page that does not ask before cancelling refuses the close outright. On the copying page
    // the title bar therefore does nothing, even after success, until Finish sets m_ending.
    if (m_page->asksBeforeCancel()
        && m_prompts.ask(this, installertexts::warningTitle, installertexts::cancelQuestion)) {
        event->accept();
        return;
    }
    event->ignore();
}
