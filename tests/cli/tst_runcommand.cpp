// grafok --run: each algorithm's CSV on small files of each kind, the
// steps with --steps, and the failures with their exit status and message.

#include "ProgramRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the grafok program through its command line and compares its exit status, output and
// error text with literal expected values. initTestCase() writes the sample graphs into one
// temporary folder; the data-driven tests then pass argument lists to run(), which hands them on
// together with the program's path and that folder. These two are the shared state: main() gives
// g_program to the launcher, and the sample files must be on disk before a row names them.
// results() covers runs that succeed, failures() those that must print no CSV, and the remaining
// tests look at the step trace and the help text.
QString g_program;

using Run = ProgramRun::Result;
using ProgramRun::write;

// The arguments name files without a path, so the folder is what lets the program find them. It
// also keeps the expected messages stable: they quote a bare name such as graf.csm, whatever the
// temporary folder is called.
Run run(const QStringList &args, const QString &folder)
{
    return ProgramRun::run(g_program, args, folder);
}

// The README's example in each kind; a graph of two pieces with a negative
// length and a cycle through it; a negative cycle; a graph without cycles;
// two cycles joined at a point; a tree and a triangle as a symmetric
// matrix holds them; towns as NetworkX writes them to GML, a cycle
// Győr → Pécs → Győr among them.
const std::pair<const char *, QByteArray> kFiles[] = {
    {"graf.csm", "3\r\n 0 7 2\r\n 0 0 4\r\n 5 0 0\r\n"},
    {"graf.csl", "3 2\r\n 2 3\r\n 3 0\r\n 1 0\r\n"},
    {"graf.el", "4\r\n 1 2 7\r\n 1 3 2\r\n 2 3 4\r\n 3 1 5\r\n"},
    {"darabok.el", "5\r\n 1 2 3\r\n 2 3 -1\r\n 1 3 5\r\n 4 5 2\r\n 3 1 1\r\n"},
    {"negkor.el", "3\r\n 1 2 1\r\n 2 3 -4\r\n 3 2 1\r\n"},
    {"dag.csl", "4 2\r\n 2 3\r\n 4 0\r\n 4 0\r\n 0 0\r\n"},
    {"ketkor.el", "6\r\n 1 2 1\r\n 2 3 1\r\n 3 1 1\r\n 3 4 1\r\n 4 5 1\r\n 5 3 1\r\n"},
    {"fa.csm", "4\r\n 0 1 0 0\r\n 1 0 1 1\r\n 0 1 0 0\r\n 0 1 0 0\r\n"},
    {"haromszog.csm", "3\r\n 0 1 1\r\n 1 0 1\r\n 1 1 0\r\n"},
    {"rossz.el", "2\r\n 1 2 3\r\n 0 1 1\r\n"},
    {"betu.csm", "2\r\n 0 x\r\n 0 0\r\n"},
    {"varosok.gml", "graph [\n  directed 1\n  node [\n    id 0\n    label \"Budapest\"\n  ]\n  node [\n    id 1\n"
                    "    label \"Győr\"\n  ]\n  node [\n    id 2\n    label \"Pécs, Baranya\"\n  ]\n"
                    "  edge [\n    source 0\n    target 1\n    weight 2\n  ]\n  edge [\n    source 1\n    target 2\n"
                    "    weight 3\n  ]\n  edge [\n    source 2\n    target 1\n    weight 1\n  ]\n]\n"},
};

} // namespace

// Qt Test pairs results() and failures() with the _data() slot of the same name and calls them
// once for each row it adds.
class TestRunCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void results_data();
    void results();
    void failures_data();
    void failures();
    void steps();
    void longQueue();
    void help();

private:
    // Lives as long as the test object, so files written by one test stay for the next;
    // QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir m_dir;
};

// Qt Test calls this once before the other tests, and a failed check here keeps them from running,
// so no row fails merely because its input could not be written.
void TestRunCommand::initTestCase()
{
    for (const auto &[name, bytes] : kFiles)
        QVERIFY(write(m_dir.filePath(QLatin1String(name)), bytes));
}

