/*
 * Turns key strokes into the program's commands. build() fills one key map at construction, and
 * keyDown() sends each stroke through it; keyPress() deals with typed characters such as the
 * volume signs, and keyUp() with what ends on release. Most bindings trigger an action owned by a
 * command object reached through AppCore. State that outlasts one stroke is the timing mode, the
 * series of page-key presses and a 2.5 s timer for correcting a verse's end.
 */
#include "app/KeyBindings.h"

#include "app/TranslationChoice.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "appearance/Banner.h"
#include "appearance/StyleCommands.h"
#include "appearance/TextStyle.h"
#include "audio/TransportCommands.h"
#include "canvas/CanvasCommands.h"
#include "canvas/PenPalette.h"
#include "data/TimingEditor.h"
#include "display/ScrollCommands.h"
#include "display/WindowModeCommands.h"
#include "display/WindowModes.h"
#include "help/HelpCommands.h"
#include "history/CopyCommands.h"
#include "history/PageKeySeries.h"
#include "keyboard/KeyDisplay.h"
#include "keyboard/VirtualKey.h"
#include "selection/GroupCommands.h"

#include <QAction>

// build() fetches the core's parts and its handlers keep references to them, so those parts must
// exist before this object is made and must outlive it.
KeyBindings::KeyBindings(AppCore &core, QObject *parent)
    : QObject(parent)
    , m_core(core)
    , m_pageKeys(std::make_unique<PageKeySeries>(core.clock()))
    , Tsoundtime(core.clock().createTimer())
{
    Tsoundtime->setSingleShot(true);
    Tsoundtime->setInterval(2500);
    connect(Tsoundtime.get(), &Timer::timeout, this, [this] {
        // The end correction after Ctrl+PageDown: the chapter's last verse ends with the
        // recording.
        VerseGroups &groups = m_core.groups();
        const ChoiceList &first = groups.selector(0, VerseGroups::FirstVerse);
        // The selection may have changed during the 2.5 s wait. The correction is made only if
        // group 0 still starts at the chapter's last verse, which is index 30 in a chapter of 31.
        if (!first.hasChoice() || first.index() != first.count() - 1)
            return;
        const double length = m_core.passage().reader().recordingLength();
        // Without a positive length there is no end time to store, so the verse keeps the one it
        // has.
        if (length <= 0)
            return;
        // Rows run through all chapters: a chapter base of 1 and verse index 30 give row 30.
        // timingKey() uses the same base minus 1 for a chapter's first row.
        const int row = first.index() + groups.groupChapterBase(0) - 1;
        TimingEditor(m_core.services().store().database()).correctEnd(row, length);
    });
    // StepHistory answers with a notice or an empty string, and only a real notice is passed on.
    // keyUp() emits the matching noticeReleased when the page key comes up.
    connect(m_pageKeys.get(), &PageKeySeries::doublePress, this, [this](bool pageUp) {
        const QString notice = m_core.history().StepHistory(pageUp);
        if (!notice.isEmpty())
            emit noticeRequested(notice);
    });
    connect(m_pageKeys.get(), &PageKeySeries::triplePress, this,
        [this] { m_core.groupCommands().clearDisplay->trigger(); });
    build();
}

// Defined here, where PageKeySeries is a complete type, as its unique_ptr needs for deletion.
KeyBindings::~KeyBindings() = default;

// Returns true when the stroke is used up. That is decided from the names of the bindings that
// ran, not from the result of dispatch(); `ran`, if given, receives those names.
bool KeyBindings::keyDown(const KeyStroke &stroke, QStringList *ran)
{
    QStringList steps;
    m_map.dispatch(stroke, &steps);
    if (ran)
        *ran = steps;
    // Keys that are commands of the window are consumed; others go on to the focused
    // widget (the letter input line takes its characters).
    static const QStringList passOn = { QStringLiteral("key display"), QStringLiteral("close letter input") };
    // One step outside the pass-on list is enough to consume the key. Enter with the letter input
    // open runs only "close letter input" and goes on to the widget, while Ctrl+Enter also runs
    // "play current" and is consumed. A binding added or renamed has to be matched against that
    // list by its exact name.
    for (const QString &step : steps) {
        if (!passOn.contains(step))
            return true;
    }
    return false;
}

