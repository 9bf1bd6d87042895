// Exercise codes read back as written and typed by hand, and the graphs
// generated from them: the same graph for the same code, pinned so that a
// change of the generator cannot slip by, and every graph what its
// exercise needs, checked on many codes with plain reference computations.

#include "Algorithms.h"
#include "Conversion.h"
#include "ExerciseCode.h"
#include "GraphGenerator.h"

#include <QRegularExpression>
#include <QtTest>

#include <set>

using grafok::Graph;
using grafok::algo::Algorithm;
using namespace grafok::exercises;

namespace {

// Writes the graph on one line, the number of points first, as in "7 2>3:1 2>4:8". The edges stand
// in the order the graph stores them, so the same edges in another order give another text.
QString edgeText(const Graph &graph)
{
    QStringList edges;
    for (const grafok::Edge &edge : graph.edges)
        edges << QStringLiteral("%1>%2:%3").arg(edge.from).arg(edge.to).arg(edge.length);
    return QString::number(graph.points) + " " + edges.join(' ');
}

// reach[a][b]: b is reached from a along the edges (a reaches itself).
std::vector<std::vector<bool>> closure(const Graph &graph)
{
    // Points are numbered from 1, so row and column 0 exist only to save shifting the indices and
    // stay false.
    const std::size_t n = std::size_t(graph.points) + 1;
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
    for (std::size_t a = 1; a < n; ++a)
        reach[a][a] = true;
    for (const grafok::Edge &edge : graph.edges)
        reach[std::size_t(edge.from)][std::size_t(edge.to)] = true;
    // Warshall's closure: after round k, the paths whose inner points are all among 1..k are
    // known. The middle point has to be the outermost loop, or a path joined from two pieces found
    // later would be missed.
    for (std::size_t k = 1; k < n; ++k)
        for (std::size_t a = 1; a < n; ++a)
            for (std::size_t b = 1; b < n; ++b)
                if (reach[a][k] && reach[k][b])
                    reach[a][b] = true;
    return reach;
}

// An edge lies on a cycle exactly when its end reaches its start again. A loop edge counts as a
// cycle too, since closure lets a point reach itself, and a graph without edges is acyclic.
bool acyclic(const Graph &graph)
{
    const auto reach = closure(graph);
    for (const grafok::Edge &edge : graph.edges)
        if (reach[std::size_t(edge.to)][std::size_t(edge.from)])
            return false;
    return true;
}

int strongPieces(const Graph &graph)
{
    const auto reach = closure(graph);
    std::set<std::vector<bool>> pieces;
    for (std::size_t a = 1; a < reach.size(); ++a) {
        // The points that a reaches and that reach a back, as a row of flags. Points of one strong
        // component build equal rows and the set keeps one of them: 1 → 2, 2 → 1, 2 → 3 gives {1,
        // 2} twice and {3} once, so two pieces.
        std::vector<bool> piece(reach.size());
        for (std::size_t b = 1; b < reach.size(); ++b)
            piece[b] = reach[a][b] && reach[b][a];
        pieces.insert(piece);
    }
    return int(pieces.size());
}

// Bellman–Ford from a virtual point joined to all: a round that still
// shortens something after n rounds means a negative cycle.
bool negativeCycle(const Graph &graph)
{
    // Starting at 0 everywhere is the virtual point's edges already walked, so a negative cycle is
    // found even where point 1 does not reach it. The sums are kept in 64 bits.
    std::vector<long long> distance(std::size_t(graph.points) + 1, 0);
    for (int round = 0; round <= graph.points; ++round) {
        bool changed = false;
        for (const grafok::Edge &edge : graph.edges)
            if (distance[std::size_t(edge.from)] + edge.length < distance[std::size_t(edge.to)]) {
                distance[std::size_t(edge.to)] = distance[std::size_t(edge.from)] + edge.length;
                changed = true;
            }
        // A round that shortens nothing leaves every later round nothing to do either, so the
        // distances are final.
        if (!changed)
            return false;
    }
    return true;
}

} // namespace

// QtTest runs the private slots as tests; the one ending in _data fills the rows for the test of
// the same name and is not run as a test itself.
class TestExerciseCode : public QObject
{
    Q_OBJECT

private slots:
    void codesReadBack();
    void typedByHand();
    void mistypedCodesRefused();
    void sameCodeSameGraph();
    void pinnedGraphs();
    void graphsMeetTheirRecipe_data();
    void graphsMeetTheirRecipe();
};

