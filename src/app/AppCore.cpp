/*
 * Joins the services, the passage controller, search, history, audio and the command objects into
 * one running core without a window. The constructor makes the passage controller first, builds
 * the rest around it and connects them by signals. A choice in a font list goes to the settings
 * store, and the store's change signal, not the list, starts the new layout through
 * settingChanged. After construction, restore fills the lists and loads the stored values;
 * finishStartup then marks start-up as done and checks the recordings.
 */
#include "app/AppCore.h"

#include "app/AppServices.h"
#include "app/DisplayMenu.h"
#include "app/KeyBindings.h"
#include "app/TranslationChoice.h"
#include "app/UserDataFiles.h"
#include "appearance/Banner.h"
#include "appearance/DisplayOptions.h"
#include "appearance/SettingsForm.h"
#include "appearance/SetupController.h"
#include "appearance/StyleCommands.h"
#include "appearance/TextStyle.h"
#include "audio/BackgroundMusic.h"
#include "audio/ChapterRecordings.h"
#include "audio/ContinuousReading.h"
#include "audio/ReadingStore.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "data/ErrorText.h"
#include "data/TranslationCache.h"
#include "display/ScrollCommands.h"
#include "display/SecondScreen.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModes.h"
#include "help/HelpCommands.h"
#include "help/UpdateCheck.h"
#include "history/CopyCommands.h"
#include "keyboard/KeyDisplay.h"
#include "platform/MediaLibrary.h"
#include "platform/SwordLibrary.h"
#include "search/GroupFilling.h"
#include "search/TraditionalVerses.h"
#include "selection/GroupCommands.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QTime>

