// Algorithms run by hand: each step's answer checked against the program's
// run with the typical mistake named, and the whole result checked with
// every right answer accepted, not only the program's own.

#include "Conversion.h"
#include "CoreTestSupport.h"
#include "GraphGenerator.h"
#include "HandRun.h"
#include "ResultCheck.h"

#include <QtTest>

#include <sstream>

using grafok::Graph;
using grafok::algo::Algorithm;
using grafok::exercises::CheckResult;
using grafok::exercises::HandQuestion;
using grafok::exercises::HandRun;
using grafok::exercises::MistakeKind;
using grafok::exercises::StepAnswer;
using grafok::exercises::TextTable;
using Kind = grafok::FileFormat::Kind;

// QtTest can store these enums in a data column and fetch them back only once they are known as
// metatypes.
Q_DECLARE_METATYPE(Algorithm)
Q_DECLARE_METATYPE(MistakeKind)

namespace {

// 1 → 2 (4), 1 → 3 (1), 3 → 2 (2), 2 → 4 (5), 3 → 4 (8): Dijkstra takes 1,
// 3, 2, 4 and shortens the 2's distance through the 3.
const QStringList kPaths = {"1|2|4", "1|3|1", "3|2|2", "2|4|5", "3|4|8"};
// 1 → 2 (2), 1 → 3 (2), 2 → 4 (1), 3 → 4 (5): a tie between 2 and 3, and two
// topological orders.
const QStringList kTie = {"1|2|2", "1|3|2", "2|4|1", "3|4|5"};
// Two strong components, {1, 2} and {3, 4}.
const QStringList kPieces = {"1|2|1", "2|1|1", "2|3|1", "3|4|1", "4|3|1"};
// A triangle 1, 2, 3 with a tail 3 – 4 – 5: two bridges, two cut points.
const QStringList kTail = {"1|2|1", "2|3|1", "3|1|1", "3|4|1", "4|5|1"};
// A square of unit edges with a diagonal of 2: four spanning trees of weight 3.
const QStringList kSquare = {"1|2|1", "2|3|1", "3|4|1", "4|1|1", "1|3|2"};

// A triangle 1, 2, 3 with a pole 1 – 4, read as undirected: an Euler trail
// from 1 to 4 that must leave the pole for last.
const QStringList kFlag = {"1|2|1", "2|3|1", "3|1|1", "1|4|1"};
// A directed triangle 1 → 2 → 3 → 1: an Euler circuit.
const QStringList kRound = {"1|2|1", "2|3|1", "3|1|1"};
// A path 1 – 2 – 3 – 4: the search from 3 goes through 2's pair 1 first.
const QStringList kChain = {"1|2|1", "2|3|1", "3|4|1"};

// Each text is one edge written as from|to|length, so "3|2|2" is 3 → 2 with length 2. The list is
// read as a table of edges, the same way for every algorithm; those that work on undirected graphs
// are given the same lists.
Graph graphOf(const QStringList &edges)
{
    return grafok::readGraph(grafok::test::storeOf(edges), Kind::Edges);
}

// The program's own answer to the step, then the student's changes: "point=3",
// "taken=0", "none" (no point given) or "row,col=text", separated by ';'.
StepAnswer answerWith(const HandRun &hand, std::size_t step, const QString &edits)
{
    // The answer starts out entirely right, so a test row has to name only what the student gets
    // wrong, and whatever check then reports comes from the edits. Without edits it is the
    // program's own answer.
    StepAnswer answer;
    answer.table = hand.tableAfter(step);
    // A step asks for a point, for a decision or for neither, and only the part asked for is
    // filled in. The other stays unset, as it would be for a student who was not asked.
    if (hand.question(step) == HandQuestion::Point)
        answer.point = hand.point(step);
    if (hand.question(step) == HandQuestion::Decision)
        answer.taken = hand.taken(step);
    // Empty parts are skipped, so an empty text means no edits. The edits are applied from left to
    // right, and a later one for the same cell wins.
    for (const QString &edit : edits.split(';', Qt::SkipEmptyParts)) {
        // The value is everything after the first '=', so "2,2=" empties a cell. Rows and columns
        // are counted from 1: "4,1=3" writes table[3][0], the first value of point 4. The cell
        // must exist, as the indexing below checks no bounds.
        const QString key = edit.section('=', 0, 0), value = edit.section('=', 1);
        if (key == "point")
            answer.point = value.toInt();
        else if (key == "taken")
            answer.taken = value == "1";
        else if (key == "none")
            answer.point.reset();
        else
            answer.table[key.section(',', 0, 0).toUInt() - 1][key.section(',', 1).toUInt() - 1] = value.toStdString();
    }
    return answer;
}

// All mistakes, one on a line, for the message of a failing check: it shows what was found instead
// of the mistake the row asked for. A right result gives an empty text.
QString described(const CheckResult &result)
{
    QStringList lines;
    for (const auto &mistake : result.mistakes)
        lines << QString::fromStdString(mistake.text);
    return lines.join('\n');
}

// The first mistake of `kind`, or nothing.
const grafok::exercises::Mistake *mistakeOf(const CheckResult &result, MistakeKind kind)
{
    // Only the kind is compared, so other mistakes may stand before or after the wanted one. The
    // pointer leads into the result's own list and is good only as long as that result lives.
    for (const auto &mistake : result.mistakes)
        if (mistake.kind == kind)
            return &mistake;
    return nullptr;
}

// Turns rows written as "1,0," into fields. The split keeps empty fields, so this one has three,
// the last empty, and ",," is a row of three empty fields. Quotes have no meaning here; they are
// tried in csvRead through readCsv.
TextTable tableOf(const QStringList &rows)
{
    TextTable table;
    for (const QString &row : rows) {
        std::vector<std::string> fields;
        for (const QString &field : row.split(','))
            fields.push_back(field.toStdString());
        table.push_back(fields);
    }
    return table;
}

} // namespace

