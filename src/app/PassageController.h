#pragma once

#include "audio/VerseReader.h"
#include "display/BannerLayout.h"
#include "display/DisplayLayout.h"
#include "display/LabelModel.h"
#include "display/LayoutRehearsal.h"
#include "display/LayoutState.h"
#include "display/MetricsWarmUp.h"
#include "display/Passage.h"
#include "display/PassageAssembler.h"
#include "display/ReadingFollower.h"
#include "display/Scrolling.h"
#include "display/TextArea.h"
#include "selection/VerseGroupHost.h"
#include "selection/VerseGroups.h"

#include <memory>

class AppServices;
class CellMetrics;
class FontChoices;
class Toggle;
class TranslationChoice;

// The passage pipeline: the verse groups commit, ShowPassage assembles the passage,
// PTsw lays it out into the label model, the reader follows it with the audio, and
// scrolling moves it. Owns all of that state; the windows only show it.
class PassageController : public QObject, private GroupCommitHost, private GroupPlaybackHost {
    Q_OBJECT

public:
    PassageController(AppServices &services, FontChoices &fonts, Toggle &autoPlay,
        VerseReader::PlayerFactory playerFactory = {}, Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~PassageController() override;

    VerseGroups &groups() { return *m_groups; }
    const Passage &passage() const { return m_passage; }
    LabelModel &labels() { return m_labels; }
    LayoutState &layoutState() { return m_layoutState; }
    Scrolling &scrolling() { return m_scrolling; }
    VerseReader &reader() { return *m_reader; }
    ReadingFollower &follower() { return *m_follower; }
    const TextArea &textArea() const { return m_area; }
    const LayoutResult &lastLayout() const { return m_lastLayout; }

    void ShowPassage();
    void PTsw();
    // Where the groups' languages and the second translation come from (none: Chinese
    // only); the font the translation is shown in.
    void setTranslation(TranslationChoice *translation);
    void setLatinFont(const QString &family) { m_latinFont = family; }
    // The passage assembled again for a change of language and laid out; the reading
    // and its timing stay as they are.
    void reassemble();
    // The next layout brings the passage's last line into view (the end-verse keys).
    void keepEndInViewNextLayout() { m_layoutState.keepEndVisible = true; }
    // The passage laid out as it would be in the verse font `family`, announced to the
    // surfaces, which prepare its glyphs in the background; nothing shown changes.
    void rehearseVerseFont(const QString &family);

    // The display area's size in twips (without and with its border); recomputes the
    // margins and lays the passage out again.
    void setDisplaySize(double width, double height, double innerWidth, double innerHeight);
    // Settings that change colours or margins.
    void applySettings();
    // The stored reading options: hand highlight, scroll mode and scroll period.
    void applyReadingOptions();
    HighlightStyle highlightStyle() const;
    // The colour the verse being read is painted in (the styling's choice).
    void setLrcColor(const QColor &c) { m_lrcColor = c; }
    // The banner under the passage: shown or not, and how it looks. The text area gives
    // up the band's room while it is shown; with the automatic verse size a shown passage
    // is laid out again into the new room.
    void setBanner(bool shown, const BannerStyle &style);
    // Cut verses by the rules of Chinese typesetting ("标点避头尾").
    void setLineBreakRules(bool on) { m_lineBreakRules = on; }

    // Pointer and wheel input of the display area. The wheel waits while a recording plays
    // or waits to play.
    void wheel(int delta);
    // PTmove for the page keys: one step whatever the reader does (+1 towards the
    // beginning). While the passage is being read the step scrolls and leaves the reading
    // highlight to the reading.
    void PTmove(int direction);
    void labelPressed(LabelKind kind, int index, double y);
    void labelMoved(double y);
    void labelReleased();
    void titleDoubleClicked(int slot);
    // The play command for the current group.
    void playCurrent() { m_reader->playCommand(m_groups->curGroup()); }

signals:
    // ShowPassage ran (the passage may be empty).
    void passageShown();
    // A handler of the verse groups ran (where the keyboard focus goes next).
    void groupHandlerDone(GroupCommitHost::FocusAfter kind);
    // The verses could not be read: the shown passage stays as it was.
    void storeFailed(const QString &message);

private:
    // The glyph cache's workers open `family`'s face before its glyphs are asked for.
    static void openFaceAhead(const QString &family);
    // GroupCommitHost
    void showPassage() override { ShowPassage(); }
    void bringTitleToTop(int group) override;
    void handlerDone(FocusAfter kind) override { emit groupHandlerDone(kind); }
    // GroupPlaybackHost
    bool readingHighlightPending() const override { return m_follower->highlightPending(); }
    void clearReadingHighlight() override { m_follower->clearHighlight(); }
    bool autoPlayChecked() const override;
    void closePlayer() override { m_reader->closePlayer(); }
    bool isPlayGroup(int group) const override { return group == m_reader->playGroup(); }
    void stopPlayback() override { m_reader->stopPlayback(); }
    bool trackingRunning() const override { return m_reader->t1Running(); }

    // The display's reading follower, fed by the reader's reports.
    void wireFollower(Clock &clock);
    Scrolling::StepContext stepContext() const;
    // What the layout reads: the font choices and colours, and the reading's state.
    LayoutSettings layoutSettings() const;
    // The same with the verse font `family` (and the titles in it, when they follow it).
    LayoutSettings layoutSettingsIn(const QString &family) const;
    ReadingState readingState() const;
    // The margins from the stored percentages and the banner laid out along the bottom.
    void placeMarginsAndBanner();
    // The verse groups' choices with the language each shows.
    GroupSelections selections();
    bool assemble();

    AppServices &m_services;
    FontChoices &m_fonts;
    Toggle &m_autoPlay;
    std::unique_ptr<VerseGroups> m_groups;
    PassageAssembler m_assembler;
    Passage m_passage;
    LabelModel m_labels;
    LayoutState m_layoutState;
    std::unique_ptr<CellMetrics> m_metrics;
    Scrolling m_scrolling;
    DisplayLayout m_layout;
    MetricsWarmUp m_warmUp;
    MetricsWarmUp m_rehearsalWarmUp; // the sizes of a font about to be chosen
    std::unique_ptr<LayoutRehearsal> m_rehearsal; // made when first wanted
    TextArea m_area;
    LayoutResult m_lastLayout;
    std::unique_ptr<VerseReader> m_reader;
    std::unique_ptr<ReadingFollower> m_follower;
    QColor m_lrcColor; // invalid: derived from the stored highlight option
    bool m_lineBreakRules = true;
    TranslationChoice *m_translation = nullptr;
    QString m_latinFont;
    bool m_bannerShown = false;
    BannerStyle m_bannerStyle;
};
