/*
 * Builds a program folder with real recordings and a passage controller working on it. The
 * recordings are synthesised on first use, then copied into each folder, and their timings are
 * written into both verse tables. The folder must be complete before AppServices opens it, and the
 * font lists are filled before the controller is given them. The remaining methods choose verses
 * and count highlighted lines for the tests.
 */
#include "ReadingFixture.h"

#include "VerseSource.h"
#include "VoiceGenerator.h"
#include "platform/FontCatalog.h"
#include "platform/QtMediaPlayer.h"
#include "platform/SqliteDatabase.h"
#include "platform/ThreadedMediaPlayer.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Owns the folder with the generated files, which therefore lasts as long as this object. An empty
// error means that generation succeeded.
struct Recordings {
    QTemporaryDir dir;
    std::vector<VerseTiming> timings;
    QString error;
};

// Synthesised once for the whole test binary.
const Recordings &recordings()
{
    // The static runs the lambda on first use only. A failure is kept as well, so every later
    // prepareFolder reports the same error.
    static Recordings made = [] {
        Recordings r;
        VerseSource source;
        r.error = source.load(QStringLiteral(SORVEL_TEST_DATA_DIR "/cuv-simplified.tsv"));
        if (r.error.isEmpty()) {
            VoiceGenerator generator(source);
            r.error = generator.generate({ { 19, 23 }, { 19, 117 } }, r.dir.path());
            r.timings = generator.timings();
        }
        return r;
    }();
    return made;
}

} // namespace

void ReadingFixture::prepareFolder(const TempProgramFolder &folder, bool silentEdition)
{
    const Recordings &made = recordings();
    EXPECT_TRUE(made.error.isEmpty()) << made.error.toStdString();
    const QString audio = folder.filePath(QStringLiteral("bible"));
    QDir().mkpath(audio);
    for (const QString &name : QDir(made.dir.path()).entryList({ QStringLiteral("*.mp3") }))
        QFile::copy(made.dir.filePath(name), audio + QLatin1Char('/') + name);
    {
        SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
        // One transaction covers all the updates, so they are committed together and not one by
        // one.
        db.exec(QStringLiteral("BEGIN"));
        for (const char *table : { "bible", "biblef" }) {
            auto update = db.prepare(QStringLiteral("UPDATE %1 SET soundname = ?1, soundstart = ?2, soundend = ?3, "
                                                    "preend = ?4 WHERE rowid = ?5")
                                         .arg(QLatin1String(table)));
            for (const VerseTiming &t : made.timings) {
                // The prepared statement is used again for each verse and has to be reset before
                // new values are bound.
                update.reset();
                update.bind(1, t.soundName).bind(2, t.start).bind(3, t.end).bind(4, t.preEnd).bind(5, t.serial);
                update.step();
            }
        }
        // Gives every test the same reading settings; lrccolor and wfcolor are set to different
        // values.
        db.exec(
            QStringLiteral("UPDATE save SET lrcgd = -1, handlrc = 0, lrcopc = 2, lrccolor = 255, wfcolor = 16777215"));
        db.exec(QStringLiteral("COMMIT"));
    }
    // Renamed only after the block above has closed the database.
    if (silentEdition)
        QFile::rename(folder.database(), folder.filePath(edition::databaseFileName(true)));
}

ReadingFixture::ReadingFixture(bool silentEdition, Clock &clock)
    : m_folder(false)
{
    prepareFolder(m_folder, silentEdition);

    m_services = std::make_unique<AppServices>(m_folder.path(), silentEdition);
    m_fonts.fill(fontcatalog::chineseFamilies(), QStringLiteral("自动"));
    // Quietly, because these are starting values and not choices made by an operator.
    m_fonts.Cbwfname.setIndexQuietly(0);
    m_fonts.Cbtfname.setIndexQuietly(0);
    m_fonts.Cbhj.setIndexQuietly(0);
    m_fonts.Cbwfsize.setIndexQuietly(5); // 14 points
    m_controller = std::make_unique<PassageController>(
        *m_services, m_fonts, m_autoPlay,
        [this] {
            // Runs each time the controller asks for a player, so tests can tell whether one was
            // created at all.
            ++m_playersCreated;
            return std::make_unique<ThreadedMediaPlayer>([] { return new QtMediaPlayer(); });
        },
        clock);
    m_controller->setDisplaySize(6400, 4800, 6400, 4800);
    m_controller->groups().fillCategories();
}

QString ReadingFixture::recording(const QString &name) const
{
    return m_folder.filePath(QStringLiteral("bible/") + name);
}

void ReadingFixture::choosePsalm(int chapter, int first, int last)
{
    // Turns one-based numbers into list places; the last value counts from the first verse. Psalm
    // 23, verses 2 to 4, becomes { 2, 1, 22, 1, 2 }.
    groups().select(0, { 2, 1, chapter - 1, first - 1, last - first });
}

int ReadingFixture::highlightedLines()
{
    const QColor lrc = m_controller->highlightStyle().lrcColor;
    LabelModel &labels = m_controller->labels();
    int count = 0;
    // Lines are numbered from 1. Those with an empty caption are left out, since they may carry
    // the colour without showing any text.
    for (int i = 1; i <= labels.lineCount(); ++i)
        count += labels.line(i).color == lrc && !labels.line(i).caption.isEmpty();
    return count;
}
