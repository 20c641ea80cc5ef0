#pragma once

#include "installer/EditionNames.h"
#include "installer/FileCopier.h"
#include "installer/SystemFolders.h"

#include <QString>
#include <QStringList>

struct InstallPlan {
    QString sourceDir; // the distribution
    QString targetDir; // the installation folder
    EditionNames names;
    SystemFolders folders;
};

// The copying, cut into stages so the window can repaint and the bar grow between them:
// load → T1 → T2 → (Tbible …) → T3 → T4 → Tfinish. Each runNext() runs one stage. The
// only check is at T4: the program and database must be in place and nothing that the
// distribution holds may have failed to copy; otherwise the installation ends with an
// error and no marker file or menu entry is written.
class Installation {
public:
    enum class Stage { Load, T1, T2, Tbible, T3, T4, Tfinish, Done, Failed };

    explicit Installation(InstallPlan plan);

    Stage stage() const { return m_stage; } // the stage runNext() runs
    bool running() const { return m_stage != Stage::Done && m_stage != Stage::Failed; }
    void runNext();

    double progress() const { return m_progress; } // 0..1 of the bar's width
    const QString &error() const { return m_error; }
    const QStringList &failures() const { return m_copier.failures(); }

    QString programFile() const;
    QString applicationsEntry() const;
    QString desktopEntry() const;
    QString markerFile() const;
    QString iconFile() const;

private:
    void load();
    void t1();
    void t2();
    void tbible();
    void t3();
    void t4();
    void advance(double fraction, Stage next);
    QString source(const QString &name) const;
    QString target(const QString &name) const;
    void replaceFolder(const QString &name);
    bool writeShortcuts() const;
    bool writeMarker() const;

    InstallPlan m_plan;
    FileCopier m_copier;
    Stage m_stage = Stage::Load;
    double m_scale;
    double m_progress = 0;
    QStringList m_audioFiles;
    int m_nextAudio = 0;
    QString m_error;
};
