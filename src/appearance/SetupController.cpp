/*
 * Stands between the settings dialog and the stored settings. openForm() gathers stored values and
 * the present display into a form, accept() writes the form back in one call and applies it, and
 * changeLanguage() belongs after an accept() that returned AskLanguage. Both storing methods clear
 * m_failure first and fill it when the store fails, so its text describes the latest attempt.
 */
#include "appearance/SetupController.h"

#include "app/PassageController.h"
#include "data/FixedTexts.h"
#include "data/Script.h"
#include "data/Settings.h"
#include "platform/OleColor.h"
#include "platform/ProgramRestart.h"

#include <QAction>

// The four references are kept, not copied, so the objects behind them must outlive this
// controller.
SetupController::SetupController(
    Settings &settings, PassageController &passage, const Script &script, const FixedTexts &texts, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_passage(passage)
    , m_script(script)
    , m_texts(texts)
{
    cmdsetup = new QAction(script.ui(QStringLiteral("设置")), this);
    cmdsetup->setObjectName(QStringLiteral("cmdsetup"));
    cmdsetup->setToolTip(script.ui(QStringLiteral("设置语言、显示区域、其它")));
}

SetupController::~SetupController() = default;

SettingsForm::Banner SetupController::storedBanner() const
{
    SettingsForm::Banner banner;
    // Only the exact value 1 counts as shown; 0, 2 or -1 all give a hidden banner.
    banner.shown = m_settings.integer(Settings::btrue) == 1;
    banner.background = fromOleColor(m_settings.integer(Settings::bbkcolor));
    banner.textColour = fromOleColor(m_settings.integer(Settings::bfcolor));
    return banner;
}

std::unique_ptr<SettingsForm> SetupController::openForm()
{
    const TextArea &area = m_passage.textArea();
    SettingsForm::Inputs in;
    in.margins = settingranges::storedMargins(m_settings);
    in.playtime = m_settings.integer(Settings::playtime);
    in.scrollByLrc = m_settings.flag(Settings::lrcgd);
    in.manualLrc = m_settings.flag(Settings::handlrc);
    in.floatingPanels = m_settings.flag(Settings::cshow);
    in.traditional = m_script.traditional();
    in.displayWidth = area.displayWidth;
    in.displayHeight = area.displayHeight;
    in.background = fromOleColor(m_settings.integer(Settings::wbkcolor));
    in.verseColour = fromOleColor(m_settings.integer(Settings::wfcolor));
    // An unset source tests false, and the stored values stand in for it.
    in.banner = m_bannerSource ? m_bannerSource() : storedBanner();
    auto form = std::make_unique<SettingsForm>(in);

    // The period bar sets the scroll timer as it moves; "取消" does not undo it.
    ReadingFollower &follower = m_passage.follower();
    // The two flags are read again from the follower on each call, so a bar move changes the
    // period alone.
    auto applyPeriod = [&follower](int v) { follower.setOptions(follower.manualLrc(), follower.scrollByLrc(), v); };
    applyPeriod(form->playtime());
    connect(form.get(), &SettingsForm::playtimeMoved, this, applyPeriod);
    return form;
}

QString SetupController::rateText(const SettingsForm &form) const
{
    return SettingsForm::rateText(form.playtime(), m_texts.timesPerSecond);
}

SetupController::Outcome SetupController::accept(const SettingsForm &form)
{
    m_failure.clear();
    QString reason;
    // On failure the method leaves before the follower or the passage is touched, so stored values
    // and display still agree.
    if (!m_settings.setMany(form.fields(), &reason)) {
        m_failure = m_script.ui(QStringLiteral("设置无法保存，所有设置保持原样：")) + QLatin1Char('\n') + reason;
        return Outcome::StoreFailed;
    }
    // A stored change has already been applied by its owner; the margins are computed
    // and the passage laid out again in any case, also when nothing changed.
    if (form.scrollByLrc())
        m_passage.follower().setContinuousScroll(false);
    m_passage.applySettings();
    m_passage.PTsw();
    // Comes after the new layout, and before the language question is answered.
    emit applied();
    return form.languageChanged() ? Outcome::AskLanguage : Outcome::Closed;
}

QString SetupController::languageTitle() const
{
    return m_script.ui(QStringLiteral("更改语言"));
}

QString SetupController::languageQuestion() const
{
    return m_script.ui(QStringLiteral("您已经选择改变语言，程序必须重新开启！是否执行？"));
}

bool SetupController::changeLanguage(const SettingsForm &form)
{
    m_failure.clear();
    QString reason;
    if (!m_settings.setMany({ { Settings::ft, form.traditionalChosen() } }, &reason)) {
        m_failure = m_script.ui(QStringLiteral("语言设置无法保存：")) + QLatin1Char('\n') + reason;
        return false;
    }
    // Reached only once the language is stored. Without a restart object the result is still true
    // and this run goes on.
    if (m_restart)
        m_restart->request();
    return true;
}
