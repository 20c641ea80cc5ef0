// Renders the manual's pages into the program folder's help/1.jpg ... help/16.jpg.
// usage: helpgen <help folder> <manual sources> <letter-codes.tsv> <database file>
#include "KeyTable.h"
#include "ManualMarkup.h"
#include "PageRenderer.h"

#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "help/HelpPages.h"
#include "platform/FontCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// A missing file and an empty one both give an empty string, which main() treats as a failure for
// the letter codes and for page sources.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Rows of data/letter-codes.tsv (number, code, name) from `first` to `last`, laid out in
// `columns` side-by-side column groups.
QString letterCodeTable(const QString &tsv, int first, int last, int columns)
{
    QList<QStringList> books;
    for (const QString &line : tsv.split(QLatin1Char('\n'))) {
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (fields.size() < 3)
            continue;
        // A heading line whose first field is no number reads as 0 and so falls outside any range
        // that starts at 1.
        const int number = fields[0].toInt();
        if (number >= first && number <= last)
            books << QStringList { fields[0], fields[1], fields[2] };
    }
    // Rounds up so that every book finds a place; columns must be at least 1. Five books in two
    // columns give (5 + 1) / 2 = 3 rows.
    const int perColumn = (books.size() + columns - 1) / columns;
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << QStringLiteral("字母") << QStringLiteral("书卷");
    rows << header;
    for (int r = 0; r < perColumn; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            // The books run down each column group first: with three rows, row 0 shows books 0 and
            // 3. Places past the end get empty cells, so all rows stay equally wide.
            const int i = c * perColumn + r;
            row << (i < books.size() ? books[i][1] : QString()) << (i < books.size() ? books[i][2] : QString());
        }
        rows << row;
    }
    return manualmarkup::table(rows);
}

// The order of the wanted names is the order of preference. Without either, the first Chinese
// family found is used, or an empty name when there is none.
QString preferredFamily()
{
    const QStringList families = fontcatalog::chineseFamilies();
    for (const QString &wanted : { QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC") }) {
        if (families.contains(wanted))
            return wanted;
    }
    return families.value(0);
}

// Takes the last topic that starts on or before the page, which relies on the topics being listed
// in page order. A page before all of them counts as topic 0.
int topicOfPage(int page)
{
    int topic = 0;
    for (int t = 0; t < HelpPages::topicCount; ++t) {
        if (HelpPages::topicFirstPage(t) <= page)
            topic = t;
    }
    return topic;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object exists, since that is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: helpgen <help folder> <manual sources> <letter-codes.tsv> <database>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir sources(QString::fromLocal8Bit(argv[2]));
    const QString letterCodes = readText(QString::fromLocal8Bit(argv[3]));
    const QString database = QString::fromLocal8Bit(argv[4]);
    if (!out.mkpath(QStringLiteral(".")) || letterCodes.isEmpty()) {
        std::fprintf(stderr, "helpgen: cannot write %s or read %s\n", argv[1], argv[3]);
        return 1;
    }

    // The key map as the program builds it, on a copy of the built database.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QFileInfo(database).fileName());
    if (!QFile::copy(database, copy)) {
        std::fprintf(stderr, "helpgen: cannot copy %s\n", argv[4]);
        return 1;
    }
    // The copy takes over the permissions of its source, so one made from a read-only database has
    // to be made writable.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    AppServices services(scratch.path());
    AppCore core(services);
    // A reference into the core, which therefore has to outlive the page loop.
    const KeyMap &keyMap = core.keys().map();
    const auto descriptions = keytable::readDescriptions(sources.filePath(QStringLiteral("keys.tsv")));
    QStringList undescribed;

    // Captures by reference, so tables made for different pages add to the same undescribed list.
    // "@letter-codes 1-39 3" asks for books 1 to 39 in three column groups.
    const manualmarkup::Generator generate = [&](const QString &name, const QStringList &arguments) -> QString {
        if (name == QLatin1String("letter-codes") && arguments.size() >= 2) {
            const QStringList range = arguments[0].split(QLatin1Char('-'));
            return letterCodeTable(letterCodes, range.value(0).toInt(), range.value(1).toInt(), arguments[1].toInt());
        }
        if (name == QLatin1String("keys") && !arguments.isEmpty())
            return manualmarkup::table(keytable::rows(keyMap, descriptions, arguments[0], &undescribed));
        // A known name with too few arguments ends here as well. The block is left out, but the
        // exit code does not change.
        std::fprintf(stderr, "helpgen: unknown block @%s\n", qPrintable(name));
        return {};
    };

    const PageRenderer renderer(preferredFamily());
    int failures = 0;
    for (int number = HelpPages::firstPage; number <= HelpPages::lastPage; ++number) {
        // Source names are padded to two digits, "01.txt", while the pictures are saved as
        // "1.jpg".
        const QString source
            = readText(sources.filePath(QStringLiteral("%1.txt").arg(number, 2, 10, QLatin1Char('0'))));
        if (source.isEmpty()) {
            std::fprintf(stderr, "helpgen: page %d has no source\n", number);
            return 1;
        }
        QImage picture;
        QString error;
        if (!renderer.render(manualmarkup::toHtml(source, generate), HelpPages::topicCaption(topicOfPage(number)),
                number, HelpPages::lastPage, &picture, &error)) {
            std::fprintf(stderr, "helpgen: %s\n", qPrintable(error));
            // An overlong page is counted and the loop goes on, so one run names all pages that
            // need shortening; a missing source or a failed write stops at once.
            ++failures;
            continue;
        }
        if (!picture.save(out.filePath(QStringLiteral("%1.jpg").arg(number)), "JPG", 90)) {
            std::fprintf(stderr, "helpgen: cannot write page %d\n", number);
            return 1;
        }
    }
    // The list is filled only while a page expands a keys block. Its entries are warnings and
    // leave the exit code alone.
    for (const QString &name : undescribed)
        std::fprintf(stderr, "helpgen: key step \"%s\" has no line in keys.tsv\n", qPrintable(name));
    return failures == 0 ? 0 : 1;
}
