/*
 * Holds the quick search's text and scope, and on submit tries the text as a verse reference
 * before asking for a search.
 */
#include "search/QuickSearch.h"

QuickSearch::QuickSearch(const BookCatalogue &catalogue, const QString &all, const QString &oldTestament,
    const QString &newTestament, QObject *parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_scope(catalogue, all, oldTestament, newTestament)
{
}

void QuickSearch::setText(const QString &text)
{
    // Unchanged text emits nothing, which ends the echo between this object and a text box
    // following it.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

void QuickSearch::submit()
{
    if (const std::optional<VerseReference> reference = parseVerseReference(m_text, m_catalogue)) {
        emit referenceChosen(*reference);
        return;
    }
    emit searchRequested();
}

void QuickSearch::openEmpty()
{
    setText({});
    emit searchRequested();
}
