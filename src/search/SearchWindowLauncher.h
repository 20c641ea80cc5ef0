#pragma once

#include "search/VerseSearch.h"

#include <QObject>
#include <QPointer>

#include <vector>

class BookCatalogue;
class FindWindow;
class QuickSearch;
class Script;
class QWidget;

// Opens the search window `find` for the main window's quick search: a new window
// (with an empty collection) takes the quick search's scope and text and searches at
// once when the text holds a word; a request while the window is open only brings it
// to the front. Closing hands the window's text back to the quick search.
class SearchWindowLauncher : public QObject {
    Q_OBJECT

public:
    struct ScopeNames {
        QString all, oldTestament, newTestament;
    };

    SearchWindowLauncher(QuickSearch &quick, VerseSearch &search, const BookCatalogue &catalogue, const Script &script,
        ScopeNames names, QWidget *owner);

    // Whether the next window offers "显示并退出" (not while continuous reading runs).
    void setShowAllowed(bool allowed) { m_showAllowed = allowed; }
    void open();
    FindWindow *window() const { return m_window; }

signals:
    // "显示并退出": the collected verses (book index, chapter, verse), in order.
    void showRequested(const std::vector<SearchHit> &verses);
    void windowClosed();

private:
    QuickSearch &m_quick;
    VerseSearch &m_search;
    const BookCatalogue &m_catalogue;
    const Script &m_script;
    ScopeNames m_names;
    QWidget *m_owner;
    QPointer<FindWindow> m_window;
    bool m_showAllowed = true;
};
