#pragma once

#include "search/BookRange.h"
#include "selection/ChoiceList.h"

#include <QObject>

class BookCatalogue;

// The three scope selectors of a search: testament `Cbsj` (全部, 旧约, 新约), category
// `Cbfgp` ("全部" and the categories of the testament) and book `Cbfind` ("全部" and the
// full names of the books in scope). Choosing a level refills the next and chooses its
// first entry, from code as by hand.
class SearchScope : public QObject {
    Q_OBJECT

public:
    // `all`, `oldTestament`, `newTestament` and the catalogue's category names are
    // expected in the script of the run.
    SearchScope(const BookCatalogue &catalogue, const QString &all, const QString &oldTestament,
        const QString &newTestament, QObject *parent = nullptr);

    BookRange range() const;
    // Chooses the three levels in order (as the search window takes the main window's scope).
    void chooseAll(int testament, int category, int book);

    ChoiceList Cbsj;
    ChoiceList Cbfgp;
    ChoiceList Cbfind;

private:
    void testamentChosen(int testament);
    void categoryChosen(int category);

    const BookCatalogue &m_catalogue;
    QString m_all;
};
