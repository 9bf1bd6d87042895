// grafok --convert with other tools' formats, run as a user runs it: the
// built program without a display, its exit status, its message and files.

#include "KarateClub.h"
#include "ProgramRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts the grafok program as a separate process and judges it by exit status, stderr and the
// files it leaves behind. The conversion, limit and drawing tests write small graph files into a
// temporary folder of their own, run the program there with bare file names, and read the results
// back as raw bytes. Table-driven tests take their rows from the slot of the same name ending in
// _data. The one state they share is the program's path, handed to the runner in main and needed
// by the time the first slot runs.
QString g_program;

// Five edges on points 1 to 3: two parallel edges 1 → 3, a loop on 2, and the largest and smallest
// 32-bit lengths. It must stay byte for byte in the form the program itself writes, CRLF and
// leading spaces included, because the round trip compares it exactly. The TikZ test also counts
// on its 3 points, 5 edges and two extreme lengths.
const QByteArray kExampleEl = "5\r\n 1 2 7\r\n 1 3 -2\r\n 2 2 4\r\n 3 1 2147483647\r\n 1 3 -2147483648\r\n";

using Run = ProgramRun::Result;
using ProgramRun::write;

// Binds the program's path, so a test gives just the arguments and the folder in which their
// relative file names are looked up.
Run run(const QStringList &args, const QString &folder)
{
    return ProgramRun::run(g_program, args, folder);
}