void TestExerciseCode::codesReadBack()
{
    // Thirty-two symbols: the digits and the capitals without I, L, O and U, in a group of four
    // and a group of two.
    const QRegularExpression shape(QStringLiteral("^[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{2}$"));
    // Shared by all kinds and numbers, so two kinds giving the same code for one number fail as
    // well.
    std::set<std::string> seen;
    for (const ExerciseInfo &info : exerciseKinds())
        for (const std::uint32_t number : {0u, 1u, 2u, 12345u, kMaxExerciseNumber}) {
            const Exercise exercise{info.kind, number};
            const std::string code = exerciseCode(exercise);
            QVERIFY2(shape.match(QString::fromStdString(code)).hasMatch(), code.c_str());
            QCOMPARE(parseExerciseCode(code), std::optional(exercise));
            QVERIFY(seen.insert(code).second);
        }
}

void TestExerciseCode::typedByHand()
{
    const Exercise exercise{ExerciseKind::Kruskal, 4711};
    std::string code = exerciseCode(exercise);
    // Small letters and a missing hyphen must not matter when a code is read.
    QString typed = QString::fromStdString(code).toLower().remove('-');
    QCOMPARE(parseExerciseCode(typed.toStdString()), std::optional(exercise));
    // O for 0, I and L for 1: the symbols a person may mean.
    const Exercise zeros{ExerciseKind::MatrixToList, 0};
    QString letters = QString::fromStdString(exerciseCode(zeros)).replace('0', 'O').replace('1', 'l');
    QCOMPARE(parseExerciseCode(letters.toStdString()), std::optional(zeros));
    // In turn: nothing, a symbol too few, one too many, a doubled hyphen, a hyphen in the wrong
    // place, a blank instead of it, and letters beyond ASCII.
    for (const char *text : {"", "K7Q2-M", "K7Q2-M44", "K7Q2--M4", "K7-Q2M4", "K7Q2 M4", "ÁÁÁÁ-ÁÁ"})
        QVERIFY2(!parseExerciseCode(text), text);
}

