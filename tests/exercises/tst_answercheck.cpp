// A student's grid against the key graph: each typical mistake named at its
// cell, for every pair of representations, and right answers in a free
// order accepted.

#include "AnswerCheck.h"
#include "Conversion.h"
#include "CoreTestSupport.h"

#include <QtTest>

using grafok::CellStore;
using grafok::Graph;
using grafok::exercises::CheckResult;
using grafok::exercises::MistakeKind;
using grafok::test::storeOf;
using Kind = grafok::FileFormat::Kind;

// Needed for the Kind and MistakeKind columns of the tables below, and placed at global scope
// because the macros specialise a global template.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(MistakeKind)

namespace {

// One graph in the three kinds: 1 → 2 (7), 1 → 3 (2), 2 → 3 (4), 3 → 1 (5),
// 4 → 2 (3); the list without the lengths.
const QStringList kMatrix = {"0|7|2|0", "0|0|4|0", "5|0|0|0", "0|3|0|0"};
// Row r lists the targets of point r, and 0 is a free slot: row 1 is 1 → 2 and 1 → 3. The list has
// two slots per row because point 1 has two edges.
const QStringList kList = {"2|3", "3|0", "1|0", "2|0"};
// Rows are from, to, length, in the order in which the matrix is read row by row: "3|1|5" is the 5
// in row 3, column 1 of kMatrix.
const QStringList kEdges = {"1|2|7", "1|3|2", "2|3|4", "3|1|5", "4|2|3"};

// The reference is to one of the constants above, so it stays valid after the call.
const QStringList &keyRows(Kind kind)
{
    return kind == Kind::Matrix ? kMatrix : kind == Kind::List ? kList : kEdges;
}

// A key read from the list has no lengths of its own; the expected answers below take 1 for its
// edges.
Graph keyOf(Kind kind)
{
    return grafok::readGraph(storeOf(keyRows(kind)), kind);
}

// Column 0 marks a mistake about the grid as a whole, which has no cell to name. It becomes the
// empty text that the `cell` column uses for the same case.
QString cellText(const grafok::exercises::Mistake &mistake)
{
    return mistake.col == 0 ? QString() : QString::fromStdString(grafok::cellName(mistake.col, mistake.row));
}

QString described(const CheckResult &result)
{
    QStringList lines;
    for (const auto &mistake : result.mistakes)
        lines << QString::fromStdString(mistake.text);
    return lines.join('\n');
}

} // namespace

// The tables feed an answer grid and a key graph of a chosen kind to checkAnswer(), then look at
// the mistakes named, the cells marked and the score. Wrong and right answers have a table each,
// while scores, the cap on named mistakes and a key that a matrix cannot hold are tested directly.
// The key is built from rows of its own kind, so the answer is compared with a graph and not with
// a grid of the same shape.
class TestAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    void wrongAnswers_data();
    void wrongAnswers();
    void rightAnswers_data();
    void rightAnswers();
    void score();
    void manyMistakesCounted();
    void keyTheMatrixCannotHold();
};

