#pragma once

#include "search/SearchScope.h"
#include "search/VerseSearch.h"

#include <QObject>

#include <vector>

class BookCatalogue;

// The state of one opening of the search window `find`: its scope and text, the hits
// of the last search, and up to four collected verses. Copy texts are built here; the
// window only puts them on the clipboard.
class SearchSession : public QObject {
    Q_OBJECT

public:
    static constexpr int maxCollected = 4;

    SearchSession(VerseSearch &search, const BookCatalogue &catalogue, const QString &all, const QString &oldTestament,
        const QString &newTestament, QObject *parent = nullptr);

    SearchScope &scope() { return m_scope; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // Searches the text in the scope; false when the text holds no word (nothing runs).
    bool search();

    const std::vector<SearchHit> &hits() const { return m_hits; }
    int hitCount() const { return int(m_hits.size()); }
    // "创1:1": short name, chapter, ":" and verse.
    QString reference(const SearchHit &hit) const;
    // The verse text as stored.
    QString verseText(const SearchHit &hit) const;

    // Adds hit `index` to the collection; refused (false) when there is no such hit,
    // four verses are collected, or the same verse is collected already.
    bool collect(int index);
    void clearCollected();
    const std::vector<SearchHit> &collected() const { return m_collected; }
    bool canCollectMore() const { return int(m_collected.size()) < maxCollected; }
    // The collected references (list `Listjj`) and texts (box `Textjw`).
    QStringList collectedReferences() const;
    QString collectedText() const;
    // "【reference】" of every collected verse, run together.
    QString collectedReferencesText() const;

    // The copy of grid rows firstRow..lastRow (either order) with columns
    // firstColumn..lastColumn selected (0 number, 1 reference, 2 text).
    QString selectionText(int firstRow, int lastRow, int firstColumn, int lastColumn) const;

    // "显示并退出": hands the collected verses on (book index, chapter, verse of each).
    void showCollected();

signals:
    void resultsChanged();
    void collectedChanged();
    void showRequested(const std::vector<SearchHit> &verses);

private:
    VerseSearch &m_search;
    const BookCatalogue &m_catalogue;
    SearchScope m_scope;
    QString m_text;
    std::vector<SearchHit> m_hits;
    std::vector<SearchHit> m_collected;
};
