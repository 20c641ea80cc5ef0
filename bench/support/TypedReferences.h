#pragma once

#include <QStringList>

// What an operator types into the letter input, backspaces included: the sequences the
// keystroke benchmarks replay, one key at a time.
inline QStringList typedReferences()
{
    return {
        QStringLiteral("csj1235"),
        QStringLiteral("yhf3 16 18"),
        QStringLiteral("sp 119:1-176"),
        QStringLiteral("sp 119:105-112"),
        QStringLiteral("yds 3-12"),
        QStringLiteral("yhf1z"),
        QStringLiteral("mtf5 3-12"),
        QStringLiteral("ldj5\b2:3"),
        QStringLiteral("yhf3 16 18\b\b\b20"),
        QStringLiteral("sp 119\b\b\b\b23"),
        QStringLiteral("yh3 16"),
        QStringLiteral("zy 3:5-6"),
    };
}
