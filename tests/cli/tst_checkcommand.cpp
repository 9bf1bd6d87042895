// grafok --check: a student's file against a key file or an exercise code,
// an algorithm's result as CSV, a folder of a class's answers, and the
// wrong invocations, each with its exit status and messages.

#include "Algorithms.h"
#include "ExerciseCode.h"
#include "GraphGenerator.h"
#include "ProgramRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

namespace {

// Starts the program as a separate process with --check and compares its exit status, standard
// output and standard error with what is expected. initTestCase() fills one temporary folder from
// kFiles, and the later slots run the program inside it, so file names in arguments and messages
// are relative. answers() and misuse() work through tables of rows, while other slots first
// produce a result file, by --run or through the library, and then have it checked. Status 0
// stands for a right answer, 1 for a wrong one or for input that cannot be used, 2 for a wrong
// invocation.
QString g_program;

using ProgramRun::write;

// One graph in the three kinds: 1 → 2 (7), 1 → 3 (2), 2 → 3 (4), 3 → 1 (5),
// 4 → 2 (3); the list without its lengths.  Then answers to it, right and
// wrong, and the graph of the exercise code 1KRX-NT.
const std::pair<const char *, QByteArray> kFiles[] = {
    {"kulcs.csm", "4\r\n 0 7 2 0\r\n 0 0 4 0\r\n 5 0 0 0\r\n 0 3 0 0\r\n"},
    {"kulcs.el", "5\r\n 1 2 7\r\n 1 3 2\r\n 2 3 4\r\n 3 1 5\r\n 4 2 3\r\n"},
    {"kulcs.csl", "4 2\r\n 2 3\r\n 3 0\r\n 1 0\r\n 2 0\r\n"},
    {"kulcs.gml", "graph [ directed 1 node [ id 1 ] node [ id 2 ] node [ id 3 ] node [ id 4 ]\n"
                  "edge [ source 1 target 2 weight 7 ] edge [ source 1 target 3 weight 2 ]\n"
                  "edge [ source 2 target 3 weight 4 ] edge [ source 3 target 1 weight 5 ]\n"
                  "edge [ source 4 target 2 weight 3 ] ]\n"},
    {"osztaly/anna.el", "6\r\n 4 2 3\r\n 0 0 0\r\n 3 1 5\r\n 2 3 4\r\n 1 3 2\r\n 1 2 7\r\n"},
    {"osztaly/bela.el", "5\r\n 2 4 3\r\n 3 1 5\r\n 2 3 4\r\n 1 3 2\r\n 1 2 8\r\n"},
    {"osztaly/cili.csl", "4 3\r\n 3 0 2\r\n 3 0 0\r\n 1 0 0\r\n 2 0 0\r\n"},
    {"osztaly/dani.csm", "4\r\n 0 0 5 0\r\n 7 0 0 3\r\n 2 4 0 0\r\n 0 0 0 0\r\n"},
    {"osztaly/jegyzet.txt", "nem válasz\n"},
    {"osztaly/kulcs.csm", "4\r\n 0 7 2 0\r\n 0 0 4 0\r\n 5 0 0 0\r\n 0 3 0 0\r\n"},
    {"betu.csm", "2\r\n 0 x\r\n 0 0\r\n"},
    {"ket_el.el", "2\r\n 1 2 3\r\n 1 2 4\r\n"},
    {"feladat.el", "10\r\n 2 3 1\r\n 2 4 8\r\n 2 5 7\r\n 2 6 7\r\n 3 2 7\r\n 3 6 2\r\n 3 7 4\r\n 4 1 5\r\n 5 2 1\r\n 7 6 3\r\n"},
    {"ures/semmi.txt", ""},
    {"nagy.el", "1\r\n 1 1000000 1\r\n"},
    // 1 → 2 (4), 1 → 3 (1), 3 → 2 (2), 2 → 4 (5), 3 → 4 (8), and results on it.
    {"ut.el", "5\r\n 1 2 4\r\n 1 3 1\r\n 3 2 2\r\n 2 4 5\r\n 3 4 8\r\n"},
    // A square walked round: a circuit either way, two sides.
    {"kor.el", "4\r\n 1 2 1\r\n 2 3 1\r\n 3 4 1\r\n 4 1 1\r\n"},
    {"eredmeny/jo.csv", "pont,távolság,előző\r\n3,1,1\r\n1,0,\r\n4,8,2\r\n2,3,3\r\n"},
    {"eredmeny/rossz.csv", "pont,távolság,előző\n1,0,\n2,3,3\n3,1,1\n4,8,3\n"},
    {"eredmeny/jegyzet.txt", "nem válasz\n"},
    {"bfs.csv", "pont,távolság,előző\n1,0,\n2,1,1\n3,1,1\n4,2,3\n"},
    {"topo.csv", "sorrend,pont\n1,1\n2,2\n3,3\n4,4\n"},
};

} // namespace

