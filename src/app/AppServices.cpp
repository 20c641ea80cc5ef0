#include "app/AppServices.h"

#include "app/Edition.h"
#include "app/UserDataFiles.h"
#include "data/SettingRanges.h"

AppServices::AppServices(const QString &programFolder, bool silentEdition)
    : m_silent(silentEdition)
    , m_folders(programFolder, silentEdition)
{
    m_store = std::make_unique<BibleStore>(userdatafiles::locate(m_folders.databaseFile()));
    m_settings = std::make_unique<Settings>(m_store->database(), m_store->file());

    m_versionName = edition::versionName(m_silent);
    const bool traditional = m_settings->flag(Settings::ft);
    m_script = std::make_unique<Script>(traditional);
    if (traditional)
        m_versionName = m_script->JToF(m_versionName);
    m_store->selectScript(traditional);
    ApplyTraditionalTexts(m_texts, *m_script);
    m_catalogue.load(m_store->catalogue(), m_texts.categoryNames, m_store->file());

    // A database last used by another version gets this version's number and name.
    // Written only once everything has been read, so a damaged file is never touched.
    if (float(m_settings->real(Settings::VER)) != edition::versionNumber) {
        m_settings->set(Settings::VER, double(edition::versionNumber));
        m_settings->set(Settings::vername, edition::versionName(m_silent));
    }
    // Margins or a scroll period outside their ranges are stored back within them.
    m_settings->setMany(settingranges::corrections(*m_settings));
}

AppServices::~AppServices() = default;