// The tests work from two sides: the program's own steps and results must be accepted, and answers
// with one planted mistake must be refused with that mistake named. The slots ending in _data give
// the rows for the slots of the same name.
class TestHandRun : public QObject
{
    Q_OBJECT

private slots:
    void programsOwnStepsAccepted();
    void generatedExercisesAnsweredAsTheProgramRuns();
    void stepMistakes_data();
    void stepMistakes();
    void cellsReadAlike_data();
    void cellsReadAlike();
    void stepScore();
    void results_data();
    void results();
    void csvRead();
};

// Every step of every algorithm, answered as the program's run goes on.
void TestHandRun::programsOwnStepsAccepted()
{
    // Every graph goes through every algorithm, fitting or not: directed ones through the
    // undirected algorithms, cyclic ones through the topological order. The steps must agree with
    // themselves even there.
    for (const QStringList *edges : {&kPaths, &kTie, &kPieces, &kSquare, &kTail, &kFlag, &kRound, &kChain})
        for (const Algorithm algorithm : {Algorithm::Bfs, Algorithm::Dfs, Algorithm::Dijkstra, Algorithm::BellmanFord,
                                          Algorithm::FloydWarshall, Algorithm::TopologicalOrder,
                                          Algorithm::StrongComponents, Algorithm::Prim, Algorithm::Kruskal,
                                          Algorithm::Bridges, Algorithm::Coloring, Algorithm::WelshPowell,
                                          Algorithm::Dsatur, Algorithm::MaxFlow, Algorithm::Euler,
                                          Algorithm::EulerUndirected, Algorithm::Matching}) {
            const HandRun hand(graphOf(*edges), algorithm);
            // A topological order may have no steps at all: in kPieces and kRound every point has
            // an incoming edge, so there is none to begin with. The other algorithms must have at
            // least one step on each graph.
            QVERIFY(hand.stepCount() > 0 || algorithm == Algorithm::TopologicalOrder);
            for (std::size_t step = 0; step < hand.stepCount(); ++step) {
                // With no edits, the answer is made of tableAfter, point and taken, and check must
                // agree with all three. A step described in one way and checked in another fails
                // here.
                const CheckResult result = hand.check(step, answerWith(hand, step, {}));
                QVERIFY2(result.right(), qPrintable(QString("%1, step %2: %3")
                                                        .arg(grafok::algo::info(algorithm).command.data())
                                                        .arg(step)
                                                        .arg(described(result))));
                // Each step hands on the table it leaves.
                if (step + 1 < hand.stepCount())
                    QCOMPARE(hand.tableBefore(step + 1), hand.tableAfter(step));
            }
        }
}

// On the generated graphs of every algorithm exercise, the program's own
// steps and its own result (as --run writes it) are right answers.
void TestHandRun::generatedExercisesAnsweredAsTheProgramRuns()
{
    for (const auto &info : grafok::exercises::exerciseKinds()) {
        // Exercises that only convert a graph from one form to another have no algorithm to run by
        // hand and are passed over.
        const auto algorithm = grafok::exercises::algorithmOf(info.kind);
        if (!algorithm)
            continue;
        for (std::uint32_t number = 0; number < 40; ++number) {
            // The factor takes the 40 numbers from far apart: 0, 26177, 52354 and so on up to
            // 1020903.
            const Graph graph = grafok::exercises::generateGraph({info.kind, number * 26177});
            const HandRun hand(graph, *algorithm);
            // Stricter than for the fixed graphs above: a generated exercise must have more than
            // one step, the topological order included, so a graph with nothing to begin from
            // fails here.
            QVERIFY(hand.stepCount() > 1);
            const QString where = QString("%1, number %2").arg(info.command).arg(number * 26177);
            for (std::size_t step = 0; step < hand.stepCount(); ++step)
                QVERIFY2(hand.check(step, answerWith(hand, step, {})).right(), qPrintable(where));
            std::ostringstream csv;
            // The result goes the whole way round: written as CSV, read back with readCsv and then
            // checked. The headings and the layout of the writer and of the checker therefore have
            // to agree for each algorithm.
            grafok::algo::writeResultCsv(csv, graph, hand.run());
            const CheckResult result = grafok::exercises::checkResult(graph, *algorithm, grafok::exercises::readCsv(csv.str()));
            QVERIFY2(result.right(), qPrintable(where + ": " + described(result)));
        }
    }
}