// Qt Test runs the slots in the order declared here, and they share one folder. Files made along
// the way go to its top: folder() and resultFolder() list osztaly and eredmeny whole, and an
// answer added there would change their counts.
class TestCheckCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name plus _data, and runs answers() once for
    // each row added there.
    void answers_data();
    void answers();
    void folder();
    void ownResults();
    void exerciseCodeOfAnAlgorithm();
    void exerciseCodeOfATrail();
    void resultFolder();
    void misuse_data();
    void misuse();

private:
    // Lives as long as the test object, so a file written by one slot is still there for the next;
    // it is removed at the end.
    QTemporaryDir m_dir;
};

void TestCheckCommand::initTestCase()
{
    // The subfolders come before the files, since opening a file for writing does not create its
    // folder. If this slot fails, Qt Test skips the others, which would have nothing to work on.
    QVERIFY(QDir(m_dir.path()).mkpath("osztaly") && QDir(m_dir.path()).mkpath("ures")
            && QDir(m_dir.path()).mkpath("eredmeny"));
    // The bytes go out as they stand, with CRLF in some files and a bare LF in others, so reading
    // is tested with both line ends.
    for (const auto &[name, bytes] : kFiles)
        QVERIFY(write(m_dir.filePath(QLatin1String(name)), bytes));
}

void TestCheckCommand::answers_data()
{
    // QFETCH in answers() finds these columns by name and type, so a change here needs the same
    // change there.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines"); // standard output, whole

    // anna.el has 6 rows of 3 cells, hence 18. Its row 0 0 0 stands for no edge, and its three
    // cells count as right.
    const QStringList right = {"Helyes: 18 cellából 18 helyes."};
    // The same graph as a matrix, an edge list and GML must give the same verdict. kulcs.csl stays
    // out of the loop because it has no lengths to hold against the third column.
    for (const char *key : {"kulcs.csm", "kulcs.el", "kulcs.gml"})
        QTest::addRow("%s, edges in another order", key) << key << "osztaly/anna.el" << 0 << right;
    // 4 rows of 3 cells make 12, although the key has 2 columns: the answer's own width counts.
    // Zeros may stand between neighbours, as in its first row, 3 0 2.
    QTest::newRow("a list's key, list in another order") << "kulcs.csl" << "osztaly/cili.csl" << 0
                                                         << QStringList{"Helyes: 12 cellából 12 helyes."};
    // The reversed row 2 4 3 costs two cells but gets one message, and the length 8 costs a third
    // cell: 15 - 3 = 12 right.
    QTest::newRow("a row reversed, a wrong length")
        << "kulcs.csm" << "osztaly/bela.el" << 1
        << QStringList{"1. sor, 1. oszlop: fordított sor: a 4 → 2 él sorában a „tól” oszlopba 4, az „ig” oszlopba 2 való.",
                       "5. sor, 3. oszlop: hibás hossz: az 1 → 2 él hossza 7, nem 8.", "Hibás: 15 cellából 12 helyes."};
    // Two cells of row 1, one of row 2, two of row 3 and three of row 4 happen to agree, which
    // makes 8. One message covers the whole matrix in place of one for each wrong cell.
    QTest::newRow("the matrix transposed") << "kulcs.el" << "osztaly/dani.csm" << 1
                                           << QStringList{"Az egész mátrix transzponálva: a sorok és az oszlopok "
                                                          "felcserélve. Az i. sor j. oszlopa az i → j él, az i. "
                                                          "pontból induló élek az i. sorban állnak.",
                                                          "Hibás: 16 cellából 8 helyes."};
    // The key need not be a file: the program makes the graph from the code. The answer's 10 rows
    // of 3 cells give 30.
    QTest::newRow("an exercise code") << "1KRX-NT" << "feladat.el" << 0 << QStringList{"Helyes: 30 cellából 30 helyes."};
    QTest::newRow("an exercise code typed by hand") << "1krxnt" << "feladat.el" << 0
                                                    << QStringList{"Helyes: 30 cellából 30 helyes."};
    // An empty list makes answers() look at the form of the report alone, not at the wording of
    // its messages.
    QTest::newRow("another exercise's code") << "4KRX-NX" << "feladat.el" << 1 << QStringList{};
    // An algorithm's result as --run writes it.
    QTest::newRow("shortest paths, rows in another order") << "ut.el" << "eredmeny/jo.csv" << 0
                                                          << QStringList{"Helyes: 12 cellából 12 helyes."};
    // The edge 3 → 4 would give 1 + 8 = 9, while 1 → 3 → 2 → 4 gives 1 + 2 + 5 = 8. So the
    // distance 8 is right and the predecessor 3 is the one wrong cell of 12.
    QTest::newRow("shortest paths, a predecessor off the path")
        << "ut.el" << "eredmeny/rossz.csv" << 1
        << QStringList{"4. sor, 3. oszlop: a 3 → 4 él nem egy legrövidebb út utolsó éle.", "Hibás: 12 cellából 11 helyes."};
    // With no algorithm named, this heading is taken for shortest paths by length: point 2 is at 1
    // + 2 = 3, not 1. ownResults() has the same file accepted once bfs is named.
    QTest::newRow("distances in edges are not lengths") << "ut.el" << "bfs.csv" << 1 << QStringList{};
    // The error is put on one cell, that of point 2, which stands before point 3. 4 rows of 2
    // cells make 8, so 7 are right.
    QTest::newRow("an order with an edge backwards")
        << "ut.el" << "topo.csv" << 1
        << QStringList{"2. sor, 2. oszlop: a 3 → 2 él miatt a 3. pontnak előbb kell állnia.", "Hibás: 8 cellából 7 helyes."};
}