void TestRunCommand::results_data()
{
    QTest::addColumn<QStringList>("args");
    // The output is compared as bytes, accents and line ends included. The rows wrap their text in
    // QByteArray because Qt Test stores a bare literal as a QString, which would not fit this
    // column.
    QTest::addColumn<QByteArray>("csv");

    QTest::newRow("bfs, matrix") << QStringList{"--run", "bfs", "graf.csm"}
                                 << QByteArray("pont,távolság,előző\n1,0,\n2,1,1\n3,1,1\n");
    // The same graph as graf.csm, held as a list: 2 → 3 → 1 gives point 1 distance 2 and previous
    // point 3. A 0 in the file is an unused slot, not an edge.
    QTest::newRow("bfs from 2, list") << QStringList{"--run", "bfs", "--from", "2", "graf.csl"}
                                      << QByteArray("pont,távolság,előző\n1,2,3\n2,0,\n3,1,2\n");
    // Points that the search does not reach keep their row, with both the distance and the
    // previous point left blank.
    QTest::newRow("bfs, points not reached") << QStringList{"--run", "bfs", "--from", "4", "darabok.el"}
                                             << QByteArray("pont,távolság,előző\n1,,\n2,,\n3,,\n4,0,\n5,1,4\n");
    QTest::newRow("dijkstra, edge list") << QStringList{"--run", "dijkstra", "graf.el"}
                                         << QByteArray("pont,távolság,előző\n1,0,\n2,7,1\n3,2,1\n");
    // 3 → 1 costs 5 and 1 → 2 another 7, hence 12 for point 2 with 1 before it. The row also pins
    // that --from is accepted after the file name.
    QTest::newRow("dijkstra from 3, options after the file")
        << QStringList{"--run", "dijkstra", "graf.csm", "--from", "3"}
        << QByteArray("pont,távolság,előző\n1,5,3\n2,12,1\n3,0,\n");
    // Going 1 → 2 → 3 costs 3 - 1 = 2 and beats the direct edge of 5. The cycle back to 1 sums to
    // 3 - 1 + 1 = 3, which is positive, so shortest paths exist.
    QTest::newRow("bellman-ford, negative length")
        << QStringList{"--run", "bellman-ford", "darabok.el"}
        << QByteArray("pont,távolság,előző\n1,0,\n2,3,1\n3,2,2\n4,,\n5,,\n");
    // One clock counts both entering and finishing and runs on into the next tree: the tree of 1
    // ends at 6, so point 4 is entered at 7.
    QTest::newRow("dfs") << QStringList{"--run", "dfs", "darabok.el"}
                         << QByteArray("pont,elérés,befejezés,előző\n1,1,6,\n2,2,5,1\n3,3,4,2\n4,7,10,\n5,8,9,4\n");
    QTest::newRow("topo") << QStringList{"--run", "topo", "dag.csl"} << QByteArray("sorrend,pont\n1,1\n2,2\n3,3\n4,4\n");
    QTest::newRow("scc") << QStringList{"--run", "scc", "darabok.el"}
                         << QByteArray("pont,komponens\n1,1\n2,1\n3,1\n4,2\n5,3\n");
    // Edges are taken without regard to direction but printed as the file has them. From point 1
    // the cheapest edge is 3 → 1 of length 1, then 2 → 3 of -1; the search then starts again at 4
    // for the other piece.
    QTest::newRow("prim, a forest") << QStringList{"--run", "prim", "darabok.el"}
                                    << QByteArray("tól,ig,hossz\n3,1,1\n2,3,-1\n4,5,2\n");
    // The same three edges as Prim's, but in order of length over the whole graph: -1, 1, 2. The
    // edges of length 3 and 5 would close a cycle and are left out.
    QTest::newRow("kruskal") << QStringList{"--run", "kruskal", "darabok.el"}
                             << QByteArray("tól,ig,hossz\n2,3,-1\n3,1,1\n4,5,2\n");
    QTest::newRow("floyd-warshall") << QStringList{"--run", "floyd-warshall", "graf.csm"}
                                    << QByteArray("pont,1,2,3\n1,0,7,2\n2,9,0,4\n3,5,12,0\n");
    // The matrix holds each edge in both directions. The pair has to count as one edge: taken as
    // two parallel edges, it would form a cycle and no bridge would be left.
    QTest::newRow("bridges, a tree both ways") << QStringList{"--run", "bridges", "fa.csm"}
                                               << QByteArray("fajta,tól,ig\nhíd,1,2\nhíd,2,3\nhíd,2,4\nelvágó pont,2,\n");
    // Removing point 3 separates the two triangles, while no single edge does, so only a cut point
    // is listed and its second end stays blank.
    QTest::newRow("bridges, two cycles at a point") << QStringList{"--run", "bridges", "ketkor.el"}
                                                    << QByteArray("fajta,tól,ig\nelvágó pont,3,\n");
    // Points are coloured in numerical order with the lowest colour free among their neighbours: 4
    // touches only 3 (colour 3) and 5 (not yet coloured), so it gets 1.
    QTest::newRow("coloring") << QStringList{"--run", "coloring", "ketkor.el"}
                              << QByteArray("pont,szín\n1,1\n2,2\n3,3\n4,1\n5,2\n");
    // The point with the highest degree goes first: 3 has four edges and gets colour 1, which
    // moves the colours of the others compared with the row above.
    QTest::newRow("welsh-powell") << QStringList{"--run", "welsh-powell", "ketkor.el"}
                                  << QByteArray("pont,szín\n1,2\n2,3\n3,1\n4,2\n5,3\n");
    QTest::newRow("dsatur") << QStringList{"--run", "dsatur", "fa.csm"} << QByteArray("pont,szín\n1,2\n2,1\n3,2\n4,2\n");
    // A trail of n edges visits n + 1 points: four edges give five rows, and the last has no edge
    // to leave by. Point 1 has one more edge out than in, so the trail must start there.
    QTest::newRow("euler, a trail") << QStringList{"--run", "euler", "graf.csm"}
                                    << QByteArray("sorrend,pont,tól,ig\n1,1,1,2\n2,2,2,3\n3,3,3,1\n4,1,1,3\n5,3,,\n");
    QTest::newRow("euler, read as undirected") << QStringList{"--run", "euler-undirected", "ketkor.el"}
                                               << QByteArray("sorrend,pont,tól,ig\n1,1,1,2\n2,2,2,3\n3,3,3,4\n4,4,4,5\n"
                                                             "5,5,5,3\n6,3,3,1\n7,1,,\n");
    // Without --to the sink is the last point, 3. The flow is 4 + 2 = 6, equal to the capacities
    // of the cut edges 1 → 3 (2) and 2 → 3 (4), as a largest flow and smallest cut must be.
    QTest::newRow("maxflow, from 1 to the last point") << QStringList{"--run", "maxflow", "graf.el"}
                                                       << QByteArray("tól,ig,kapacitás,folyam,vágás\n1,2,7,4,\n1,3,2,2,igen\n"
                                                                     "2,3,4,4,igen\n3,1,5,0,\n");
    // Only 1 → 2 leads to the sink, so it carries its full 7 and is the whole cut; 1 → 3 stays
    // unused.
    QTest::newRow("maxflow --to 2") << QStringList{"--run", "maxflow", "--to", "2", "graf.el"}
                                    << QByteArray("tól,ig,kapacitás,folyam,vágás\n1,2,7,7,igen\n1,3,2,0,\n"
                                                  "2,3,4,0,\n3,1,5,0,\n");
    // The edges all meet at point 2, so a matching can hold just one of them, and point 2 alone
    // covers them all: one pair, one covering point.
    QTest::newRow("matching, a tree both ways") << QStringList{"--run", "matching", "fa.csm"}
                                                << QByteArray("fajta,tól,ig\npár,1,2\nlefogó pont,2,\n");
    // The points' names at the end of the rows, the numbered columns as
    // they are; a point given by its name.
    QTest::newRow("dijkstra from a named point")
        << QStringList{"--run", "dijkstra", "--from", "Győr", "varosok.gml"}
        << QByteArray("pont,távolság,előző,pont neve,előző neve\n1,,,Budapest,\n2,0,,Győr,\n3,3,2,\"Pécs, Baranya\",Győr\n");
    // Győr and Pécs are joined in both directions, with lengths 3 and 1; the tree takes the
    // shorter, 3 → 2. The name with a comma in it must be quoted to remain one CSV field.
    QTest::newRow("prim, names of both ends") << QStringList{"--run", "prim", "varosok.gml"}
                                              << QByteArray("tól,ig,hossz,tól neve,ig neve\n1,2,2,Budapest,Győr\n"
                                                            "3,2,1,\"Pécs, Baranya\",Győr\n");
    // The last step walks from 3 to 1, yet the edge is printed as 1,3: the pair of matrix cells is
    // one edge, so three edges give four rows.
    QTest::newRow("euler --undirected: each pair one edge")
        << QStringList{"--run", "euler", "--undirected", "haromszog.csm"}
        << QByteArray("sorrend,pont,tól,ig\n1,1,1,2\n2,2,2,3\n3,3,1,3\n4,1,,\n");
    // Read as directed, the same six cells are six edges, each used once, hence seven rows instead
    // of four.
    QTest::newRow("euler, the same matrix directed")
        << QStringList{"--run", "euler", "haromszog.csm"}
        << QByteArray("sorrend,pont,tól,ig\n1,1,1,2\n2,2,2,1\n3,1,1,3\n4,3,3,2\n5,2,2,3\n6,3,3,1\n7,1,,\n");
    QTest::newRow("scc --undirected: the connected components")
        << QStringList{"--run", "scc", "fa.csm", "--undirected"} << QByteArray("pont,komponens\n1,1\n2,1\n3,1\n4,1\n");
    // An unreachable pair is an empty cell, which keeps it apart from the 0 of a point's distance
    // to itself.
    QTest::newRow("floyd-warshall, no path") << QStringList{"--run", "floyd-warshall", "dag.csl"}
                                             << QByteArray("pont,1,2,3,4\n1,0,1,1,2\n2,,0,,1\n3,,,0,1\n4,,,,0\n");
}