void TestAnswerCheck::wrongAnswers_data()
{
    // The first two columns are filled by the `row` helpers below; the rows themselves add the
    // other four, in this order.
    QTest::addColumn<Kind>("keyKind");
    QTest::addColumn<Kind>("answerKind");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<MistakeKind>("mistake");
    QTest::addColumn<QString>("cell"); // empty: the grid as a whole
    QTest::addColumn<QString>("words");

    // The matrix, from the edge list and from the list (no lengths there).
    for (const Kind key : {Kind::Edges, Kind::List}) {
        // The list key gives its edges length 1, so the right matrix for it holds 1 where the edge
        // list key asks for 7, 2, 3, 4 or 5.
        const bool lengths = key == Kind::Edges;
        // Named by the length they hold under the edge list key, except `one`, which is the 7 of 1
        // → 2. The wrong length 8 used below differs from both 7 and 1, so that row is wrong under
        // either key.
        const QString one = lengths ? "7" : "1", two = lengths ? "2" : "1", three = lengths ? "3" : "1",
                      four = lengths ? "4" : "1", five = lengths ? "5" : "1";
        // addRow() returns a reference to a QTestData, which cannot be copied, and a lambda with a
        // deduced return type would try to return it by value. Hence the pointer, and the `*`
        // where it is used.
        auto row = [&](const char *name) {
            return &(QTest::addRow("%s key, matrix: %s", key == Kind::Edges ? "edges" : "list", name) << key << Kind::Matrix);
        };
        *row("one edge transposed") << QStringList{"0|" + one + "|" + two + "|0", "0|0|0|0", five + "|" + four + "|0|0", "0|" + three + "|0|0"}
                                    << MistakeKind::Transposed << "3. sor, 2. oszlop"
                                    << "sor és oszlop felcserélve: a 2 → 3 él a tükörképébe (2. sor, 3. oszlop) való";
        *row("all transposed") << QStringList{"0|0|" + five + "|0", one + "|0|0|" + three, two + "|" + four + "|0|0", "0|0|0|0"}
                               << MistakeKind::AllTransposed << "" << "Az egész mátrix transzponálva";
        *row("edge missing") << QStringList{"0|" + one + "|" + two + "|0", "0|0|" + four + "|0", five + "|0|0|0", "0|0|0|0"}
                             << MistakeKind::Missing << "4. sor, 2. oszlop" << "hiányzik a 4 → 2 él";
        *row("edge too many") << QStringList{"0|" + one + "|" + two + "|0", "0|0|" + four + "|9", five + "|0|0|0", "0|" + three + "|0|0"}
                              << MistakeKind::Extra << "2. sor, 4. oszlop" << "fölösleges él: a 2 → 4 él nincs a gráfban";
        *row("wrong length") << QStringList{"0|8|" + two + "|0", "0|0|" + four + "|0", five + "|0|0|0", "0|" + three + "|0|0"}
                             << MistakeKind::WrongLength << "1. sor, 2. oszlop"
                             << "hibás hossz: az 1 → 2 él hossza " + one + ", nem 8";
        *row("point count") << QStringList{"0|" + one + "|" + two, "0|0|" + four, five + "|0|0"} << MistakeKind::WrongCount
                            << "" << "Hibás pontszám: a gráfnak 4 pontja van, a mátrix 3 × 3 cellás";
        *row("not a number") << QStringList{"0|" + one + "|" + two + "|0", "0|0|" + four + "|0", five + "|0|0|x", "0|" + three + "|0|0"}
                             << MistakeKind::NotInteger << "3. sor, 4. oszlop" << "„x” nem egész szám";
    }

    // The list, from the matrix and from the edge list.
    for (const Kind key : {Kind::Matrix, Kind::Edges}) {
        // No lengths are needed here: a list cannot hold them, so the same answer rows serve the
        // matrix key and the edge list key.
        auto row = [&](const char *name) {
            return &(QTest::addRow("%s key, list: %s", key == Kind::Matrix ? "matrix" : "edges", name) << key << Kind::List);
        };
        *row("target outside 1 .. n") << QStringList{"2|3", "3|5", "1|0", "2|0"} << MistakeKind::OutOfRange
                                      << "2. sor, 2. oszlop" << "az 5 nem pont: a lista céljai 1 és 4 közé esnek";
        *row("target twice") << QStringList{"2|3", "3|3", "1|0", "2|0"} << MistakeKind::Twice << "2. sor, 2. oszlop"
                             << "A 3 kétszer szerepel a 2. pont listájában";
        *row("entry reversed") << QStringList{"2|3", "3|4", "1|0", "0|0"} << MistakeKind::Reversed << "2. sor, 2. oszlop"
                               << "fordított él: a 4 → 2 él a 4. sorba való";
        *row("whole list reversed") << QStringList{"3|0", "1|4", "1|2", "0|0"} << MistakeKind::AllTransposed << ""
                                    << "A lista fordítva: a sorokba a pontba érkező élek kerültek";
        *row("edge missing") << QStringList{"2|3", "3|0", "0|0", "2|0"} << MistakeKind::Missing << "3. sor, 1. oszlop"
                             << "hiányzik a 3 → 1 él";
        *row("two edges missing, each at a free slot") << QStringList{"0|0", "3|0", "1|0", "2|0"} << MistakeKind::Missing
                                                       << "1. sor, 2. oszlop" << "hiányzik az 1 → 3 él";
        *row("edge too many") << QStringList{"2|3", "3|0", "1|4", "2|0"} << MistakeKind::Extra << "3. sor, 2. oszlop"
                              << "fölösleges él: a 3 → 4 él nincs a gráfban";
        *row("point count") << QStringList{"2|3", "3|0", "1|0"} << MistakeKind::WrongCount << ""
                            << "Hibás pontszám: a gráfnak 4 pontja van, a listának 3 sora";
        *row("too few slots") << QStringList{"2", "3", "1", "2"} << MistakeKind::WrongCount << ""
                              << "Kevés a hely: az 1. pontból 2 él indul, a listának csak 1 helye van";
        *row("a row beyond the points") << QStringList{"2|3", "3|0", "1|0", "2|0", "1|0"} << MistakeKind::OutOfRange
                                        << "5. sor, 1. oszlop" << "Az 5. pont nincs a gráfban";
    }

    // The edge list, from the matrix and from the list (every length 1).
    for (const Kind key : {Kind::Matrix, Kind::List}) {
        // With the list as key, the right edge list has 1 in its third column throughout.
        const bool lengths = key == Kind::Matrix;
        // len("7") is "7" under the matrix key and "1" under the list key, so one table row
        // describes both answers.
        auto len = [&](const char *length) { return QString(lengths ? length : "1"); };
        const QStringList right = {"1|2|" + len("7"), "1|3|" + len("2"), "2|3|" + len("4"), "3|1|" + len("5"), "4|2|" + len("3")};
        // `at` counts from 0 while the messages count from 1: with(4, ...) replaces the row that
        // is expected to be named "5. sor". It works on a copy, so `right` stays whole for the
        // rows that follow.
        auto with = [&](int at, const QString &row) {
            QStringList rows = right;
            rows[at] = row;
            return rows;
        };
        // Returns a pointer for the same reason as the matrix helper above, with the edge list as
        // the kind of the answer.
        auto row = [&](const char *name) {
            return &(QTest::addRow("%s key, edges: %s", key == Kind::Matrix ? "matrix" : "list", name) << key << Kind::Edges);
        };
        *row("row reversed") << with(4, "2|4|" + len("3")) << MistakeKind::Reversed << "5. sor, 1. oszlop"
                             << "fordított sor: a 4 → 2 él sorában a „tól” oszlopba 4, az „ig” oszlopba 2 való";
        *row("every row reversed") << QStringList{"2|1|" + len("7"), "3|1|" + len("2"), "3|2|" + len("4"), "1|3|" + len("5"), "2|4|" + len("3")}
                                   << MistakeKind::AllTransposed << "" << "Minden hibás sor fordított";
        *row("wrong length") << with(0, "1|2|8") << MistakeKind::WrongLength << "1. sor, 3. oszlop"
                             << "hibás hossz: az 1 → 2 él hossza " + len("7") + ", nem 8";
        *row("edge missing, no row for it") << right.mid(0, 4) << MistakeKind::Missing << "" << "Hiányzik a 4 → 2 él";
        *row("edge missing, row unused") << with(4, "0|0|0") << MistakeKind::Missing << "5. sor, 1. oszlop"
                                         << "hiányzik a 4 → 2 él";
        *row("two edges missing, each at an unused row") << (right.mid(0, 3) << "0|0|0" << "0|0|0") << MistakeKind::Missing
                                                         << "5. sor, 1. oszlop" << "hiányzik a 4 → 2 él";
        *row("too few rows") << right.mid(0, 4) << MistakeKind::WrongCount << ""
                             << "Hibás élszám: a gráfnak 5 éle van, az éllistának csak 4 sora";
        *row("edge too many") << (QStringList(right) << "2|4|1") << MistakeKind::Extra << "6. sor, 1. oszlop"
                              << "fölösleges él: a 2 → 4 él nincs a gráfban";
        *row("edge twice") << (QStringList(right) << "2|3|" + len("4")) << MistakeKind::Twice << "6. sor, 1. oszlop"
                           << "A 2 → 3 él kétszer szerepel";
        *row("point beyond n") << with(4, "5|2|" + len("3")) << MistakeKind::OutOfRange << "5. sor, 1. oszlop"
                               << "Az 5. pont nincs a gráfban (4 pontja van)";
        *row("point 0 in a used row") << with(4, "0|2|" + len("3")) << MistakeKind::OutOfRange << "5. sor, 1. oszlop"
                                      << "a 0 nem pont";
        *row("not a number") << with(2, "2|3|négy") << MistakeKind::NotInteger << "3. sor, 3. oszlop"
                             << "„négy” nem egész szám";
    }
}

