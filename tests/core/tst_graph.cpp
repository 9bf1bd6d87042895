// The graph behind a grid: how each kind's cells read as points and edges,
// the cells a reading refuses, and converting a graph into the grid and the
// file bytes of each other kind.

#include "Conversion.h"
#include "CoreTestSupport.h"
#include "Graph.h"
#include "UndirectedView.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <random>

using namespace grafok;
using Kind = FileFormat::Kind;

// addColumn<Kind> and QFETCH carry the kind through a QVariant, which needs the type known to Qt's
// meta-type system. The macro specialises a Qt template, so it stands outside every namespace,
// names the type in full and comes before the first use.
Q_DECLARE_METATYPE(grafok::FileFormat::Kind)

namespace {

// The README's example graph in each kind, as the program writes it.
const QByteArray kExampleCsm = "3\r\n 0 7 2\r\n 0 0 4\r\n 5 0 0\r\n";
// The count line holds the points, then the slots per row: point 1 has two edges, so all rows are
// two slots wide and the shorter ones end in 0. The lengths 7, 2, 4 and 5 have no place here.
const QByteArray kExampleCsl = "3 2\r\n 2 3\r\n 3 0\r\n 1 0\r\n";
const QByteArray kExampleEl = "4\r\n 1 2 7\r\n 1 3 2\r\n 2 3 4\r\n 3 1 5\r\n";

// The edges as "from>to:length" in reading order.
QStringList edgesOf(const Graph &graph)
{
    QStringList edges;
    for (const Edge &edge : graph.edges)
        edges << QStringLiteral("%1>%2:%3").arg(edge.from).arg(edge.to).arg(edge.length);
    return edges;
}

// The bytes of the file that converting `cells` of `from` into `to` writes.
QByteArray convertedBytes(const CellStore &cells, Kind from, Kind to)
{
    // The directory is deleted with its file when dir goes out of scope; the bytes are in the
    // return value by then. A GraphError is not caught here, so the cells given must convert.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    writeGridFile(test::str(path), gridOf(readGraph(cells, from), to));
    return test::readAll(path);
}

// A random graph on `points` points as a matrix of non-zero lengths.
CellStore randomMatrix(std::mt19937 &random, int points)
{
    CellStore cells;
    cells.resetZero(points, points);
    // One cell in four, on average, draws a length. That length may itself come out as 0, which
    // simply leaves a cell without an edge, so the edges read from the matrix still have non-zero
    // lengths.
    std::uniform_int_distribution<int> coin(0, 3);
    std::uniform_int_distribution<std::int32_t> length(-1000, 1000);
    for (int i = 1; i <= points; ++i) {
        for (int j = 1; j <= points; ++j) {
            std::int32_t value = coin(random) == 0 ? length(random) : 0;
            cells.setInt(j, i, value);
        }
    }
    return cells;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot with a _data twin runs once for
// each row the twin adds, and its QFETCH names must match the column names there.
class TestGraph : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void readingErrors_data();
    void readingErrors();
    void edgeLimit();
    void pointLimit();
    void conversion_data();
    void conversion();
    void refusedIntoMatrix_data();
    void refusedIntoMatrix();
    void roundTripsOnRandomGraphs();
    void kindsOfPaths();
    void fileToFile();
    void undirectedView_data();
    void undirectedView();
};

// Each row gives the cells, with | between columns, and the points and edges they must read as.
// The order of the edges counts: a matrix or a list is read row by row, each from left to right.
void TestGraph::reading_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("points");
    QTest::addColumn<QStringList>("edges");

