/*
 * Fills a row-major matrix of shortest path lengths in place, allowing one more point as an
 * intermediate stop in each outer round, and afterwards looks along the diagonal for a negative
 * cycle. The matrix is Result::allPairs itself, and while recording, each change to it is also
 * stored with its old and new value. A graph above the point limit gets a warning and no matrix.
 */
#include "PathLengths.h"
#include "Runners.h"
#include "HungarianWords.h"

#include <algorithm>

namespace grafok::algo {

namespace {

// The lines of info(Algorithm::FloydWarshall).pseudoCode.
enum FloydLine { kFloydStart, kFloydThrough, kFloydPairs, kFloydShorter, kFloydCycle };

// Around a negative cycle the sums fall fast: kept well above the int64
// floor, they stay sums of two.
constexpr std::int64_t kFloor = -(std::int64_t(1) << 62);

} // namespace

void runFloydWarshall(const Graph &graph, Recorder &recorder, Run &run)
{
    const std::int32_t n = graph.points;
    if (n > kMaxAllPairsPoints) {
        run.warning = "A Floyd–Warshall-algoritmus legfeljebb " + std::to_string(kMaxAllPairsPoints)
            + " pontú gráfon fut (pontszám² távolságot tárol, pontszám³ lépésben); ez a gráf "
            + std::to_string(n) + " pontú.";
        return;
    }
    const std::size_t size = std::size_t(n);
    std::vector<std::int64_t> &d = run.result.allPairs;
    d = initialPathLengths(graph);
    recorder.step(StepKind::Pass, kFloydStart, 0, -1, Reading::Pass);
    // The recorded matrix begins as all unknown, so each known starting length is entered as a
    // change from kNoDistance; with recording off the loop ends at once.
    for (std::size_t cell = 0; cell < d.size() && recorder.on(); ++cell)
        if (d[cell] != kNoDistance)
            recorder.change(Field::PathLength, std::int64_t(cell), kNoDistance, d[cell]);
    for (std::size_t k = 0; k < size; ++k) {
        if (recorder.checkStop(double(k) / double(size)))
            return;
        recorder.step(StepKind::Intermediate, kFloydThrough, std::int32_t(k + 1));
        const std::int64_t *rowK = d.data() + k * size;
        for (std::size_t i = 0; i < size; ++i) {
            const std::int64_t toK = d[i * size + k];
            if (toK == kNoDistance)
                continue;
            std::int64_t *rowI = d.data() + i * size;
            for (std::size_t j = 0; j < size; ++j) {
                // kNoDistance is the int64 maximum, so adding a positive length to it would
                // overflow.
                if (rowK[j] == kNoDistance)
                    continue;
                const std::int64_t through = std::max(toK + rowK[j], kFloor);
                if (through >= rowI[j])
                    continue;
                if (recorder.on()) {
                    recorder.step(StepKind::Shorter, kFloydShorter, std::int32_t(k + 1));
                    recorder.change(Field::PathLength, std::int64_t(i * size + j), rowI[j], through);
                }
                rowI[j] = through;
            }
        }
    }
    // A negative diagonal entry is a closed walk of negative length. With 1 -> 2 of length 1 and 2
    // -> 1 of length -3, both diagonal entries end below 0, and point 1, the first, is named.
    for (std::size_t point = 0; point < size; ++point) {
        if (d[point * size + point] >= 0)
            continue;
        run.warning = "Negatív kör megy át " + thePoint(graph, std::int32_t(point + 1))
            + "on; körbejárva az utak akármilyen rövidek lehetnek, így a legrövidebb utak nem léteznek.";
        recorder.step(StepKind::NegativeCycle, kFloydCycle, std::int32_t(point + 1));
        return;
    }
}

} // namespace grafok::algo
