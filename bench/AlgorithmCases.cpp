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

namespace {

// `edges` rows from the first `half` points to the other `half`, each of
// the first with an edge: a bipartite graph for the matching.
void writeBipartite(const QString &path, int half, int edges, unsigned seed)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, half);
    QByteArray chunk = QByteArray::number(edges) + "\r\n";
    for (int k = 0; k < edges; ++k) {
        const int from = k < half ? k + 1 : point(random);
        chunk += ' ' + QByteArray::number(from) + ' ' + QByteArray::number(half + point(random)) + " 1\r\n";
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

namespace {

// The maximum flow from point 1 to the last on the random graph of 10^6
// edges, the matching on a bipartite one of 10^6, the bridges and cut
// points on random graphs of 10^6 and 10^7 edges with an edge for every
// two points (with ten, as the searches' graphs have, a random graph has
// none of either), NetworkX at 10^6 only: its graph of 10^7 edges alone
// takes minutes and gigabytes.  Ours runs without steps, as `grafok --run`
// does.
QList<AlgorithmRow> structureRows(const QString &folder, bool quick, const std::function<bool(const QString &)> &wanted)
{
    struct Case
    {
        QString algorithm;
        int edges;
        int edgesPerPoint; // on each side for the matching
        bool bipartite;
        bool networkx;
    };
    const QList<Case> cases = quick ? QList<Case>{{"maxflow", 1000, 10, false, true},
                                                  {"matching", 1000, 10, true, true},
                                                  {"bridges", 1000, 2, false, true}}
                                    : QList<Case>{{"maxflow", 1000000, 10, false, true},
                                                  {"matching", 1000000, 10, true, true},
                                                  {"bridges", 1000000, 2, false, true},
                                                  {"bridges", 10000000, 2, false, false}};
    QList<AlgorithmRow> rows;
    for (const Case &each : cases) {
        const QString name = QStringLiteral("%1 m=%2").arg(each.algorithm).arg(each.edges);
        if (!wanted(name))
            continue;
        const int points = std::max(each.edges / each.edgesPerPoint, 2);
        const QString file =
            QStringLiteral("%1/%2%3-%4.el").arg(folder, each.bipartite ? "b" : "a").arg(each.edges).arg(points);
        if (!QFile::exists(file)) {
            if (each.bipartite)
                writeBipartite(file, points, each.edges, 20270102 + unsigned(each.edges));
            else
                writeGraph(file, points, each.edges, 20261216 + unsigned(each.edges));
        }
        AlgorithmRow row;
        row.name = name;
        const Timed ours = runChildCase({QStringLiteral("algo-") + each.algorithm, file});
        row.seconds = ours.seconds;
        row.peak = ours.peak;
        row.peers.append({QStringLiteral("igraph"),
                          runPeer({QStringLiteral("igraph-") + each.algorithm, file, QString::number(kAttempts)})});
        // NetworkX's flow and matching take many seconds a call: once.
        if (each.networkx)
            row.peers.append({QStringLiteral("networkx"), runPeer({QStringLiteral("networkx-") + each.algorithm, file,
                                                                    each.algorithm == "bridges" ? "3" : "1"})});
        row.note = each.algorithm == "maxflow" ? QStringLiteral("n=%1, from point 1 to %1").arg(points)
            : each.bipartite                   ? QStringLiteral("n=%1, %2 on each side").arg(2 * points).arg(points)
                                               : QStringLiteral("n=%1, read as undirected").arg(points);
        rows.append(row);
    }
    return rows;
}

} // namespace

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
    rows += structureRows(folder, quick, wanted);
    return rows;
}

std::optional<int> runAlgorithmChild(const QStringList &args)
{
    const QString what = args.value(0);
    const std::optional<grafok::algo::Algorithm> named =
        what.startsWith(QLatin1String("algo-")) ? grafok::algo::algorithmNamed(what.mid(5).toStdString())
                                                : std::nullopt;
    if (!named)
        return std::nullopt;
    const grafok::GridData grid =
        grafok::readGridFile(QFile::encodeName(args.value(1)).toStdString(), grafok::FileFormat::Kind::Edges);
    const std::int64_t before = peakBytes();
    grafok::algo::RunOptions options;
    options.record = false;
    const grafok::algo::Algorithm algorithm = *named;
    // The best of a few runs, as the peers time their call: a single run
    // right after a big peer has ended sometimes takes twice as long.
    double seconds = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        // Straight from the cells, as the command line runs it (the graph
        // read first, where the algorithm needs it).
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