void TestExerciseCode::mistypedCodesRefused()
{
    const char symbols[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (const std::uint32_t number : {7u, 99999u}) {
        const std::string code = exerciseCode({ExerciseKind::Dijkstra, number});
        // Every single wrong symbol is tried: six places with 31 other symbols each, 186 wrong
        // codes for a number. All must be refused, not read as another exercise.
        for (std::size_t at = 0; at < code.size(); ++at) {
            if (code[at] == '-')
                continue;
            // The copy into a string drops the closing null character, which a loop over the array
            // itself would try as a symbol.
            for (const char other : std::string(symbols)) {
                if (other == code[at])
                    continue;
                std::string wrong = code;
                wrong[at] = other;
                QVERIFY2(!parseExerciseCode(wrong), wrong.c_str());
            }
        }
    }
}

void TestExerciseCode::sameCodeSameGraph()
{
    for (const ExerciseInfo &info : exerciseKinds())
        for (std::uint32_t number = 0; number < 20; ++number) {
            const Exercise exercise{info.kind, number};
            // One graph comes by way of the code and the other straight from the exercise, so this
            // also fails if the code loses something the generator uses.
            const Graph first = generateGraph(*parseExerciseCode(exerciseCode(exercise)));
            QCOMPARE(edgeText(generateGraph(exercise)), edgeText(first));
            QCOMPARE(first.kind, info.given);
        }
    // Neighbouring numbers give other graphs.
    QVERIFY(edgeText(generateGraph({ExerciseKind::Bfs, 1})) != edgeText(generateGraph({ExerciseKind::Bfs, 2})));
}

void TestExerciseCode::pinnedGraphs()
{
    // Handed-out codes stay valid: these graphs must never change.
    QCOMPARE(edgeText(generateGraph(*parseExerciseCode(exerciseCode({ExerciseKind::MatrixToEdges, 1})))),
             QStringLiteral("7 2>3:1 2>4:8 2>5:7 2>6:7 3>2:7 3>6:2 3>7:4 4>1:5 5>2:1 7>6:3"));
    QCOMPARE(edgeText(generateGraph({ExerciseKind::BellmanFord, 2027})),
             QStringLiteral("7 1>2:-1 1>3:2 1>4:4 2>6:8 3>5:1 3>6:6 3>7:1 5>2:3 5>7:1 6>5:-4 7>3:1"));
}

void TestExerciseCode::graphsMeetTheirRecipe_data()
{
    // The kind travels as a plain int, which QtTest can store without a metatype declaration, and
    // is cast back in the test.
    QTest::addColumn<int>("kind");
    for (const ExerciseInfo &info : exerciseKinds())
        QTest::newRow(info.command) << int(info.kind);
}

void TestExerciseCode::graphsMeetTheirRecipe()
{
    QFETCH(int, kind);
    const GraphRecipe &recipe = recipeOf(ExerciseKind(kind));
    for (std::uint32_t number = 0; number < 300; ++number) {
        // The factor spreads the 300 tries over the range of numbers instead of taking neighbours,
        // and the remainder keeps them at most kMaxExerciseNumber.
        const Graph graph = generateGraph({ExerciseKind(kind), number * 3491u % (kMaxExerciseNumber + 1)});
        // A failure prints the exercise code, from which the same graph can be generated again.
        const QByteArray where = QByteArray::fromStdString(exerciseCode({ExerciseKind(kind), number * 3491u % (kMaxExerciseNumber + 1)}));
        QVERIFY2(graph.points >= recipe.minPoints && graph.points <= recipe.maxPoints, where);
        QCOMPARE(graph.edgeCount, std::int64_t(graph.edges.size()));
        // An undirected graph stores each edge in both directions, so 14 stored edges are 7 of the
        // recipe's.
        const std::int64_t edges = std::int64_t(graph.edges.size()) / (recipe.directed ? 1 : 2);
        QVERIFY2(edges >= recipe.minEdges && edges <= recipe.maxEdges, where);
        std::set<std::pair<int, int>> pairs;
        bool negative = false;
        for (const grafok::Edge &edge : graph.edges) {
            // Besides ruling out loops, this keeps the ends within 1..points before closure uses
            // them as indices.
            QVERIFY2(edge.from != edge.to && edge.from >= 1 && edge.to >= 1 && edge.from <= graph.points
                         && edge.to <= graph.points, where);
            // The pair is ordered: 2>3 and 3>2 may both be there, 2>3 twice may not.
            QVERIFY2(pairs.insert({edge.from, edge.to}).second, where);
            QVERIFY2(edge.length != 0, where);
            if (!recipe.lengths)
                QCOMPARE(edge.length, 1);
            else if (!recipe.negative)
                QVERIFY2(edge.length >= recipe.minLength && edge.length <= recipe.maxLength, where);
            negative = negative || edge.length < 0;
        }
        if (!recipe.directed)
            for (const grafok::Edge &edge : graph.edges)
                QVERIFY2(std::count_if(graph.edges.begin(), graph.edges.end(), [&](const grafok::Edge &back) {
                             return back.from == edge.to && back.to == edge.from && back.length == edge.length;
                         }) == 1, where);
        const auto reach = closure(graph);
        if (recipe.reachable)
            for (std::size_t point = 1; point < reach.size(); ++point)
                QVERIFY2(reach[1][point], where);
        if (recipe.acyclic)
            QVERIFY2(acyclic(graph), where);
        if (recipe.negative) {
            QVERIFY2(negative, where);
            QVERIFY2(!negativeCycle(graph), where);
        } else {
            QVERIFY2(!negative, where);
        }
        // Only a lower bound: the graph must fall into at least two pieces, not into exactly
        // recipe.components.
        if (recipe.components > 1)
            QVERIFY2(strongPieces(graph) >= 2, where);
        // The trail and the matching run: every edge on one trail, two sides.
        if (recipe.eulerian || recipe.bipartite) {
            // A bipartite recipe is asked for a matching first; otherwise the direction of the
            // edges decides which trail is run.
            const auto algorithm = recipe.bipartite ? Algorithm::Matching
                : recipe.directed                   ? Algorithm::Euler
                                                    : Algorithm::EulerUndirected;
            // The run's own warning is the check here: any text in it fails the graph and is
            // printed after the code.
            const grafok::algo::Run run = grafok::algo::run(graph, algorithm);
            QVERIFY2(run.warning.empty(), where + ": " + QByteArray::fromStdString(run.warning));
        }
        // No point of a trail's graph left aside.
        if (recipe.eulerian)
            for (std::int32_t point = 1; point <= graph.points; ++point)
                QVERIFY2(std::any_of(graph.edges.begin(), graph.edges.end(),
                                     [point](const grafok::Edge &edge) { return edge.from == point || edge.to == point; }),
                         where);
        // Every exercise can be written in each of the three kinds.
        for (const auto target : {grafok::FileFormat::Kind::Matrix, grafok::FileFormat::Kind::List,
                                  grafok::FileFormat::Kind::Edges})
            grafok::gridOf(graph, target);
    }
}

// The main made here creates no application object. The moc file is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestExerciseCode)
#include "tst_exercisecode.moc"
