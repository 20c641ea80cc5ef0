/*
 * Cuts banner text to its last characters after removing control characters and line separators.
 * Characters are counted as code points, so a surrogate pair is one and is never split.
 */
#include "appearance/BannerText.h"

#include <QList>

namespace bannertext {

namespace {

bool printable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

int characterCount(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate completing a pair is skipped; an unpaired one counts by itself.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString lastCharacters(const QString &text, int count)
{
    qsizetype start = text.size();
    for (int kept = 0; kept < count && start > 0; ++kept) {
        --start;
        // For "A" plus a pair and count 1, start goes 3, 2, 1 and the whole pair is kept.
        if (start > 0 && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate())
            --start;
    }
    return text.mid(start);
}

QString fitted(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const uint c : text.toUcs4()) {
        if (printable(c))
            shown += QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
    }
    // Cut after filtering, so removed characters do not use up the limit.
    return lastCharacters(shown, maxCharacters);
}

} // namespace bannertext