// The order of the add() calls matters where several bindings share a key: those that return false
// are placed ahead of the ones that must still see the stroke.
void KeyBindings::build()
{
    using Layer = KeyMap::Layer;
    AppCore &core = m_core;
    TransportCommands &transport = core.transport();
    LetterInput &input = core.letterInput();
    PenCanvas &canvas = core.canvas();
    VerseReader &reader = core.passage().reader();
    // The map gets a function and not a value, so the Display and Canvas layers follow the canvas
    // as it is shown and hidden.
    m_map.setCanvasShown([&canvas] { return canvas.shown(); });

    // Two wrappers for handlers that don't need the stroke: run() returns false so that later
    // bindings can still take the key, consume() returns true to end with this one.
    auto run = [](std::function<void()> f) {
        return [f](const KeyStroke &) {
            f();
            return false;
        };
    };
    auto consume = [](std::function<void()> f) {
        return [f](const KeyStroke &) {
            f();
            return true;
        };
    };

    KeyDisplay &keyDisplay = core.keyDisplay();
    // First in the map and returning false, so that a key is displayed and then still does its own
    // work.
    m_map.add({ QStringLiteral("key display"), {}, KeyMap::anyModifiers, Layer::Always,
        [&keyDisplay] { return keyDisplay.keyDisplayOn(); },
        [&keyDisplay](const KeyStroke &stroke) {
            keyDisplay.KeyPressedShow(stroke.key);
            return false;
        } });
    // Switches the timing keys on; no binding switches them off again.
    m_map.add({ QStringLiteral("timing mode"), { vk::letter('E') }, vk::Ctrl | vk::Alt, Layer::Always, {},
        run([this] { m_timingEditMode = true; }) });
    // Ctrl with these keys has this meaning only in timing mode and in the voiced edition, since
    // the silent one plays no recordings to time. The keys listed here must match the cases in
    // timingKey(), whose last branch takes whatever is left over.
    m_map.add({ QStringLiteral("timing maintenance"),
        { vk::PageDown, vk::End, vk::Home, vk::F12, vk::letter('O'), vk::letter('U'), vk::letter('I') }, vk::Ctrl,
        Layer::Always, [this] { return m_timingEditMode && !m_core.services().silentEdition(); },
        [this](const KeyStroke &stroke) {
            timingKey(stroke.key);
            return true;
        } });
    m_map.add({ QStringLiteral("close window"), { vk::F4 }, vk::Alt, Layer::Always, {},
        consume([this] { emit closeRequested(); }) });
    WindowModes &modes = core.windowModes();
    m_map.add({ QStringLiteral("window mode"), { vk::F5, vk::F6, vk::F7, vk::F8 }, 0, Layer::Always, {},
        [&modes](const KeyStroke &stroke) {
            // Counts from F5, so F5 gives mode 5 and F8 gives 5 + 3 = 8, the normal window. This
            // relies on the four key codes being consecutive.
            const int mode = 5 + (stroke.key - vk::F5);
            // A key for the mode already in force requests nothing but is still consumed.
            if (mode != modes.windowMode())
                modes.requestMode(mode);
            return true;
        } });
    WindowModeCommands &modeCommands = core.windowModeCommands();
    m_map.add({ QStringLiteral("second screen"), { vk::F9 }, 0, Layer::Always, {},
        consume([&modeCommands] { modeCommands.wdf9->trigger(); }) });
    // Applies only when there are captions to list. The letter input is closed before the list is
    // requested, so the two are not open together.
    m_map.add({ QStringLiteral("history list"), { vk::F4 }, 0, Layer::Always,
        [this] { return !m_core.history().captions().isEmpty(); }, consume([this, &input] {
            input.close();
            emit historyListRequested();
        }) });
    // With nothing to go back to, the binding does not apply and Ctrl+Left is left for the focused
    // widget, where it can move the cursor. The forward step works the same way.
    m_map.add({ QStringLiteral("history back"), { vk::Left }, vk::Ctrl, Layer::Always,
        [this] { return m_core.history().backEnabled(); }, consume([this] { m_core.history().stepBack(); }) });
    m_map.add({ QStringLiteral("history forward"), { vk::Right }, vk::Ctrl, Layer::Always,
        [this] { return m_core.history().forwardEnabled(); }, consume([this] { m_core.history().stepForward(); }) });
    m_map.add({ QStringLiteral("escape"), { vk::Escape }, 0, Layer::Always, {}, consume([this] { escape(); }) });
    m_map.add({ QStringLiteral("mute"), { vk::Delete }, 0, Layer::Always, {}, consume([&transport] {
                   if (transport.mute->isEnabled())
                       transport.mute->trigger();
               }) });
    // End stops whatever plays or waits to play, also continuous reading before its first
    // recording starts (the stop button is enabled only while a recording plays).
    m_map.add({ QStringLiteral("stop"), { vk::End }, 0, Layer::Always, {}, consume([&transport, &reader] {
                   if (!transport.readingDisabled())
                       reader.stopCommand();
               }) });
    // Accepts every modifier and uses run(), so Ctrl+Enter first closes the letter input and then
    // reaches "play current" below. It has to stay ahead of that binding.
    m_map.add({ QStringLiteral("close letter input"), { vk::Enter }, KeyMap::anyModifiers, Layer::Always,
        [&input] { return input.isOpen(); }, run([&input] { input.close(); }) });
    m_map.add({ QStringLiteral("play current"), { vk::Enter }, vk::Ctrl, Layer::Always, {},
        consume([&transport] { transport.playCurrent->trigger(); }) });
    // Pause and resume share their keys and are told apart by the play state. Pausing must consume
    // the stroke: otherwise "resume", tested next, could find the recording paused and start it
    // again at once.
    m_map.add({ QStringLiteral("pause"), { vk::Insert, vk::F12 }, 0, Layer::Always,
        [&input, &reader] {
            return !input.isOpen() && !reader.t2Running() && reader.playState() == MediaPlayer::Playing;
        },
        consume([&reader] { reader.pauseCommand(); }) });
    m_map.add({ QStringLiteral("resume"), { vk::Insert, vk::F12 }, 0, Layer::Always,
        [&input, &reader] {
            return !input.isOpen() && !reader.t2Running() && reader.playState() == MediaPlayer::Paused;
        },
        consume([&transport] { transport.togglePause->trigger(); }) });
    m_map.add({ QStringLiteral("page key"), { vk::PageUp, vk::PageDown }, 0, Layer::Always, {},
        [this](const KeyStroke &stroke) {
            const bool up = stroke.key == vk::PageUp;
            // Each press is counted and also scrolls, so the presses that make up a double or
            // triple press move the passage as well.
            m_pageKeys->press(up);
            (up ? m_core.scrollCommands().scrollUp : m_core.scrollCommands().scrollDown)->trigger();
            return true;
        } });
    // Steps for the passage (the pen canvas hidden). The arrows, like the wheel, wait while
    // a recording plays or waits to play; the page keys above do not.
    m_map.add({ QStringLiteral("scroll"), { vk::Up, vk::Down }, 0, Layer::Display, {},
        [this, &reader](const KeyStroke &stroke) {
            if (!reader.t1Running() && !reader.t2Running())
                (stroke.key == vk::Up ? m_core.scrollCommands().scrollUp : m_core.scrollCommands().scrollDown)
                    ->trigger();
            return true;
        } });
    for (int g = 0; g < 4; ++g) {
        // Groups count from 0 and keys from 1: Ctrl+1 on either digit block makes group 0 current.
        // `g` is captured by value because the handler runs long after the loop has ended.
        m_map.add({ QStringLiteral("group %1").arg(g + 1), { vk::digit(g + 1), vk::numpad(g + 1) }, vk::Ctrl,
            Layer::Display, [&input] { return !input.isOpen(); },
            consume([this, g] { m_core.groupCommands().makeCurrent[g]->trigger(); }) });
    }
    m_map.add({ QStringLiteral("hide all groups"), { vk::digit(0), vk::numpad(0) }, vk::Ctrl, Layer::Display,
        [&input] { return !input.isOpen(); }, consume([this] { m_core.groupCommands().hideAll->trigger(); }) });
    m_map.add({ QStringLiteral("help"), { vk::F1 }, 0, Layer::Always, {},
        consume([this] { m_core.helpCommands().cmdhelp->trigger(); }) });
    Banner &banner = core.banner();
    m_map.add({ QStringLiteral("banner"), { vk::letter('T') }, vk::Ctrl, Layer::Display, {},
        consume([&banner] { banner.Ckbtrue->trigger(); }) });
    CopyCommands &copy = core.copyCommands();
    m_map.add({ QStringLiteral("copy passage"), { vk::letter('C') }, vk::Ctrl, Layer::Display, {},
        consume([&copy] { copy.copyFromKey(copy.copyjw); }) });
    m_map.add({ QStringLiteral("copy references"), { vk::letter('C') }, vk::Alt, Layer::Display, {},
        consume([&copy] { copy.copyFromKey(copy.copyzj); }) });
    m_map.add({ QStringLiteral("language"), { vk::letter('L') }, vk::Ctrl, Layer::Display, {},
        consume([this] { m_core.translation().Mlanguage->trigger(); }) });
    m_map.add({ QStringLiteral("search window"), { vk::F3 }, 0, Layer::Display, {},
        consume([this] { m_core.quickSearch().openEmpty(); }) });
    // The Ctrl+letter bindings here belong to the Display layer. Some letters have a second
    // meaning on the canvas, such as G, which is smaller size with Ctrl here and green without
    // Ctrl there.
    StyleCommands &style = core.styleCommands();
    m_map.add({ QStringLiteral("automatic size"), { vk::letter('F') }, vk::Ctrl, Layer::Display, {},
        consume([&style] { style.automaticSize->trigger(); }) });
    m_map.add({ QStringLiteral("smaller size"), { vk::letter('G') }, vk::Ctrl, Layer::Display, {},
        consume([&style] { style.smallerSize->trigger(); }) });
    m_map.add({ QStringLiteral("larger size"), { vk::letter('H') }, vk::Ctrl, Layer::Display, {},
        consume([&style] { style.largerSize->trigger(); }) });
    m_map.add({ QStringLiteral("previous font"), { vk::letter('S') }, vk::Ctrl, Layer::Display, {},
        consume([&style] { style.previousFont->trigger(); }) });
    m_map.add({ QStringLiteral("next font"), { vk::letter('D') }, vk::Ctrl, Layer::Display, {},
        consume([&style] { style.nextFont->trigger(); }) });
    // Steps for the pen canvas (shown): its commands.
    CanvasCommands &pen = core.canvasCommands();
    m_map.add({ QStringLiteral("canvas colour"), { vk::letter('B') }, vk::Ctrl, Layer::Canvas, {},
        consume([&pen] { pen.Pbk->trigger(); }) });
    // Plain letters without Ctrl, so B for black does not clash with Ctrl+B just above.
    const std::pair<char, PenColour> colours[] = { { 'L', PenColour::Blue }, { 'G', PenColour::Green },
        { 'R', PenColour::Red }, { 'B', PenColour::Black }, { 'Y', PenColour::Yellow }, { 'W', PenColour::White } };
    for (const auto &[letter, colour] : colours) {
        // The action is looked up once, while the map is built, and the handler keeps the pointer;
        // the colour actions must therefore not be replaced later.
        m_map.add({ QStringLiteral("pen colour"), { vk::letter(letter) }, 0, Layer::Canvas, {},
            consume([action = pen.colourAction(colour)] { action->trigger(); }) });
    }
    // E and P trigger the same action, and the conditions give each key one direction. A second E
    // while erasing does nothing, where it would otherwise trigger the action again and leave the
    // eraser.
    m_map.add({ QStringLiteral("eraser on"), { vk::letter('E') }, 0, Layer::Canvas,
        [&canvas] { return !canvas.erasing(); }, consume([&pen] { pen.Peraser->trigger(); }) });
    m_map.add({ QStringLiteral("eraser off"), { vk::letter('P') }, 0, Layer::Canvas,
        [&canvas] { return canvas.erasing(); }, consume([&pen] { pen.Peraser->trigger(); }) });
    m_map.add({ QStringLiteral("clear canvas"), { vk::letter('E') }, vk::Ctrl, Layer::Canvas, {},
        consume([&pen] { pen.Pclear->trigger(); }) });
    // In the Always layer, so the same key works from the passage and from the canvas.
    m_map.add({ QStringLiteral("canvas"), { vk::letter('P') }, vk::Ctrl, Layer::Always, {},
        consume([&pen] { pen.Pen->trigger(); }) });
}

