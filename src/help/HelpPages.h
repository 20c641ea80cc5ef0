#pragma once

#include "platform/OleColor.h"

#include <QColor>
#include <QString>

#include <array>

// What the help window `Dhelp` shows: the about page or one of the 16 manual pages,
// chosen by ten topic buttons and paged linearly across topics. The window only paints
// this state.
class HelpPages {
public:
    static constexpr int topicCount = 10;
    static constexpr int firstPage = 1;
    static constexpr int lastPage = 16;
    // Colours of the buttons: a topic, the chosen topic, "new features" before any
    // choice, the about button and the paging buttons.
    static QColor normalColour() { return fromOleColor(0xC0C0FF); }
    static QColor selectedColour() { return fromOleColor(0xFFFFC0); }
    static QColor newFeaturesColour() { return fromOleColor(0x80FF80); }
    static QColor aboutColour() { return fromOleColor(0xC0E0FF); }

    // Caption of topic button i and the page it starts at.
    static QString topicCaption(int topic);
    static int topicFirstPage(int topic);
    // "help/" + page + ".jpg", relative to the program folder.
    static QString pageFile(int page);

    HelpPages();

    // Cmdmain: the about page; buttons 0..8 back to their normal colour.
    void Cmdmain();
    // Cmdsm(i): the topic's first page, its button marked.
    void chooseTopic(int topic);
    void CmdUp();
    void CmdDown();

    bool aboutShown() const { return m_aboutShown; }
    int page() const { return m_page; }
    bool upVisible() const { return !m_aboutShown && m_page > firstPage; }
    bool downVisible() const { return !m_aboutShown && m_page < lastPage; }
    QColor topicColour(int topic) const { return m_colours.at(topic); }

private:
    void setPage(int page);

    bool m_aboutShown = true;
    int m_page = 0;
    std::array<QColor, topicCount> m_colours;
};