void TestAnswerCheck::wrongAnswers()
{
    QFETCH(Kind, keyKind);
    QFETCH(Kind, answerKind);
    QFETCH(QStringList, answer);
    QFETCH(MistakeKind, mistake);
    QFETCH(QString, cell);
    QFETCH(QString, words);
    // The key is read in its own kind and the answer in another, so no answer here can pass by
    // matching the key cell for cell.
    const CheckResult result = grafok::exercises::checkAnswer(keyOf(keyKind), storeOf(answer), answerKind);
    QVERIFY(!result.right());
    // The expected mistake may stand among others. The edge list cut to four rows appears twice in
    // the table, once for the missing edge 4 → 2 and once for the row count, and both must be
    // named for one answer. `words` is a part of the text, not the whole.
    const auto named = std::find_if(result.mistakes.begin(), result.mistakes.end(), [&](const auto &each) {
        return each.kind == mistake && cellText(each) == cell
            && QString::fromStdString(each.text).contains(words);
    });
    // On failure QVERIFY2 returns from the slot, so `named` is not dereferenced below when nothing
    // was found.
    QVERIFY2(named != result.mistakes.end(), qPrintable("named instead:\n" + described(result)));
    // A mistake at a cell names the cell first and marks it.
    if (!cell.isEmpty()) {
        QVERIFY(QString::fromStdString(named->text).startsWith(cell + ": "));
        // Exactly once: a cell marked twice would be counted twice as wrong. The pair is (col,
        // row), although the text names the row first.
        QVERIFY(std::count(result.wrongCells.begin(), result.wrongCells.end(), std::pair(named->col, named->row)) == 1);
    }
}