// Closes what is open, or leaves the special window mode, in steps. In mode 5 with the letter
// input open, the first Esc closes the input and the second returns to mode 8. The result says
// whether the press had any effect; the "escape" binding consumes the key either way.
bool KeyBindings::escape()
{
    // The picker closes first; once closed it no longer counts as open below.
    const bool pickerClosed = m_core.picker().isVisible();
    m_core.picker().escape();
    // Whatever else is open closes with the same press: the letter input with its list,
    // the palette and, outside the normal window, the floating panels (P1 stays while it
    // holds the palette being closed).
    LetterInput &input = m_core.letterInput();
    TextStyle &style = m_core.textStyle();
    WindowModes &modes = m_core.windowModes();
    // Both answers are taken before anything is closed, because hiding the panels or the palette
    // would change them.
    const bool palette = style.paletteShown();
    const bool floating = modes.windowMode() != 8 && modes.anyPanelShown();
    if (input.isOpen() || palette || floating) {
        if (floating)
            modes.hideFloatingPanels(palette);
        style.closePalette();
        input.close();
        return true;
    }
    // Nothing open: outside the normal window, Esc goes back to it.
    if (modes.windowMode() != 8) {
        modes.requestMode(8);
        return true;
    }
    // Reached only in the normal window with nothing else open, where closing the picker is the
    // one thing the press can have done.
    return pickerClosed;
}

