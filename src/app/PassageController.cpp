/*
 * Turns the verse groups' choices into a passage on the display and keeps it in step with the
 * reading. ShowPassage and reassemble fill m_passage through assemble, and PTsw then lays it out
 * into m_labels using the fonts, colours, margins and reading state gathered here. The reader and
 * the follower share that passage; signals carry the reader's reports to the follower, which
 * handles the highlight. Pointer and wheel input goes to m_scrolling, and the follower is told
 * when a step or a press by hand moves the highlight.
 */
#include "app/PassageController.h"

#include "app/AppServices.h"
#include "app/TranslationChoice.h"
#include "appearance/FontChoices.h"
#include "appearance/FontLookahead.h"
#include "appearance/HighlightShades.h"
#include "data/ErrorText.h"
#include "data/SettingRanges.h"
#include "data/StoreError.h"
#include "display/GlyphCache.h"
#include "display/QtCellMetrics.h"
#include "platform/OleColor.h"

// Members are built in the order the header declares them, so m_labels, m_layoutState and
// m_metrics exist before the scrolling and layout that are handed them. The verse groups receive
// this object as their host while m_reader and m_follower are still null; playback host calls
// dereference those two and may come only after this constructor has filled them.
PassageController::PassageController(AppServices &services, FontChoices &fonts, Toggle &autoPlay,
    VerseReader::PlayerFactory playerFactory, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_fonts(fonts)
    , m_autoPlay(autoPlay)
    , m_groups(std::make_unique<VerseGroups>(
          services.catalogue(), static_cast<GroupCommitHost &>(*this), static_cast<GroupPlaybackHost &>(*this), clock))
    , m_assembler(services.store(), services.texts())
    , m_metrics(std::make_unique<QtCellMetrics>())
    , m_scrolling(m_labels, m_layoutState)
    , m_layout(m_labels, m_layoutState, *m_metrics, m_scrolling)
    , m_warmUp(*m_metrics)
    , m_rehearsalWarmUp(*m_metrics)
{
    // The last entry lets the reader ask at any time whether the verse groups are unlocked, rather
    // than keep an answer from construction.
    VerseReader::Context context { m_passage, services.folders().audioFolder(), services.silentEdition(), clock,
        [this] { return !m_groups->locked(); } };
    m_reader = std::make_unique<VerseReader>(std::move(context), std::move(playerFactory));
    m_reader->setRelayout([this] { PTsw(); });
    // The verse font the operator is about to choose is laid out ahead.
    new FontLookahead(
        fonts.Cbwfname, [this](const QString &family) { rehearseVerseFont(family); }, this);
    // A verse font chosen without warning: the workers that fill the display's glyphs open
    // its face while the passage is laid out in it.
    connect(&fonts.Cbwfname, &ChoiceList::chosen, this, [this] { openFaceAhead(m_fonts.verseFont()); });
    // The order matters: wireFollower needs the reader made above, and applyReadingOptions
    // dereferences the follower that wireFollower makes.
    wireFollower(clock);
    applyReadingOptions();
    applySettings();
}

PassageController::~PassageController() = default;

void PassageController::wireFollower(Clock &clock)
{
    m_follower = std::make_unique<ReadingFollower>(
        ReadingFollower::Context { m_passage, m_labels, m_layoutState, m_scrolling, clock });
    VerseReader *reader = m_reader.get();
    ReadingFollower *follower = m_follower.get();
    // The follower pulls position, group and play state through these functions whenever it needs
    // them. They hold the bare reader pointer, which stays valid because m_follower is declared
    // after m_reader and is therefore destroyed first.
    follower->setSource({ [reader] { return reader->position(); }, [reader] { return reader->playGroup(); },
        [reader] { return reader->playState() == MediaPlayer::Playing; }, [reader] { return reader->t2Running(); } });
    follower->setHooks({ [this] { return highlightStyle(); }, [this] { return m_fonts.sizeIndex() <= 0; } });
    connect(reader, &VerseReader::followingChanged, follower, &ReadingFollower::setFollowing);
    connect(reader, &VerseReader::startedAfterDelay, follower, &ReadingFollower::recordingStartedAfterDelay);
    connect(reader, &VerseReader::trackingReset, follower, &ReadingFollower::resetTracking);
    connect(reader, &VerseReader::trackingDropped, follower, &ReadingFollower::drop);
    connect(reader, &VerseReader::highlightOut, follower, &ReadingFollower::clearHighlight);
}

void PassageController::applyReadingOptions()
{
    const Settings &settings = m_services.settings();
    m_follower->setOptions(
        settings.flag(Settings::handlrc), settings.flag(Settings::lrcgd), settings.integer(Settings::playtime));
}

// Replaces the background colour but passes the present image back in, so the image survives.
// Shown text is not laid out again here; a caller that needs this calls PTsw afterwards, as
// setDisplaySize does.
void PassageController::applySettings()
{
    const Settings &settings = m_services.settings();
    m_labels.setBackground(fromOleColor(settings.integer(Settings::wbkcolor)), m_labels.backgroundImage());
    placeMarginsAndBanner();
}

void PassageController::placeMarginsAndBanner()
{
    const Settings &settings = m_services.settings();
    const settingranges::Margins stored = settingranges::clamped(settingranges::storedMargins(settings));
    const MarginPercentages margins { stored.up, stored.down, stored.left, stored.right };
    // The banner is centred in the text area's width; its height then takes room from the
    // text area's height.
    computeMargins(m_area, margins, 0, false);
    // This needs the width computed by the first pass, which reserved no height for a banner. The
    // second pass below then takes the banner's height into account. The scale is relative to a
    // display 6400 twips wide, so a width of 9600 gives 1.5.
    BannerPlacement banner = placeBanner(m_bannerStyle, m_area.displayWidth / 6400.0, m_area, *m_metrics);
    banner.layer.shown = m_bannerShown;
    computeMargins(m_area, margins, banner.labelHeight, m_bannerShown);
    m_labels.setBanner(banner.layer);
}

void PassageController::setBanner(bool shown, const BannerStyle &style)
{
    const bool wasShown = m_bannerShown;
    m_bannerShown = shown;
    m_bannerStyle = style;
    placeMarginsAndBanner();
    // Only the automatic verse size (index 0 or below) is laid out again. The old state counts as
    // well as the new one, because hiding a banner gives room back just as showing one takes it.
    if ((shown || wasShown) && m_passage.titleCount > 0 && m_fonts.sizeIndex() <= 0)
        PTsw();
}

HighlightStyle PassageController::highlightStyle() const
{
    const Settings &settings = m_services.settings();
    HighlightStyle style;
    style.normalColor = fromOleColor(settings.integer(Settings::wfcolor));
    // A valid colour set through setLrcColor wins; otherwise the colour is derived from the verse
    // colour and the stored highlight option and colour.
    style.lrcColor = m_lrcColor.isValid()
        ? m_lrcColor
        : highlightshades::lrcColor(
            style.normalColor, settings.integer(Settings::lrcopc), fromOleColor(settings.integer(Settings::lrccolor)));
    style.italic = settings.integer(Settings::lrck1) == 1;
    style.underline = settings.integer(Settings::lrck2) == 1;
    return style;
}

void PassageController::setDisplaySize(double width, double height, double innerWidth, double innerHeight)
{
    // The area must be filled in first: applySettings computes margins and banner from it, and
    // PTsw takes the font scale from its width.
    m_area.displayWidth = width;
    m_area.displayHeight = height;
    m_area.innerWidth = innerWidth;
    m_area.innerHeight = innerHeight;
    applySettings();
    PTsw();
}

// The pointer is kept here and in the assembler, and neither owns it, so the object has to outlive
// its use or be replaced with null. Nothing is reassembled by this call.
void PassageController::setTranslation(TranslationChoice *translation)
{
    m_translation = translation;
    m_assembler.setTranslation(translation);
}

// Works on a local copy of the groups' selections, so falling back to Chinese does not alter the
// languages the operator stored.
GroupSelections PassageController::selections()
{
    GroupSelections groups = m_groups->selections();
    if (!m_translation)
        return groups;
    // prepare() may copy a whole translation, so it is called only when a group that takes part
    // asks for something other than Chinese. A group left out of the passage does not trigger it.
    bool wanted = false;
    for (int g = 0; g < verseGroupCount; ++g) {
        groups[g].language = m_translation->languageOf(g);
        wanted = wanted || (groups[g].takesPart && groups[g].language != PassageLanguage::Chinese);
    }
    // A translation that cannot be read leaves every group in Chinese.
    if (wanted && !m_translation->prepare()) {
        for (GroupSelection &group : groups)
            group.language = PassageLanguage::Chinese;
    }
    return groups;
}

bool PassageController::assemble()
{
    try {
        m_assembler.assemble(selections(), m_groups->curGroup(), m_services.folders().audioFolder(), m_passage);
    } catch (const StoreError &error) {
        // The file is busy or failing: the passage on the screen stays, nothing plays.
        emit storeFailed(errorText(error, m_services.script()));
        return false;
    }
    return true;
}

// Unlike ShowPassage, this neither hides the labels nor calls autoStart or passageRebuilt, which
// is what keeps a running reading undisturbed. With no titles in the passage it does nothing.
void PassageController::reassemble()
{
    if (m_passage.titleCount < 1 || !assemble())
        return;
    PTsw();
    emit passageShown();
}

void PassageController::ShowPassage()
{
    const int c = m_groups->curGroup();
    if (!assemble())
        return;
    // Hidden only after the verses were read, so a failed read leaves the old labels in view. The
    // reader and follower hear of the new passage before PTsw, because PTsw asks both for their
    // state through readingState. An empty passage skips the layout and stays hidden.
    m_labels.hidePassage();
    m_reader->autoStart({ c, m_groups->takesPart(c), m_groups->placeOf(c).last > 0, m_autoPlay.isChecked() });
    m_reader->passageRebuilt();
    m_follower->passageRebuilt();
    if (m_passage.titleCount > 0)
        PTsw();
    emit passageShown();
}

LayoutSettings PassageController::layoutSettings() const
{
    const Settings &settings = m_services.settings();
    LayoutSettings format;
    // A negative index, which a list without a choice can give, is raised to 0. For the size, 0
    // means automatic.
    format.sizeIndex = qMax(0, m_fonts.sizeIndex());
    format.spacingIndex = qMax(0, m_fonts.spacingIndex());
    format.fontScale = m_area.displayWidth / 6400.0;
    format.verseFont = m_fonts.verseFont();
    format.titleFont = m_fonts.titleFont().isEmpty() ? m_fonts.verseFont() : m_fonts.titleFont();
    format.verseColor = fromOleColor(settings.integer(Settings::wfcolor));
    format.titleColor = fromOleColor(settings.integer(Settings::tcolor));
    format.numberColor = fromOleColor(settings.integer(Settings::jcolor));
    format.lineBreakRules = m_lineBreakRules;
    format.latinFont = m_latinFont;
    return format;
}

ReadingState PassageController::readingState() const
{
    const VerseReader &reader = *m_reader;
    const ReadingFollower &follower = *m_follower;
    ReadingState reading;
    reading.t1Running = reader.t1Running();
    reading.t2Running = reader.t2Running();
    reading.continuousReading = !reader.readingOff();
    reading.manualLrc = follower.manualLrc();
    reading.keepManualLrc = follower.keepManualLrc();
    reading.scrollByLrc = follower.scrollByLrc();
    reading.playGroup = reader.playGroup();
    reading.lrcLast = follower.lrcLast();
    return reading;
}

void PassageController::PTsw()
{
    const LayoutSettings format = layoutSettings();
    // The result is stored even when nothing was laid out, so lastLayout() describes the latest
    // attempt. In that case the follower is not told and keeps its state.
    m_lastLayout = m_layout.PTsw(m_passage, m_area, format, readingState());
    // The sizes the next passages may take, measured while the operator chooses them.
    m_warmUp.measure(DisplayLayout::automaticSizeFonts(format));
    if (!m_lastLayout.laidOut)
        return;
    m_follower->layoutDone(m_lastLayout.startHandLrcRestore);
    // Unchanged leaves the scroll timer alone; the other values start or stop it. The verse
    // highlight is painted last, on the finished layout.
    if (m_lastLayout.continuousScroll != LayoutResult::Timer::Unchanged)
        m_follower->setContinuousScroll(m_lastLayout.continuousScroll == LayoutResult::Timer::Start);
    m_follower->PaintLrcVerse();
}

// Titles move to the new family only when no title font of their own is chosen, the same rule
// layoutSettings uses for its fallback.
LayoutSettings PassageController::layoutSettingsIn(const QString &family) const
{
    LayoutSettings format = layoutSettings();
    if (m_fonts.titleFont().isEmpty())
        format.titleFont = family;
    format.verseFont = family;
    return format;
}

void PassageController::openFaceAhead(const QString &family)
{
    // Uses the shared glyph cache only if someone already holds it; otherwise there is nothing to
    // open ahead.
    if (const std::shared_ptr<GlyphCache> glyphs = GlyphCache::sharedIfHeld())
        glyphs->openAhead(family);
}

void PassageController::rehearseVerseFont(const QString &family)
{
    // Without a passage, without a family or with the font already in use there is nothing to
    // rehearse.
    if (m_passage.titleCount < 1 || family.isEmpty() || family == m_fonts.verseFont())
        return;
    openFaceAhead(family);
    // The sizes the layout may try are measured first, one a turn of the event loop:
    // the operator's next action never waits for more than one.
    const LayoutSettings format = layoutSettingsIn(family);
    // A fixed size passes an empty list, as only the automatic size tries several. The callback
    // builds the settings afresh instead of reusing `format`, so a colour, size or margin changed
    // during the measuring is included.
    m_rehearsalWarmUp.measure(
        format.sizeIndex == 0 ? DisplayLayout::automaticSizeFonts(format) : std::vector<DisplayLayout::MeasuredFont> {},
        [this, family] {
            // What was chosen or shown meanwhile counts.
            if (m_passage.titleCount < 1 || family == m_fonts.verseFont())
                return;
            if (!m_rehearsal)
                m_rehearsal = std::make_unique<LayoutRehearsal>(*m_metrics);
            // The rehearsal has its own label model and returns null when it has nothing to offer;
            // m_labels only announces the result and keeps its own content.
            if (const LabelModel *next
                = m_rehearsal->layOut(m_passage, m_area, layoutSettingsIn(family), readingState()))
                m_labels.announce(*next);
        });
}

Scrolling::StepContext PassageController::stepContext() const
{
    Scrolling::StepContext context;
    context.displayHeight = m_area.displayHeight;
    context.manualLrc = m_follower->manualLrc();
    context.lrcLast = m_follower->lrcLast();
    context.style = highlightStyle();
    return context;
}

void PassageController::wheel(int delta)
{
    // The context is a local copy that the step may change, so lrcLast is read back from it
    // afterwards and given to the follower only when the wheel call reports true.
    Scrolling::StepContext context = stepContext();
    if (m_scrolling.wheel(delta, m_reader->t1Running(), m_reader->t2Running(), context))
        m_follower->setHandHighlight(context.lrcLast);
}

void PassageController::PTmove(int direction)
{
    Scrolling::StepContext context = stepContext();
    const bool reading = m_reader->t1Running() || m_reader->t2Running();
    // While a recording plays or waits to play, the hand highlight is switched off for this one
    // step; the follower's own setting is untouched.
    context.manualLrc = context.manualLrc && !reading;
    // Any positive direction becomes 1, and zero or a negative one becomes -1, so the step is
    // always a single one.
    m_scrolling.scrollDir = direction > 0 ? 1 : -1;
    m_scrolling.PTmove(context);
    if (!reading)
        m_follower->setHandHighlight(context.lrcLast);
}

void PassageController::labelPressed(LabelKind kind, int index, double y)
{
    // The banner stays where it is; pressing it does not take hold of the passage.
    if (kind == LabelKind::Banner)
        return;
    // Titles and verse lines alike can start a drag, but only a line also passes its index to the
    // follower as a hand press.
    m_scrolling.pressLabel(y);
    if (kind == LabelKind::Line)
        m_follower->handPress(index);
}

void PassageController::labelMoved(double y)
{
    // Pointer moves without a preceding press on a label are ignored.
    if (m_scrolling.labelDragging())
        m_scrolling.moveLabel(y, m_area.textHeight);
}

void PassageController::labelReleased()
{
    m_scrolling.releaseLabel();
}

void PassageController::titleDoubleClicked(int slot)
{
    m_reader->playTitle(slot);
}

bool PassageController::autoPlayChecked() const
{
    return m_autoPlay.isChecked();
}

void PassageController::bringTitleToTop(int group)
{
    // titleOfGroup is read only for a group that is in the passage; for others the request is
    // dropped.
    if (m_passage.groupShown[group])
        m_scrolling.bringTitleToTop(m_passage.titleOfGroup[group], m_area.topMargin);
}
