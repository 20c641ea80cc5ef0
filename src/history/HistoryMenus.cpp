/*
 * Holds two menus over one history: prebuilt items that recall an entry, and commands that store,
 * load or clear. A caller runs the matching prepare method before opening a menu, because
 * captions, visibility and enabled states are set there. The store and load handlers prepare again
 * themselves and turn a DatabaseError into a message box.
 */
#include "history/HistoryMenus.h"

#include "data/Script.h"
#include "history/PassageHistory.h"
#include "platform/MessageBoxes.h"
#include "platform/SqliteDatabase.h"

#include <QMenu>

HistoryMenus::HistoryMenus(PassageHistory &history, const Script &script, QWidget *parent)
    : QObject(parent)
    , m_history(history)
    , m_script(script)
    , m_parent(parent)
    , m_historyMenu(new QMenu(script.ui(QStringLiteral("历史经文")), parent))
    , m_storeMenu(new QMenu(script.ui(QStringLiteral("保存经文")), parent))
{
    m_historyMenu->setObjectName(QStringLiteral("HistoryJw"));
    m_storeMenu->setObjectName(QStringLiteral("MJsave"));
    for (int i = 0; i < int(m_items.size()); ++i) {
        m_items[i] = m_historyMenu->addAction(QString());
        m_items[i]->setObjectName(QStringLiteral("SaveJw%1").arg(i));
        m_items[i]->setVisible(false);
        // The item index doubles as the history index, which holds because the captions are filled
        // in the same order.
        connect(m_items[i], &QAction::triggered, this, [this, i] { m_history.pick(i); });
    }
    m_store = m_storeMenu->addAction(script.ui(QStringLiteral("保存历史经文")));
    m_load = m_storeMenu->addAction(script.ui(QStringLiteral("装入历史经文")));
    m_clear = m_storeMenu->addAction(script.ui(QStringLiteral("清除历史经文")));
    m_store->setObjectName(QStringLiteral("MsaveJ"));
    m_load->setObjectName(QStringLiteral("MloadJ"));
    m_clear->setObjectName(QStringLiteral("MsaveClear"));
    connect(m_store, &QAction::triggered, this, &HistoryMenus::storeClicked);
    connect(m_load, &QAction::triggered, this, &HistoryMenus::loadClicked);
    connect(m_clear, &QAction::triggered, this, &HistoryMenus::clearClicked);
}

bool HistoryMenus::prepareHistoryMenu()
{
    if (m_history.historyCount() == 0 || !m_history.readingOff())
        return false;
    const QStringList captions = m_history.captions();
    for (int i = 0; i < int(m_items.size()); ++i) {
        // With 3 captions, items 0 to 2 are shown and items 3 to 15 are hidden, keeping their old
        // text.
        m_items[i]->setVisible(i < captions.size());
        if (i < captions.size())
            m_items[i]->setText(captions[i]);
    }
    return true;
}

void HistoryMenus::prepareStoreMenu()
{
    int stored = 0;
    try {
        // Counts only the entries that fit the verse groups, the same ones that load() would take.
        stored = int(m_history.storedEntries().size());
    } catch (const DatabaseError &) {
        stored = 0; // an unreadable table offers nothing to load
    }
    m_store->setEnabled(m_history.canStore());
    m_load->setEnabled(m_history.canLoad(stored));
    m_clear->setEnabled(m_history.canClear());
}

void HistoryMenus::storeClicked()
{
    // Refreshes the enabled states, since this handler can run without the menu having been
    // opened.
    prepareStoreMenu();
    if (!m_store->isEnabled())
        return;
    const QString title = m_script.ui(QStringLiteral("提示："));
    // The question warns of replacing the stored entries, so it is skipped when the load item is
    // disabled. Answering No leaves the table as it is.
    if (m_load->isEnabled() && !messageboxes::question(m_parent, title, m_history.storeQuestion()))
        return;
    try {
        m_history.store();
    } catch (const DatabaseError &error) {
        messageboxes::error(m_parent, m_script.ui(QStringLiteral("错误")),
            m_script.ui(QStringLiteral("历史经文没有保存：")) + QString::fromUtf8(error.what()));
    }
}

void HistoryMenus::loadClicked()
{
    prepareStoreMenu();
    if (!m_load->isEnabled())
        return;
    // The question belongs inside the try block because building it reads the table, before load()
    // reads it again.
    try {
        if (!messageboxes::question(m_parent, m_script.ui(QStringLiteral("提示：")), m_history.loadQuestion()))
            return;
        m_history.load();
    } catch (const DatabaseError &error) {
        messageboxes::error(m_parent, m_script.ui(QStringLiteral("错误")),
            m_script.ui(QStringLiteral("历史经文没有装入：")) + QString::fromUtf8(error.what()));
    }
}

void HistoryMenus::clearClicked()
{
    // Empties the history in memory only; the stored table is kept and can still be loaded.
    if (m_history.canClear())
        m_history.clear();
}