// Carries out a timing-maintenance key. It works on group 0 throughout, whichever group is
// current.
void KeyBindings::timingKey(int key)
{
    VerseGroups &groups = m_core.groups();
    const ChoiceList &first = groups.selector(0, VerseGroups::FirstVerse);
    VerseReader &reader = m_core.passage().reader();
    if (key == vk::PageDown) {
        // The next chapter's last verse: its end is corrected 2.5 s later.
        if (groups.stepChapter(0, 1)) {
            // `first` refers to the selector itself, so count() is read after the step and fits
            // the new chapter, which may have more or fewer verses than the one before.
            groups.choose(0, VerseGroups::FirstVerse, first.count() - 1);
            Tsoundtime->start();
        }
    } else if (key == vk::End || key == vk::Home) {
        // Selects the last or first verse without starting the timer, so moving about within a
        // chapter changes no stored times.
        groups.choose(0, VerseGroups::FirstVerse, key == vk::End ? first.count() - 1 : 0);
    } else if (key == vk::F12) {
        reader.seekBy(5);
    } else if (first.hasChoice()) {
        const double d = key == vk::letter('O') ? -0.1 : key == vk::letter('U') ? 0.3 : -0.3;
        // Playback ends before the times change, since it was started with the old ones.
        reader.stopPlayback();
        const int firstRow = groups.groupChapterBase(0) - 1;
        // Shifts the whole chapter and not just the chosen verse: a base of 1 and 31 verses cover
        // the 31 rows from row 0.
        TimingEditor(m_core.services().store().database()).shiftChapter(firstRow, first.count(), d);
        // The passage takes the new timing, then group 0 plays from its start.
        m_core.passage().ShowPassage();
        reader.playCommand(0);
    }
}

