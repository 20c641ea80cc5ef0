/*
 * Decides which language each verse group shows and keeps the chosen translation ready in the
 * cache. A translation is looked up among the installed modules, copied into the cache when
 * missing or outdated, and then served from there verse by verse. prepare, chooseTranslation and
 * setLanguage all rely on copy; m_checked and m_prepareFailed remember its outcome, so that
 * repeated passages neither copy nor complain again.
 */
#include "app/TranslationChoice.h"

#include "appearance/DisplayOptions.h"
#include "data/Script.h"
#include "data/TranslationCache.h"
#include "platform/SqliteDatabase.h"

#include <QAction>

TranslationChoice::TranslationChoice(TranslationCache &cache, DisplayOptions &options, LibraryOpener opener,
    const Script &script, std::function<int()> currentGroup, QObject *parent)
    : QObject(parent)
    , m_cache(cache)
    , m_options(options)
    , m_opener(std::move(opener))
    , m_script(script)
    , m_currentGroup(std::move(currentGroup))
{
    Mlanguage = new QAction(this);
    Mlanguage->setObjectName(QStringLiteral("Mlanguage"));
    connect(Mlanguage, &QAction::triggered, this, &TranslationChoice::cycle);
    // Sets the first caption, so currentGroup, when given, is already called during construction
    // and must be able to answer by then.
    follow();
}

TranslationChoice::~TranslationChoice() = default;

// Without a chosen translation every group counts as Chinese, whatever language is stored for it.
PassageLanguage TranslationChoice::languageOf(int group) const
{
    if (translation().isEmpty())
        return PassageLanguage::Chinese;
    return PassageLanguage(m_options.groupLanguage(group));
}

QString TranslationChoice::translation() const
{
    return m_options.translation();
}

QString TranslationChoice::translationLabel() const
{
    // The abbreviation is known only after copy has found the module installed; until then the
    // module's name stands in.
    return m_label.isEmpty() ? translation() : m_label;
}

QString TranslationChoice::languageCaption(PassageLanguage language) const
{
    switch (language) {
    case PassageLanguage::Chinese:
        return m_script.ui(QStringLiteral("中文"));
    case PassageLanguage::Both:
        return m_script.ui(QStringLiteral("对照"));
    case PassageLanguage::Translation:
        break;
    }
    return translation().isEmpty() ? m_script.ui(QStringLiteral("译文")) : translationLabel();
}

void TranslationChoice::follow()
{
    const int g = m_currentGroup ? m_currentGroup() : 0;
    Mlanguage->setText(languageCaption(languageOf(g)) + QStringLiteral("_Ctrl+L"));
}

BibleModules *TranslationChoice::library(QString *error)
{
    // The opener runs at most once, and a failure is remembered too. The first caller gets the
    // opener's own error text, later ones the general message.
    if (!m_libraryTried) {
        m_libraryTried = true;
        m_library = m_opener ? m_opener(error) : nullptr;
    } else if (!m_library && error) {
        *error = m_script.ui(QStringLiteral("译本组件无法载入"));
    }
    return m_library.get();
}

std::vector<BibleModuleInfo> TranslationChoice::installed()
{
    BibleModules *modules = library(nullptr);
    return modules ? modules->list() : std::vector<BibleModuleInfo>();
}

