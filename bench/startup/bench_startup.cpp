// Launches each probe repeatedly and reports the median time from process start to the
// first painted window, and the resident memory at that moment.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Starts each probe as a child process and times it until its first line of output, whose second
// word is the memory in KiB. runOnce() fills one sample, median() repeats it and picks the middle
// one, and main() measures both probes in turn and prints their ratio. The exit code is 1 when
// either probe gave no time.
struct Sample {
    double milliseconds;
    qint64 rssKiB;
};

bool runOnce(const QString &program, Sample &sample)
{
    QProcess process;
    QElapsedTimer clock;
    // Started before the process, so creating it is part of the figure.
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return false;
    QByteArray output;
    // The line may arrive in pieces, so reading goes on until its end is seen.
    while (!output.contains('\n')) {
        if (!process.waitForReadyRead(20000))
            return false;
        output += process.readAllStandardOutput();
    }
    // Read before waiting for the exit, which keeps the probe's shutdown out.
    sample.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    sample.rssKiB = output.trimmed().split(' ').value(1).toLongLong();
    process.waitForFinished(10000);
    return true;
}

Sample median(const QString &program, int runs)
{
    std::vector<Sample> samples;
    Sample warmUp {};
    runOnce(program, warmUp); // fills the file cache
    for (int i = 0; i < runs; ++i) {
        Sample s {};
        if (runOnce(program, s))
            samples.push_back(s);
    }
    // Failed runs are dropped; if none succeeded, the zeros tell main() so.
    if (samples.empty())
        return { 0, 0 };
    std::sort(samples.begin(), samples.end(),
        [](const Sample &a, const Sample &b) { return a.milliseconds < b.milliseconds; });
    // The memory belongs to the run with the median time; it is not a median itself.
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = 15;
    const Sample bare = median(QStringLiteral(PROBE_BARE), runs);
    const Sample sorvel = median(QStringLiteral(PROBE_SORVEL), runs);
    QTextStream out(stdout);
    out << "start-up to first paint (median of " << runs << ")\n";
    out << "  bare Qt window: " << QString::number(bare.milliseconds, 'f', 1) << " ms, RSS " << bare.rssKiB / 1024.0
        << " MiB\n";
    out << "  Sorvel:         " << QString::number(sorvel.milliseconds, 'f', 1) << " ms, RSS " << sorvel.rssKiB / 1024.0
        << " MiB\n";
    out << "  ratio:          "
        << QString::number(bare.milliseconds > 0 ? sorvel.milliseconds / bare.milliseconds : 0, 'f', 2) << "\n";
    return sorvel.milliseconds > 0 && bare.milliseconds > 0 ? 0 : 1;
}