    const QStringList example{"1>2:7", "1>3:2", "2>3:4", "3>1:5"};
    QTest::newRow("matrix") << Kind::Matrix << QStringList{"0|7|2", "0|0|4", "5|0|0"} << 3 << example;
    QTest::newRow("list") << Kind::List << QStringList{"2|3", "3|0", "1|0"} << 3
                          << QStringList{"1>2:1", "1>3:1", "2>3:1", "3>1:1"};
    QTest::newRow("edge list") << Kind::Edges << QStringList{"1|2|7", "1|3|2", "2|3|4", "3|1|5"} << 3 << example;
    // $A is read as hexadecimal 10, and a leading blank or a sign is accepted. +0 counts as 0, so
    // row 2, column 2 gives no edge, while row 1, column 1 gives a loop.
    QTest::newRow("matrix: loops, negative lengths, other number forms")
        << Kind::Matrix << QStringList{"$A|0", " -3|+0"} << 2 << QStringList{"1>1:10", "2>1:-3"};
    QTest::newRow("matrix of zeros: points without edges") << Kind::Matrix << QStringList{"0|0", "0|0"} << 2
                                                           << QStringList{};
    QTest::newRow("list: a slot 0 in between is unused, repeats stay")
        << Kind::List << QStringList{"0|2|2", "0|0|0"} << 2 << QStringList{"1>2:1", "1>2:1"};
    QTest::newRow("list without slots") << Kind::List << QStringList{"", ""} << 2 << QStringList{};
    // A row is unused if both its points are 0, whatever number its length is: 0|0|9 gives
    // nothing. 4|2|0 is an edge although its length is 0. The largest point named is 4, so there
    // are 4 points, and point 3 has no edge.
    QTest::newRow("edge list: unused rows, length 0, points up to the largest")
        << Kind::Edges << QStringList{"0|0|9", "4|2|0", "0|0|0", "1|1|-2"} << 4 << QStringList{"4>2:0", "1>1:-2"};
    QTest::newRow("edge list, all unused") << Kind::Edges << QStringList{"0|0|0"} << 0 << QStringList{};
}

void TestGraph::reading()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, rows);
    QFETCH(int, points);
    QFETCH(QStringList, edges);

    CellStore cells = test::storeOf(rows);
    // Two empty strings stand for a list of two points without slot columns. Each row of a list is
    // a point, so the store is set to 0 columns with the row count kept.
    if (kind == Kind::List && rows.first().isEmpty())
        cells.resetZero(0, int(rows.size()));
    const Graph graph = readGraph(cells, kind);
    QCOMPARE(graph.points, points);
    QCOMPARE(edgesOf(graph), edges);
    QVERIFY(graph.complete());
    QCOMPARE(graph.hasLengths, kind != Kind::List);
}

void TestGraph::readingErrors_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    QTest::newRow("matrix: letters") << Kind::Matrix << QStringList{"0|0", "0|x1"}
                                     << "Hibás cella (2. sor, 2. oszlop): „x1” nem egész szám.";
    QTest::newRow("matrix: empty cell, as before the first confirmation")
        << Kind::Matrix << QStringList{"0|", "|"}
        << "Hibás cella (1. sor, 2. oszlop): a cella üres, egész számot kell tartalmaznia.";
    QTest::newRow("matrix: out of 32 bits") << Kind::Matrix << QStringList{"0|0", "2147483648|0"}
                                            << "Hibás cella (2. sor, 1. oszlop): „2147483648” nem egész szám.";
    QTest::newRow("list: beyond the points") << Kind::List << QStringList{"2|0|0", "0|0|3"}
                                             << "Hibás cella (2. sor, 3. oszlop): 3 nem pont sorszáma; a pontok "
                                                "1-től 2-ig számozottak.";
    QTest::newRow("list: negative") << Kind::List << QStringList{"-1|0", "0|0"}
                                    << "Hibás cella (1. sor, 1. oszlop): -1 nem pont sorszáma; a pontok 1-től "
                                       "2-ig számozottak.";
    // A blank is accepted before a number, as in " -3" among the readings above, but not after it.
    QTest::newRow("list: a blank after the number") << Kind::List << QStringList{"1|2 ", "0|0"}
                                                    << "Hibás cella (1. sor, 2. oszlop): „2 ” nem egész szám.";
    // A row is unused only if both points are 0; a 0 beside a real point is an error. The message
    // gives no upper end of the range, as an edge list does not state its number of points.
    QTest::newRow("edge list: from 0 with a to") << Kind::Edges << QStringList{"1|2|3", "0|2|3"}
                                                 << "Hibás cella (2. sor, 1. oszlop): 0 nem pont sorszáma; a "
                                                    "pontok 1-től számozottak.";
    QTest::newRow("edge list: negative to") << Kind::Edges << QStringList{"3|-4|3"}
                                            << "Hibás cella (1. sor, 2. oszlop): -4 nem pont sorszáma; a pontok "
                                               "1-től számozottak.";
    QTest::newRow("edge list: letters in an unused row's length")
        << Kind::Edges << QStringList{"1|2|3", "0|0|hat"} << "Hibás cella (2. sor, 3. oszlop): „hat” nem egész szám.";
    // One edge to a point the program cannot hold: refused before anything
    // is kept for the points.
    QTest::newRow("edge list: to the largest int")
        << Kind::Edges << QStringList{"1|2147483647|1"}
        << "Hibás cella (1. sor, 2. oszlop): a program legfeljebb 10 000 000 pontot kezel, ez a gráf 2 147 483 647 pontot "
           "kívánna.";
    // A million points from any list, ten more for each used row (unused
    // rows count for nothing); the cell of the largest number is named.
    QTest::newRow("edge list: past what its used rows may name")
        << Kind::Edges << QStringList{"1|1000021|1", "0|0|0", "0|0|0", "5|7|1"}
        << "Hibás cella (1. sor, 2. oszlop): 1 000 021 túl nagy pontsorszám: 2 élhez legfeljebb 1 000 020 pont "
           "tartozhat (egymillió, és élenként tíz további).";
    // Two used rows may name points up to 1 000 000 + 2 x 10 = 1 000 020, so 1 000 021 above is
    // one too many; had its two unused rows counted, it would have passed. Here 10 000 001 breaks
    // both limits, and the message is that of the fixed one.
    QTest::newRow("edge list: from one point past the limit")
        << Kind::Edges << QStringList{"1|2|3", "10000001|1|1"}
        << "Hibás cella (2. sor, 1. oszlop): a program legfeljebb 10 000 000 pontot kezel, ez a gráf 10 000 001 pontot "
           "kívánna.";
}

