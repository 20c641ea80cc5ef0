#pragma once

#include "appearance/SettingsForm.h"

#include <QObject>

#include <functional>
#include <memory>

class FixedTexts;
class PassageController;
class ProgramRestart;
class QAction;
class Script;
class Settings;

// What the settings dialog `Dsetup` does, without the dialog: its command `cmdsetup`,
// the form it opens with, the scroll period applied while its bar moves, "确定" (every
// field stored in one transaction, then applied) and the language change that starts
// the program again.
class SetupController : public QObject {
    Q_OBJECT

public:
    SetupController(Settings &settings, PassageController &passage, const Script &script, const FixedTexts &texts,
        QObject *parent = nullptr);
    ~SetupController() override;

    // "设置": opens the dialog (the main window's button and menu trigger it).
    QAction *cmdsetup = nullptr;

    // The banner band as the display shows it now; the banner owner supplies it.
    void setBannerSource(std::function<SettingsForm::Banner()> source) { m_bannerSource = std::move(source); }
    // Where a language change starts the program again; without one nothing restarts.
    void setRestart(ProgramRestart *restart) { m_restart = restart; }
    ProgramRestart *restart() const { return m_restart; }

    // A form holding the stored values and the display as it is now. Its period bar
    // drives the scroll timer directly, which takes the stored value at once.
    std::unique_ptr<SettingsForm> openForm();
    // The rate label for the form's period value.
    QString rateText(const SettingsForm &form) const;

    enum class Outcome {
        Closed, // stored and applied
        StoreFailed, // nothing stored or changed; failureText() says why
        AskLanguage, // stored and applied; the language question comes next
    };
    Outcome accept(const SettingsForm &form);
    QString failureText() const { return m_failure; }

    // The question of a language change: title and text in the script of the run.
    QString languageTitle() const;
    QString languageQuestion() const;
    // Yes to the question: stores the other script and asks for the restart. False
    // (with failureText()) when it could not be stored; the program goes on unchanged.
    bool changeLanguage(const SettingsForm &form);

signals:
    // "确定" stored and applied the form (the banner lays itself out again).
    void applied();

private:
    SettingsForm::Banner storedBanner() const;

    Settings &m_settings;
    PassageController &m_passage;
    const Script &m_script;
    const FixedTexts &m_texts;
    std::function<SettingsForm::Banner()> m_bannerSource;
    ProgramRestart *m_restart = nullptr;
    QString m_failure;
};
