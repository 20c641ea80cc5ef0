/*
 * Joins one prepared text per verse group, chosen by the format; when no group takes part the
 * result is empty.
 */
#include "history/PassageCopy.h"

QString passageCopyText(const Passage &passage, const std::array<bool, verseGroupCount> &showBoxes, CopyFormat format)
{
    QString text;
    for (int g = 0; g < verseGroupCount; ++g) {
        // Both tests must pass: a checked box alone does not bring in a group that is not laid
        // out.
        if (!showBoxes[g] || !passage.groupShown[g])
            continue;
        switch (format) {
        case CopyFormat::Text:
            text += passage.groupRef[g] + passage.groupText[g];
            break;
        case CopyFormat::NumberedText:
            text += passage.groupCopyText[g];
            break;
        case CopyFormat::NumberedLines:
            text += passage.groupCopyLines[g];
            break;
        case CopyFormat::Reference:
            text += passage.groupRef[g];
            break;
        }
    }
    return text;
}
