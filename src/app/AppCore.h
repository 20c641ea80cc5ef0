#pragma once

#include "app/PassageController.h"
#include "appearance/BackgroundPicture.h"
#include "appearance/FontChoices.h"
#include "canvas/PenCanvas.h"
#include "data/Settings.h"
#include "history/HistoryStore.h"
#include "history/PassageHistory.h"
#include "search/QuickSearch.h"
#include "search/VerseSearch.h"
#include "selection/ChoiceList.h"
#include "selection/LetterInput.h"
#include "selection/PickerController.h"
#include "selection/PickerHost.h"
#include "selection/QtPickerMetrics.h"

#include <memory>

class AppServices;
class BackgroundMusic;
class Banner;
class KeyBindings;
class KeyDisplay;
class DisplayOptions;
class StyleCommands;
class TextStyle;
class ChapterRecordings;
class CanvasCommands;
class ContextMenuModel;
class CopyCommands;
class ContinuousReading;
class QAction;
class ReadingStore;
class GroupCommands;
class HelpCommands;
class ScrollCommands;
class SecondScreen;
class SetupController;
class WindowModeCommands;
class WindowModes;
class TransportCommands;
class TranslationCache;
class TranslationChoice;
class UpdateCheck;

// The program's behaviour, assembled without a window: the services, the font choices,
// the auto-play box, the search scope, the passage pipeline and the commands, and the
// rules that tie them together (a stored setting lays the passage out again, a store
// error becomes a message and changes nothing). The main window builds widgets on top
// of this and connects them; tests drive it directly.
class AppCore : public QObject, private PickerHost {
    Q_OBJECT

public:
    AppCore(AppServices &services, VerseReader::PlayerFactory playerFactory = {}, Clock &clock = Clock::system(),
        QObject *parent = nullptr);
    ~AppCore() override;

    AppServices &services() { return m_services; }
    // The program's one clock: every timer of the behaviour runs on it.
    Clock &clock() { return m_clock; }
    FontChoices &fonts() { return m_fonts; }
    Toggle &autoPlay() { return AutoPlay; }
    QuickSearch &quickSearch() { return *m_quickSearch; }
    VerseSearch &verseSearch() { return *m_verseSearch; }
    PickerController &picker() { return *m_picker; }
    QtPickerMetrics &pickerMetrics() { return m_pickerMetrics; }
    PenCanvas &canvas() { return m_canvas; }
    CanvasCommands &canvasCommands() { return *m_canvasCommands; }
    // The display's pop-up menu: which commands, in which order.
    const ContextMenuModel &displayMenu() const { return *m_displayMenu; }
    PassageHistory &history() { return *m_history; }
    // The four copy commands of the "复制" menu (Ctrl+C, Alt+C).
    CopyCommands &copyCommands() { return *m_copyCommands; }
    LetterInput &letterInput() { return *m_letterInput; }
    KeyBindings &keys() { return *m_keys; }
    KeyDisplay &keyDisplay() { return *m_keyDisplay; }
    // The hidden maintenance command "简繁": the traditional verse table made anew from
    // the simplified one.
    QAction *regenerateTraditional() const { return m_regenerateTraditional; }
    PassageController &passage() { return *m_passage; }
    VerseGroups &groups() { return m_passage->groups(); }
    TransportCommands &transport() { return *m_transport; }
    ContinuousReading &reading() { return *m_reading; }
    BackgroundMusic &music() { return *m_music; }
    GroupCommands &groupCommands() { return *m_groupCommands; }
    ScrollCommands &scrollCommands() { return *m_scrollCommands; }
    WindowModes &windowModes() { return *m_windowModes; }
    SecondScreen &secondScreen() { return *m_secondScreen; }
    WindowModeCommands &windowModeCommands() { return *m_windowModeCommands; }
    // The "经文格式：" frame's behaviour, the options kept in sorvel.ini and the
    // keyboard's text-format commands.
    TextStyle &textStyle() { return *m_textStyle; }
    DisplayOptions &displayOptions() { return *m_displayOptions; }
    StyleCommands &styleCommands() { return *m_styleCommands; }
    BackgroundPicture &backgroundPicture() { return m_backgroundPicture; }
    // The settings dialog's behaviour and its command `cmdsetup`.
    SetupController &setup() { return *m_setup; }
    HelpCommands &helpCommands() { return *m_helpCommands; }
    UpdateCheck &updateCheck() { return *m_updateCheck; }
    // The banner annotation under the passage (Ckbtrue, Cmdmend).
    Banner &banner() { return *m_banner; }
    // The second translation and what each group shows (Ctrl+L).
    TranslationChoice &translation() { return *m_translation; }

