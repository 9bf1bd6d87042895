/*
 * Times writing a graph to each file format and reading it back. For each size the parent half
 * makes one random edge list and starts two child processes per format, a write and then a read of
 * the file just written, so that each reports a peak of its own. The child half times one such
 * step and prints its figures, which runChild parses. An output file is removed once its rows are
 * done, the source after the last format.
 */
#include "FormatCases.h"

#include "AlgorithmCases.h"
#include "Conversion.h"
#include "GraphFormat.h"
#include "PeakMemory.h"
#include "Peers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Waits without a time limit and splits the child's line at its spaces: "0.250000 5000000 0" gives
// 0.25 and a peak of 5000000. A non-zero exit code or fewer than three fields gives -1 and leaves
// *peak as it was.
double runChild(const QStringList &args, qint64 *peak = nullptr)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    child.waitForFinished(-1);
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    if (child.exitCode() != 0 || fields.size() < 3) {
        std::fprintf(stderr, "case %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return -1;
    }
    if (peak)
        *peak = fields[1].toLongLong();
    return fields[0].toDouble();
}

} // namespace

QList<AlgorithmRow> runFormatCases(const QString &folder, bool quick,
                                   const std::function<bool(const QString &)> &wanted)
{
    QList<AlgorithmRow> rows;
    const QList<int> edgeCounts = quick ? QList<int>{1000} : QList<int>{1000000, 10000000};
    for (int edges : edgeCounts) {
        const QString source = QStringLiteral("%1/f%2.el").arg(folder).arg(edges);
        // The source is written when the first wanted format needs it, so a size with no wanted
        // case costs no file.
        bool written = false;
        double ownRead = -1;
        // el comes first because its read time is the peer of the other formats' reads; ownRead is
        // -1 until then.
        for (const QString &extension : {QStringLiteral("el"), QStringLiteral("graphml"), QStringLiteral("gexf"),
                                         QStringLiteral("gml"), QStringLiteral("net"), QStringLiteral("dot"),
                                         QStringLiteral("csv")}) {
            // One name decides for both rows, since the read needs the file the write leaves.
            const QString name = QStringLiteral("%1 read m=%2").arg(extension).arg(edges);
            if (!wanted(name))
                continue;
            // Ten edges a point: 1000000 edges go with 100000 points. The last argument depends on
            // the size alone, so it is the same on every run.
            if (!written)
                writeGraph(source, std::max(edges / 10, 2), edges, 20270102 + unsigned(edges));
            written = true;
            // The edge list's own round trip goes to a file beside the source.
            const QString file = QStringLiteral("%1/f%2-out.%3").arg(folder).arg(edges).arg(extension);
            AlgorithmRow write;
            write.name = QStringLiteral("%1 write m=%2").arg(extension).arg(edges);
            write.seconds = runChild({QStringLiteral("format-write"), source, file}, &write.peak);
            write.note = QStringLiteral("%1 MB").arg(QFileInfo(file).size() / 1e6, 0, 'f', 1);
            AlgorithmRow read;
            read.name = name;
            read.seconds = runChild({QStringLiteral("format-read"), file}, &read.peak);
            if (extension == QLatin1String("el"))
                ownRead = read.seconds;
            else
                read.peers.append({QStringLiteral("el read"), ownRead});
            // From a file's extension to the format name handed to the peer: net goes as pajek. An
            // extension not listed here gets no igraph peer.
            const QMap<QString, QString> igraphReads{{QStringLiteral("graphml"), QStringLiteral("graphml")},
                                                    {QStringLiteral("gml"), QStringLiteral("gml")},
                                                    {QStringLiteral("net"), QStringLiteral("pajek")}};
            if (igraphReads.contains(extension))
                read.peers.append({QStringLiteral("igraph"),
                                   runPeer({QStringLiteral("igraph-read"), file, igraphReads[extension]})});
            read.note = QStringLiteral("n=%1, the file read into a graph").arg(std::max(edges / 10, 2));
            rows.append(write);
            rows.append(read);
            QFile::remove(file);
        }
        QFile::remove(source);
    }
    return rows;
}

std::optional<int> runFormatChild(const QStringList &args)
{
    const QString what = args.value(0);
    if (what != QLatin1String("format-write") && what != QLatin1String("format-read"))
        return std::nullopt;
    const std::string path = local(args.value(1));
    QElapsedTimer timer;
    std::int64_t edges = 0;
    if (what == QLatin1String("format-write")) {
        const grafok::GridData grid = grafok::readGridFile(path, grafok::FileFormat::Kind::Edges);
        const grafok::Graph graph = grafok::readGraph(grid.cells, grid.kind);
        const std::string out = local(args.value(2));
        // Loading the source stays outside the clock, though the peak printed covers the whole
        // process.
        timer.start();
        if (const grafok::formats::GraphFormat *format = grafok::formats::formatOfPath(out))
            grafok::formats::writeFormatFile(out, *format, graph);
        else
            grafok::writeGridFile(out, grafok::gridOf(graph, grafok::FileFormat::Kind::Edges));
        edges = std::int64_t(graph.edges.size());
    } else {
        timer.start();
        // A path for which no format is found is read as the program's own edge list, through a
        // grid, as the write does.
        if (const grafok::formats::GraphFormat *format = grafok::formats::formatOfPath(path)) {
            edges = std::int64_t(grafok::formats::readFormatFile(path, *format).edges.size());
        } else {
            const grafok::GridData grid = grafok::readGridFile(path, grafok::FileFormat::Kind::Edges);
            edges = std::int64_t(grafok::readGraph(grid.cells, grid.kind).edges.size());
        }
    }
    // The clock is read after the branch has closed, so the time includes freeing the objects made
    // in it.
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.6f %lld 0\n", seconds, static_cast<long long>(peakBytes()));
    // A graph without edges makes the exit code 1, which runChild turns into -1 although the
    // figures were printed.
    return edges > 0 ? 0 : 1;
}