void TestHandRun::stepMistakes_data()
{
    // The edits are in the form answerWith takes, and step counts from 0, where step 0 sets up the
    // run in Dijkstra, Prim and Kruskal. The words are a part of the sentence expected, so the
    // rest of it may change without breaking the row.
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<MistakeKind>("mistake");
    QTest::addColumn<QString>("words");

    // Taking 1 in step 1 puts 2 and then 3 into the queue. Step 2 has to take 2 from the front; 3
    // is what a stack would give.
    QTest::newRow("bfs: a point from the queue's back") << kPaths << Algorithm::Bfs << 2 << "point=3"
                                                       << MistakeKind::WrongPoint << "a sorból az elején álló pont jön";
    // The three edits put the row of point 2 back to unseen, as if it were reached only when
    // taken. Step 1 takes 1 and already has to write the distance, predecessor and state of 2.
    QTest::newRow("bfs: reached marked when taken") << kPaths << Algorithm::Bfs << 1 << "2,1=∞;2,2=;2,3=nem látott"
                                                    << MistakeKind::ReachedWhenTaken
                                                    << "2. pont, állapot: a pont akkor lesz elérve, amikor bekerül";
    // Both 2 and 3 are unseen neighbours of 1, so going to 3 is a search too, but the step follows
    // the fixed order, in which 2 comes first. A whole result in the other order is accepted by
    // checkResult.
    QTest::newRow("dfs: neighbours in another order") << kPaths << Algorithm::Dfs << 1 << "point=3"
                                                      << MistakeKind::NeighbourOrder << "abban a sorrendben jönnek";
    // The search has gone 1, 2, 4, and 4 has no outgoing edge. It is finished first, and 2 only
    // after it.
    QTest::newRow("dfs: the wrong point finished") << kPaths << Algorithm::Dfs << 3 << "point=2"
                                                   << MistakeKind::WrongPoint << "A 2. pont nem jó: a helyes: a 4. pont";
    QTest::newRow("dfs: no point said") << kPaths << Algorithm::Dfs << 1 << "none" << MistakeKind::WrongPoint
                                        << "Nincs megadva a pont; a helyes: a 2. pont";
    // After 1 is taken, points 2 and 3 both have the key 2. Either would lead to right distances,
    // but the step asks for the smaller number, so this mistake has a kind of its own.
    QTest::newRow("dijkstra: a tie to the larger point") << kTie << Algorithm::Dijkstra << 2 << "point=3"
                                                         << MistakeKind::TieNotPreferred
                                                         << "egyenlő kulcs (2) esetén a kisebb sorszámú pont jön előbb";
    // The keys are 4 for point 2 and 1 for point 3, so 3 comes next. No tie is involved, and the
    // mistake is a plain wrong point.
    QTest::newRow("dijkstra: not the smallest key") << kPaths << Algorithm::Dijkstra << 2 << "point=2"
                                                    << MistakeKind::WrongPoint << "a legkisebb kulcsú pont jön, a helyes: a 3. pont";
    // Point 1 was finished in the step before with distance 0. Its cell may not change any more,
    // which is named before the value itself is argued about.
    QTest::newRow("dijkstra: a finished distance changed") << kPaths << Algorithm::Dijkstra << 2 << "1,1=1"
                                                           << MistakeKind::FinishedChanged << "a pont már kész";
    // Step 2 takes 3 at distance 1, and the edge 3 → 2 of length 2 gives 1 + 2 = 3. The student's
    // 2 is 0 + 2, the length added to the distance of point 1; the checker has to find out where
    // the number came from.
    QTest::newRow("dijkstra: the length added to another point's distance")
        << kPaths << Algorithm::Dijkstra << 2 << "2,1=2" << MistakeKind::WrongPointDistance
        << "az él hosszát (2) a 3. pont távolságához kell adni, nem az 1. pontéhoz";
    // The same numbers as in the row before, with the opposite rule: Prim's key of 2 is the length
    // of the edge 3 – 2 alone, 2. The 3 is Dijkstra's sum 1 + 2.
    QTest::newRow("prim: the key as the path's length") << kPaths << Algorithm::Prim << 2 << "2,1=3"
                                                        << MistakeKind::KeyIsPathLength << "Prim kulcsa az él hossza (2)";
    // In order of length the edges are 1 – 3 (1), 3 – 2 (2), 1 – 2 (4). By step 3 the first two
    // have joined 1, 2 and 3, so the third closes a cycle.
    QTest::newRow("kruskal: an edge closing a cycle taken") << kPaths << Algorithm::Kruskal << 3 << "taken=1"
                                                            << MistakeKind::ClosesCycle << "Az 1 – 2 él kört zárna";
    QTest::newRow("kruskal: an edge joining two trees refused") << kPaths << Algorithm::Kruskal << 1 << "taken=0"
                                                                << MistakeKind::TreeEdgeRefused << "két különböző fát köt össze";
    // Step 1 joins only 1 and 3. Point 4 is still a tree of its own, and writing 1 there puts it
    // in with them.
    QTest::newRow("kruskal: two trees written as one") << kPaths << Algorithm::Kruskal << 1 << "4,1=1"
                                                       << MistakeKind::ComponentMerged
                                                       << "4. pont, komponens: nincs egy komponensben az 1. ponttal";
    // An empty cell is no component at all, so it is reported as a missing number and not as a
    // tree joined or split.
    QTest::newRow("kruskal: a tree left empty") << kPaths << Algorithm::Kruskal << 1 << "2,1=" << MistakeKind::WrongValue
                                               << "2. pont, komponens: egy szám kell (helyesen 2)";
    // In the first pass 1 → 2 sets the distance of 2 to 4, and then 3 → 2 shortens it to 1 + 2 = 3
    // within the same pass. The row stands for a student who stopped at the first value.
    QTest::newRow("bellman-ford: a later shortening of the pass missed")
        << kPaths << Algorithm::BellmanFord << 1 << "2,1=4" << MistakeKind::WrongValue
        << "2. pont, távolság: helyesen 3, nem 4";
    // Round 2 allows paths through point 2: d(3, 2) + d(2, 4) = 2 + 5 = 7, shorter than the edge 3
    // → 4 of 8.
    QTest::newRow("floyd-warshall: a cell the round shortens") << kPaths << Algorithm::FloydWarshall << 2 << "3,4=8"
                                                               << MistakeKind::WrongValue << "d(3, 4): helyesen 7, nem 8";
    QTest::newRow("topo: a point from the queue's back") << kTie << Algorithm::TopologicalOrder << 2 << "point=3"
                                                         << MistakeKind::WrongPoint << "a sorból az elején álló pont jön";
    // Point 2 has two incoming edges, from 1 and from 3. Taking 1 removes the first of them, so 1
    // is left.
    QTest::newRow("topo: an in-degree not lowered") << kPaths << Algorithm::TopologicalOrder << 1 << "2,1=2"
                                                    << MistakeKind::WrongValue << "2. pont, befok: helyesen 1, nem 2";
    QTest::newRow("scc: a component closed at the wrong point") << kPaths << Algorithm::StrongComponents << 3
                                                                << "point=2" << MistakeKind::WrongPoint << "A 2. pont nem jó: a helyes: a 4. pont";
    // Without directions the degrees are 2, 3, 3 and 2. Points 2 and 3 are level at the top and
    // the smaller number goes first; point 1 is first only by number, which is the rule of the
    // plain colouring.
    QTest::newRow("welsh-powell: not the largest degree first") << kPaths << Algorithm::WelshPowell << 1 << "point=1"
                                                                << MistakeKind::WrongPoint << "a helyes: a 2. pont";
    // Point 1 already has colour 1 and is joined to 2, so the smallest colour free for 2 is the
    // second.
    QTest::newRow("coloring: a neighbour's colour taken") << kPaths << Algorithm::Coloring << 2 << "2,1=1"
                                                          << MistakeKind::WrongValue << "2. pont, szín: helyesen 2, nem 1";
    // The search goes down 1, 2, 3, 4, 5 and has nowhere to go from 5. That is the first point to
    // be finished; 3 has to wait for the whole tail below it.
    QTest::newRow("bridges: the wrong point finished") << kTail << Algorithm::Bridges << 5 << "point=3"
                                                       << MistakeKind::WrongPoint << "a helyes: az 5. pont";
    // The trail stands at 1 with the triangle still unwalked. Going to 4 crosses the pole, from
    // which there is no way back, and leaves three edges behind.
    QTest::newRow("euler: a bridge crossed while an edge is left") << kFlag << Algorithm::EulerUndirected << 2 << "point=4"
                                                                   << MistakeKind::BridgeCrossed << "híd a még be nem járt élek között";
    // The triangle can be walked either way round from 1, so 3 would not spoil the trail. It only
    // breaks the order of the neighbours, hence a different kind of mistake from the row before.
    QTest::newRow("euler: another edge than the rule's") << kFlag << Algorithm::EulerUndirected << 2 << "point=3"
                                                         << MistakeKind::NeighbourOrder << "a helyes: a 2. pont";
    // By step 3 the trail has gone from 1 to 2. The edge 2 – 1 exists, but it is the one just
    // walked, so this differs from the next row, where 2 and 4 have no edge at all.
    QTest::newRow("euler: an edge walked twice") << kFlag << Algorithm::EulerUndirected << 3 << "point=1"
                                                 << MistakeKind::Twice << "a 2 – 1 él már be van járva";
    QTest::newRow("euler: no such edge") << kFlag << Algorithm::EulerUndirected << 3 << "point=4" << MistakeKind::WrongPoint
                                         << "nincs ilyen él";
    // There is an edge between 1 and 3, but it runs 3 → 1. In a directed trail that is the same as
    // no edge.
    QTest::newRow("euler: an edge against its direction") << kRound << Algorithm::Euler << 2 << "point=3"
                                                          << MistakeKind::WrongPoint << "nincs ilyen él";
    // Points 1 and 4 have an odd number of edges, 3 and 1, so a trail can start at either. The
    // step takes the smaller number.
    QTest::newRow("euler: the trail's start") << kFlag << Algorithm::EulerUndirected << 0 << "point=4"
                                              << MistakeKind::WrongPoint << "a helyes: az 1. pont";
    // Point 1 got its pair, 2, in the first search. The next search must start from a point
    // without one, and that is 3.
    QTest::newRow("matching: a matched point searched from") << kChain << Algorithm::Matching << 4 << "point=1"
                                                             << MistakeKind::WrongPoint << "a helyes: a 3. pont";
    // Point 2 is already the pair of 1, so writing it beside 3 as well makes two pairs share it.
    // The right end is 1 – 2 and 3 – 4.
    QTest::newRow("matching: two pairs sharing a point") << kChain << Algorithm::Matching << 7 << "3,1=2"
                                                         << MistakeKind::SharedPoint << "egy pont legfeljebb egy pár tagja";
    // Both cells are emptied, as if the path had been found but not used. No point is shared this
    // way, so what remains is a plain wrong value.
    QTest::newRow("matching: the path's pairs not swapped") << kChain << Algorithm::Matching << 7 << "3,1=;4,1="
                                                            << MistakeKind::WrongValue << "helyesen 4";
}

