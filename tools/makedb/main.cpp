/*
 * Command-line front end that checks the options, hands them to DatabaseBuilder and reports its
 * message on standard error. The exit code is 0 on success, 1 when the build fails and 2 for wrong
 * usage.
 */
#include "DatabaseBuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds Sorvel's Bible database from the text in data/."));
    parser.addHelpOption();
    parser.addOption(
        { QStringLiteral("data"), QStringLiteral("Folder with the verse and book files."), QStringLiteral("dir") });
    parser.addOption({ QStringLiteral("out"), QStringLiteral("Database file to write."), QStringLiteral("file") });
    parser.addOption({ QStringLiteral("edition"), QStringLiteral("silent or voiced."), QStringLiteral("edition"),
        QStringLiteral("silent") });
    parser.addOption({ QStringLiteral("timing"),
        QStringLiteral("Verse timing of the recordings (serial, soundname, soundstart, soundend, preend)."),
        QStringLiteral("file") });
    // Handles --help and unknown options itself by printing and ending the program, so the code
    // below sees only known options.
    parser.process(app);

    QTextStream err(stderr);
    const QString edition = parser.value(QStringLiteral("edition"));
    // data and out have no default and must be given; edition falls back to "silent", and other
    // spellings than the two listed are refused.
    if (!parser.isSet(QStringLiteral("data")) || !parser.isSet(QStringLiteral("out"))
        || (edition != QLatin1String("silent") && edition != QLatin1String("voiced"))) {
        err << parser.helpText();
        return 2;
    }
    DatabaseBuilder builder(parser.value(QStringLiteral("data")), edition == QLatin1String("silent"));
    // Without this option the builder's path stays empty and the database is built without
    // timings.
    if (parser.isSet(QStringLiteral("timing")))
        builder.setTimingFile(parser.value(QStringLiteral("timing")));
    const QString error = builder.build(parser.value(QStringLiteral("out")));
    if (!error.isEmpty()) {
        err << "makedb: " << error << '\n';
        return 1;
    }
    return 0;
}
