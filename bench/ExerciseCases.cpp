/*
 * Times the check of a matrix answer that differs from its key in one cell. The parent half starts
 * a child process through runChildCase and turns its figures into one table row. The child half
 * builds key and answer, runs the check and prints the figures. Both halves must agree on the case
 * word and on the point count that follows it.
 */
#include "ExerciseCases.h"

#include "AnswerCheck.h"
#include "Conversion.h"
#include "PeakMemory.h"

#include <QElapsedTimer>

#include <algorithm>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kAttempts = 3;

// About ten edges a point, each from a small multiplicative sequence: the
// same key on every run.
grafok::Graph keyGraph(std::int32_t points)
{
    grafok::Graph graph;
    graph.points = points;
    std::uint32_t state = 20270102;
    // Each point gets exactly ten different targets, itself possibly among them, so points must be
    // at least 10 or the inner loop never ends.
    for (std::int32_t from = 1; from <= points; ++from)
        for (int k = 0; k < 10; ++k) {
            state = state * 1664525u + 1013904223u;
            const std::int32_t to = std::int32_t(state % std::uint32_t(points)) + 1;
            // The last k edges are the ones this point already has. A repeated target takes k back
            // by one and disturbs the state, so the same place is tried again.
            if (std::none_of(
                    graph.edges.end() - k, graph.edges.end(), [to](const grafok::Edge &e) { return e.to == to; }))
                graph.edges.push_back({from, to, std::int32_t(state >> 24) % 99 + 1, 0, 0});
            else
                --k, state ^= 0x9E37u;
        }
    graph.edgeCount = std::int64_t(graph.edges.size());
    return graph;
}

} // namespace

QList<AlgorithmRow> runExerciseCases(bool quick, const std::function<bool(const QString &)> &wanted)
{
    QList<AlgorithmRow> rows;
    const int points = quick ? 50 : 1000;
    const QString name = QStringLiteral("check csm n=%1").arg(points);
    if (!wanted(name))
        return rows;
    const Timed ours = runChildCase({QStringLiteral("check-matrix"), QString::number(points)});
    rows.append({name, ours.seconds, ours.peak, {},
        QStringLiteral("%1 cells, one wrong, against the key graph; the best of %2")
            .arg(qint64(points) * points)
            .arg(kAttempts)});
    return rows;
}

std::optional<int> runExerciseChild(const QStringList &args)
{
    if (args.value(0) != QLatin1String("check-matrix"))
        return std::nullopt;
    const grafok::Graph key = keyGraph(args.value(1).toInt());
    grafok::CellStore answer = grafok::gridOf(key, grafok::FileFormat::Kind::Matrix).cells;
    answer.setInt(2, 1, 77);
    // Taken once key and answer exist, so the third figure printed is what the checks add to the
    // peak.
    const std::int64_t before = peakBytes();
    double seconds = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        const grafok::exercises::CheckResult result
            = grafok::exercises::checkAnswer(key, answer, grafok::FileFormat::Kind::Matrix);
        const double taken = double(timer.nsecsElapsed()) / 1e9;
        if (result.mistakes.size() != 1) {
            std::fprintf(stderr, "check-matrix: %zu mistakes instead of one\n", result.mistakes.size());
            return 1;
        }
        // The first time is taken as it is, since the starting 0 would win every min.
        seconds = attempt == 0 ? taken : std::min(seconds, taken);
    }
    std::printf("%.6f %lld %lld\n", seconds, (long long)peakBytes(), (long long)(peakBytes() - before));
    // _exit does not flush stdio buffers, so the line must go out first.
    std::fflush(stdout);
    ::_exit(0);
}