void TestHandRun::stepMistakes()
{
    // Each name and type fetched here has to match a column added in stepMistakes_data, or the row
    // fails when it is fetched.
    QFETCH(QStringList, edges);
    QFETCH(Algorithm, algorithm);
    QFETCH(int, step);
    QFETCH(QString, edits);
    QFETCH(MistakeKind, mistake);
    QFETCH(QString, words);

    const HandRun hand(graphOf(edges), algorithm);
    const CheckResult result = hand.check(std::size_t(step), answerWith(hand, std::size_t(step), edits));
    // First that the answer is refused at all, then that the wanted kind is among the mistakes,
    // and last that its sentence has the expected words. Further mistakes are allowed, since one
    // wrong entry can bring others with it.
    QVERIFY(!result.right());
    const auto *named = mistakeOf(result, mistake);
    QVERIFY2(named, qPrintable(described(result)));
    QVERIFY2(QString::fromStdString(named->text).contains(words), qPrintable(described(result)));
    // A wrong answer comes with the step's own sentences.
    QVERIFY(!hand.sentences(std::size_t(step)).empty());
}

void TestHandRun::cellsReadAlike_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("same");

    // The rows with true allow for what differs only in writing: blanks, capitals, a typed arrow,
    // a word for the infinity sign.
    QTest::newRow("times without blanks") << "1/4" << "1 / 4" << true;
    QTest::newRow("a capital state") << "Elérve" << "elérve" << true;
    // Empty and ∞ both say that there is no distance. The row "empty is not 0" below is its
    // counterpart: a distance of 0 has to be written out.
    QTest::newRow("empty for no distance") << "" << "∞" << true;
    QTest::newRow("words for no distance") << "végtelen" << "∞" << true;
    // Two things are let go at once: "->" is read as the arrow, and the words after the number may
    // be left off.
    QTest::newRow("an arrow typed") << "3/3->4" << "3 / 3 → 4. komponens" << true;
    // Reading cells generously must not go so far that half a value passes: the second time is
    // part of the answer.
    QTest::newRow("a time missing") << "1" << "1 / 4" << false;
    QTest::newRow("empty is not 0") << "" << "0" << false;
    QTest::newRow("another state") << "kész" << "elérve" << false;
}