// Returns true when the cache holds a usable copy of `name`. Each failure is announced through
// failed() here, so callers just return false.
bool TranslationChoice::copy(const QString &name)
{
    QString error;
    BibleModules *modules = library(&error);
    std::optional<BibleModuleInfo> info;
    if (modules) {
        for (const BibleModuleInfo &candidate : modules->list())
            if (candidate.name == name)
                info = candidate;
    }
    if (!info) {
        // Copied in an earlier run: it stays usable as it was.
        if (!m_cache.cachedVersion(name).isNull())
            return true;
        emit failed(m_script.ui(QStringLiteral("没有安装这个圣经译本：")) + name
            + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
        return false;
    }
    m_label = info->abbreviation;
    // A cached copy of the same version spares reading the whole module again.
    if (m_cache.isCurrent(name, info->version))
        return true;
    BibleModuleText text;
    if (!modules->read(name, text, m_progress, &error)) {
        emit failed(m_script.ui(QStringLiteral("圣经译本无法读取：")) + QStringLiteral("\n") + error);
        return false;
    }
    try {
        m_cache.store(text);
    } catch (const DatabaseError &e) {
        emit failed(m_script.ui(QStringLiteral("圣经译本无法存入数据库：")) + QStringLiteral("\n")
            + QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

QString TranslationChoice::latinFont() const
{
    return m_options.latinFont();
}

void TranslationChoice::setLatinFont(const QString &family)
{
    if (family.isEmpty() || family == latinFont() || !m_options.setLatinFont(family))
        return;
    emit latinFontChanged(family);
}

// Called for each passage that wants a translation, so success and failure are both remembered.
// After a failure it returns false silently until chooseTranslation or cycle clears the flag.
bool TranslationChoice::prepare()
{
    const QString name = translation();
    if (name.isEmpty() || m_prepareFailed)
        return false;
    if (!m_checked) {
        if (!copy(name)) {
            // Said once; the groups show the Chinese until the operator chooses again.
            m_prepareFailed = true;
            return false;
        }
        m_checked = true;
        m_bookNames = m_cache.bookNames(name);
        follow();
    }
    return true;
}

bool TranslationChoice::chooseTranslation(const QString &name)
{
    m_prepareFailed = false;
    if (name == translation() && m_checked)
        return true;
    // The copy comes before the option is stored, so a translation that cannot be read does not
    // replace the stored choice.
    if (!copy(name))
        return false;
    if (!m_options.setTranslation(name))
        return false;
    m_checked = true;
    m_bookNames = m_cache.bookNames(name);
    follow();
    emit languageChanged();
    return true;
}

// Going back to Chinese needs no translation and skips the checks. For the other languages the
// text must be ready before the group's choice is stored, so a failure leaves that choice as it
// was.
bool TranslationChoice::setLanguage(int group, PassageLanguage language)
{
    if (language != PassageLanguage::Chinese) {
        if (translation().isEmpty()) {
            // The first translation installed becomes the one shown.
            const std::vector<BibleModuleInfo> bibles = installed();
            if (bibles.empty()) {
                emit failed(m_script.ui(QStringLiteral("没有安装圣经译本（SWORD模块）。")));
                return false;
            }
            if (!chooseTranslation(bibles.front().name))
                return false;
        } else if (!prepare()) {
            return false;
        }
    }
    if (!m_options.setGroupLanguage(group, int(language)))
        return false;
    follow();
    emit languageChanged();
    return true;
}

void TranslationChoice::cycle()
{
    // Pressing the command again is a fresh attempt, so an earlier failure is forgotten.
    m_prepareFailed = false;
    const int g = m_currentGroup ? m_currentGroup() : 0;
    // Steps through the three values and wraps round: 0 gives 1, 1 gives 2, and 2 gives 0.
    setLanguage(g, PassageLanguage((int(languageOf(g)) + 1) % 3));
}

std::vector<QString> TranslationChoice::verses(int firstSerial, int count)
{
    try {
        // On a database error the result still has `count` empty entries, so a caller can index it
        // as usual; a negative count gives an empty list.
        return m_cache.verses(translation(), firstSerial, count);
    } catch (const DatabaseError &) {
        // An unreadable copy shows empty verses; the Chinese stays.
        return std::vector<QString>(size_t(std::max(count, 0)));
    }
}

QString TranslationChoice::bookName(int book)
{
    // The names are loaded when a translation is prepared or chosen; a book without an entry gives
    // an empty string.
    return m_bookNames.value(book);
}

QString TranslationChoice::missingVerseNote()
{
    return m_script.ui(QStringLiteral("（%1无此节）").arg(translationLabel()));
}