namespace {

// Recordings of the whole Bible take well over this; less means a partial install.
constexpr qint64 minimumAudioMegabytes = 500;

// Adds up the file sizes in the folder and its subfolders, hidden files included. Symbolic links
// are left out, so linked recordings count nothing. A missing or empty folder gives 0.
qint64 folderSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

// The order of the steps matters: the parts sit behind pointers that are null until made here, and
// later steps dereference them. A new part goes after whatever it is built from.
AppCore::AppCore(AppServices &services, VerseReader::PlayerFactory playerFactory, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_clock(clock)
{
    // A factory passed in is used as it is. The default one has the reason for a load failure
    // written to m_playerError, which the playerFailed handler below adds to its message; with a
    // passed-in factory that text stays empty.
    if (!playerFactory) {
        playerFactory = [this, folder = services.folders().programFolder()] {
            return medialibrary::create(folder, medialibrary::Kind::Recording, &m_playerError);
        };
    }
    // m_fonts and AutoPlay are declared ahead of m_passage in the class, so they exist by now and
    // are destroyed after it. playerFactory is moved away here and must not be used below.
    m_passage = std::make_unique<PassageController>(services, m_fonts, AutoPlay, std::move(playerFactory), clock);
    PassageController &passage = *m_passage;
    const Script &script = services.script();

    // The two callbacks ask the groups at the moment of the call, so the commands follow a change
    // of the current group without being told.
    m_transport = std::make_unique<TransportCommands>(
        passage.reader(), script, services.silentEdition(), [&passage] { return passage.groups().curGroup(); },
        [&passage] { return passage.groups().takesPart(passage.groups().curGroup()); });
    m_groupCommands = std::make_unique<GroupCommands>(
        passage.groups(), script, [&passage] { return passage.passage().titleCount > 0; });
    m_scrollCommands
        = std::make_unique<ScrollCommands>([&passage](int direction) { passage.PTmove(direction); }, script);

    // Window modes and the extended desktop: a new display size lays the passage out
    // again; panels float only when the setting allows it.
    m_windowModes = std::make_unique<WindowModes>(clock);
    m_secondScreen = std::make_unique<SecondScreen>();
    m_windowModeCommands = std::make_unique<WindowModeCommands>(*m_windowModes, *m_secondScreen, script);
    // The passage is laid out for the display area, or for the mirror while it is shown.
    connect(m_windowModes.get(), &WindowModes::displayResized, m_secondScreen.get(), &SecondScreen::setMainDisplay);
    connect(m_secondScreen.get(), &SecondScreen::layoutSurfaceChanged, this,
        [&passage](QSizeF size) { passage.setDisplaySize(size.width(), size.height(), size.width(), size.height()); });
    // Set after both connections above, so that a layoutSurfaceChanged raised by this first size
    // already reaches the passage.
    m_secondScreen->setMainDisplay(m_windowModes->displaySize());
    connect(&services.settings(), &Settings::changed, this, [this](Settings::Key key) {
        if (key == Settings::cshow)
            m_windowModes->setFloatingPanels(floatingPanels());
    });
    // The handler above runs on later changes; the value stored before start-up has to be applied
    // by hand.
    m_windowModes->setFloatingPanels(floatingPanels());

    const FixedTexts &texts = services.texts();
    m_verseSearch = std::make_unique<VerseSearch>(services.store(), services.catalogue());
    m_quickSearch
        = std::make_unique<QuickSearch>(services.catalogue(), texts.all, texts.oldTestament, texts.newTestament);
    // A reference typed into the search line goes straight to the current group.
    connect(m_quickSearch.get(), &QuickSearch::referenceChosen, this, [this](const VerseReference &reference) {
        showReferenceInGroup(groups(), m_services.catalogue(), groups().curGroup(), reference);
    });
    // Every committed passage enters the history (it listens to the groups); typed codes
    // choose through the groups.
    m_historyStore = std::make_unique<HistoryStore>(services.store().database());
    m_history = std::make_unique<PassageHistory>(passage.groups(), *m_historyStore, script, clock);
    m_copyCommands = std::make_unique<CopyCommands>(
        passage.passage(),
        [&passage] {
            std::array<bool, verseGroupCount> boxes {};
            for (int g = 0; g < verseGroupCount; ++g)
                boxes[g] = passage.groups().showBox(g).isChecked();
            return boxes;
        },
        script);
    connect(&m_canvas, &PenCanvas::stateChanged, m_copyCommands.get(),
        [this] { m_copyCommands->setCanvasShown(m_canvas.shown()); });
    m_canvasCommands = std::make_unique<CanvasCommands>(m_canvas, script);
    // The commands that name what they do next follow the shown passage.
    connect(&passage, &PassageController::passageShown, this, [this] {
        m_copyCommands->passageChanged();
        m_groupCommands->passageChanged();
    });
    // The two-character names in both scripts (written out: converting would load the
    // conversion tables at start-up).
    m_letterInput = std::make_unique<LetterInput>(
        services.catalogue(), passage.groups(), QStringLiteral("诗歌箴言雅歌詩歌箴言雅歌"), clock);
    m_regenerateTraditional = new QAction(QStringLiteral("简繁"), this);
    m_regenerateTraditional->setObjectName(QStringLiteral("Cmdjf"));
    connect(m_regenerateTraditional, &QAction::triggered, this, [this] {
        const Script &script = m_services.script();
        // The reload comes after the rewrite; if the rewrite throws, the reload is skipped and the
        // error becomes a message. The exception has to be caught here because Qt does not support
        // exceptions that leave a slot.
        try {
            regenerateTraditionalVerses(
                m_services.store().database(), [&script](const QString &text) { return script.JToF(text); });
            m_verseSearch->reload();
        } catch (const std::exception &error) {
            emit errorReported(script.ui(QStringLiteral("错误")), errorText(error, script));
        }
    });
    // PickerHost is a private base, so this conversion works inside the class but not for outside
    // callers. Through it the picker asks floatingPanels and readingOff.
    m_picker = std::make_unique<PickerController>(passage.groups(), services.catalogue(), m_pickerMetrics, clock,
        static_cast<const PickerHost &>(*this),
        PickerTexts { texts.oldTestament, texts.newTestament, texts.chapterUnit, texts.verseUnit });

    // The auto-play box stores its value; the silent edition never plays (and stores 0).
    connect(
        &AutoPlay, &Toggle::clicked, this, [this](int value) { m_services.settings().set(Settings::playauto, value); });

    // Font, size and spacing choices are stored; the stored change lays the passage out.
    for (Settings::Key key : { Settings::wname, Settings::tname, Settings::wsize, Settings::whj })
        connect(fontListOf(key), &ChoiceList::chosen, this,
            [this, key](int index) { m_services.settings().set(key, index); });

    // wireStyle has to come first: wireTranslation passes on m_displayOptions, which wireStyle
    // creates.
    wireStyle();
    wireTranslation();
    // The palette belongs to P1: it goes when P1 slides away or is hidden by a mode.
    connect(m_windowModes.get(), &WindowModes::panelsChanged, this, [this] {
        if (!m_windowModes->panel(WindowModes::P1).visible && m_textStyle->paletteShown())
            m_textStyle->closePalette();
    });
    // This is the second connection to changed: the earlier one handles cshow, for which effectOf
    // answers None. A failed write takes the writeFailed path, which puts the stored value back
    // into the controls, while changesNotStored carries the reason to the operator.
    connect(&services.settings(), &Settings::changed, this, &AppCore::settingChanged);
    connect(&services.settings(), &Settings::writeFailed, this, &AppCore::settingNotStored);
    connect(&services.settings(), &Settings::changesNotStored, this, [this](Settings::Key key, const QString &reason) {
        const Script &script = m_services.script();
        emit warningReported(script.ui(QStringLiteral("提示：")),
            script.ui(QStringLiteral("设置“%1”无法保存：").arg(Settings::fieldName(key))) + reason);
    });

    connect(&passage, &PassageController::storeFailed, this, [this](const QString &message) {
        emit errorReported(m_services.script().ui(QStringLiteral("错误")), message);
    });
    wireReading(clock);
    // Connected after wireReading because the handler dereferences m_reading. Both the transport
    // commands and continuous reading work on this reader, so both are disabled.
    connect(&passage.reader(), &VerseReader::playerFailed, this, [this] {
        const Script &script = m_services.script();
        QString text = script.ui(QStringLiteral("本机的语音播放组件无法启动，本次运行中不再播放语音。"));
        if (!m_playerError.isEmpty())
            text += QStringLiteral("\n") + m_playerError;
        emit errorReported(script.ui(QStringLiteral("错误")), text);
        m_transport->disableReading(script.ui(QStringLiteral("语音播放出错，本次运行中不再播放语音。")));
        m_reading->disable();
    });
    // The reason comes by value because its text is edited here. For the file a.mp3, "Cannot play
    // a.mp3: no decoder" becomes "no decoder", and the message names the file once, on its own
    // line. A reason without that prefix stays as it is.
    connect(&passage.reader(), &VerseReader::recordingFailed, this, [this](const QString &file, QString reason) {
        const Script &script = m_services.script();
        // The player's reason usually names the file again.
        reason.remove(QStringLiteral("Cannot play %1: ").arg(file));
        emit errorReported(script.ui(QStringLiteral("错误")),
            script.ui(QStringLiteral("这段经文的录音无法播放：")) + QStringLiteral("\n") + file + QStringLiteral("\n")
                + reason);
    });
    wireMusic(clock);
    m_keyDisplay = std::make_unique<KeyDisplay>(
        script.ui(QStringLiteral("显示按键")), script.ui(QStringLiteral("显示按键_Ctrl+Alt+K")));
    m_helpCommands = std::make_unique<HelpCommands>(services.script());
    // Tupdata runs from start-up; the sites are those of the program folder's sorvel.ini.
    m_updateCheck = std::make_unique<UpdateCheck>(
        UpdateCheck::sitesFromIni(services.folders().path(QStringLiteral("sorvel.ini"))),
        UpdateCheck::versionFileName(services.silentEdition()), edition::versionNumber);
    m_updateCheck->setTextConverter([&script = services.script()](const QString &text) { return script.ui(text); });
    m_updateCheck->start();
    // The key bindings and the menu receive the whole core, whose getters dereference the pointers
    // filled above, so they come last. A command object made after this point would still be null
    // if they looked it up while being built.
    m_keys = std::make_unique<KeyBindings>(*this);
    m_displayMenu = std::make_unique<ContextMenuModel>(PrepareContextMenu(*this));
}

// Defined here, where the owned types are complete: the header just forward-declares many of them,
// and unique_ptr cannot delete an incomplete type.
AppCore::~AppCore() = default;

void AppCore::wireStyle()
{
    // The lambdas below capture this local reference by reference. That binds them to the
    // controller itself and not to the local name, so they stay valid after the function returns.
    PassageController &passage = *m_passage;
    m_textStyle = std::make_unique<TextStyle>(m_services.settings(), passage.labels(), m_backgroundPicture);
    connect(
        m_textStyle.get(), &TextStyle::lrcColorChanged, this, [&passage](const QColor &c) { passage.setLrcColor(c); });
    connect(m_textStyle.get(), &TextStyle::highlightRepaintRequested, this,
        [&passage] { passage.follower().PaintLrcVerse(); });
    m_displayOptions = std::make_unique<DisplayOptions>(
        userdatafiles::locate(m_services.folders().path(QStringLiteral("sorvel.ini"))));
    // The rule in force at start is passed on without a layout. On a later change the rule is set
    // before PTsw, since a layout run first would still use the old one.
    passage.setLineBreakRules(m_displayOptions->lineBreakRules());
    connect(m_displayOptions.get(), &DisplayOptions::lineBreakRulesChanged, this, [&passage](bool on) {
        passage.setLineBreakRules(on);
        passage.PTsw();
    });
    connect(m_displayOptions.get(), &DisplayOptions::writeFailed, this, [this](const QString &file) {
        const Script &script = m_services.script();
        emit warningReported(script.ui(QStringLiteral("提示：")), script.ui(QStringLiteral("设置无法保存：")) + file);
    });
    m_styleCommands = std::make_unique<StyleCommands>(m_fonts, passage.layoutState());
    m_setup
        = std::make_unique<SetupController>(m_services.settings(), passage, m_services.script(), m_services.texts());
    m_banner = std::make_unique<Banner>(m_services.settings(), m_services.script());
    connect(m_banner.get(), &Banner::changed, this,
        [this, &passage] { passage.setBanner(m_banner->shown(), m_banner->style()); });
    // The settings dialog's miniature shows the band where the display has it.
    m_setup->setBannerSource([&passage] {
        // Read from the display's own layer at each call; the dialog gets copied values and no
        // reference into the labels.
        const BannerLayer &layer = passage.labels().banner();
        SettingsForm::Banner banner;
        banner.shown = layer.shown;
        banner.bandHeight = layer.band.height();
        banner.background = layer.bandColor;
        banner.textColour = layer.text.color;
        return banner;
    });
}

void AppCore::wireTranslation()
{
    PassageController &passage = *m_passage;
    m_translationCache = std::make_unique<TranslationCache>(m_services.store().database());
    // The third argument is a way to open the module library, not an open library:
    // swordlibrary::open runs when TranslationChoice calls it, and the failure text goes to the
    // pointer passed in that call.
    m_translation = std::make_unique<TranslationChoice>(
        *m_translationCache, *m_displayOptions,
        [folder = m_services.folders().programFolder()](
            QString *error) { return swordlibrary::open(folder, {}, error); },
        m_services.script(), [&passage] { return passage.groups().curGroup(); });
    passage.setLatinFont(m_translation->latinFont());
    connect(m_translation.get(), &TranslationChoice::latinFontChanged, this, [&passage](const QString &family) {
        passage.setLatinFont(family);
        passage.PTsw();
    });
    passage.setTranslation(m_translation.get());
    // Another language changes the text itself, so the passage is put together again; the new
    // Latin font above needs just a new layout.
    connect(m_translation.get(), &TranslationChoice::languageChanged, this, [&passage] { passage.reassemble(); });
    connect(m_translation.get(), &TranslationChoice::failed, this,
        [this](const QString &text) { emit warningReported(m_services.script().ui(QStringLiteral("提示：")), text); });
    connect(&passage.groups(), &VerseGroups::currentGroupChanged, m_translation.get(),
        &TranslationChoice::currentGroupChanged);
}

void AppCore::wireReading(Clock &clock)
{
    // Continuous reading owns readingOff and locks the groups while it runs; the reader,
    // the history, the picker and the letter input ask.
    AppServices &services = m_services;
    m_readingStore = std::make_unique<ReadingStore>(services.store().database());
    m_recordings
        = std::make_unique<ChapterRecordings>(services.store(), services.catalogue(), services.folders().audioFolder());
    // The store and the recordings are declared before m_reading in the class, so they are
    // destroyed after it and it cannot outlive them.
    m_reading = std::make_unique<ContinuousReading>(
        groups(), m_passage->reader(), *m_readingStore, *m_recordings, services.catalogue(), services.script(), clock);
    connect(m_reading.get(), &ContinuousReading::errorReported, this, &AppCore::errorReported);
    connect(m_reading.get(), &ContinuousReading::warningReported, this, &AppCore::warningReported);
    if (services.silentEdition())
        m_reading->disable();
}

void AppCore::wireMusic(Clock &clock)
{
    // The music plays on its own player at a share of the reading commands' volume, and
    // their mute silences it too.
    TransportCommands &transport = *m_transport;
    // Volume, mute and the second are passed as functions, so the music gets the value of the
    // moment at each call. The second, 0 to 59, comes from the system time and not from the clock
    // argument.
    BackgroundMusic::Context context { m_services.settings(), m_services.folders().path(QStringLiteral("Audio")),
        [&transport] { return transport.volume(); }, [&transport] { return transport.mute->isChecked(); },
        [] { return QTime::currentTime().second(); }, clock };
    // The error text goes to the pointer the caller supplies, so m_playerError stays about the
    // recordings' player alone.
    m_music = std::make_unique<BackgroundMusic>(
        std::move(context), [folder = m_services.folders().programFolder()](QString *error) {
            return medialibrary::create(folder, medialibrary::Kind::Music, error);
        });
    connect(&transport, &TransportCommands::volumeChanged, m_music.get(), &BackgroundMusic::applyVolume);
    connect(transport.mute, &QAction::toggled, m_music.get(), &BackgroundMusic::applyVolume);
    connect(m_music.get(), &BackgroundMusic::cannotPlay, this, [this](const QString &reason) {
        const Script &script = m_services.script();
        emit warningReported(
            script.ui(QStringLiteral("提示：")), script.ui(QStringLiteral("背景音乐无法播放：")) + reason);
    });
}

// The font lists are filled before their stored choices are restored, because an index needs its
// item to exist. In the silent edition the auto-play box is set to 0 after the stored value: a
// stored 1 shows as 1 and then as 0.
void AppCore::restore(const QStringList &fontFamilies)
{
    Settings &settings = m_services.settings();
    groups().fillCategories();
    m_banner->restore(fontFamilies);
    m_fonts.fill(fontFamilies, m_services.texts().automatic);
    m_fonts.restore(settings);
    m_textStyle->restore();
    AutoPlay.setValue(settings.integer(Settings::playauto));
    if (m_services.silentEdition())
        AutoPlay.setValue(0);
    m_reading->restore();
    m_music->restore();
}

void AppCore::finishStartup()
{
    // Both flags are set ahead of the silent edition's return, so start-up counts as done there
    // too; that edition skips the check of the recordings.
    m_startupDone = true;
    m_textStyle->setStartupDone(true);
    if (m_services.silentEdition())
        return;
    const QString folder = m_services.folders().path(QStringLiteral("bible"));
    // The folder is walked only if it exists. Both divisions round down: 524288000 bytes give 500
    // and pass, one byte less gives 499 and warns.
    if (!QFileInfo(folder).isDir() || folderSize(folder) / 1024 / 1024 < minimumAudioMegabytes) {
        const Script &script = m_services.script();
        emit warningReported(
            script.ui(QStringLiteral("提示：")), script.ui(QStringLiteral("圣经语音 没有安装或没全部安装！")));
    }
}

// Sorts the settings by the work a change needs; settingChanged acts on the answer. A new setting
// counts as None, with no effect on the display from there, until it gets a case here.
AppCore::Effect AppCore::effectOf(Settings::Key key)
{
    switch (key) {
    case Settings::wname:
    case Settings::tname:
    case Settings::wsize:
    case Settings::whj:
        return Effect::Relayout;
    case Settings::wfcolor:
    case Settings::tcolor:
    case Settings::jcolor:
    case Settings::wbkcolor:
    case Settings::lrck1:
    case Settings::lrck2:
    case Settings::lrcopc:
    case Settings::lrccolor:
        return Effect::Recolour;
    case Settings::up:
    case Settings::down:
    case Settings::left:
    case Settings::right:
        return Effect::Margins;
    case Settings::handlrc:
    case Settings::lrcgd:
    case Settings::playtime:
        return Effect::ReadingOptions;
    default:
        return Effect::None;
    }
}

// Example: the size list stands at 0 and a dialog stores 16 for wsize. The indexes differ, so the
// list is set to 16 first and PTsw then runs with the list up to date. When the list itself made
// the choice, the indexes already agree and the list is left alone.
void AppCore::settingChanged(Settings::Key key)
{
    // A value stored from elsewhere (a dialog) shows in its list too.
    if (ChoiceList *list = fontListOf(key); list && list->index() != m_services.settings().integer(key))
        list->setIndexQuietly(m_services.settings().integer(key));
    switch (effectOf(key)) {
    case Effect::None:
        break;
    case Effect::Relayout:
        m_passage->PTsw();
        break;
    case Effect::Recolour:
    case Effect::Margins:
        // Colours are given to the labels as the layout places them.
        m_passage->applySettings();
        m_passage->PTsw();
        break;
    case Effect::ReadingOptions:
        m_passage->applyReadingOptions();
        break;
    }
}

// Read from the store at each call, for the window modes and, as a PickerHost answer, for the
// picker.
bool AppCore::floatingPanels() const
{
    return m_services.settings().flag(Settings::cshow);
}

// m_reading is null until wireReading has run, and the picker is made before that, so this must
// not be asked earlier in the construction.
bool AppCore::readingOff() const
{
    return m_reading->readingOff();
}

// Null means the setting has no list; settingChanged and settingNotStored test for it. The
// pointers lead to members of m_fonts and must not be deleted. A new list also needs its key in
// the constructor's loop, which stores the choice, and in effectOf.
ChoiceList *AppCore::fontListOf(Settings::Key key)
{
    switch (key) {
    case Settings::wname:
        return &m_fonts.Cbwfname;
    case Settings::tname:
        return &m_fonts.Cbtfname;
    case Settings::wsize:
        return &m_fonts.Cbwfsize;
    case Settings::whj:
        return &m_fonts.Cbhj;
    default:
        return nullptr;
    }
}

void AppCore::settingNotStored(Settings::Key key)
{
    // A choice that could not be stored does not stay chosen: the control that shows the
    // setting shows, and the display keeps, what is stored. The controls whose owner
    // reads the store at every change (the banner box, the highlight style) show it
    // already.
    const int stored = m_services.settings().integer(key);
    // Example: 3 is chosen for whj while 1 is stored, and the write fails: stored is 1 and the
    // list goes back to 1. The quiet setter is used because the list's chosen signal is connected
    // to a new write.
    if (ChoiceList *list = fontListOf(key))
        list->setIndexQuietly(stored);
    switch (key) {
    case Settings::playauto:
        AutoPlay.setValue(stored);
        break;
    // showStored takes no value, so stored goes unused here and either key leads to the same
    // refresh.
    case Settings::bkmusic:
    case Settings::musicn:
        m_music->showStored();
        break;
    default:
        break;
    }
}
