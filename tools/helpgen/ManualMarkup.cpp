/*
 * Converts marked-up plain text to HTML in one pass over its lines. Paragraph text, bullets and
 * table rows are gathered in three buffers, and a line of another kind flushes them, so at most
 * one buffer is filled at a time and blocks come out in source order. Lines starting with @ are
 * handed to the caller's generator, which can use table() for its own output.
 */
#include "ManualMarkup.h"

#include <QRegularExpression>

namespace manualmarkup {

QString table(const QList<QStringList> &rows)
{
    QString html
        = QStringLiteral("<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
    for (int r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (const QString &cell : rows.at(r)) {
            html += r == 0 ? QStringLiteral("<th>%1</th>").arg(cell.toHtmlEscaped())
                           : QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

Page toHtml(const QString &source, const Generator &generate)
{
    Page page;
    QString paragraph;
    QStringList bullets;
    QList<QStringList> rows;
    // Writes out whatever block is open and empties the buffers; with nothing open it adds
    // nothing, so it can be called freely.
    auto flush = [&] {
        if (!paragraph.isEmpty())
            page.html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
        paragraph.clear();
        if (!bullets.isEmpty()) {
            page.html += QStringLiteral("<ul>");
            for (const QString &item : bullets)
                page.html += QStringLiteral("<li>%1</li>").arg(item.toHtmlEscaped());
            page.html += QStringLiteral("</ul>");
        }
        bullets.clear();
        if (!rows.isEmpty())
            page.html += table(rows);
        rows.clear();
    };
    for (const QString &raw : source.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of Windows line ends and lets marks be
        // indented.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("## "))) {
            flush();
            page.html += QStringLiteral("<h2>%1</h2>").arg(line.mid(3).toHtmlEscaped());
        } else if (line.startsWith(QLatin1String("# "))) {
            flush();
            // The title is kept apart from the HTML and left unescaped, as it is meant to be drawn
            // as plain text; a later title line replaces it.
            page.title = line.mid(2);
        } else if (line.startsWith(QLatin1String("- "))) {
            if (!paragraph.isEmpty() || !rows.isEmpty())
                flush();
            bullets << line.mid(2);
        } else if (line.startsWith(QLatin1Char('|'))) {
            if (!paragraph.isEmpty() || !bullets.isEmpty())
                flush();
            QStringList cells = line.split(QLatin1Char('|'));
            // "| a | b |" splits into four pieces, the first and last of them empty, and the
            // middle two are kept. A row therefore needs its closing bar, or its last cell is
            // dropped.
            cells = cells.mid(1, cells.size() - 2);
            for (QString &cell : cells)
                cell = cell.trimmed();
            rows << cells;
        } else if (line.startsWith(QLatin1Char('@'))) {
            flush();
            QStringList words = line.mid(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const QString name = words.takeFirst();
            // The block goes in as it is, so the generator has to escape its own text.
            page.html += generate(name, words);
        } else if (line.isEmpty()) {
            flush();
        } else {
            if (!bullets.isEmpty() || !rows.isEmpty())
                flush();
            // Lines join without a space, which suits Chinese text; words in Latin letters would
            // run together.
            paragraph += line;
        }
    }
    // The source may end without a blank line, so the last block is still open here.
    flush();
    return page;
}

} // namespace manualmarkup