void TestRunCommand::results()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, csv);
    const Run result = run(args, m_dir.path());
    // The error text comes before the status because a failed QCOMPARE leaves the function: when
    // the program complains, the report then shows its message and not just a number.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, csv);
}

void TestRunCommand::failures_data()
{
    QTest::addColumn<QStringList>("args");
    // In these rows 2 stands for a command line that cannot be used and 1 for a file or graph that
    // the run cannot handle.
    QTest::addColumn<int>("status");
    // Compared as a beginning only. A message ending in a line break pins its whole first line;
    // one without it leaves the rest of the text open.
    QTest::addColumn<QString>("message");

    // The cell is counted in the table of edges, without the count line at the top: row 2 is "2 3
    // -1", and its third column holds the length.
    QTest::newRow("dijkstra, negative length")
        << QStringList{"--run", "dijkstra", "darabok.el"} << 1
        << "grafok: darabok.el: Hibás cella (2. sor, 3. oszlop): a Dijkstra-algoritmus nem kezel negatív hosszt (-1); "
           "negatív hosszú élekkel a Bellman–Ford-algoritmus számol.\n";
    // The cycle is negative because -4 + 1 = -3; the message names its points in order and returns
    // to the first.
    QTest::newRow("negative cycle") << QStringList{"--run", "bellman-ford", "negkor.el"} << 1
                                    << "grafok: negkor.el: Negatív kör: 2 → 3 → 2; körbejárva az utak akármilyen "
                                       "rövidek lehetnek, így a legrövidebb utak nem léteznek.\n";
    QTest::newRow("euler, odd points") << QStringList{"--run", "euler-undirected", "fa.csm"} << 1
                                       << "grafok: fa.csm: Nincs Euler-út: 4 pont foka páratlan (1, 2, 3, 4), egy "
                                          "Euler-útban legfeljebb kettőé lehet. Az élek összefüggők.\n";
    QTest::newRow("matching, odd cycle") << QStringList{"--run", "matching", "ketkor.el"} << 1
                                         << "grafok: ketkor.el: A gráf nem páros, ezért ez a párosítás nem "
                                            "alkalmazható: páratlan kör: 1 – 2 – 3 – 1 (a pontjai nem oszthatók két "
                                            "oldalra úgy, hogy minden él két oldalt kössön össze).\n";
    QTest::newRow("topo, cycle") << QStringList{"--run", "topo", "graf.el"} << 1
                                 << "grafok: graf.el: A gráfban kör van, ezért nincs topologikus sorrendje: 1 → 3 → 1.\n";
    QTest::newRow("topo --undirected") << QStringList{"--run", "topo", "--undirected", "dag.csl"} << 1
                                       << "grafok: dag.csl: Irányítatlan gráfnak nincs topologikus sorrendje";
    // An opposite edge is not enough, its length must match too: 1 → 3 is 2 but 3 → 1 is 5, so
    // both count among the four. Three are listed and the rest are given as a number.
    QTest::newRow("--undirected, not symmetric")
        << QStringList{"--run", "bfs", "--undirected", "graf.csm"} << 1
        << "grafok: graf.csm: A gráf irányítatlan, de a rácsa nem szimmetrikus: 4 élnek nincs párja (ellenkező irányú, "
           "ugyanakkora hosszú él): 1 → 2 (1. sor, 2. oszlop); 1 → 3 (1. sor, 3. oszlop); 2 → 3 (2. sor, 3. oszlop); "
           "és még 1.";
    // 9 is a well-formed point number and can only be refused once the graph's size is known,
    // hence status 1, unlike "x1" further down.
    QTest::newRow("start beyond") << QStringList{"--run", "bfs", "--from", "9", "graf.csm"} << 1
                                  << "grafok: graf.csm: A kezdőpont (9) nem pontja a gráfnak: a pontok 1-től 3-ig "
                                     "számozottak.\n";
    QTest::newRow("bad cell, placed in the file")
        << QStringList{"--run", "bfs", "rossz.el"} << 1
        << "grafok: rossz.el: Hibás cella (2. sor, 1. oszlop): 0 nem pont sorszáma; a pontok 1-től számozottak. (a "
           "fájlban: 3. sor, 2. oszlop)\n";
    QTest::newRow("letters") << QStringList{"--run", "kruskal", "betu.csm"} << 1
                             << "grafok: „betu.csm” nem olvasható: Invalid input (2. sor, 4. oszlop)\n";
    QTest::newRow("missing file") << QStringList{"--run", "dfs", "nincs.el"} << 1
                                  << "grafok: „nincs.el” nem olvasható: File not found\n";
    QTest::newRow("unknown algorithm") << QStringList{"--run", "astar", "graf.el"} << 2
                                       << "grafok: --run: ismeretlen algoritmus: „astar”; lehet bfs, dfs, dijkstra, "
                                          "bellman-ford, floyd-warshall, topo, scc, prim, kruskal, bridges, coloring, "
                                          "welsh-powell, dsatur, matching, euler, euler-undirected vagy maxflow\n";
    QTest::newRow("no algorithm") << QStringList{"--run"} << 2 << "grafok: --run: az algoritmus neve hiányzik\n";
    QTest::newRow("no file") << QStringList{"--run", "bfs"} << 2 << "grafok: --run: egy bemeneti fájl kell\n";
    QTest::newRow("two files") << QStringList{"--run", "bfs", "graf.el", "graf.csm"} << 2
                               << "grafok: --run: egy bemeneti fájl kell\n";
    QTest::newRow("start not a number") << QStringList{"--run", "bfs", "--from", "x1", "graf.el"} << 2
                                        << "grafok: --from: „x1” nem pont sorszáma\n";
    // Points are numbered from 1, so 0 is refused as an argument, with status 2, whatever the
    // graph; 7 is refused below with status 1 for exceeding this graph's 3 points.
    QTest::newRow("sink not a number") << QStringList{"--run", "maxflow", "--to", "0", "graf.el"} << 2
                                       << "grafok: --to: „0” nem pont sorszáma\n";
    QTest::newRow("a cycle by the points' names") << QStringList{"--run", "topo", "varosok.gml"} << 1
                                                  << "grafok: varosok.gml: A gráfban kör van, ezért nincs topologikus "
                                                     "sorrendje: Győr → Pécs, Baranya → Győr.\n";
    // In a file with named points the argument may be a number or a name, and the message says
    // that it is neither. graf.el has no names, so its message above speaks of the number only.
    QTest::newRow("start no point's name") << QStringList{"--run", "bfs", "--from", "Bécs", "varosok.gml"} << 2
                                           << "grafok: --from: „Bécs” nem pont sorszáma, és nem is neve\n";
    QTest::newRow("sink beyond") << QStringList{"--run", "maxflow", "--to", "7", "graf.el"} << 1
                                 << "grafok: graf.el: A nyelő (7) nem pontja a gráfnak: a pontok 1-től 3-ig "
                                    "számozottak.\n";
    QTest::newRow("start missing") << QStringList{"--run", "bfs", "graf.el", "--from"} << 2
                                   << "grafok: --from: a kezdőpont sorszáma hiányzik\n";
    QTest::newRow("unknown option") << QStringList{"--run", "bfs", "--lepesek", "graf.el"} << 2
                                    << "grafok: --run: ismeretlen kapcsoló: --lepesek\n";
    QTest::newRow("unknown kind") << QStringList{"--run", "bfs", "graf.txt"} << 2
                                  << "grafok: „graf.txt”: ismeretlen fájlfajta";
}

