#pragma once

#include "installer/Prompts.h"

#include <QStringList>

// Answers every box at once and keeps "title|text" of each.
class RecordingPrompts : public Prompts {
public:
    void warn(QWidget *, const QString &title, const QString &text) override { shown << title + '|' + text; }
    bool ask(QWidget *, const QString &title, const QString &text) override
    {
        shown << title + '|' + text;
        return answer;
    }

    QStringList shown;
    bool answer = false;
};