// Handles a typed character and returns true when it is used up. The tests run from the most
// general to the most particular: volume, last verse, pen width, and finally opening the letter
// input.
bool KeyBindings::keyPress(const KeyStroke &stroke)
{
    const QString &text = stroke.text;
    // A typed character comes without Ctrl or Alt (Shift is part of it); with either held
    // the key is a command, never a character.
    if (text.isEmpty() || (stroke.modifiers & (vk::Ctrl | vk::Alt)))
        return false;
    TransportCommands &transport = m_core.transport();
    // The volume keys also work while the letter input is open (the character goes on).
    if (text == QLatin1String("-") || text == QLatin1String("_")) {
        transport.volumeDown->trigger();
        // Used up only when the letter input is closed; when it is open the sign changes the
        // volume and is typed as well.
        return !m_core.letterInput().isOpen();
    }
    if (text == QLatin1String("=") || text == QLatin1String("+")) {
        transport.volumeUp->trigger();
        return !m_core.letterInput().isOpen();
    }
    VerseGroups &groups = m_core.groups();
    const int c = groups.curGroup();
    const ChoiceList &last = groups.selector(c, VerseGroups::LastVerse);
    // One verse more or less in the current group; refused while the groups are locked.
    const bool shown = groups.takesPart(c) && !groups.locked();
    if (text == QLatin1String(">") || text == QLatin1String("<")) {
        // With ten verses and index 8, ">" gives 9, the last one. Another ">" gives 10, which the
        // range test below refuses.
        const int next = last.index() + (text == QLatin1String(">") ? 1 : -1);
        if (shown && next >= 0 && next < last.count()) {
            // Set before choose(), because it is meant for the layout that the new choice brings
            // about.
            m_core.passage().keepEndInViewNextLayout();
            groups.choose(c, VerseGroups::LastVerse, next);
        }
        // Both signs are consumed even when the step is refused, so they never open the letter
        // input or reach it as text.
        return true;
    }
    // The digits 1 to 6 choose the pen width while the canvas is shown or continuous
    // reading runs; then no other character opens the letter input either.
    if (m_core.canvas().shown() || !m_core.passage().reader().readingOff()) {
        // The comparison admits only the characters '1' to '6', which keeps the index within 0 to
        // 5: '3' triggers penWidth[2].
        if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('6'))
            m_core.canvasCommands().penWidth[text[0].digitValue() - 1]->trigger();
        return true;
    }
    LetterInput &input = m_core.letterInput();
    // Only a single UTF-16 unit can open the input, as tryOpen() takes one code unit. Its result
    // decides whether the character is used up; with the input already open, the character goes on
    // to be typed.
    if (!input.isOpen() && text.size() == 1)
        return input.tryOpen(text[0].unicode());
    return false;
}