// Returns a marker text in place of an error, so a file that was never written can be told from an
// empty one. The failure tests compare with this exact marker; change it in both places together.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestConvertFormats : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others and skips them all if it fails, so a wrong program
    // path shows up as one failure here instead of one in each row.
    void initTestCase() { QVERIFY(QFileInfo(g_program).isExecutable()); }

    // Out to the format and back: the same edge list, parallel edges,
    // loops and the 32-bit extremes included.
    void throughEachFormat_data()
    {
        QTest::addColumn<QString>("extension");
        // The mixed-case GraphML row checks that the extension is recognised whatever its case; gv
        // and dot are both tried as names for Graphviz files.
        for (const char *extension : {"graphml", "gexf", "gml", "net", "gv", "dot", "csv", "GraphML"})
            QTest::newRow(extension) << QString(extension);
    }

    void throughEachFormat()
    {
        QFETCH(QString, extension);
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("graf.el"), kExampleEl));
        const QString middle = "graf." + extension;
        Run result = run({"--convert", "graf.el", middle}, dir.path());
        QVERIFY2(result.status == 0, result.err.constData());
        // The second run reads only what the first one wrote, so anything the middle format loses,
        // such as a parallel edge or the order of edges, shows in the final comparison.
        result = run({"--convert", middle, "back.el"}, dir.path());
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(read(dir.filePath("back.el")), kExampleEl);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        // Exit status 1 stands for a file whose contents can't be read or converted, 2 for a
        // mistake in the command line. Columns count characters from 1: the edge tag on the third
        // line takes 28 characters, so its data element starts at column 29.
        QTest::newRow("graphml weight names its line and column")
            << QStringList{"--convert", "in.graphml", "out.el"} << "in.graphml"
            << QByteArray("<graphml><key id='w' for='edge' attr.name='weight'/>\n<graph><node id='a'/>\n"
                          "<edge source='a' target='a'><data key='w'>x</data></edge></graph></graphml>")
            << 1 << "grafok: „in.graphml” nem olvasható: 3. sor, 29. oszlop: <data> elem";
        QTest::newRow("letter in a matrix names its line and column")
            << QStringList{"--convert", "in.csm", "out.el"} << "in.csm" << QByteArray("2\r\n 0 1\r\n 0 x\r\n") << 1
            << "grafok: „in.csm” nem olvasható: Invalid input (3. sor, 4. oszlop)";
        QTest::newRow("one point is no matrix")
            << QStringList{"--convert", "in.gml", "out.csm"} << "in.gml"
            << QByteArray("graph [ directed 1 node [ id 1 ] edge [ source 1 target 1 weight 3 ] ]") << 1
            << "grafok: in.gml: A csúcsmátrix pontok száma 2 és";
        // The edge 2 → 1 in between is no duplicate, since direction counts; the third edge is
        // refused because it repeats the first, 1 → 2.
        QTest::newRow("a second edge into a matrix names the edge")
            << QStringList{"--convert", "in.csv", "out.csm"} << "in.csv" << QByteArray("1,2,3\n2,1,1\n1,2,4\n") << 1
            << "grafok: in.csv: A 3. él (1 → 2): ismétlődő él (1 → 2)";
        QTest::newRow("a second edge of the same length into a matrix")
            << QStringList{"--convert", "in.el", "out.csm"} << "in.el" << QByteArray("2\r\n 2 1 5\r\n 2 1 5\r\n") << 1
            << "grafok: in.el: Hibás cella (2. sor, 1. oszlop): ismétlődő él (2 → 1); a csúcsmátrix két pont között csak "
               "egy élt tud tárolni. (a fájlban: 3. sor, 2. oszlop)\n";
        // One undirected edge has to fill both cells, 1 → 2 and 2 → 1. An empty message means
        // stderr must be empty as well.
        QTest::newRow("an undirected pajek into a matrix")
            << QStringList{"--convert", "in.net", "out.csm"} << "in.net" << QByteArray("*Vertices 2\n*Edges\n1 2 6\n")
            << 0 << "";
        // A conversion that succeeds may still write to stderr: here it tells which number each
        // name got, in the order of the nodes in the file.
        QTest::newRow("names into a matrix: the numbers they got, told")
            << QStringList{"--convert", "in.graphml", "out.csm"} << "in.graphml"
            << QByteArray("<graphml><key id='weight' for='edge'/><graph edgedefault='undirected'><node id='Eger'/>"
                          "<node id='Győr'/>"
                          "<edge source='Eger' target='Győr'><data key='weight'>6</data></edge></graph></graphml>")
            << 0
            << "grafok: in.graphml: a pontok a fájlbeli sorrendjük szerint kaptak számot, mert nevük nem 1 és 2 "
               "közötti egész szám: „Eger” → 1, „Győr” → 2\n";
        QTest::newRow("tikz is no input") << QStringList{"--convert", "in.tex", "out.el"} << "in.tex" << QByteArray("x")
                                          << 2 << "grafok: „in.tex”: ismeretlen fájlfajta";
        // The expected text stops partway through the list of extensions; as it is compared as a
        // prefix, formats listed later don't matter here.
        QTest::newRow("unknown output lists the formats")
            << QStringList{"--convert", "in.net", "out.xyz"} << "in.net" << QByteArray("*Vertices 1\n") << 2
            << "grafok: „out.xyz”: ismeretlen fájlfajta; a kimenet kiterjesztése .csm, .csl, .el, .graphml";
        QTest::newRow("tikz body only for tex")
            << QStringList{"--convert", "--tikz-body", "in.net", "out.el"} << "in.net" << QByteArray("*Vertices 1\n")
            << 2 << "grafok: --tikz-body: csak .tex kimenethez való";
    }

    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(file), bytes));
        const Run result = run(args, dir.path());
        QCOMPARE(result.status, status);
        // Messages are compared as prefixes, so a row may leave out the tail; an empty one demands
        // silence instead.
        QVERIFY2(message.isEmpty() ? result.err.isEmpty() : QString::fromUtf8(result.err).startsWith(message),
                 result.err.constData());
        // The output name must be the last argument of each row. A refused conversion must leave
        // no file there, and a successful one must give this one matrix, so a new row with status
        // 0 needs two points joined both ways by length 6.
        if (status != 0)
            QCOMPARE(read(dir.filePath(args.last())), QByteArray("<missing>"));
        else
            QCOMPARE(read(dir.filePath(args.last())), QByteArray("2\r\n 0 6\r\n 6 0\r\n"));
    }

    // A few bytes naming a point far beyond what the program holds: refused
    // at once, naming the cell and the most points taken, for every use of
    // the graph (an algorithm's run, each format written, the drawing).
    void tinyFilesOfHugeGraphs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");

        const QByteArray huge = "1\r\n 1 2147483647 1\r\n";
        const QString hugeMessage = "grafok: in.el: Hibás cella (1. sor, 2. oszlop): a program legfeljebb 10 000 000 pontot "
                                    "kezel, ez a gráf 2 147 483 647 pontot kívánna.";
        const QString inFile = hugeMessage + " (a fájlban: 2. sor, 4. oszlop)";
        QTest::newRow("el, breadth-first search") << "in.el" << huge << QStringList{"--run", "bfs", "--from", "1", "in.el"} << inFile;
        QTest::newRow("el, Dijkstra's steps")
            << "in.el" << huge << QStringList{"--run", "dijkstra", "--steps", "--from", "1", "in.el"} << inFile;
        QTest::newRow("el, strong components") << "in.el" << huge << QStringList{"--run", "scc", "in.el"} << inFile;
        for (const char *extension : {"graphml", "gexf", "gml", "net", "dot", "csv", "tex", "csm", "csl", "el"})
            QTest::newRow(qPrintable(QStringLiteral("el into .%1").arg(extension)))
                << "in.el" << huge << QStringList{"--convert", "in.el", QStringLiteral("out.%1").arg(extension)} << inFile;
        // A second limit grows with the edges: one million points plus ten for each edge. One edge
        // allows 1 000 010, so 1 000 011 is the first number refused, though it is far below the
        // overall limit of ten million.
        QTest::newRow("el, one point past what one edge may name")
            << "in.el" << QByteArray("1\r\n 1 1000011 1\r\n") << QStringList{"--run", "bfs", "in.el"}
            << "grafok: in.el: Hibás cella (1. sor, 2. oszlop): 1 000 011 túl nagy pontsorszám: 1 élhez legfeljebb "
               "1 000 010 pont tartozhat (egymillió, és élenként tíz további). (a fájlban: 2. sor, 4. oszlop)";
        // The same refusal as in the other rows, but drawing gives the cell without the position
        // in the file.
        QTest::newRow("el, drawing") << "in.el" << huge << QStringList{"--draw", "in.el", "out.svg"} << hugeMessage;
        QTest::newRow("csl of one point past the limit")
            << "in.csl" << QByteArray("10000001 1\r\n") << QStringList{"--run", "bfs", "--from", "1", "in.csl"}
            << "grafok: in.csl: Hibás cella (10 000 001. sor, 1. oszlop): a program legfeljebb 10 000 000 pontot kezel, ez a "
               "gráf 10 000 001 pontot kívánna. (a fájlban: 2. sor, 1. oszlop)";
        // Ten million points pass the overall limit, but with no edges just one million are
        // allowed, so the first row too many is 1 000 001.
        QTest::newRow("csl count of empty rows")
            << "in.csl" << QByteArray("10000000 1\r\n") << QStringList{"--run", "bfs", "--from", "1", "in.csl"}
            << "grafok: in.csl: Hibás cella (1 000 001. sor, 1. oszlop): a lista 10 000 000 pontja túl sok: 0 élhez "
               "legfeljebb 1 000 000 pont tartozhat (egymillió, és élenként tíz további). (a fájlban: 2. sor, 1. oszlop)";
        QTest::newRow("csv id") << "in.csv" << QByteArray("1,2147483647\n") << QStringList{"--convert", "in.csv", "out.graphml"}
                                << "grafok: „in.csv” nem olvasható: 1. sor, 3. oszlop: 2147483647 túl nagy pontsorszám: a "
                                   "program legfeljebb 10 000 000 pontot kezel";
        QTest::newRow("pajek count") << "in.net" << QByteArray("*Vertices 2147483647\n")
                                     << QStringList{"--run", "bfs", "--from", "1", "in.net"}
                                     << "grafok: „in.net” nem olvasható: 1. sor, 11. oszlop: a pontok száma 0 és 10 000 000 "
                                        "közötti egész legyen";
    }

    void tinyFilesOfHugeGraphs()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(file), bytes));
        const Run result = run(args, dir.path());
        QCOMPARE(result.status, 1);
        // Here the whole message must match, apart from white space at its ends, unlike the prefix
        // test in failures().
        QCOMPARE(QString::fromUtf8(result.err).trimmed(), message);
        QVERIFY(result.out.isEmpty());
        // The input must be the only file listed afterwards, so neither a partial output nor a
        // leftover working file may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{file});
    }

    void tikz()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("graf.el"), kExampleEl));
        QCOMPARE(run({"--convert", "graf.el", "doc.tex"}, dir.path()).status, 0);
        QCOMPARE(run({"--convert", "--tikz-body", "graf.el", "body.tex"}, dir.path()).status, 0);
        const QByteArray document = read(dir.filePath("doc.tex"));
        const QByteArray body = read(dir.filePath("body.tex"));
        QVERIFY(document.startsWith("\\documentclass"));
        // Compared from the start of the picture to the end of the body; whatever the body holds
        // before the picture is left out of the comparison.
        QVERIFY(document.contains(body.mid(body.indexOf("\\begin{tikzpicture}"))));
        QVERIFY(!body.contains("\\documentclass"));
        // Every point placed, every edge with an arrow and its length.
        QCOMPARE(body.count("\\node[point"), 3);
        // The loop and both parallel edges count separately, which makes five.
        QCOMPARE(body.count("\\draw[->]"), 5);
        QVERIFY(body.contains("{$-2147483648$}") && body.contains("{2147483647}"));
    }

    // Zachary's karate club, both ways, lengths 1 .. 7: its TikZ picture
    // crashed in libcgraph for some names of the file written (the circle
    // layout read the graph closed before it).
    void karateClubThroughTikz()
    {
        // The count line is fixed: 78 pairs, each written in both directions, give 156 edges. It
        // must change along with the table of pairs.
        QByteArray el = "156\r\n";
        int length = 0;
        for (const auto &end : kKarateClub) {
            // Runs 1, 2, … 7 and then back to 1, since 7 % 7 + 1 is 1; both directions of a pair
            // get the same length.
            length = length % 7 + 1;
            el += QStringLiteral(" %1 %2 %3\r\n %2 %1 %3\r\n").arg(end[0]).arg(end[1]).arg(length).toLatin1();
        }
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("karate.el"), el));
        // The output names differ only in length, from k.tex up to 34 letters k, because the crash
        // depended on the name.
        for (const int name : {1, 2, 3, 5, 8, 13, 21, 34}) {
            const QString out = QString(name, 'k') + ".tex";
            const Run result = run({"--convert", "karate.el", out}, dir.path());
            QVERIFY2(result.status == 0, qPrintable(out + ": " + QString::fromUtf8(result.err)));
            QCOMPARE(read(dir.filePath(out)).count("\\node[point"), 34);
        }
        QCOMPARE(run({"--draw", "karate.el", "karate.svg"}, dir.path()).status, 0);
    }

    // --undirected and --layout: what the file written says, and the
    // mistakes a user makes with them.
    void natureAndLayoutOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("holds");   // texts the output holds
        QTest::addColumn<QStringList>("lacks");   // and does not
        // pair.csm: the pairs 1-2 (3) and 2-3 (5); undirected.graphml: the
        // same, undirected, as another tool wrote it.
        QTest::newRow("undirected GraphML, a pair once")
            << QStringList{"--convert", "--undirected", "pair.csm", "out.graphml"} << 0 << "out.graphml"
            << QStringList{"edgedefault=\"undirected\"", "source=\"1\" target=\"2\"", "source=\"2\" target=\"3\""}
            << QStringList{"source=\"2\" target=\"1\"", "<data key=\"x\">"};
        // In the directed form "graph G {" would match too, inside "digraph G {"; the "--" lines
        // and the absence of "->" are what settle it.
        QTest::newRow("the option after the files")
            << QStringList{"--convert", "pair.csm", "out.gv", "--undirected"} << 0 << "out.gv"
            << QStringList{"graph G {", "1 -- 2", "2 -- 3"} << QStringList{"->", "pos="};
        QTest::newRow("without it, directed") << QStringList{"--convert", "pair.csm", "out.net"} << 0 << "out.net"
                                              << QStringList{"*Arcs", "2 1 3"} << QStringList{"*Edges"};
        // No option is given, so the nature comes from the file, and the ends keep its order: 3 2
        // 5, not 2 3 5.
        QTest::newRow("an undirected file stays undirected")
            << QStringList{"--convert", "undirected.graphml", "out.net"} << 0 << "out.net"
            << QStringList{"*Edges\n1 2 3\n3 2 5\n"} << QStringList{"*Arcs"};
        QTest::newRow("a layout asked for goes in as places")
            << QStringList{"--convert", "--layout", "kör", "pair.csm", "out.gml"} << 0 << "out.gml"
            << QStringList{"graphics [", "directed 1"} << QStringList{};
        // The layout is named without its accent, rugos for rugós, and must still be accepted.
        QTest::newRow("a TikZ picture without arrows")
            << QStringList{"--convert", "--tikz-body", "--undirected", "--layout", "rugos", "pair.csm", "out.tex"}
            << 0 << "out.tex" << QStringList{"\\draw[-]"} << QStringList{"\\draw[->]"};
        QTest::newRow("drawn undirected") << QStringList{"--draw", "--undirected", "--layout", "rétegzett", "pair.csm",
                                                         "out.svg"}
                                          << 0 << "out.svg" << QStringList{"<svg"} << QStringList{};
        // The letters PNG stand in the signature at the start of a PNG file, so they can be found
        // even after the binary data is decoded as text.
        QTest::newRow("another tool's file drawn") << QStringList{"--draw", "undirected.graphml", "out.png"} << 0
                                                   << "out.png" << QStringList{"PNG"} << QStringList{};
        QTest::newRow("an unknown layout")
            << QStringList{"--draw", "--layout", "spirál", "pair.csm", "out.svg"} << 2 << ""
            << QStringList{"grafok: --layout: ismeretlen elrendezés: „spirál”; lehet automatikus, rétegzett, rugós, "
                           "nagy vagy kör"}
            << QStringList{};
        QTest::newRow("no layout named") << QStringList{"--convert", "pair.csm", "out.gv", "--layout"} << 2 << ""
                                         << QStringList{"grafok: --layout: az elrendezés neve hiányzik"}
                                         << QStringList{};
    }

    void natureAndLayoutOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QStringList, holds);
        QFETCH(QStringList, lacks);
        QTemporaryDir dir;
        // Symmetric, so that --undirected can join each two opposite edges into one; without the
        // option they stay four directed edges.
        QVERIFY(write(dir.filePath("pair.csm"), "3\r\n 0 3 0\r\n 3 0 5\r\n 0 5 0\r\n"));
        QVERIFY(write(dir.filePath("undirected.graphml"),
                      "<graphml><key id='w' for='edge' attr.name='weight'/><graph edgedefault='undirected'>"
                      "<node id='1'/><node id='2'/><node id='3'/><edge source='1' target='2'><data key='w'>3</data>"
                      "</edge><edge source='3' target='2'><data key='w'>5</data></edge></graph></graphml>"));
        const Run result = run(args, dir.path());
        QCOMPARE(result.status, status);
        // A row without an output name has its texts looked for in stderr. If a named output is
        // missing, the marker from read() is searched instead, so such a row needs at least one
        // text in holds: lacks alone would pass.
        const QString text = output.isEmpty() ? QString::fromUtf8(result.err) : QString::fromUtf8(read(dir.filePath(output)));
        for (const QString &held : holds)
            QVERIFY2(text.contains(held), qPrintable(held + " in " + text.left(2000)));
        for (const QString &lacked : lacks)
            QVERIFY2(!text.contains(lacked), qPrintable(lacked + " in " + text.left(2000)));
    }

    void shortHelp()
    {
        QTemporaryDir dir;
        const Run result = run({"-h"}, dir.path());
        QCOMPARE(result.status, 0);
        // Help that was asked for belongs on stdout with status 0, and stderr must stay empty.
        QVERIFY(result.out.contains("--convert BE KI") && result.out.contains(".graphml"));
        QCOMPARE(result.err, QByteArray());
    }
};

int main(int argc, char *argv[])
{
    return ProgramRun::execWithProgram<TestConvertFormats>(argc, argv, g_program);
}

#include "tst_convertformats.moc"
