/*
 * Keeps three dependent choice lists consistent and turns their positions into a book range. A
 * choice runs down the levels: a testament refills the categories, whose reset to the first entry
 * in turn refills the books.
 */
#include "search/SearchScope.h"

#include "data/BookCatalogue.h"

SearchScope::SearchScope(const BookCatalogue &catalogue, const QString &all, const QString &oldTestament,
    const QString &newTestament, QObject *parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_all(all)
{
    // Connected before the first choice below, since that choice is what fills the category and
    // book lists.
    connect(&Cbsj, &ChoiceList::chosen, this, &SearchScope::testamentChosen);
    connect(&Cbfgp, &ChoiceList::chosen, this, &SearchScope::categoryChosen);
    Cbsj.setItems({ all, oldTestament, newTestament });
    Cbsj.choose(0);
}

BookRange SearchScope::range() const
{
    // A list without a choice has a negative index and counts as its first entry, "all".
    return searchBookRange(std::max(Cbsj.index(), 0), std::max(Cbfgp.index(), 0), std::max(Cbfind.index(), 0));
}

void SearchScope::chooseAll(int testament, int category, int book)
{
    // Must go from the top down: choosing a testament or category resets the levels beneath it, so
    // an earlier book choice would be lost.
    Cbsj.choose(testament);
    Cbfgp.choose(category);
    Cbfind.choose(book);
}

void SearchScope::testamentChosen(int testament)
{
    QStringList items { m_all };
    // Testament 0 passes both tests and lists every category, 1 only the first five, 2 only those
    // from the sixth on.
    if (testament < 2) {
        for (int k = 0; k < 5; ++k)
            items.append(m_catalogue.categoryName[k]);
    }
    if (testament % 2 == 0) {
        for (int k = 5; k < categories::count; ++k)
            items.append(m_catalogue.categoryName[k]);
    }
    Cbfgp.setItems(items);
    Cbfgp.choose(0);
}

void SearchScope::categoryChosen(int category)
{
    // The books in scope are exactly those of the range with no single book chosen.
    const BookRange books = searchBookRange(std::max(Cbsj.index(), 0), category, 0);
    QStringList items { m_all };
    for (int number = books.first; number <= books.last && number <= m_catalogue.bookCount(); ++number)
        items.append(m_catalogue.bookFullName[number - 1]);
    Cbfind.setItems(items);
    Cbfind.choose(0);
}
