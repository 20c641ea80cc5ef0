#pragma once

#include "display/Passage.h"
#include "display/PassageAssembler.h"
#include "selection/VerseGroupHost.h"
#include "selection/VerseGroups.h"

#include <functional>
#include <memory>

class AppServices;
class FontChoices;
class Toggle;

// Joins the verse groups to the passage on the screen: runs ShowPassage when a group
// commits and answers the groups' questions about playback and the display.
class PassageController : public QObject, public VerseGroupHost
{
    Q_OBJECT

public:
    PassageController(AppServices &services, FontChoices &fonts, Toggle &autoPlay, QObject *parent = nullptr);
    ~PassageController() override;

    VerseGroups &groups() { return *m_groups; }
    const Passage &passage() const { return m_passage; }

    void ShowPassage();

    // Called after a handler once start-up is done (focus hand-over).
    std::function<void(FocusAfter)> onHandlerDone;
    // Lays out the assembled passage; empty until a display is attached.
    std::function<void()> onLayout;
    std::function<void()> onNothingShown;
    std::function<void(int group)> onBringTitleToTop;

    // VerseGroupHost
    void showPassage() override { ShowPassage(); }
    void recordCommit(int group) override;
    bool readingHighlightPending() const override;
    void clearReadingHighlight() override;
    bool autoPlayChecked() const override;
    bool readingOff() const override { return m_readingOff; }
    void closePlayer() override;
    bool isPlayGroup(int group) const override { return group == m_playGroup; }
    void stopPlayback() override;
    bool trackingRunning() const override { return false; }
    void bringTitleToTop(int group) override;
    void handlerDone(FocusAfter kind) override;

private:
    AppServices &m_services;
    FontChoices &m_fonts;
    Toggle &m_autoPlay;
    std::unique_ptr<VerseGroups> m_groups;
    PassageAssembler m_assembler;
    Passage m_passage;
    bool m_readingOff = true;
    int m_playGroup = 0;
};