void TestGraph::readingErrors()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);

    try {
        readGraph(test::storeOf(rows), kind);
        QFAIL("no error");
    } catch (const GraphError &error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
        // The row and column are taken out of the expected message, so error.row and error.col
        // must agree with the cell the text names. The pattern takes plain digits only; numbers
        // from the thousands up are written with spaces in the messages.
        const QRegularExpressionMatch cell
            = QRegularExpression(QStringLiteral("\\((\\d+)\\. sor, (\\d+)\\. oszlop\\)")).match(message);
        QCOMPARE(error.row, cell.captured(1).toInt());
        QCOMPARE(error.col, cell.captured(2).toInt());
    }
}

void TestGraph::edgeLimit()
{
    // Past the limit edges are counted, not kept; a matrix past the point
    // limit is not read at all, its bad cells included.
    CellStore cells = test::storeOf({"1|1|1", "1|1|1", "1|1|x"});
    // The number replaces the text x, so all nine cells hold 1 and the reading succeeds. With an
    // edge limit of 4, four edges are kept and all 9 are counted.
    cells.setInt(3, 3, 1);
    const Graph limited = readGraph(cells, Kind::Matrix, 4);
    QCOMPARE(limited.edges.size(), std::size_t(4));
    QCOMPARE(limited.edgeCount, std::int64_t(9));
    QVERIFY(!limited.complete());

    // The cell is bad again, but 3 points are over the point limit of 2, the last argument, so the
    // reading returns without an error, reporting 3 points and no edges.
    cells.setText(3, 3, "x");
    const Graph tooMany = readGraph(cells, Kind::Matrix, 10, 2);
    QCOMPARE(tooMany.points, 3);
    QVERIFY(tooMany.edges.empty());
}

// The largest point the program takes is read; a list of one row more is
// refused at its first row beyond, before any row is read.
void TestGraph::pointLimit()
{
    // One edge may name a million and ten points; edges enough, kMaxPoints.
    const Graph largest = readGraph(test::storeOf({"1000010|1|5"}), Kind::Edges);
    QCOMPARE(largest.points, 1000010);
    QCOMPARE(largest.edges.size(), std::size_t(1));
    // 900 000 edges give 1 000 000 + 9 000 000, exactly kMaxPoints. The name is qualified because
    // inside this class the slot pointLimit hides the function.
    QCOMPARE(grafok::pointLimit(900000), kMaxPoints);

    CellStore list;
    list.resetZero(1, kMaxPoints + 1);
    // A bad cell in the first row: had the rows been read before their number was checked, the
    // error would name row 1 and not row 10 000 001.
    list.setText(1, 1, "x");
    try {
        readGraph(list, Kind::List);
        QFAIL("no error");
    } catch (const GraphError &error) {
        QCOMPARE(QString::fromStdString(error.what()),
                 QStringLiteral("Hibás cella (10 000 001. sor, 1. oszlop): a program legfeljebb 10 000 000 pontot kezel, "
                                "ez a gráf 10 000 001 pontot kívánna."));
    }

    // Empty rows of a list (a count line makes them) count as far as its
    // edges may name points: one edge takes the list of a million and ten.
    CellStore empty;
    // With no edge the limit stays 1 000 000, so the row named is 1 000 001, the first beyond it
    // and not the last of the list.
    empty.resetZero(1, 1000010);
    try {
        readGraph(empty, Kind::List);
        QFAIL("no error");
    } catch (const GraphError &error) {
        QCOMPARE(QString::fromStdString(error.what()),
                 QStringLiteral("Hibás cella (1 000 001. sor, 1. oszlop): a lista 1 000 010 pontja túl sok: 0 élhez "
                                "legfeljebb 1 000 000 pont tartozhat (egymillió, és élenként tíz további)."));
    }
    empty.setText(1, 1000010, "1");
    QCOMPARE(readGraph(empty, Kind::List).points, 1000010);
}