void TestRunCommand::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run result = run(args, m_dir.path());
    QCOMPARE(result.status, status);
    // A failed run must leave standard output empty, so that no partial table can be taken for a
    // result.
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(QString::fromUtf8(result.err).startsWith(message), result.err.constData());
    // Only unusable command lines end with the pointer to the help; the rows with status 1 are not
    // checked for it.
    if (status == 2)
        QVERIFY(result.err.endsWith("Segítség: grafok --help\n"));
}

// The trace: a header, then a row per step, numbered from 1, each with its
// sentence; the cells read grow as the representation's rule says.
void TestRunCommand::steps()
{
    const Run matrix = run({"--run", "bfs", "--steps", "graf.csm"}, m_dir.path());
    QCOMPARE(matrix.status, 0);
    // The header is row 0, so a row's index is also its step number. value() gives an empty array
    // past the end, so a trace that is too short fails the comparison instead of reading out of
    // range.
    const QList<QByteArray> rows = matrix.out.split('\n');
    QCOMPARE(rows.value(0), QByteArray("lépés,mondat,pszeudokód sora,olvasott cellák,várakozók"));
    QCOMPARE(rows.value(1), QByteArray("1,\"Az 1. pont a kezdőpont: távolsága 0, a sorba kerül.\",1,0,1"));
    // Taking out point 1 reads its whole matrix row, so the count rises from 0 to 3, and the last
    // field is empty because nobody waits. The next row adds no reading: it reports what those
    // cells held.
    QCOMPARE(rows.value(2),
             QByteArray("2,Az 1. pont kikerül a sorból; éleit a mátrix 1. sorában keressük.,3,3,"));
    QCOMPARE(rows.value(3), QByteArray("3,\"Az 1 → 2 él új pontot ér el: a 2. pont távolsága 1, a sorba kerül.\",6,3,2"));
    // Three rows of the matrix read whole; the list only its used slots;
    // the edge list every row's "tól" cell for each point.
    for (const auto &[file, cells] : {std::pair{"graf.csm", "9"}, std::pair{"graf.csl", "4"}, std::pair{"graf.el", "12"}}) {
        const Run traced = run({"--run", "bfs", "--steps", file}, m_dir.path());
        const QList<QByteArray> lines = traced.out.trimmed().split('\n');
        // The header and 11 steps, the same for the three kinds because they hold the same graph.
        // trimmed() drops the final line break, which would otherwise add an empty line.
        QCOMPARE(lines.size(), 12);
        // The counts are 3 × 3 = 9 matrix cells, 4 used list slots, and 4 edges × 3 points = 12.
        // Splitting at commas finds field 3 only because the last step's sentence contains none; a
        // quoted sentence with a comma would shift it.
        QCOMPARE(lines.last().split(',').value(3), QByteArray(cells));
    }
}

