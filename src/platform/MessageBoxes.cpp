/*
 * Shows message boxes, or answers them without showing them. warning(), error() and question() all
 * go through show(), which records the text and then either returns an answer at once or builds
 * the box with makeBox() and blocks until it is closed. Prepared answers, button words and the
 * text converter are globals shared by all callers.
 */
#include "platform/MessageBoxes.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>

#include <memory>
#include <optional>

namespace messageboxes {

namespace {

QStringList g_shown;
// Used for one box, then cleared by show(); it wins over g_everyAnswer, which stays in force.
std::optional<bool> g_nextAnswer;
std::optional<bool> g_everyAnswer;
// The program's own words on the buttons, in the script of the run.
QString g_ok = QStringLiteral("确定");
QString g_yes = QStringLiteral("是");
QString g_no = QStringLiteral("否");
std::function<QString(const QString &)> g_convert;

bool nobodyToAsk()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

int show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    g_shown << title + QLatin1Char('|') + text;
    if (g_nextAnswer || g_everyAnswer || nobodyToAsk()) {
        QTextStream(stderr) << title << ' ' << text << '\n';
        // The order is next answer, standing answer, default button. Only a default of No gives
        // no, so a warning, which names no default, counts as yes; its caller ignores the result.
        const bool yes = g_nextAnswer.value_or(g_everyAnswer.value_or(defaultButton != QMessageBox::No));
        g_nextAnswer.reset();
        return yes ? QMessageBox::Yes : QMessageBox::No;
    }
    std::unique_ptr<QMessageBox> box = makeBox(parent, icon, title, text, buttons, defaultButton);
    return box->exec();
}

} // namespace

std::unique_ptr<QMessageBox> makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    // button() returns null for a button the box does not have, so only those present are renamed.
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->setText(g_ok);
    if (QAbstractButton *yes = box->button(QMessageBox::Yes))
        yes->setText(g_yes);
    if (QAbstractButton *no = box->button(QMessageBox::No))
        no->setText(g_no);
    return box;
}

void setFixedTextConverter(std::function<QString(const QString &)> convert)
{
    g_convert = std::move(convert);
}

QString fixedText(const QString &simplified)
{
    // Calling an empty std::function would throw, hence the test; setting an empty converter turns
    // conversion off again.
    return g_convert ? g_convert(simplified) : simplified;
}

// Boxes already built keep their old words; the new ones apply from the next makeBox().
void setButtonTexts(const QString &ok, const QString &yes, const QString &no)
{
    g_ok = ok;
    g_yes = yes;
    g_no = no;
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

void error(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool question(QWidget *parent, const QString &title, const QString &text, Default defaultButton)
{
    // Every result other than Yes counts as no.
    return show(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               defaultButton == Default::No ? QMessageBox::No : QMessageBox::Yes)
        == QMessageBox::Yes;
}

void setNextAnswer(bool yes)
{
    g_nextAnswer = yes;
}

void answerEveryBox(bool yes)
{
    g_everyAnswer = yes;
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
