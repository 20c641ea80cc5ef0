#include "audio/ContinuousReading.h"

#include "audio/ChapterRecordings.h"
#include "audio/ReadingStore.h"
#include "audio/VerseReader.h"
#include "data/BookCatalogue.h"
#include "data/ErrorText.h"
#include "data/Script.h"
#include "platform/SqliteDatabase.h"
#include "selection/VerseGroups.h"

#include <QAction>

ContinuousReading::ContinuousReading(VerseGroups &groups, VerseReader &reader, ReadingStore &store,
    ChapterRecordings &recordings, const BookCatalogue &catalogue, const Script &script, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_groups(groups)
    , m_reader(reader)
    , m_store(store)
    , m_recordings(recordings)
    , m_catalogue(catalogue)
    , m_script(script)
    , TreadSave(clock.createTimer())
{
    // Only its running state counts: it tells whether the reading started less than a
    // minute ago.
    TreadSave->setInterval(minimumReadingMs);
    TreadSave->setSingleShot(true);

    Cmdread = new QAction(script.ui(QStringLiteral("朗读圣经")), this);
    Cmdread->setObjectName(QStringLiteral("Cmdread"));
    Cmdread->setToolTip(script.ui(QStringLiteral("连续朗读圣经")));
    connect(Cmdread, &QAction::triggered, this, &ContinuousReading::cmdreadTriggered);
    for (int n = 0; n < menuItemCount; ++n) {
        ReadJ[n] = new QAction(this);
        ReadJ[n]->setObjectName(QStringLiteral("ReadJ%1").arg(n));
        connect(ReadJ[n], &QAction::triggered, this, [this, n] { start(n); });
    }

    // The stop command ends the reading before playback stops, so the player's Stopped
    // report is an ordinary one.
    connect(&reader, &VerseReader::stopping, this, &ContinuousReading::stopping);
    // The next chapter is chosen after the player's own report has returned, never
    // inside it.
    connect(&reader, &VerseReader::recordingEnded, this, &ContinuousReading::chapterEnded, Qt::QueuedConnection);
    // A recording that cannot be played ends the reading where it is.
    connect(&reader, &VerseReader::recordingFailed, this, [this] {
        if (!readingOff())
            endReading();
    });
}

ContinuousReading::~ContinuousReading() = default;

void ContinuousReading::restore()
{
    try {
        m_entries = m_store.read();
        // A damaged row is not offered; the next stored place writes over it.
        std::erase_if(m_entries, [this](const ReadingEntry &entry) { return !isValidPlace(m_catalogue, entry.place); });
    } catch (const std::exception &error) {
        m_entries.clear();
        emit errorReported(m_script.ui(QStringLiteral("错误")), errorText(error, m_script));
    }
}

void ContinuousReading::disable()
{
    if (!readingOff())
        endReading();
    Cmdread->setEnabled(false);
}

void ContinuousReading::shutDown()
{
    if (!readingOff())
        endReading();
}

bool ContinuousReading::readingOff() const
{
    return !m_groups.locked();
}

bool ContinuousReading::readSaveRunning() const
{
    return TreadSave->isActive();
}

QString ContinuousReading::unitOf(int category, int bookPos) const
{
    return BookCatalogue::isPsalms(category, bookPos) ? m_script.ui(QStringLiteral("篇"))
                                                      : m_script.ui(QStringLiteral("章"));
}

std::optional<ReadingPlace> ContinuousReading::placeOf(int g) const
{
    return m_groups.chapterOf(g);
}

int ContinuousReading::totalChapters() const
{
    int total = 0;
    for (int chapters : m_catalogue.chapterCount)
        total += chapters;
    return total;
}

void ContinuousReading::cmdreadTriggered()
{
    if (readingOff()) {
        prepareMenu();
        emit menuRequested();
    } else {
        m_reader.stopCommand();
    }
}

void ContinuousReading::prepareMenu()
{
    const QString blank = QStringLiteral("  ");
    for (int i = 0; i < 4; ++i) {
        const GroupPlace place = m_groups.placeOf(i);
        const ChoiceList &chapters = m_groups.selector(i, VerseGroups::Chapter);
        const QString book = place.bookPos >= 0 ? m_groups.groupBookName(i) : blank;
        const QString chapter = chapters.hasChoice() ? chapters.text() : blank;
        ReadJ[i]->setText(m_script.ui(QStringLiteral("从第")) + QString::number(i + 1)
            + m_script.ui(QStringLiteral("处经文")) + QStringLiteral("：") + book + chapter
            + unitOf(place.category, place.bookPos) + QStringLiteral(" ") + m_script.ui(QStringLiteral("开始")));
        ReadJ[i]->setEnabled(chapters.hasChoice());
        ReadJ[i]->setVisible(true);
    }
    for (int n = 4; n < menuItemCount; ++n) {
        const int k = n - 4;
        const bool used = k < readCount();
        ReadJ[n]->setText(used ? m_entries[k].caption() : QString());
        ReadJ[n]->setVisible(used);
        ReadJ[n]->setEnabled(used);
    }
}

void ContinuousReading::start(int n)
{
    if (!readingOff() || !Cmdread->isEnabled() || n < 0 || n >= 4 + readCount())
        return;
    std::optional<ReadingPlace> place = n < 4 ? placeOf(n) : m_entries[n - 4].place;
    if (!place || !isValidPlace(m_catalogue, *place))
        return;
    const int g = n < 4 ? n : 0;
    try {
        m_reader.closePlayer();
        m_groups.hideAll();
        // A stored place always goes to the first group. Choosing its category checks the
        // group's box; the chapter is shown once reading runs.
        if (n >= 4)
            m_groups.select(g, GroupPlace::chapterOf(*place));
        m_groups.setShown(g, false);
        TreadSave->start();
        // Chosen while reading is still off, so the chapter enters the history.
        m_groups.chooseWholeChapter(g);
        m_group = g;
        setReadingOff(false);
        m_groups.MakeCurrent(g);
        const VerseGroups::HolderStep step(m_groups);
        m_groups.showOnly(g);
        if (!m_recordings.has(*place) && !readNextRecorded(*place, false))
            noRecordings();
    } catch (const std::exception &error) {
        failed(error);
    }
}

void ContinuousReading::chapterEnded(int)
{
    if (readingOff())
        return;
    try {
        m_reader.stopPlayback();
        const std::optional<ReadingPlace> place = placeOf(m_group);
        if (!place) {
            endReading();
            return;
        }
        if (!readNextRecorded(*place, false))
            noRecordings();
    } catch (const std::exception &error) {
        failed(error);
    }
}

bool ContinuousReading::readNextRecorded(ReadingPlace from, bool includeFrom)
{
    // A loop, not a chain of commits: with only a few chapters recorded a skip can cross
    // more than a thousand chapters, and only the chapter found is shown.
    ReadingPlace place = includeFrom ? from : stepChapter(m_catalogue, from, 1);
    const int total = totalChapters();
    for (int i = 0; i < total; ++i) {
        if (m_recordings.has(place)) {
            commitChapter(place);
            return true;
        }
        place = stepChapter(m_catalogue, place, 1);
    }
    return false;
}

void ContinuousReading::commitChapter(ReadingPlace place)
{
    // The reading group is the one whose passage starts; the operator may have made
    // another group current meanwhile.
    if (m_groups.curGroup() != m_group)
        m_groups.MakeCurrent(m_group);
    const int book = BookCatalogue::bookOf(place.category, place.bookPos);
    const VerseGroups::HolderStep step(m_groups);
    m_groups.select(
        m_group, { place.category, place.bookPos, place.chapter, 0, m_catalogue.verseCount(book, place.chapter) - 1 });
}

void ContinuousReading::noRecordings()
{
    // Nothing left to read: the reading ends where it is.
    m_reader.stopPlayback();
    endReading();
    emit warningReported(
        m_script.ui(QStringLiteral("提示：")), m_script.ui(QStringLiteral("圣经语音 没有安装或没全部安装！")));
}

void ContinuousReading::failed(const std::exception &error)
{
    // The verses could not be read: the reading ends, what is shown stays.
    if (!readingOff())
        endReading();
    emit errorReported(m_script.ui(QStringLiteral("错误")), errorText(error, m_script));
}

void ContinuousReading::stopping()
{
    if (!readingOff())
        endReading();
}

void ContinuousReading::endReading()
{
    if (!TreadSave->isActive())
        RecordReading();
    TreadSave->stop();
    setReadingOff(true);
}

void ContinuousReading::setReadingOff(bool off)
{
    m_groups.setLocked(!off);
    Cmdread->setText(off ? m_script.ui(QStringLiteral("朗读圣经")) : m_script.ui(QStringLiteral("停止朗读")));
    emit readingOffChanged(off);
}

void ContinuousReading::RecordReading()
{
    const std::optional<ReadingPlace> place = placeOf(m_group);
    if (!place)
        return;
    std::vector<ReadingEntry> next = m_entries;
    if (int(next.size()) >= entryCount)
        next.erase(next.begin()); // the oldest place makes room
    next.push_back(ReadingEntry::record(m_catalogue, *place, QDateTime::currentDateTime(), m_script));
    try {
        m_store.write(next);
        m_entries = std::move(next);
    } catch (const std::exception &error) {
        // Reported once the stop has run to its end: a message box must not hold the
        // recording and the highlight going behind it.
        const QString text = m_script.ui(QStringLiteral("朗读位置无法保存：")) + errorText(error, m_script);
        QMetaObject::invokeMethod(
            this, [this, text] { emit errorReported(m_script.ui(QStringLiteral("错误")), text); },
            Qt::QueuedConnection);
    }
}
