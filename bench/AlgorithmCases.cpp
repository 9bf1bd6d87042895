#include "AlgorithmCases.h"

#include "Algorithms.h"
#include "Conversion.h"
#include "PeakMemory.h"
#include "Peers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

// `edges` rows between `points` points at random, lengths 1 .. 999: a
// graph every algorithm takes (Dijkstra refuses negative lengths).
void writeGraph(const QString &path, int points, int edges, unsigned seed)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, points), length(1, 999);
    QByteArray chunk = QByteArray::number(edges) + "\r\n";
    for (int k = 0; k < edges; ++k) {
        // The first rows reach every point, so that nothing is trivially cut off.
        const int from = k < points ? k + 1 : point(random);
        chunk += ' ' + QByteArray::number(from) + ' ' + QByteArray::number(point(random)) + ' '
            + QByteArray::number(length(random)) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    file.flush();
    ::fsync(file.handle());
}

// How often each side runs its search on the graph it has built.
constexpr int kAttempts = 3;

} // namespace

Timed runChildCase(const QStringList &args)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    child.waitForFinished(-1);
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    if (child.exitCode() != 0 || fields.size() < 3) {
        std::fprintf(stderr, "case %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return {};
    }
    return {fields[0].toDouble(), fields[1].toLongLong()};
}

QList<AlgorithmRow> runAlgorithmCases(const QString &folder, bool quick,
                                      const std::function<bool(const QString &)> &wanted)
{
    QList<AlgorithmRow> rows;
    const QString attempts = QString::number(kAttempts);
    // NetworkX keeps a dictionary per edge: on 10^7 edges its graph takes
    // a minute or two and about ten gigabytes to build (not counted).
    const QList<int> edgeCounts = quick ? QList<int>{1000} : QList<int>{1000000, 10000000};
    for (int edges : edgeCounts) {
        const int points = std::max(edges / 10, 2);
        const QString file = QStringLiteral("%1/a%2.el").arg(folder).arg(edges);
        for (const QString &algorithm : {QStringLiteral("bfs"), QStringLiteral("dijkstra")}) {
            const QString name = QStringLiteral("%1 m=%2").arg(algorithm).arg(edges);
            if (!wanted(name))
                continue;
            if (!QFile::exists(file))
                writeGraph(file, points, edges, 20261216 + unsigned(edges));
            AlgorithmRow row;
            row.name = name;
            const Timed ours = runChildCase({QStringLiteral("algo-") + algorithm, file});
            row.seconds = ours.seconds;
            row.peak = ours.peak;
            row.peers.append({QStringLiteral("igraph"), runPeer({QStringLiteral("igraph-") + algorithm, file, attempts})});
            row.peers.append({QStringLiteral("networkx"), runPeer({QStringLiteral("networkx-") + algorithm, file, attempts})});
            row.note = QStringLiteral("n=%1, from point 1; ours counts putting the grid's edges into rows").arg(points);
            rows.append(row);
        }
    }
    return rows;
}

std::optional<int> runAlgorithmChild(const QStringList &args)
{
    const QString what = args.value(0);
    if (what != QLatin1String("algo-bfs") && what != QLatin1String("algo-dijkstra"))
        return std::nullopt;
    const grafok::GridData grid =
        grafok::readGridFile(QFile::encodeName(args.value(1)).toStdString(), grafok::FileFormat::Kind::Edges);
    const std::int64_t before = peakBytes();
    grafok::algo::RunOptions options;
    options.record = false;
    const grafok::algo::Algorithm algorithm =
        what == QLatin1String("algo-bfs") ? grafok::algo::Algorithm::Bfs : grafok::algo::Algorithm::Dijkstra;
    // The best of a few runs, as the peers time their call: a single run
    // right after a big peer has ended sometimes takes twice as long.
    double seconds = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        // Straight from the cells, as the command line runs it.
        const grafok::algo::Run run = grafok::algo::runOnCells(grid.cells, grid.kind, algorithm, options);
        const double taken = double(timer.nsecsElapsed()) / 1e9;
        if (!run.warning.empty()) {
            std::fprintf(stderr, "%s\n", run.warning.c_str());
            return 1;
        }
        seconds = attempt == 0 ? taken : std::min(seconds, taken);
    }
    std::printf("%.6f %lld %lld\n", seconds, (long long)peakBytes(), (long long)(peakBytes() - before));
    std::fflush(stdout);
    ::_exit(0);
}