void TestHandRun::cellsReadAlike()
{
    QFETCH(QString, typed);
    QFETCH(QString, right);
    QFETCH(bool, same);
    QCOMPARE(grafok::exercises::sameCell(typed.toStdString(), right.toStdString()), same);
}

void TestHandRun::stepScore()
{
    // Step 1 takes point 1, which has no edge to 4, so the distance of 4 is still open and the 3
    // written there is wrong.
    const HandRun hand(graphOf(kPaths), Algorithm::Dijkstra);
    // Four points of three columns and the point taken; one cell wrong.
    const CheckResult result = hand.check(1, answerWith(hand, 1, "4,1=3"));
    // Four rows of three cells make 12, and the point taken is one more: 13, of which 12 are
    // right.
    QCOMPARE(result.score(), std::string("13 cellából 12 helyes"));
    // The pair has the column first and then the row, the other way round from the edit "4,1".
    QCOMPARE(result.wrongCells, (std::vector<std::pair<int, int>>{{1, 4}}));
    // Another numbering of Kruskal's trees is the same trees.
    const HandRun kruskal(graphOf(kPaths), Algorithm::Kruskal);
    // After step 1 the trees are {1, 3}, {2} and {4}. The answer calls the first one 7, in both
    // its cells. Only which points share a number counts, not which number it is.
    QVERIFY(kruskal.check(1, answerWith(kruskal, 1, "1,1=7;3,1=7;2,1=2")).right());
}