void TestAnswerCheck::rightAnswers_data()
{
    QTest::addColumn<Kind>("keyKind");
    QTest::addColumn<Kind>("answerKind");
    QTest::addColumn<QStringList>("answer");

    // Indexed by int(Kind), so the order must follow the enum's values; the names serve as row
    // labels.
    const char *names[] = {"matrix", "list", "edges"};
    // Each kind's own grid of the key, converted as the program converts.
    for (const Kind key : {Kind::Matrix, Kind::List, Kind::Edges})
        for (const Kind answer : {Kind::Matrix, Kind::List, Kind::Edges}) {
            // All nine pairs of kinds, the key's own included. The grid goes through dump() and
            // back through storeOf(), so it is checked as texts, as a typed answer would be.
            const grafok::GridData grid = grafok::gridOf(keyOf(key), answer);
            QTest::addRow("%s key, %s converted", names[int(key)], names[int(answer)])
                << key << answer << grafok::test::dump(grid.cells);
        }
    // What a representation leaves free.
    QTest::newRow("list: targets in another order, free slots anywhere")
        << Kind::Matrix << Kind::List << QStringList{"3|0|2", "0|3|0", "0|0|1", "0|2|0"};
    // A third column that no point needs is accepted, and an empty cell counts as a free slot just
    // as 0 does.
    QTest::newRow("list: empty cells as free slots") << Kind::Edges << Kind::List << QStringList{"3|2|", "|3|", "1||", "2||"};
    // "0|0|9" is an unused row in spite of its length, because both points are 0. With one point
    // given, as in "0|2|3" among the wrong answers, the 0 is a mistake.
    QTest::newRow("edges: rows in another order, unused rows between")
        << Kind::Matrix << Kind::Edges << QStringList{"4|2|3", "0|0|0", "3|1|5", "2|3|4", "0|0|9", "1|3|2", "1|2|7"};
    // Cells are compared as numbers and not as texts: "07" is the length 7.
    QTest::newRow("matrix: leading zeros typed") << Kind::Edges << Kind::Matrix
                                                 << QStringList{"0|07|2|0", "0|0|4|0", "5|0|0|0", "0|3|0|0"};
}

