/*
 * Turns a chapter place and a moment into the ready-made caption parts that the reading menu joins
 * and the store keeps as text.
 */
#include "audio/ReadingEntry.h"

#include "data/BookCatalogue.h"
#include "data/Script.h"

ReadingEntry ReadingEntry::record(
    const BookCatalogue &catalogue, ReadingPlace place, const QDateTime &when, const Script &script)
{
    ReadingEntry entry;
    entry.place = place;
    const int book = BookCatalogue::bookOf(place.category, place.bookPos);
    // Psalms are counted with their own unit word, the other books with the usual one.
    const QString unit = BookCatalogue::isPsalms(place.category, place.bookPos) ? script.ui(QStringLiteral("篇"))
                                                                                : script.ui(QStringLiteral("章"));
    // Chapters count from 0 in a place, so chapter 0 reads as 1 in the caption.
    entry.readStr = catalogue.bookFullName[book] + QString::number(place.chapter + 1) + unit;
    const QDate date = when.date();
    const QTime time = when.time();
    entry.readDate = QString::number(date.month()) + script.ui(QStringLiteral("月")) + QString::number(date.day())
        + script.ui(QStringLiteral("日"));
    // Numbers are not padded: 9:05 becomes "9点5分：".
    entry.readTime = QString::number(time.hour()) + script.ui(QStringLiteral("点")) + QString::number(time.minute())
        + script.ui(QStringLiteral("分")) + QStringLiteral("：");
    return entry;
}
