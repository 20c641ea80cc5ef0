/*
 * Answers search requests by raising the open window or building a new one with its own session.
 * The new session starts from a snapshot of the quick search; the text returns on closing, while
 * the scope does not.
 */
#include "search/SearchWindowLauncher.h"

#include "search/FindWindow.h"
#include "search/QuickSearch.h"
#include "search/SearchSession.h"
#include "search/SearchWords.h"

SearchWindowLauncher::SearchWindowLauncher(QuickSearch &quick, VerseSearch &search, const BookCatalogue &catalogue,
    const Script &script, ScopeNames names, QWidget *owner)
    : QObject(owner)
    , m_quick(quick)
    , m_search(search)
    , m_catalogue(catalogue)
    , m_script(script)
    , m_names(std::move(names))
    , m_owner(owner)
{
    connect(&quick, &QuickSearch::searchRequested, this, &SearchWindowLauncher::open);
}

void SearchWindowLauncher::open()
{
    // The QPointer turns null once the window is destroyed, so the next request builds a new one.
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    // The window needs the session at construction, so the session starts without a parent and is
    // handed to the window afterwards, to be deleted with it.
    auto *session = new SearchSession(m_search, m_catalogue, m_names.all, m_names.oldTestament, m_names.newTestament);
    const SearchScope &from = m_quick.scope();
    session->scope().chooseAll(from.Cbsj.index(), from.Cbfgp.index(), from.Cbfind.index());
    session->setText(m_quick.text());
    m_window = new FindWindow(*session, m_script, m_owner);
    session->setParent(m_window);
    m_window->setShowAllowed(m_showAllowed);
    connect(session, &SearchSession::showRequested, this, &SearchWindowLauncher::showRequested);
    connect(m_window, &FindWindow::closing, this, [this](const QString &text) {
        m_quick.setText(text);
        emit windowClosed();
    });
    m_window->show();
    // Searching comes after the connections and show, so the window is already up when it runs.
    if (!search::parseSearchWords(m_quick.text()).isEmpty())
        m_window->runSearch();
}