void TestCheckCommand::answers()
{
    QFETCH(QString, key);
    QFETCH(QString, answer);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    const ProgramRun::Result result = ProgramRun::run(g_program, {"--check", key, answer}, m_dir.path());
    QCOMPARE(result.status, status);
    // A wrong answer is a result, not a failure to run: its report goes to standard output and
    // standard error stays empty.
    QCOMPARE(result.err, QByteArray());
    const QStringList out = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    // At least one message must come before the verdict, so a bare verdict line fails here too.
    if (lines.isEmpty())
        QVERIFY(out.size() > 1 && out.last().startsWith("Hibás: "));
    else
        QCOMPARE(out, lines);
}

void TestCheckCommand::folder()
{
    // The key among the answers is left out.
    const ProgramRun::Result result =
        ProgramRun::run(g_program, {"--check", "osztaly/kulcs.csm", "osztaly/"}, m_dir.path());
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QByteArray());
    // Six files, but four answers and a sum: besides the key, jegyzet.txt is passed over for its
    // extension. The names come in alphabetical order and without the folder.
    QCOMPARE(QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts),
             (QStringList{"anna.el: helyes (18 cellából 18 helyes)", "bela.el: 2 hiba (15 cellából 12 helyes)",
                          "cili.csl: helyes (12 cellából 12 helyes)", "dani.csm: 1 hiba (16 cellából 8 helyes)",
                          "Összesen 4 válasz: 2 helyes, 2 hibás."}));
}

// Each algorithm's result as the program writes it passes its own check,
// the algorithm named or read from the heading.
void TestCheckCommand::ownResults()
{
    for (const QString algorithm : {"bfs", "dfs", "dijkstra", "bellman-ford", "floyd-warshall", "topo", "scc", "prim", "kruskal",
                                    "bridges", "coloring", "welsh-powell", "dsatur", "maxflow", "euler", "euler-undirected",
                                    "matching"}) {
        // ut.el would not do for all of these: points 1, 2 and 3 form a triangle, so it has no two
        // sides to match, and point 1 has two edges out and none in, which rules out a directed
        // Euler trail.
        const QString graph = algorithm.startsWith("euler") || algorithm == "matching" ? "kor.el" : "ut.el";
        const ProgramRun::Result run = ProgramRun::run(g_program, {"--run", algorithm, graph}, m_dir.path());
        // Tested before the output is saved, so that a failed --run does not show up as a failed
        // check.
        QCOMPARE(run.status, 0);
        // A file of its own for each algorithm; sajat-matching.csv is needed again after the loop.
        const QString csv = QString("sajat-%1.csv").arg(algorithm);
        QVERIFY(write(m_dir.filePath(csv), run.out));
        const ProgramRun::Result check =
            ProgramRun::run(g_program, {"--check", "--algorithm", algorithm, graph, csv}, m_dir.path());
        QVERIFY2(check.status == 0, qPrintable(algorithm + (": " + QString::fromUtf8(check.out + check.err))));
    }
    // A matching's rows tell it from the bridges' of the same heading.
    QCOMPARE(ProgramRun::run(g_program, {"--check", "kor.el", "sajat-matching.csv"}, m_dir.path()).status, 0);
    // A result of the distances in edges, checked as the breadth-first search's.
    QCOMPARE(ProgramRun::run(g_program, {"--check", "ut.el", "bfs.csv", "--algorithm", "bfs"}, m_dir.path()).status, 0);
}