void TestGraph::conversion_data()
{
    QTest::addColumn<Kind>("from");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Kind>("to");
    QTest::addColumn<QByteArray>("bytes");

    const QStringList matrix{"0|7|2", "0|0|4", "5|0|0"};
    const QStringList list{"2|3", "3|0", "1|0"};
    const QStringList edges{"1|2|7", "1|3|2", "2|3|4", "3|1|5"};
    QTest::newRow("example csm > csl") << Kind::Matrix << matrix << Kind::List << kExampleCsl;
    QTest::newRow("example csm > el") << Kind::Matrix << matrix << Kind::Edges << kExampleEl;
    QTest::newRow("example el > csm") << Kind::Edges << edges << Kind::Matrix << kExampleCsm;
    QTest::newRow("example el > csl") << Kind::Edges << edges << Kind::List << kExampleCsl;
    QTest::newRow("example csl > csm: lengths 1") << Kind::List << list << Kind::Matrix
                                                  << QByteArray("3\r\n 0 1 1\r\n 0 0 1\r\n 1 0 0\r\n");
    QTest::newRow("example csl > el: lengths 1") << Kind::List << list << Kind::Edges
                                                 << QByteArray("4\r\n 1 2 1\r\n 1 3 1\r\n 2 3 1\r\n 3 1 1\r\n");
    QTest::newRow("csl > el: targets in slot order, gaps skipped")
        << Kind::List << QStringList{"0|3|1", "0|0|0", "2|0|0"} << Kind::Edges
        << QByteArray("3\r\n 1 3 1\r\n 1 1 1\r\n 3 2 1\r\n");
    // Point 2 has three edges, to 1, 3 and 2, so every row gets three slots. Row 1 holds its one
    // target and two zeros, row 3 zeros only; the unused row 0|0|0 leaves no trace.
    QTest::newRow("el > csl: slots = most edges leaving a point, order met")
        << Kind::Edges << QStringList{"2|1|9", "0|0|0", "2|3|9", "1|2|9", "2|2|9"} << Kind::List
        << QByteArray("3 3\r\n 2 0 0\r\n 1 3 2\r\n 0 0 0\r\n");
    QTest::newRow("csm without edges > csl: one slot") << Kind::Matrix << QStringList{"0|0", "0|0"} << Kind::List
                                                       << QByteArray("2 1\r\n 0\r\n 0\r\n");
    QTest::newRow("csm without edges > el: no rows") << Kind::Matrix << QStringList{"0|0", "0|0"} << Kind::Edges
                                                     << QByteArray("0\r\n");
    QTest::newRow("el all unused > csm: no points") << Kind::Edges << QStringList{"0|0|0"} << Kind::Matrix
                                                    << QByteArray("0\r\n");
    QTest::newRow("el all unused > csl: no points, one slot") << Kind::Edges << QStringList{"0|0|0"} << Kind::List
                                                              << QByteArray("0 1\r\n");
    QTest::newRow("el > csm: a loop, a negative length, an isolated point")
        << Kind::Edges << QStringList{"3|3|-8", "1|3|$10"} << Kind::Matrix
        << QByteArray("3\r\n 0 0 16\r\n 0 0 0\r\n 0 0 -8\r\n");
    QTest::newRow("el > csl: repeated edges stay") << Kind::Edges << QStringList{"1|2|1", "1|2|5"} << Kind::List
                                                   << QByteArray("2 2\r\n 2 2\r\n 0 0\r\n");
}

