/*
 * Runs an installation as a state machine: the caller repeats runNext() while running() holds, and
 * the working stages name their successor through advance(). They share the plan, the copier with
 * its list of failures, and the list of recordings gathered by load(). A copy failure does not
 * stop the run; t4() judges all of them together and only then writes the icon, the shortcuts and
 * the marker. A refused target fails in load(), before anything is created or deleted.
 */
#include "installer/Installation.h"

#include "installer/DesktopEntry.h"
#include "installer/InstallerTexts.h"
#include "installer/SorvelIcon.h"
#include "installer/TargetFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int audioBatch = 20;
constexpr int maxAudioFiles = 2000;
const QString programInDistribution = QStringLiteral("vezi.dat");

} // namespace

// m_copier and m_scale read m_plan, so m_plan must stay declared before them. With recordings the
// other stages shrink to a tenth, leaving 0.9 of the bar to tbible().
Installation::Installation(InstallPlan plan)
    : m_plan(std::move(plan))
    , m_copier(m_plan.sourceDir)
    , m_scale(m_plan.names.copyAudio ? 0.1 : 1.0)
{
    m_plan.targetDir = QDir::cleanPath(m_plan.targetDir);
}

QString Installation::source(const QString &name) const
{
    return QDir(m_plan.sourceDir).filePath(name);
}
QString Installation::target(const QString &name) const
{
    return QDir(m_plan.targetDir).filePath(name);
}
QString Installation::programFile() const
{
    return target(m_plan.names.programName);
}
QString Installation::iconFile() const
{
    return target(QStringLiteral("sorvel.png"));
}

QString Installation::applicationsEntry() const
{
    return QDir(m_plan.folders.applications).filePath(m_plan.names.programName + QStringLiteral(".desktop"));
}

QString Installation::desktopEntry() const
{
    return QDir(m_plan.folders.desktop).filePath(m_plan.names.programName + QStringLiteral(".desktop"));
}

QString Installation::markerFile() const
{
    return QDir(m_plan.folders.config).filePath(m_plan.names.markerFile);
}

void Installation::runNext()
{
    switch (m_stage) {
    case Stage::Load:
        return load();
    case Stage::T1:
        return t1();
    case Stage::T2:
        return t2();
    case Stage::Tbible:
        return tbible();
    case Stage::T3:
        return t3();
    case Stage::T4:
        return t4();
    case Stage::Tfinish:
        // Without recordings the earlier stages add up to only 0.9, so the bar is filled here.
        m_progress = 1;
        m_stage = Stage::Done;
        return;
    case Stage::Done:
    case Stage::Failed:
        return;
    }
}

void Installation::advance(double fraction, Stage next)
{
    // The cap matters for uneven batches: 50 recordings take three steps of 20 / 50 * 0.9 = 0.36,
    // which is 1.08 in sum.
    m_progress = std::min(1.0, m_progress + fraction);
    m_stage = next;
}

void Installation::replaceFolder(const QString &name)
{
    // copyFolder() merges, so without this removal files that the distribution no longer has would
    // stay.
    FileCopier::removeInside(m_plan.targetDir, name);
    m_copier.copyFolder(source(name), target(name));
}

void Installation::load()
{
    // The stages delete folders inside the target: never run them on a folder that
    // holds other things of the user's.
    m_error = targetfolder::refusal(m_plan.targetDir, m_plan.folders);
    if (!m_error.isEmpty()) {
        m_stage = Stage::Failed;
        return;
    }
    QDir().mkpath(m_plan.targetDir);
    if (m_plan.names.copyAudio) {
        m_audioFiles = QDir(source(QStringLiteral("bible"))).entryList({ QStringLiteral("*.mp3") }, QDir::Files);
        if (m_audioFiles.size() > maxAudioFiles)
            m_audioFiles = m_audioFiles.mid(0, maxAudioFiles);
    }
    // These folders are merged, not replaced, so other files already in them survive a repeated
    // installation.
    m_copier.copyFolder(source(QStringLiteral("keybt")), target(QStringLiteral("keybt")));
    m_copier.copyFolder(source(QStringLiteral("keybt2")), target(QStringLiteral("keybt2")));
    QDir().mkpath(target(QStringLiteral("背景图")));
    m_copier.copyMatching(
        source(QStringLiteral("picturebk")), { QStringLiteral("*.jpg") }, target(QStringLiteral("背景图")));
    advance(m_scale * 0.2, Stage::T1);
}

