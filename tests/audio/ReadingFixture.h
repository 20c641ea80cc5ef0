#pragma once

#include "app/AppServices.h"
#include "app/PassageController.h"
#include "appearance/FontChoices.h"
#include "support/TempProgramFolder.h"

#include <memory>

// A voiced program folder with real synthesised recordings of Psalm 23 and Psalm 117
// (made once per test run) and their verse timing in the database, and the passage
// pipeline on top of it with the real verse player.
class ReadingFixture {
public:
    explicit ReadingFixture(bool silentEdition = false, Clock &clock = Clock::system());

    // Puts the recordings and their timing into a fresh program folder.
    static void prepareFolder(const TempProgramFolder &folder, bool silentEdition = false);

    AppServices &services() { return *m_services; }
    PassageController &controller() { return *m_controller; }
    VerseReader &reader() { return m_controller->reader(); }
    ReadingFollower &follower() { return m_controller->follower(); }
    VerseGroups &groups() { return m_controller->groups(); }
    FontChoices &fonts() { return m_fonts; }
    Toggle &autoPlay() { return m_autoPlay; }
    int playersCreated() const { return m_playersCreated; }
    QString recording(const QString &name) const;

    // Psalm `chapter`, verses first..last, in group 0.
    void choosePsalm(int chapter, int first, int last);
    // Lines of the display painted in the reading-highlight colour.
    int highlightedLines();

private:
    TempProgramFolder m_folder;
    std::unique_ptr<AppServices> m_services;
    FontChoices m_fonts;
    Toggle m_autoPlay;
    int m_playersCreated = 0;
    std::unique_ptr<PassageController> m_controller;
};
