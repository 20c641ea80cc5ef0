#include "SpeechText.h"

QString speechText(const QString &verseText)
{
    QString text = verseText;
    // The name separator (katakana middle dot) is read as the word "Japanese".
    text.replace(QChar(0x30FB), QChar(0x3000));
    text.replace(QChar(0x00B7), QChar(0x3000));
    return text.trimmed();
}
