#pragma once

#include "search/SearchScope.h"
#include "search/VerseReference.h"

#include <QObject>

class BookCatalogue;

// The quick search of the main window: the text `Textfind` and the scope selectors
// `Cbsj`, `Cbfgp`, `Cbfind`. Enter or "查找" either goes straight to a typed reference
// or asks for the search window.
class QuickSearch : public QObject {
    Q_OBJECT

public:
    QuickSearch(const BookCatalogue &catalogue, const QString &all, const QString &oldTestament,
        const QString &newTestament, QObject *parent = nullptr);

    SearchScope &scope() { return m_scope; }
    const QString &text() const { return m_text; }
    // The view's text box follows textChanged (the search window hands its text back).
    void setText(const QString &text);

    // Enter in `Textfind` or `Cmdfind`.
    void submit();
    // F3: empties the text and asks for the search window, which then does not search.
    void openEmpty();

signals:
    void textChanged(const QString &text);
    void referenceChosen(const VerseReference &reference);
    // The search window should open with this text and scope (or come to the front).
    void searchRequested();

private:
    const BookCatalogue &m_catalogue;
    SearchScope m_scope;
    QString m_text;
};
