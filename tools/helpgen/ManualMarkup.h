#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The manual's page sources are plain text with a few marks:
//   # Title            the page's heading
//   ## Heading         a section heading
//   - item             a bullet
//   | a | b |          a table row (the first row of a table is its header)
//   @name arguments    a generated block (the letter-code table, the key table)
//   blank line         ends a paragraph; other lines join into paragraphs
// toHtml() turns a page into the HTML the renderer lays out.
namespace manualmarkup {

// Expands one @ line into HTML; empty when the name is unknown.
using Generator = std::function<QString(const QString &name, const QStringList &arguments)>;

struct Page {
    QString title;
    QString html;
};

Page toHtml(const QString &source, const Generator &generate);
// A table of rows; the first row is the header.
QString table(const QList<QStringList> &rows);

} // namespace manualmarkup