void TestAnswerCheck::rightAnswers()
{
    QFETCH(Kind, keyKind);
    QFETCH(Kind, answerKind);
    QFETCH(QStringList, answer);
    const CheckResult result = grafok::exercises::checkAnswer(keyOf(keyKind), storeOf(answer), answerKind);
    // The mistakes are printed on failure, since a bare false would not tell which cell was
    // refused.
    QVERIFY2(result.right(), qPrintable(described(result)));
    QVERIFY(result.wrongCells.empty());
}

void TestAnswerCheck::score()
{
    // One wrong cell of sixteen; a symmetric matrix has no transposed side.
    CheckResult result = grafok::exercises::checkAnswer(keyOf(Kind::Edges), storeOf({"0|7|2|0", "0|0|4|0", "5|0|0|0", "0|3|0|1"}), Kind::Matrix);
    // The extra 1 in row 4, column 4 is the one wrong cell: 16 - 1 = 15. The zeros count as right
    // cells too.
    QCOMPARE(result.score(), std::string("16 cellából 15 helyes"));
    // This matrix equals its own transpose, so a check for transposed answers that ran before
    // comparing the cells would find fault with a right answer.
    const Graph symmetric = grafok::readGraph(storeOf({"0|2|0", "2|0|3", "0|3|0"}), Kind::Matrix);
    result = grafok::exercises::checkAnswer(symmetric, storeOf({"0|2|0", "2|0|3", "0|3|0"}), Kind::Matrix);
    QVERIFY(result.right());
    QCOMPARE(result.score(), std::string("9 cellából 9 helyes"));
}

void TestAnswerCheck::manyMistakesCounted()
{
    // Every cell of a 40-point matrix an edge the graph lacks: the first
    // ones named, all of them counted and marked.
    Graph empty;
    // Points without edges, so the right matrix is 40 × 40 zeros and each 1 typed below is an
    // extra edge, the diagonal included.
    empty.points = 40;
    CellStore answer;
    answer.resetZero(40, 40);
    for (int row = 1; row <= 40; ++row)
        for (int col = 1; col <= 40; ++col)
            answer.setInt(col, row, 1);
    const CheckResult result = grafok::exercises::checkAnswer(empty, answer, Kind::Matrix);
    // The texts stop at kNamedMistakes, but mistakeCount() and wrongCells go on to 40 × 40 = 1600.
    // Anything reporting a total has to use mistakeCount(), not the size of `mistakes`.
    QCOMPARE(result.mistakes.size(), grafok::exercises::kNamedMistakes);
    QCOMPARE(result.mistakeCount(), std::int64_t(1600));
    QCOMPARE(result.wrongCells.size(), std::size_t(1600));
    // Mistakes are named from the top left cell on, so the ones kept under the cap are the first a
    // reader meets.
    QCOMPARE(result.mistakes.front().text, std::string("1. sor, 1. oszlop: fölösleges él: az 1 → 1 él nincs a gráfban."));
    QVERIFY(!result.right());
    QCOMPARE(result.score(), std::string("1600 cellából 0 helyes"));
}

void TestAnswerCheck::keyTheMatrixCannotHold()
{
    // Two edges between the same points: no matrix holds them.
    const Graph twice = grafok::readGraph(storeOf({"1|2|3", "1|2|4"}), Kind::Edges);
    // A matrix has one cell for 1 → 2 and cannot show both 3 and 4. That is an error in the key
    // and not in the answer, so it is thrown instead of being returned as a mistake.
    QVERIFY_THROWS_EXCEPTION(grafok::GraphError,
                             grafok::exercises::checkAnswer(twice, storeOf({"0|3", "0|0"}), Kind::Matrix));
    // The edge list holds them: both written is right, one of them is not.
    QVERIFY(grafok::exercises::checkAnswer(twice, storeOf({"1|2|4", "1|2|3"}), Kind::Edges).right());
    // Parallel edges are matched one by one with their lengths: the row with 4 answers one of
    // them, and the edge of length 3 is still missing.
    QVERIFY(!grafok::exercises::checkAnswer(twice, storeOf({"1|2|4", "0|0|0"}), Kind::Edges).right());
}

QTEST_APPLESS_MAIN(TestAnswerCheck)
#include "tst_answercheck.moc"
