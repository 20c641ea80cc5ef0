#include "platform/MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>

#include <optional>

namespace messageboxes {

namespace {

QStringList g_shown;
std::optional<bool> g_nextAnswer;

bool nobodyToAsk()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

int show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
         QMessageBox::StandardButtons buttons)
{
    g_shown << title + QLatin1Char('|') + text;
    if (g_nextAnswer || nobodyToAsk()) {
        QTextStream(stderr) << title << ' ' << text << '\n';
        const bool yes = g_nextAnswer.value_or(true);
        g_nextAnswer.reset();
        return yes ? QMessageBox::Yes : QMessageBox::No;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    return box.exec();
}

} // namespace

void warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

void error(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool question(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void setNextAnswer(bool yes)
{
    g_nextAnswer = yes;
}

QStringList shown()
{
    return g_shown;
}

void clearShown()
{
    g_shown.clear();
}

} // namespace messageboxes