void TestGraph::conversion()
{
    QFETCH(Kind, from);
    QFETCH(QStringList, rows);
    QFETCH(Kind, to);
    QFETCH(QByteArray, bytes);
    QCOMPARE(convertedBytes(test::storeOf(rows), from, to), bytes);
}

void TestGraph::refusedIntoMatrix_data()
{
    QTest::addColumn<Kind>("from");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    QTest::newRow("el: length 0") << Kind::Edges << QStringList{"1|2|3", "2|1|0"}
                                  << "Hibás cella (2. sor, 3. oszlop): 0 hosszú él nem írható csúcsmátrixba, ott a "
                                     "0 azt jelenti: nincs él.";
    // 2|1|4 runs the other way and has a cell of its own, so it is no repeat. The third row needs
    // the cell of 1 → 2 that the first has filled, and the error names this later row.
    QTest::newRow("el: second edge between the same points")
        << Kind::Edges << QStringList{"1|2|3", "2|1|4", "1|2|3"}
        << "Hibás cella (3. sor, 1. oszlop): ismétlődő él (1 → 2); a csúcsmátrix két pont között csak egy élt tud "
           "tárolni.";
    QTest::newRow("csl: repeated target") << Kind::List << QStringList{"0|0", "1|1"}
                                          << "Hibás cella (2. sor, 2. oszlop): ismétlődő él (2 → 1); a csúcsmátrix "
                                             "két pont között csak egy élt tud tárolni.";
}

void TestGraph::refusedIntoMatrix()
{
    QFETCH(Kind, from);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    try {
        // The rows read as valid graphs; it is gridOf that throws. The cell it names is one of the
        // source grid, not of the matrix being built.
        gridOf(readGraph(test::storeOf(rows), from), Kind::Matrix);
        QFAIL("no error");
    } catch (const GraphError &error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
    }
}

void TestGraph::roundTripsOnRandomGraphs()
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const int points = 2 + int(seed % 9);
        const CellStore matrix = randomMatrix(random, points);
        const Graph graph = readGraph(matrix, Kind::Matrix);

        // Through the edge list the points end at the largest one used.
        int used = 0;
        // An edge list has no place for points without edges past the largest one named: if 5
        // points have no edge beyond 3, the matrix comes back 3 x 3. Without any edge used stays
        // 0.
        for (const Edge &edge : graph.edges)
            used = std::max({used, edge.from, edge.to});
        const GridData edges = gridOf(graph, Kind::Edges);
        const GridData back = gridOf(readGraph(edges.cells, Kind::Edges), Kind::Matrix);
        QCOMPARE(back.counts, std::vector<std::int32_t>{used});
        for (int i = 1; i <= points; ++i) {
            for (int j = 1; j <= points; ++j) {
                std::int32_t expected = 0;
                std::int32_t got = 0;
                matrix.intValue(j, i, expected);
                // Cells past used do not exist in the matrix that came back, so they are not asked
                // for and got stays 0. The original must hold 0 there too, as an edge in such a
                // cell would have raised used.
                if (i <= used && j <= used)
                    QVERIFY(back.cells.intValue(j, i, got));
                QVERIFY2(got == expected, qPrintable(QStringLiteral("seed %1 cell (%2, %3)").arg(seed).arg(j).arg(i)));
            }
        }

        // Through the list every point stays and every length becomes 1.
        const GridData list = gridOf(graph, Kind::List);
        QCOMPARE(list.counts.at(0), points);
        const GridData ones = gridOf(readGraph(list.cells, Kind::List), Kind::Matrix);
        QCOMPARE(ones.counts, std::vector<std::int32_t>{points});
        for (int i = 1; i <= points; ++i) {
            for (int j = 1; j <= points; ++j) {
                std::int32_t expected = 0;
                std::int32_t got = -1;
                matrix.intValue(j, i, expected);
                QVERIFY(ones.cells.intValue(j, i, got));
                QCOMPARE(got, expected != 0 ? 1 : 0);
            }
        }
    }
}

void TestGraph::kindsOfPaths()
{
    QCOMPARE(kindOfPath("/a/graf.csm"), std::optional(Kind::Matrix));
    QCOMPARE(kindOfPath("GRAF.CSL"), std::optional(Kind::List));
    QCOMPARE(kindOfPath("x.y/graf.el"), std::optional(Kind::Edges));
    QCOMPARE(kindOfPath("graf.txt"), std::optional<Kind>());
    // Only the extension of the last path part counts: the .el of a directory gives no kind, and
    // neither does a file called el without a dot.
    QCOMPARE(kindOfPath("a.el/graf"), std::optional<Kind>());
    QCOMPARE(kindOfPath("el"), std::optional<Kind>());
}

