#pragma once

#include "display/Passage.h"
#include "display/TranslationSource.h"
#include "platform/BibleModules.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DisplayOptions;
class QAction;
class Script;
class TranslationCache;

// The second translation beside the Chinese: which translation, and what each verse
// group shows ("中文", "对照" or the translation alone). Both are kept in the display
// options and restored at start-up. The translation is read from the module library the
// first time it is chosen in a run and copied into the database (again when its version
// changed); the passage then reads it from there.
//
// One command, `Mlanguage`, moves the current group on to the next of the three (the key
// Ctrl+L, the display's pop-up menu and the text-format frame all trigger it).
class TranslationChoice : public QObject, public TranslationSource {
    Q_OBJECT

public:
    // Opens the module library (loads it the first time); null and why when it cannot.
    using LibraryOpener = std::function<std::unique_ptr<BibleModules>(QString *error)>;

    TranslationChoice(TranslationCache &cache, DisplayOptions &options, LibraryOpener opener, const Script &script,
        std::function<int()> currentGroup, QObject *parent = nullptr);
    ~TranslationChoice() override;

    QAction *Mlanguage;

    PassageLanguage languageOf(int group) const;
    // The group shows `language` (for the translation: once it is ready); false and
    // failed() when it cannot.
    bool setLanguage(int group, PassageLanguage language);
    // Ctrl+L: the current group to the next of 中文 → 对照 → the translation alone.
    void cycle();

    // The translation chosen (module name; empty: none yet) and how it is shown.
    QString translation() const;
    QString translationLabel() const;
    // The caption of a language as the frame and the menu show it.
    QString languageCaption(PassageLanguage language) const;
    // The installed Bible translations (loads the module library on first use).
    std::vector<BibleModuleInfo> installed();
    // Makes `name` the translation: copies it when needed (with progress reports).
    bool chooseTranslation(const QString &name);
    // The font the translation is shown in (the operator's choice; a clean sans at first).
    QString latinFont() const;
    void setLatinFont(const QString &family);
    // Whether the translation is ready to be read this run: copied, and checked against
    // the installed version once (copying it again when that changed). A translation
    // copied in an earlier run but not installed any more is still shown.
    bool prepare();

    // The current group changed: the command names what it shows.
    void currentGroupChanged() { follow(); }
    // Where the progress of a copy is shown (the window's progress bar).
    void setProgress(BibleModules::Progress progress) { m_progress = std::move(progress); }

    // TranslationSource
    std::vector<QString> verses(int firstSerial, int count) override;
    QString bookName(int book) override;
    QString missingVerseNote() override;

signals:
    // What a group shows, or the translation, changed: the passage is assembled again.
    void languageChanged();
    // The translation's font changed: the passage is laid out again.
    void latinFontChanged(const QString &family);
    // A message for the operator; nothing changed.
    void failed(const QString &text);

private:
    BibleModules *library(QString *error);
    bool copy(const QString &name);
    void follow();

    TranslationCache &m_cache;
    DisplayOptions &m_options;
    LibraryOpener m_opener;
    const Script &m_script;
    std::function<int()> m_currentGroup;
    std::unique_ptr<BibleModules> m_library;
    bool m_libraryTried = false;
    bool m_checked = false; // the translation was compared with the installed one
    bool m_prepareFailed = false;
    BibleModules::Progress m_progress;
    QStringList m_bookNames;
    QString m_label;
};