// An exercise code names its algorithm and its graph.
void TestCheckCommand::exerciseCodeOfAnAlgorithm()
{
    // Code and graph come from the same exercise, so the program has to arrive at the same graph
    // from the code alone.
    const grafok::exercises::Exercise exercise{grafok::exercises::ExerciseKind::Kruskal, 12};
    const QString code = QString::fromStdString(grafok::exercises::exerciseCode(exercise));
    const grafok::Graph graph = grafok::exercises::generateGraph(exercise);
    std::ostringstream csv;
    grafok::algo::writeResultCsv(csv, graph, grafok::algo::run(graph, grafok::algo::Algorithm::Kruskal));
    QVERIFY(write(m_dir.filePath("fa.csv"), QByteArray::fromStdString(csv.str())));
    ProgramRun::Result result = ProgramRun::run(g_program, {"--check", code, "fa.csv"}, m_dir.path());
    QCOMPARE(result.status, 0);
    // One edge left out.
    std::string text = csv.str();
    // The search starts before the closing line break and so finds the one that ends the last row
    // but one. In "a\nb\n" it starts at 2, finds 1 and cuts from 2, leaving "a\n": one whole row
    // goes, and the text still ends with a line break.
    text.erase(text.find_last_of('\n', text.size() - 2) + 1);
    QVERIFY(write(m_dir.filePath("fa-rossz.csv"), QByteArray::fromStdString(text)));
    result = ProgramRun::run(g_program, {"--check", code, "fa-rossz.csv"}, m_dir.path());
    QCOMPARE(result.status, 1);
    QVERIFY2(result.out.contains("A fából 1 él hiányzik"), result.out.constData());
}

// An Euler trail's code: the program's trail and the same walked backwards
// are right, a trail stopped one edge short is not.
void TestCheckCommand::exerciseCodeOfATrail()
{
    const grafok::exercises::Exercise exercise{grafok::exercises::ExerciseKind::EulerUndirected, 7};
    const QString code = QString::fromStdString(grafok::exercises::exerciseCode(exercise));
    const grafok::Graph graph = grafok::exercises::generateGraph(exercise);
    const grafok::algo::Run run = grafok::algo::run(graph, grafok::algo::Algorithm::EulerUndirected);
    const std::vector<std::int32_t> &order = run.result.order;
    // The loop needs at least two points, and with four or more the shortened trail still has
    // edges to walk.
    QVERIFY(order.size() > 3);
    // short_ is copied while backwards holds just the heading, so the order of the two
    // declarations matters.
    QByteArray backwards = "sorrend,pont,tól,ig\n", short_ = backwards;
    // For a trail a, b, c, d the rows are 1,d,d,c then 2,c,c,b then 3,b,b,a then 4,a,, and the
    // short file ends with 3,b,, and 4,,, instead. Both have one row for each point of the full
    // trail.
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::int32_t point = order[order.size() - 1 - at];
        QByteArray line = QByteArray::number(qulonglong(at + 1)) + ',' + QByteArray::number(point) + ',';
        // No edge leaves the last point, so its two cells stay empty. The condition also keeps the
        // unsigned order.size() - 2 - at from wrapping round in the last row.
        line += at + 1 < order.size()
            ? QByteArray::number(point) + ',' + QByteArray::number(order[order.size() - 2 - at])
            : QByteArray(",");
        backwards += line + '\n';
        if (at + 2 < order.size())
            short_ += line + '\n';
        else if (at + 2 == order.size())
            short_ += QByteArray::number(qulonglong(at + 1)) + ',' + QByteArray::number(point) + ",,\n";
        else
            short_ += QByteArray::number(qulonglong(at + 1)) + ",,,\n";
    }
    QVERIFY(write(m_dir.filePath("ut-vissza.csv"), backwards));
    QVERIFY(write(m_dir.filePath("ut-rovid.csv"), short_));
    ProgramRun::Result result = ProgramRun::run(g_program, {"--check", code, "ut-vissza.csv"}, m_dir.path());
    QVERIFY2(result.status == 0, result.out.constData());
    result = ProgramRun::run(g_program, {"--check", code, "ut-rovid.csv"}, m_dir.path());
    QCOMPARE(result.status, 1);
    QVERIFY2(result.out.contains("Kimaradt 1 él"), result.out.constData());
}