// A long queue shows its first 20 points and how many more wait.
void TestRunCommand::longQueue()
{
    QByteArray star = "40\r\n";
    // Point 1 is joined to 2 through 41, which makes the 40 edges announced in the first line.
    for (int to = 2; to <= 41; ++to)
        star += " 1 " + QByteArray::number(to) + " 1\r\n";
    QVERIFY(write(m_dir.filePath(QStringLiteral("csillag.el")), star));
    const Run traced = run({"--run", "bfs", "--steps", "csillag.el"}, m_dir.path());
    QCOMPARE(traced.status, 0);
    const QList<QByteArray> rows = traced.out.split('\n');
    // Step 42: the 40th edge has put its point into the queue.
    QVERIFY2(rows.value(42).endsWith(",2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 … (még 20)"),
             rows.value(42).constData());
}

void TestRunCommand::help()
{
    const Run result = run({"--help"}, m_dir.path());
    // Searches for the usage line alone, so the rest of the help can change without touching this
    // test.
    QVERIFY(result.out.contains("--run ALGORITMUS [--from P] [--to T] [--steps] BE"));
}

// Written out instead of using QTEST_MAIN because the launcher also needs g_program, which run()
// reads.
int main(int argc, char *argv[])
{
    return ProgramRun::execWithProgram<TestRunCommand>(argc, argv, g_program);
}

#include "tst_runcommand.moc"
