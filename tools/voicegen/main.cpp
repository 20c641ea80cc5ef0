/*
 * Command-line front end that checks the options, loads the verse text, resolves the chapter list,
 * generates the recordings and writes the timing file. One error string runs through these steps;
 * each later step starts only while it is empty, so the first failure skips the rest and is the
 * one reported. The exit code is 0 for success, 1 for a failed step and 2 for bad usage.
 */
#include "TimingFile.h"
#include "VerseSource.h"
#include "VoiceGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Synthesises Sorvel's chapter recordings (espeak-ng, lame) and the verse timing file."));
    parser.addHelpOption();
    parser.addOption(
        { QStringLiteral("data"), QStringLiteral("Folder with cuv-simplified.tsv."), QStringLiteral("dir") });
    parser.addOption({ QStringLiteral("chapters"),
        QStringLiteral("Chapters as book:chapter, comma separated (1:1,19:23)."), QStringLiteral("list") });
    parser.addOption(
        { QStringLiteral("audio-out"), QStringLiteral("Folder for the MP3 recordings."), QStringLiteral("dir") });
    parser.addOption({ QStringLiteral("timing"), QStringLiteral("Timing file to write."), QStringLiteral("file") });
    parser.addOption(
        { QStringLiteral("jobs"), QStringLiteral("Programs run at once."), QStringLiteral("n"), QStringLiteral("2") });
    // The default is taken from VoiceOptions, so it is kept in one place.
    parser.addOption(
        { QStringLiteral("voice"), QStringLiteral("espeak-ng voice."), QStringLiteral("name"), VoiceOptions().voice });
    // Handles --help and unknown options itself by ending the program.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    bool jobsOk = false;
    const int jobs = parser.value(QStringLiteral("jobs")).toInt(&jobsOk);
    for (const char *required : { "data", "chapters", "audio-out", "timing" }) {
        // jobs has a default, so only its value is checked; zero, negative numbers and non-numbers
        // print the help.
        if (!parser.isSet(QString::fromLatin1(required)) || !jobsOk || jobs < 1) {
            err << parser.helpText();
            return 2;
        }
    }

    QElapsedTimer clock;
    clock.start();
    VerseSource source;
    QString error
        = source.load(QDir(parser.value(QStringLiteral("data"))).filePath(QStringLiteral("cuv-simplified.tsv")));
    std::vector<ChapterRef> chapters;
    // Leaves error untouched on success, so it stays empty for the next check.
    if (error.isEmpty())
        chapters = source.parseChapterList(parser.value(QStringLiteral("chapters")), &error);
    VoiceOptions options;
    options.jobs = jobs;
    options.voice = parser.value(QStringLiteral("voice"));
    VoiceGenerator generator(source, options);
    if (error.isEmpty())
        error = generator.generate(chapters, parser.value(QStringLiteral("audio-out")));
    // Comes last, so a failed generation leaves an existing timing file alone.
    if (error.isEmpty())
        error = timingfile::write(parser.value(QStringLiteral("timing")), generator.timings());
    if (!error.isEmpty()) {
        err << "voicegen: " << error << '\n';
        return 1;
    }
    out << "voicegen: " << chapters.size() << " chapters, " << generator.timings().size() << " verses, "
        << QString::number(generator.audioSeconds(), 'f', 1) << " s of speech in "
        << QString::number(clock.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}