// These are whole result tables with their heading row, unlike the step tables: here the first
// column is the point itself, so the distance of point 4 is in its second column. Where an
// exercise has several right results, others than the program's are given too.
void TestHandRun::results_data()
{
    // On kPaths the distances are 0, 3, 1 and 8, and 4 is reached at 8 only through 2; through 3
    // it would be 1 + 8 = 9, so 3 is refused as predecessor even beside the right distance. In the
    // breadth-first search both 2 and 3 are at distance 1, and either may stand before 4.
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<Algorithm>("algorithm");
    // In a depth-first result the times have to nest. Going 1, 3, 2, 4 gives 1 to 8, 2 to 7, 3 to
    // 6 and 4 to 5, each inside the one before, and is accepted. With 1 finished at time 2, its
    // neighbour 2 would still be unseen, and that is no search.
    QTest::addColumn<QStringList>("table");
    // An int and not a MistakeKind, so that a value outside the enum can stand for a right table.
    QTest::addColumn<int>("mistake"); // -1: right
    // For the trees on kSquare any three unit edges are right, with weight 3. The edges 1 – 2, 1 –
    // 3 and 3 – 4 join all points too but weigh 1 + 2 + 1 = 4, so that table is a tree and still
    // refused.
    QTest::addColumn<QString>("words");

    const int right = -1;
    // The lambda hands back the address because a plain auto return would try to copy the row
    // object. The star at each use gives the row itself, into which the values are streamed.
    auto row = [](const char *name) { return &QTest::newRow(name); };
    // Right answers, the program's and others.
    *row("dijkstra, rows in another order") << kPaths << Algorithm::Dijkstra
                                            << QStringList{"pont,távolság,előző", "3,1,1", "1,0,", "4,8,2", "2,3,3"} << right << "";
    *row("bfs, another shortest-path tree") << kPaths << Algorithm::Bfs
                                            << QStringList{"pont,távolság,előző", "1,0,", "2,1,1", "3,1,1", "4,2,3"} << right << "";
    *row("dfs, the neighbours in another order") << kPaths << Algorithm::Dfs
                                                 << QStringList{"pont,elérés,befejezés,előző", "1,1,8,", "2,3,6,3", "3,2,7,1", "4,4,5,2"}
                                                 << right << "";
    *row("topo, another order") << kTie << Algorithm::TopologicalOrder
                                << QStringList{"sorrend,pont", "1,1", "2,3", "3,2", "4,4"} << right << "";
    *row("scc, other numbers") << kPieces << Algorithm::StrongComponents
                               << QStringList{"pont,komponens", "1,7", "2,7", "3,9", "4,9"} << right << "";
    *row("kruskal, another tree, reversed and reordered")
        << kSquare << Algorithm::Kruskal << QStringList{"tól,ig,hossz", "1,4,1", "3,2,1", "3,4,1"} << right << "";
    *row("prim, the program's tree") << kSquare << Algorithm::Prim << QStringList{"tól,ig,hossz", "1,2,1", "1,4,1", "2,3,1"}
                                     << right << "";
    *row("floyd-warshall, no path empty") << kPaths << Algorithm::FloydWarshall
                                          << QStringList{"pont,1,2,3,4", "1,0,3,1,8", "2,,0,,5", "3,,2,0,7", "4,,,,0"} << right << "";
    // Wrong ones.
    *row("dijkstra, a distance") << kPaths << Algorithm::Dijkstra
                                 << QStringList{"pont,távolság,előző", "1,0,", "2,3,3", "3,1,1", "4,9,2"}
                                 << int(MistakeKind::WrongValue) << "4. sor, 2. oszlop: a 4. pont távolsága 8, nem 9";
    *row("dijkstra, a predecessor off the shortest path")
        << kPaths << Algorithm::Dijkstra << QStringList{"pont,távolság,előző", "1,0,", "2,3,3", "3,1,1", "4,8,3"}
        << int(MistakeKind::NotShortest) << "a 3 → 4 él nem egy legrövidebb út utolsó éle";
    *row("bfs, the start given a predecessor") << kPaths << Algorithm::Bfs
                                               << QStringList{"pont,távolság,előző", "1,0,1", "2,1,1", "3,1,1", "4,2,2"}
                                               << int(MistakeKind::WrongValue) << "az 1. pont a kezdőpont: nincs előzője";
    *row("bfs, a point missing") << kPaths << Algorithm::Bfs << QStringList{"pont,távolság,előző", "1,0,", "2,1,1", "4,2,2"}
                                 << int(MistakeKind::Missing) << "Hiányzik a 3. pont sora";
    *row("bfs, a point twice") << kPaths << Algorithm::Bfs
                               << QStringList{"pont,távolság,előző", "1,0,", "2,1,1", "2,1,1", "3,1,1", "4,2,2"}
                               << int(MistakeKind::Twice) << "a 2. pont másodszor";
    *row("dfs, finished before its neighbours") << kPaths << Algorithm::Dfs
                                                << QStringList{"pont,elérés,befejezés,előző", "1,1,2,", "2,3,6,", "3,7,8,", "4,4,5,2"}
                                                << int(MistakeKind::NotASearch)
                                                << "az 1. pont nem lehet kész: a 2. pont még nem látott szomszédja";
    *row("dfs, a point reached without an edge") << kPaths << Algorithm::Dfs
                                                 << QStringList{"pont,elérés,befejezés,előző", "1,1,8,", "2,4,5,1", "3,6,7,1", "4,2,3,1"}
                                                 << int(MistakeKind::NotASearch) << "nincs az 1 → 4 él";
    *row("topo, an edge backwards") << kTie << Algorithm::TopologicalOrder
                                    << QStringList{"sorrend,pont", "1,1", "2,4", "3,2", "4,3"} << int(MistakeKind::OrderBroken)
                                    << "a 2 → 4 él miatt a 2. pontnak előbb kell állnia";
    *row("scc, two components as one") << kPieces << Algorithm::StrongComponents
                                       << QStringList{"pont,komponens", "1,1", "2,1", "3,1", "4,2"}
                                       << int(MistakeKind::ComponentMerged) << "a 3. pont nincs egy komponensben az 1. ponttal";
    *row("scc, a component split") << kPieces << Algorithm::StrongComponents
                                   << QStringList{"pont,komponens", "1,1", "2,2", "3,3", "4,3"}
                                   << int(MistakeKind::ComponentSplit) << "a 2. pont egy komponensben van az 1. ponttal";
    *row("kruskal, a cycle") << kSquare << Algorithm::Kruskal << QStringList{"tól,ig,hossz", "1,2,1", "2,3,1", "1,3,2"}
                             << int(MistakeKind::ClosesCycle) << "az 1 – 3 él kört zár";
    *row("prim, a heavier tree") << kSquare << Algorithm::Prim << QStringList{"tól,ig,hossz", "1,2,1", "1,3,2", "3,4,1"}
                                 << int(MistakeKind::NotMinimal) << "A fa súlya 4, a legkisebb súlyú fáé 3";
    *row("prim, a wrong length") << kSquare << Algorithm::Prim << QStringList{"tól,ig,hossz", "1,2,1", "2,3,5", "3,4,1"}
                                 << int(MistakeKind::WrongLength) << "az él hossza 1";
    *row("kruskal, no such edge") << kSquare << Algorithm::Kruskal << QStringList{"tól,ig,hossz", "1,2,1", "2,4,1", "3,4,1"}
                                  << int(MistakeKind::Extra) << "a gráfnak nincs a 2 – 4 éle";
    *row("kruskal, an edge short") << kSquare << Algorithm::Kruskal << QStringList{"tól,ig,hossz", "1,2,1", "2,3,1"}
                                   << int(MistakeKind::Missing) << "A fából 1 él hiányzik";
    *row("floyd-warshall, a cell") << kPaths << Algorithm::FloydWarshall
                                   << QStringList{"pont,1,2,3,4", "1,0,4,1,8", "2,,0,,5", "3,,2,0,7", "4,,,,0"}
                                   << int(MistakeKind::WrongValue) << "d(1, 2) = 3";
    *row("coloring, other colours as few") << kPaths << Algorithm::Coloring
                                           << QStringList{"pont,szín", "1,2", "2,1", "3,3", "4,2"} << right << "";
    *row("dsatur, two neighbours alike") << kPaths << Algorithm::Dsatur
                                         << QStringList{"pont,szín", "1,1", "2,2", "3,3", "4,2"} << int(MistakeKind::WrongValue)
                                         << "a 4. pont és a 2. pont szomszédos, színük nem lehet azonos";
    *row("welsh-powell, a colour too many") << kPaths << Algorithm::WelshPowell
                                            << QStringList{"pont,szín", "1,1", "2,2", "3,3", "4,4"}
                                            << int(MistakeKind::NotMinimal) << "A színezés 4 színt használ; 3 is elég.";
    *row("bridges, in another order, either way, an empty row")
        << kTail << Algorithm::Bridges << QStringList{"fajta,tól,ig", "elvágó pont,4,", "híd,5,4", ",,", "híd,3,4", "elvágó pont,3,"}
        << right << "";
    *row("bridges, an edge of a cycle") << kTail << Algorithm::Bridges
                                        << QStringList{"fajta,tól,ig", "híd,1,2", "híd,3,4", "híd,4,5", "elvágó pont,3,", "elvágó pont,4,"}
                                        << int(MistakeKind::Extra) << "az 1 – 2 él nem híd";
    *row("bridges, one missing") << kTail << Algorithm::Bridges
                                 << QStringList{"fajta,tól,ig", "híd,3,4", "elvágó pont,3,", "elvágó pont,4,"}
                                 << int(MistakeKind::Missing) << "Hiányzik 1 híd.";
    // Point 1 can send at most 4 + 1 = 5, and 5 is reached whether 3 passes its unit to 2 or to 4.
    // With 2 → 4 cut down to 4, point 2 receives 5 and keeps one. Marking 2 → 4 alone as the cut
    // is refused although its capacity is also 5, because 1 → 3 → 4 stays open.
    const QString flowHead = "tól,ig,kapacitás,folyam,vágás";
    *row("maxflow, another maximum flow") << kPaths << Algorithm::MaxFlow
                                          << QStringList{flowHead, "1,2,4,4,igen", "1,3,1,1,igen", "3,2,2,1,", "2,4,5,5,", "3,4,8,0,"}
                                          << right << "";
    *row("maxflow, a point keeping flow") << kPaths << Algorithm::MaxFlow
                                          << QStringList{flowHead, "1,2,4,4,igen", "1,3,1,1,igen", "3,2,2,1,", "2,4,5,4,", "3,4,8,0,"}
                                          << int(MistakeKind::WrongValue)
                                          << "A 2. pontba több folyam érkezik, mint amennyi elhagyja.";
    *row("maxflow, beyond a capacity") << kPaths << Algorithm::MaxFlow
                                       << QStringList{flowHead, "1,2,4,4,igen", "1,3,1,2,igen", "3,2,2,0,", "2,4,5,4,", "3,4,8,2,"}
                                       << int(MistakeKind::WrongValue) << "a folyam 0 és a kapacitás (1) közé esik";
    *row("maxflow, not the largest") << kPaths << Algorithm::MaxFlow
                                     << QStringList{flowHead, "1,2,4,4,igen", "1,3,1,0,igen", "3,2,2,0,", "2,4,5,4,", "3,4,8,0,"}
                                     << int(MistakeKind::NotMinimal) << "A folyam értéke 4, a legnagyobbé 5.";
    *row("maxflow, no cut") << kPaths << Algorithm::MaxFlow
                            << QStringList{flowHead, "1,2,4,4,", "1,3,1,1,", "3,2,2,0,", "2,4,5,4,igen", "3,4,8,1,"}
                            << int(MistakeKind::NotMinimal) << "nem minimális vágás";
    // A trail of n edges has n + 1 rows, the last with a point but no edge: five rows for kFlag,
    // four for kRound. An undirected edge may be written either way round. The table that starts
    // with the pole is used twice, since it has to yield two mistakes: the bridge crossed and
    // three edges left out.
    const QString trailHead = "sorrend,pont,tól,ig";
    *row("euler, the program's trail") << kFlag << Algorithm::EulerUndirected
                                       << QStringList{trailHead, "1,1,1,2", "2,2,2,3", "3,3,3,1", "4,1,1,4", "5,4,,"} << right << "";
    *row("euler, the triangle the other way round") << kFlag << Algorithm::EulerUndirected
                                                    << QStringList{trailHead, "1,1,3,1", "2,3,2,3", "3,2,1,2", "4,1,1,4", "5,4,,"}
                                                    << right << "";
    *row("euler, a circuit from another point") << kRound << Algorithm::Euler
                                                << QStringList{trailHead, "1,2,2,3", "2,3,3,1", "3,1,1,2", "4,2,,"} << right << "";
    *row("euler, the bridge first") << kFlag << Algorithm::EulerUndirected
                                    << QStringList{trailHead, "1,1,1,4", "2,4,,", "3,,,", "4,,,", "5,,,"}
                                    << int(MistakeKind::BridgeCrossed) << "híd volt";
    *row("euler, edges left out") << kFlag << Algorithm::EulerUndirected
                                  << QStringList{trailHead, "1,1,1,4", "2,4,,", "3,,,", "4,,,", "5,,,"}
                                  << int(MistakeKind::Missing) << "Kimaradt 3 él";
    *row("euler, an edge walked twice") << kFlag << Algorithm::EulerUndirected
                                        << QStringList{trailHead, "1,1,1,2", "2,2,2,1", "3,1,1,2", "4,2,2,3", "5,3,,"}
                                        << int(MistakeKind::Twice) << "az 1 – 2 él már be van járva";
    *row("euler, against an edge's direction") << kRound << Algorithm::Euler
                                               << QStringList{trailHead, "1,1,1,3", "2,3,3,2", "3,2,2,1", "4,1,,"}
                                               << int(MistakeKind::Extra) << "nincs 1 → 3 él";
    *row("euler, an edge not to the next point") << kRound << Algorithm::Euler
                                                 << QStringList{trailHead, "1,1,1,2", "2,3,2,3", "3,3,3,1", "4,1,,"}
                                                 << int(MistakeKind::WrongValue) << "a következő sor pontjába (3)";
    *row("euler, a row's edge left empty") << kRound << Algorithm::Euler
                                           << QStringList{trailHead, "1,1,1,2", "2,2,,", "3,3,3,1", "4,1,,"}
                                           << int(MistakeKind::WrongValue) << "a tól és az ig";
    // Pairs and covering points share one table, told apart by the first column, in any order. On
    // kChain two pairs are the most, and two points suffice to cover the edges: {2, 3} or {1, 3}.
    // {1, 4} misses 2 – 3, and {1, 2, 3} covers all but is one too large. The pair 2 – 3 alone can
    // be improved along 1 – 2 – 3 – 4.
    const QString pairHead = "fajta,tól,ig";
    *row("matching, the program's") << kChain << Algorithm::Matching
                                    << QStringList{pairHead, "pár,1,2", "pár,3,4", "lefogó pont,2,", "lefogó pont,3,"} << right << "";
    *row("matching, pairs reversed, another cover") << kChain << Algorithm::Matching
                                                    << QStringList{pairHead, "lefogó pont,3,", "pár,4,3", "pár,2,1", "lefogó pont,1,", ",,"}
                                                    << right << "";
    *row("matching, two pairs sharing a point") << kChain << Algorithm::Matching
                                                << QStringList{pairHead, "pár,1,2", "pár,2,3", "lefogó pont,2,", "lefogó pont,3,"}
                                                << int(MistakeKind::SharedPoint) << "a 2. pont már az 1. sor párjában";
    *row("matching, not the largest") << kChain << Algorithm::Matching
                                      << QStringList{pairHead, "pár,2,3", "lefogó pont,2,", "lefogó pont,3,"}
                                      << int(MistakeKind::NotMinimal) << "van még javító út";
    *row("matching, a pair without an edge") << kChain << Algorithm::Matching
                                             << QStringList{pairHead, "pár,1,4", "pár,2,3", "lefogó pont,2,", "lefogó pont,3,"}
                                             << int(MistakeKind::Extra) << "nincs 1 – 4 él";
    *row("matching, an edge not covered") << kChain << Algorithm::Matching
                                          << QStringList{pairHead, "pár,1,2", "pár,3,4", "lefogó pont,1,", "lefogó pont,4,"}
                                          << int(MistakeKind::Missing) << "2 – 3 él";
    *row("matching, a cover too large") << kChain << Algorithm::Matching
                                        << QStringList{pairHead, "pár,1,2", "pár,3,4", "lefogó pont,1,", "lefogó pont,2,", "lefogó pont,3,"}
                                        << int(MistakeKind::NotMinimal) << "2 is elég";
    *row("a wrong heading") << kPaths << Algorithm::Dijkstra << QStringList{"pont,táv,előző", "1,0,"}
                            << int(MistakeKind::WrongHeading) << "„pont,távolság,előző”";
}