void TestCheckCommand::resultFolder()
{
    // The folder is given without a closing slash here and with one in folder(); both forms must
    // work.
    const ProgramRun::Result result = ProgramRun::run(g_program, {"--check", "ut.el", "eredmeny"}, m_dir.path());
    QCOMPARE(result.status, 1);
    QCOMPARE(QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts),
             (QStringList{"jo.csv: helyes (12 cellából 12 helyes)", "rossz.csv: 1 hiba (12 cellából 11 helyes)",
                          "Összesen 2 válasz: 1 helyes, 1 hibás."}));
}

void TestCheckCommand::misuse_data()
{
    QTest::addColumn<QStringList>("args");
    // Status 2 is a mistake in the command line, 1 a file or graph that the command cannot use.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // the first line of standard error

    QTest::newRow("no answer") << QStringList{"kulcs.csm"} << 2
                               << "grafok: --check: két paraméter kell, a kulcs (fájl vagy feladatkód) és a válasz (fájl vagy mappa)";
    QTest::newRow("three files") << QStringList{"kulcs.csm", "osztaly/anna.el", "osztaly/bela.el"} << 2
                                 << "grafok: --check: két paraméter kell, a kulcs (fájl vagy feladatkód) és a válasz (fájl vagy mappa)";
    QTest::newRow("a mistyped code") << QStringList{"1KRX-NA", "feladat.el"} << 2
                                     << "grafok: --check: „1KRX-NA”: nem gráffájl, és feladatkód sem";
    QTest::newRow("an answer of no known kind") << QStringList{"kulcs.csm", "osztaly/jegyzet.txt"} << 2
                                                << "grafok: „osztaly/jegyzet.txt”: ismeretlen fájlfajta; a kiterjesztés .csm, .csl vagy .el legyen";
    // The file exists, so it is the extension that is refused, hence status 2 and not 1.
    QTest::newRow("an answer not found") << QStringList{"kulcs.csm", "nincs.el"} << 1
                                         << "grafok: „nincs.el” nem olvasható: File not found";
    QTest::newRow("a key not found") << QStringList{"nincs.csm", "osztaly/anna.el"} << 1
                                     << "grafok: „nincs.csm” nem olvasható: File not found";
    // The place counts characters, not cells: the second line is a blank, 0, a blank and x, so x
    // is the 4th.
    QTest::newRow("an answer that is no graph") << QStringList{"kulcs.csm", "betu.csm"} << 1
                                                << "grafok: „betu.csm” nem olvasható: Invalid input (2. sor, 4. oszlop)";
    // Two edges 1 → 2, with lengths 3 and 4, would need the same cell of the matrix.
    QTest::newRow("a key no matrix holds") << QStringList{"ket_el.el", "kulcs.csm"} << 1 << "grafok: ket_el.el: a kulcs gráfja nem írható csúcsmátrixként: ";
    // One edge, but it names point 1000000, so the matrix would need a million rows of a million
    // cells. The expected text stops at the colon, which leaves the reason after it open.
    QTest::newRow("a key whose matrix would be too large")
        << QStringList{"nagy.el", "kulcs.csm"} << 1 << "grafok: nagy.el: a kulcs gráfja nem írható csúcsmátrixként: ";
    QTest::newRow("a folder without answers") << QStringList{"kulcs.csm", "ures"} << 1
                                              << "grafok: „ures”: a mappában nincs .csm, .csl, .el vagy .csv fájl";
    QTest::newRow("an unknown algorithm") << QStringList{"--algorithm", "bsf", "ut.el", "eredmeny/jo.csv"} << 2
                                          << "grafok: --algorithm: ismeretlen algoritmus: bsf";
}

void TestCheckCommand::misuse()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const ProgramRun::Result result = ProgramRun::run(g_program, QStringList{"--check"} + args, m_dir.path());
    QCOMPARE(result.status, status);
    const QString firstLine = QString::fromUtf8(result.err).section('\n', 0, 0);
    QVERIFY2(firstLine.startsWith(message), qPrintable(firstLine));
    // Compares both ways: the hint must be there for status 2 and must be absent for status 1.
    QCOMPARE(result.err.contains("Segítség: grafok --help"), status == 2);
    QCOMPARE(result.out, QByteArray());
}

int main(int argc, char *argv[])
{
    // g_program starts empty and is assigned nowhere else here, so the slots rely on this call for
    // the path.
    return ProgramRun::execWithProgram<TestCheckCommand>(argc, argv, g_program);
}
#include "tst_checkcommand.moc"
