#pragma once

#include <QString>

class QWidget;

// The installer's message boxes. Tests give the wizard a subclass that answers at once
// and remembers what was asked.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void warn(QWidget *parent, const QString &title, const QString &text);
    // Yes/No; true for yes.
    virtual bool ask(QWidget *parent, const QString &title, const QString &text);
};
