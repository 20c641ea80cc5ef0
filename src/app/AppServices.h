#pragma once

#include "app/Edition.h"
#include "app/ProgramFolders.h"
#include "data/BibleStore.h"
#include "data/BookCatalogue.h"
#include "data/FixedTexts.h"
#include "data/Script.h"
#include "data/Settings.h"

#include <memory>

// The composition root of the program's state: the database, the settings record, the
// script of the run, the fixed words and the book catalogue. Built once at start-up and
// handed to the windows that need it; nothing reaches it through a global.
class AppServices {
public:
    // Opens the edition's database in `programFolder` and loads everything start-up
    // needs. Throws StoreError when the database is missing or damaged; the file is
    // never written in that case.
    explicit AppServices(const QString &programFolder, bool silentEdition = edition::silentEdition);
    ~AppServices();

    bool silentEdition() const { return m_silent; }
    const ProgramFolders &folders() const { return m_folders; }
    BibleStore &store() { return *m_store; }
    Settings &settings() { return *m_settings; }
    const Script &script() const { return *m_script; }
    bool traditional() const { return m_script->traditional(); }
    const FixedTexts &texts() const { return m_texts; }
    const BookCatalogue &catalogue() const { return m_catalogue; }
    // The caption of the main window, in the script of the run.
    const QString &versionName() const { return m_versionName; }

private:
    bool m_silent;
    ProgramFolders m_folders;
    std::unique_ptr<BibleStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Script> m_script;
    FixedTexts m_texts;
    BookCatalogue m_catalogue;
    QString m_versionName;
};
