/*
 * Runs the installation from a timer and shows its progress as a growing bar. Each tick performs
 * one stage in the GUI thread, then the bar is resized, and control returns to the event loop so
 * it can be painted. When no stage is left, the page either reports the failure or enables Finish.
 */
#include "installer/SetupingPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// The target folder must already be in `state`, as the installation receives it here.
SetupingPage::SetupingPage(const InstallerState &state, int stageIntervalMs, QWidget *parent)
    : WizardPage(parent)
    , m_installation({ state.sourceDir, state.targetDir, state.names, state.folders })
    , m_Pw(new QWidget(this))
    , m_Shape1(new QWidget(m_Pw))
    , m_Label5(new QLabel(installertexts::copying, this))
{
    auto *frame = new QGroupBox(installertexts::doNothingElse, this);
    auto *inner = new QVBoxLayout(frame);
    auto *Lbmain = new QLabel(state.productTitle, frame);
    m_Label5->setObjectName(QStringLiteral("Label5"));
    inner->addWidget(Lbmain);
    inner->addWidget(m_Label5);
    m_Pw->setObjectName(QStringLiteral("Pw"));
    m_Pw->setFixedHeight(20);
    m_Pw->setAutoFillBackground(true);
    m_Pw->setPalette(QPalette(Qt::white));
    m_Pw->setStyleSheet(QStringLiteral("#Pw { background: white; border: 1px solid #808080; }"));
    m_Shape1->setObjectName(QStringLiteral("Shape1"));
    m_Shape1->setStyleSheet(QStringLiteral("background: #1f4e9a;"));
    m_Shape1->setGeometry(0, 0, 0, 20);
    inner->addWidget(m_Pw);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch();

    m_timer.setInterval(stageIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SetupingPage::runStage);
    // The first stage waits one interval, which lets the page appear before the work starts.
    m_timer.start();
}

int SetupingPage::barWidth() const
{
    return m_Shape1->width();
}

void SetupingPage::runStage()
{
    m_installation.runNext();
    // progress() is used as a fraction of the frame's width, rounded: 0.5 of 301 pixels gives 151.
    m_Shape1->setGeometry(0, 0, int(m_installation.progress() * m_Pw->width() + 0.5), m_Pw->height());
    if (m_installation.running())
        return;
    // Stopped before failed() is emitted: the warning it leads to runs its own event loop, in
    // which further ticks would call runStage() again.
    m_timer.stop();
    if (m_installation.stage() == Installation::Stage::Failed) {
        emit failed(m_installation.error());
        return;
    }
    m_Label5->setText(installertexts::installed);
    emit nextEnabledChanged();
}
