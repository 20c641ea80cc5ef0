/*
 * Runs searches and keeps two separate lists: the latest hits, replaced by each search, and the
 * collected verses, which outlast it. Signals announce changes to either list so that views can
 * reread them. The copy texts are all built from the same reference and verse text helpers, so
 * their formats agree.
 */
#include "search/SearchSession.h"

#include "data/BookCatalogue.h"
#include "search/SearchWords.h"

#include <algorithm>

namespace {
const QString lineBreak = QStringLiteral("\r\n");

QString bracketed(const QString &reference)
{
    return QStringLiteral("【") + reference + QStringLiteral("】");
}
} // namespace

SearchSession::SearchSession(VerseSearch &search, const BookCatalogue &catalogue, const QString &all,
    const QString &oldTestament, const QString &newTestament, QObject *parent)
    : QObject(parent)
    , m_search(search)
    , m_catalogue(catalogue)
    , m_scope(catalogue, all, oldTestament, newTestament)
{
}

bool SearchSession::search()
{
    // Without a word the earlier hits stay in place and no signal goes out.
    const QStringList words = search::parseSearchWords(m_text);
    if (words.isEmpty())
        return false;
    // The hits are stored before the signal, because listeners read them back from this session.
    m_hits = m_search.find(words, m_scope.range());
    emit resultsChanged();
    return true;
}

QString SearchSession::reference(const SearchHit &hit) const
{
    return m_catalogue.bookShortName[hit.book] + QString::number(hit.chapter) + QLatin1Char(':')
        + QString::number(hit.verse);
}

QString SearchSession::verseText(const SearchHit &hit) const
{
    return m_search.texts().text(hit.row).toString();
}

bool SearchSession::collect(int index)
{
    // Checked before the access below, so a grid without a current row can pass -1.
    if (index < 0 || index >= hitCount() || !canCollectMore())
        return false;
    const SearchHit &hit = m_hits[index];
    if (std::find(m_collected.begin(), m_collected.end(), hit) != m_collected.end())
        return false;
    // Stores a copy, so the collected verse stays valid when a later search replaces the hits.
    m_collected.push_back(hit);
    emit collectedChanged();
    return true;
}

void SearchSession::clearCollected()
{
    m_collected.clear();
    emit collectedChanged();
}

QStringList SearchSession::collectedReferences() const
{
    QStringList references;
    for (const SearchHit &hit : m_collected)
        references.append(reference(hit));
    return references;
}

QString SearchSession::collectedText() const
{
    QString text;
    for (const SearchHit &hit : m_collected)
        text += bracketed(reference(hit)) + verseText(hit) + lineBreak;
    return text;
}

QString SearchSession::collectedReferencesText() const
{
    QString text;
    for (const SearchHit &hit : m_collected)
        text += bracketed(reference(hit));
    return text;
}

QString SearchSession::selectionText(int firstRow, int lastRow, int firstColumn, int lastColumn) const
{
    // A selection dragged upwards arrives reversed. Columns need no swap, as they are only
    // compared for equality or read when both are the same.
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
    firstRow = std::max(firstRow, 0);
    // With no hits this becomes -1, so the loop is skipped and the text stays empty.
    lastRow = std::min(lastRow, hitCount() - 1);
    QString text;
    for (int row = firstRow; row <= lastRow; ++row) {
        const SearchHit &hit = m_hits[row];
        // Any selection spanning several columns copies reference and text, even if it covers just
        // number and reference. A single column copies its own content, and references alone run
        // together without line breaks.
        if (firstColumn != lastColumn)
            text += bracketed(reference(hit)) + verseText(hit) + lineBreak;
        else if (firstColumn == 1)
            text += bracketed(reference(hit));
        else if (firstColumn == 0)
            text += QString::number(row + 1) + lineBreak;
        else
            text += verseText(hit) + lineBreak;
    }
    return text;
}

void SearchSession::showCollected()
{
    emit showRequested(m_collected);
}