    // Start-up: fills the lists and restores every stored setting through its owner.
    void restore(const QStringList &fontFamilies);
    // Start-up is done (the 500 ms after the window showed): checks the recordings.
    void finishStartup();
    bool startupDone() const { return m_startupDone; }

    // What a change of each stored setting does to the display.
    enum class Effect { None, Relayout, Recolour, Margins, ReadingOptions };
    static Effect effectOf(Settings::Key key);

signals:
    // A message for the operator: an error box, or a warning box.
    void errorReported(const QString &title, const QString &text);
    void warningReported(const QString &title, const QString &text);

private:
    void wireStyle();
    void wireReading(Clock &clock);
    void wireMusic(Clock &clock);
    void wireTranslation();
    void settingChanged(Settings::Key key);
    void settingNotStored(Settings::Key key);
    ChoiceList *fontListOf(Settings::Key key);
    // PickerHost
    bool floatingPanels() const override;
    bool readingOff() const override;

    AppServices &m_services;
    Clock &m_clock;
    // Why the player module could not be loaded (empty while it loads).
    QString m_playerError;
    FontChoices m_fonts;
    Toggle AutoPlay;
    std::unique_ptr<PassageController> m_passage;
    std::unique_ptr<VerseSearch> m_verseSearch;
    std::unique_ptr<QuickSearch> m_quickSearch;
    QtPickerMetrics m_pickerMetrics;
    std::unique_ptr<PickerController> m_picker;
    PenCanvas m_canvas;
    std::unique_ptr<CanvasCommands> m_canvasCommands;
    std::unique_ptr<HistoryStore> m_historyStore;
    std::unique_ptr<PassageHistory> m_history;
    std::unique_ptr<CopyCommands> m_copyCommands;
    std::unique_ptr<LetterInput> m_letterInput;
    QAction *m_regenerateTraditional = nullptr;
    std::unique_ptr<KeyDisplay> m_keyDisplay;
    std::unique_ptr<KeyBindings> m_keys;
    std::unique_ptr<TransportCommands> m_transport;
    std::unique_ptr<GroupCommands> m_groupCommands;
    std::unique_ptr<ScrollCommands> m_scrollCommands;
    std::unique_ptr<WindowModes> m_windowModes;
    std::unique_ptr<SecondScreen> m_secondScreen;
    std::unique_ptr<WindowModeCommands> m_windowModeCommands;
    BackgroundPicture m_backgroundPicture;
    std::unique_ptr<TextStyle> m_textStyle;
    std::unique_ptr<DisplayOptions> m_displayOptions;
    std::unique_ptr<StyleCommands> m_styleCommands;
    std::unique_ptr<SetupController> m_setup;
    std::unique_ptr<Banner> m_banner;
    std::unique_ptr<TranslationCache> m_translationCache;
    std::unique_ptr<TranslationChoice> m_translation;
    std::unique_ptr<ReadingStore> m_readingStore;
    std::unique_ptr<ChapterRecordings> m_recordings;
    std::unique_ptr<ContinuousReading> m_reading;
    std::unique_ptr<BackgroundMusic> m_music;
    std::unique_ptr<HelpCommands> m_helpCommands;
    std::unique_ptr<UpdateCheck> m_updateCheck;
    bool m_startupDone = false;
    std::unique_ptr<ContextMenuModel> m_displayMenu;
};