void Installation::t1()
{
    replaceFolder(QStringLiteral("help"));
    m_copier.copyMatching(m_plan.sourceDir, { QStringLiteral("*.doc") }, m_plan.targetDir);
    advance(m_scale * 0.1, Stage::T2);
}

void Installation::t2()
{
    replaceFolder(QStringLiteral("image"));
    replaceFolder(QStringLiteral("Audio"));
    // What the program needs beside it at run time (its player module, its ini file).
    m_copier.copyFolder(source(QStringLiteral("common")), m_plan.targetDir);
    // An empty list skips Tbible, which would otherwise divide by zero when working out its share
    // of the bar.
    if (m_plan.names.copyAudio && !m_audioFiles.isEmpty()) {
        QDir().mkpath(target(QStringLiteral("bible")));
        advance(m_scale * 0.2, Stage::Tbible);
    } else {
        advance(m_scale * 0.2, Stage::T3);
    }
}

void Installation::tbible()
{
    // For 50 recordings the ends are 20, 40 and 50; m_nextAudio carries the place over to the next
    // runNext().
    const int end = std::min(m_nextAudio + audioBatch, int(m_audioFiles.size()));
    for (; m_nextAudio < end; ++m_nextAudio) {
        const QString name = QStringLiteral("bible/") + m_audioFiles[m_nextAudio];
        m_copier.copyFile(source(name), target(name));
    }
    const bool last = m_nextAudio >= m_audioFiles.size();
    advance(double(audioBatch) / m_audioFiles.size() * 0.9, last ? Stage::T3 : Stage::Tbible);
}

void Installation::t3()
{
    const QString database = target(m_plan.names.databaseFile);
    // copyFile() carries over the source's rights, so the installed ones are set here: the
    // database is not executable, the program is.
    if (m_copier.copyFile(source(m_plan.names.databaseFile), database))
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (m_copier.copyFile(source(programInDistribution), programFile()))
        QFile::setPermissions(programFile(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther);
    m_copier.copyFile(source(QStringLiteral("readme.txt")), target(QStringLiteral("readme.txt")));
    advance(m_scale * 0.2, Stage::T4);
}

void Installation::t4()
{
    // A source missing from the distribution is no copy failure, so the two indispensable files
    // are looked for in the target itself.
    const bool inPlace = QFileInfo(programFile()).isFile() && QFileInfo(target(m_plan.names.databaseFile)).isFile();
    if (!inPlace || !m_copier.failures().isEmpty()) {
        m_error = installertexts::installError;
        if (!m_copier.failures().isEmpty())
            m_error += QLatin1Char('\n') + installertexts::notCopied.arg(m_copier.failures().first());
        m_stage = Stage::Failed;
        return;
    }
    // The icon comes first because the shortcuts name its path.
    sorvelicon::draw(256).save(iconFile(), "PNG");
    writeShortcuts();
    writeMarker();
    advance(m_scale * 0.2, Stage::Tfinish);
}

bool Installation::writeShortcuts() const
{
    DesktopEntry entry { m_plan.names.programName, installertexts::desktopComment, programFile(), m_plan.targetDir,
        iconFile() };
    // The desktop entry is still attempted when the menu entry fails, since its write() stands
    // left of &&; the result is true only if neither failed.
    bool written = QDir().mkpath(m_plan.folders.applications) && entry.write(applicationsEntry());
    // A system without a desktop folder gets no desktop shortcut rather than a new folder.
    if (QFileInfo(m_plan.folders.desktop).isDir())
        written = entry.write(desktopEntry()) && written;
    return written;
}

bool Installation::writeMarker() const
{
    if (!QDir().mkpath(m_plan.folders.config))
        return false;
    // QSaveFile replaces the marker only on commit(), so a failed write leaves the previous one.
    QSaveFile marker(markerFile());
    return marker.open(QIODevice::WriteOnly) && marker.write((m_plan.targetDir + QLatin1Char('\n')).toUtf8()) >= 0
        && marker.commit();
}