void TestGraph::fileToFile()
{
    // A file read as its editor loads it: values spread over lines, missing
    // ones 0, and a read error keeps the load's own message.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.el"));
    // The count 3 calls for three rows of three values. The first row takes its 7 from the next
    // line; what follows a full row is skipped to the end of the line; the file ends before the
    // third length, which becomes 0.
    QVERIFY(test::writeAll(in, "3\n1 2\n7\n1 3 2 junk\n2 3"));
    const GridData edges = readGridFile(test::str(in), Kind::Edges);
    QCOMPARE(test::dump(edges.cells), (QStringList{"1|2|7", "1|3|2", "2|3|0"}));
    const QString out = dir.filePath(QStringLiteral("out.csl"));
    // The edge 2>3 of length 0 goes into the list like any other; a matrix would refuse it.
    writeGridFile(test::str(out), gridOf(readGraph(edges.cells, Kind::Edges), Kind::List));
    QCOMPARE(test::readAll(out), QByteArray("3 2\r\n 2 3\r\n 3 0\r\n 0 0\r\n"));

    QVERIFY(test::writeAll(in, "2\r\n 1 2 x\r\n"));
    QCOMPARE(test::errorOf([&] { readGridFile(test::str(in), Kind::Edges); }), QStringLiteral("Invalid input"));
    QCOMPARE(test::errorOf([&] { readGridFile(test::str(dir.filePath("missing.csm")), Kind::Matrix); }),
             QStringLiteral("File not found"));
}

// Opposite edges of one length are one undirected edge in the drawing's
// undirected view, where the first of the two was read; "~" marks it.
void TestGraph::undirectedView_data()
{
    QTest::addColumn<QStringList>("edges"); // "from>to:length" in reading order
    QTest::addColumn<QStringList>("view");

    QTest::newRow("a pair of one length") << QStringList{"1>2:5", "2>1:5"} << QStringList{"1~2:5"};
    QTest::newRow("a pair of two lengths") << QStringList{"1>2:5", "2>1:2"} << QStringList{"1>2:5", "2>1:2"};
    QTest::newRow("read apart") << QStringList{"2>3:4", "1>2:7", "3>2:4"} << QStringList{"2~3:4", "1>2:7"};
    QTest::newRow("repeated edges pair in turn")
        << QStringList{"1>2:1", "1>2:1", "2>1:1"} << QStringList{"1~2:1", "1>2:1"};
    // A loop is its own opposite, so two loops of one length would match each other; they must not
    // be joined.
    QTest::newRow("a loop stays") << QStringList{"1>1:3", "1>1:3"} << QStringList{"1>1:3", "1>1:3"};
    QTest::newRow("a symmetric matrix") << QStringList{"1>2:7", "1>3:2", "2>1:7", "3>1:2"}
                                        << QStringList{"1~2:7", "1~3:2"};
}

void TestGraph::undirectedView()
{
    QFETCH(QStringList, edges);
    QFETCH(QStringList, view);

    Graph graph;
    graph.kind = Kind::Edges;
    graph.points = 3;
    for (const QString &text : edges) {
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("[>:]")));
        graph.edges.push_back({parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), 1,
                               int(graph.edges.size()) + 1});
    }
    // A graph with more edges counted than kept is not complete, as edgeLimit shows, so a graph
    // built by hand has to set the count itself for the check of complete() at the end.
    graph.edgeCount = std::int64_t(graph.edges.size());

    // The list undirected runs parallel to the view's edges: entry k tells whether edge k stands
    // for a pair. A pair leaves one edge, so k indexes the view and not the graph passed in. The
    // call is qualified because the slot of the same name hides the function.
    const UndirectedView shown = grafok::undirectedView(graph);
    QStringList got;
    for (std::size_t k = 0; k < shown.graph.edges.size(); ++k) {
        const Edge &edge = shown.graph.edges[k];
        got << QStringLiteral("%1%2%3:%4").arg(edge.from).arg(shown.undirected[k] ? "~" : ">").arg(edge.to).arg(edge.length);
    }
    QCOMPARE(got, view);
    QVERIFY(shown.graph.complete());
}

// Runs the slots without a Qt application object. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestGraph)
#include "tst_graph.moc"
