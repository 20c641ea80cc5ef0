#pragma once

#include "help/VersionFile.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class VersionFetchProcess;

// The check for a newer version, once per start: `Tupdata` fires about a second after
// start-up, the version file is fetched in the background from up to three sites by a
// child process of the program (versionfetch; none set: no check), and
// a newer version is offered once, on this thread, when the window may ask (not over
// another dialog, not while a passage is read aloud in full screen: it waits and asks
// after). Only a web address from the answer is ever opened; nothing of it is run or
// kept.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<bool()> mayAskNow; // null: always
        std::function<bool(const QString &title, const QString &text)> ask; // Yes -> true
        std::function<bool(const QUrl &)> open; // null: the system's browser
    };

    // `sites`: base addresses ending in "/"; `fileName`: "bver.txt" or "nobver.txt".
    UpdateCheck(QStringList sites, QString fileName, float programVersion, QObject *parent = nullptr);
    ~UpdateCheck() override;

    // The sites set in the program folder's sorvel.ini, [update] sites: up to three web
    // addresses separated by commas; others are ignored. Empty: no check.
    static QStringList sitesFromIni(const QString &iniFile);
    static QString versionFileName(bool silentEdition);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Converts the question's fixed texts to the script of the run.
    void setTextConverter(std::function<QString(const QString &)> convert) { m_convert = std::move(convert); }

    // Starts `Tupdata` (1000 ms); the check runs once.
    void start();
    QTimer &timer() { return Tupdata; }
    const QList<QUrl> &addresses() const { return m_addresses; }

signals:
    // The check is over (with or without a question).
    void finished();

private:
    void check();
    void answered(const QString &answer);
    void askWhenAllowed();
    QString text(const QString &simplified) const;

    QList<QUrl> m_addresses;
    float m_programVersion;
    Hooks m_hooks;
    std::function<QString(const QString &)> m_convert;
    QTimer Tupdata;
    QTimer m_askRetry;
    VersionFetchProcess *m_child = nullptr;
    std::optional<versionfile::Offer> m_offer;
    bool m_ran = false;
};
