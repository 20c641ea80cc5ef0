#pragma once

#include <QString>

// The picker's words, in the script of the run.
struct PickerTexts {
    QString oldTestament = QStringLiteral("旧约");
    QString newTestament = QStringLiteral("新约");
    QString chapterUnit = QStringLiteral("章");
    QString verseUnit = QStringLiteral("节");
};
