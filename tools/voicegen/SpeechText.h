#pragma once

#include <QString>

// The verse text as handed to the speech synthesiser. Full-width punctuation, the corner
// quotes and the notes in full-width parentheses are read well as they are; only marks
// the Mandarin voice reads out loud as words are replaced.
QString speechText(const QString &verseText);