void TestHandRun::results()
{
    QFETCH(QStringList, edges);
    QFETCH(Algorithm, algorithm);
    QFETCH(QStringList, table);
    QFETCH(int, mistake);
    QFETCH(QString, words);

    // Only the graph, the algorithm and the table are handed over, not a run of the program to
    // compare with.
    const CheckResult result = grafok::exercises::checkResult(graphOf(edges), algorithm, tableOf(table));
    // A right row must bring no mistake of any kind and is done here. Going on would cast -1 to a
    // MistakeKind that does not exist.
    if (mistake < 0) {
        QVERIFY2(result.right(), qPrintable(described(result)));
        return;
    }
    // As in stepMistakes, the mistake wanted may be one of several; when it is not among them, the
    // message lists those that were found.
    const auto *named = mistakeOf(result, MistakeKind(mistake));
    QVERIFY2(named, qPrintable(described(result)));
    QVERIFY2(QString::fromStdString(named->text).contains(words), qPrintable(described(result)));
}

void TestHandRun::csvRead()
{
    // Line ends of both sorts are mixed on purpose. The quoted field holds a comma, which must not
    // split it, and doubled quotes, which stand for one each. The line end after the last row must
    // not add an empty row.
    const TextTable table = grafok::exercises::readCsv("pont,távolság,előző\r\n1,0,\r\n2,\"3\",\"a,\"\"b\"\"\"\n");
    QCOMPARE(table, (TextTable{{"pont", "távolság", "előző"}, {"1", "0", ""}, {"2", "3", "a,\"b\""}}));
    // An empty text is a table without rows, not one row with an empty field.
    QVERIFY(grafok::exercises::readCsv("").empty());
    // The three bytes are the UTF-8 byte order mark some programs put at the front of a file. If
    // it stayed, it would be part of the first heading and the heading would not match. The hex
    // escape ends before the s only because s is no hex digit.
    QCOMPARE(grafok::exercises::readCsv("\xEF\xBB\xBFsorrend,pont\n"), (TextTable{{"sorrend", "pont"}}));
}

// Runs the tests with a core application and no windows, so no display is needed.
QTEST_GUILESS_MAIN(TestHandRun)
#include "tst_handrun.moc"