// Tells which strokes count as commands even while text is being typed. Delete, End, Insert, Enter
// and the plain arrows are bound in build() but left out here, because an input line needs them
// for editing.
bool KeyBindings::commandWhileTyping(const KeyStroke &stroke)
{
    // Relies on the codes from F1 to F12 being consecutive.
    const bool functionKey = stroke.key >= vk::F1 && stroke.key <= vk::F12;
    return functionKey || stroke.key == vk::PageUp || stroke.key == vk::PageDown || stroke.key == vk::Escape
        || (stroke.modifiers & (vk::Ctrl | vk::Alt));
}

// Ends what a key press began and holds the one command that acts on release, the switch for the
// key display.
void KeyBindings::keyUp(const KeyStroke &stroke)
{
    // A key held down can report repeated releases; only the real one may end a notice or a list,
    // or the display would flicker while the key is held.
    if (stroke.autoRepeat)
        return;
    KeyDisplay &keyDisplay = m_core.keyDisplay();
    // Comes before the switch below, so that the release of K is still shown when that same
    // release turns the display off.
    if (keyDisplay.keyDisplayOn())
        keyDisplay.KeyReleasedShow(stroke.key);
    // The modifiers must match exactly at the moment K comes up. If Ctrl or Alt is let go first,
    // or Shift is held too, nothing is switched.
    if (stroke.key == vk::letter('K') && stroke.modifiers == (vk::Ctrl | vk::Alt))
        keyDisplay.toggle->trigger();
    // Sent for each F4 release, also when no list was requested or Alt was held, so a receiver
    // must accept it without an open list.
    if (stroke.key == vk::F4)
        emit historyListReleased();
    // Likewise sent after a single page-key press that brought up no notice.
    if (stroke.key == vk::PageUp || stroke.key == vk::PageDown)
        emit noticeReleased();
}
