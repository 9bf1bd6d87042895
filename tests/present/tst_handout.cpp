// The handout read back: the README's example in its three representations
// (against the cells written out by hand), the drawing's places, a run's
// result table; the graphs that do not fit a page refused, no file left.

#include "AlgorithmTestSupport.h"
#include "GrafokError.h"
#include "GraphLayout.h"
#include "Handout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace grafok;

namespace {

// The README's example: lengths, a loop, a point reached two ways.
const char kExample[] = "5: 1>2:4 1>3:1 3>2:2 2>4:5 3>4:8 4>5:3 3>5:10 5>5:1";

GraphLayout rowLayout(const Graph &graph)
{
    GraphLayout layout;
    for (std::int32_t p = 1; p <= graph.points; ++p)
        layout.points.push_back({{40.0 * p, 15.0}, 25, 25});
    layout.width = 40.0 * graph.points + 40;
    layout.height = 30;
    return layout;
}

QString handoutOf(const Graph &graph, const algo::Run *run = nullptr)
{
    const GraphLayout layout = rowLayout(graph);
    present::HandoutOptions options;
    options.layout = &layout;
    options.run = run;
    options.caption = "graf.el";
    return QString::fromStdString(present::handout(graph, options));
}

// A ring of `points` points with `extra` chords from point 1 on, each
// round of them reaching further: no two edges between the same points.
QString ring(int points, int extra)
{
    QString text = QString::number(points) + ':';
    for (int p = 1; p <= points; ++p)
        text += QStringLiteral(" %1>%2").arg(p).arg(p % points + 1);
    for (int k = 0; k < extra; ++k)
        text += QStringLiteral(" %1>%2").arg(k % points + 1).arg((k % points + 2 + k / points * 5) % points + 1);
    return text;
}

} // namespace

class TestHandout : public QObject
{
    Q_OBJECT

private slots:
    void holdsTheThreeRepresentations();
    void resultTableUnderTheDrawing();
    void pointsByTheirNames();
    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();
};

void TestHandout::holdsTheThreeRepresentations()
{
    const QString handout = handoutOf(test::graphOf(kExample));
    const qsizetype matrix = handout.indexOf(QStringLiteral("\\textbf{Csúcsmátrix}"));
    const qsizetype list = handout.indexOf(QStringLiteral("\\textbf{Csúcslista}"));
    const qsizetype edges = handout.indexOf(QStringLiteral("\\textbf{Éllista}"));
    QVERIFY(matrix > 0 && list > matrix && edges > list);
    // Row 3 of each: the matrix's lengths by target, the list's targets,
    // the edge list's rows from 3 in the file's order.
    QVERIFY(handout.indexOf(QStringLiteral("\\textbf{3} & 0 & 2 & 0 & 8 & 10 \\\\"), matrix) > matrix);
    QVERIFY(handout.indexOf(QStringLiteral("\\textbf{5} & 0 & 0 & 0 & 0 & 1 \\\\"), matrix) > matrix);
    QVERIFY(handout.indexOf(QStringLiteral("\\textbf{3} & 2 & 4 & 5 \\\\"), list) > list);
    QVERIFY(handout.indexOf(QStringLiteral("\\textbf{5} & 5 & 0 & 0 \\\\"), list) > list);
    QVERIFY(handout.indexOf(QStringLiteral("3 & 5 & 10 \\\\"), edges) > edges);
    QVERIFY(handout.indexOf(QStringLiteral("5 & 5 & 1 \\\\"), edges) > edges);
    // The points where the layout has them, and one page.
    QVERIFY(handout.contains(QStringLiteral("(p4) at (160.0,-15.0)")));
    QCOMPARE(handout.count(QStringLiteral("\\begin{document}")), 1);
    QVERIFY(!handout.contains(QStringLiteral("\\newpage")));
}

void TestHandout::resultTableUnderTheDrawing()
{
    const Graph graph = test::graphOf(kExample);
    const algo::Run run = algo::run(graph, algo::Algorithm::Dijkstra);
    const QString handout = handoutOf(graph, &run);
    const qsizetype result = handout.indexOf(QStringLiteral("eredmény (kezdőpont: 1)"));
    QVERIFY(result > 0 && result < handout.indexOf(QStringLiteral("\\textbf{Csúcsmátrix}")));
    // 1 → 3 → 2 → 4: distance 8 through point 2.
    QVERIFY(handout.indexOf(QStringLiteral("4 & 8 & 2 \\\\"), result) > result);
}

// Letters head the matrix's rows and columns and the list's rows, name the
// drawing's points and the start; the cells keep the numbers.
void TestHandout::pointsByTheirNames()
{
    Graph graph = test::graphOf(kExample);
    graph.names = {"A", "B", "C", "D", "E"};
    const algo::Run run = algo::run(graph, algo::Algorithm::Dijkstra);
    const QString handout = handoutOf(graph, &run);
    // Each line under its table's heading.
    const auto under = [&handout](const char *heading, const QString &line) {
        const qsizetype at = handout.indexOf(QStringLiteral("\\textbf{%1}").arg(QString::fromUtf8(heading)));
        return at > 0 && handout.indexOf(line, at) > at;
    };
    QVERIFY(under("Csúcsmátrix", QStringLiteral(" & \\textbf{A} & \\textbf{B} & \\textbf{C} & \\textbf{D} & \\textbf{E} \\\\")));
    QVERIFY(under("Csúcsmátrix", QStringLiteral("\\textbf{C} & 0 & 2 & 0 & 8 & 10 \\\\")));
    QVERIFY(under("Csúcslista", QStringLiteral("\\textbf{C} & 2 & 4 & 5 \\\\")));
    // The list's slots keep their numbers over the columns.
    QVERIFY(under("Csúcslista", QStringLiteral(" & \\textbf{1} & \\textbf{2} & \\textbf{3} \\\\")));
    QVERIFY(under("Éllista", QStringLiteral("3 & 5 & 10 \\\\")));
    QVERIFY(handout.contains(QStringLiteral("{D};")));
    QVERIFY(handout.contains(QStringLiteral("eredmény (kezdőpont: A)")));
    QVERIFY(!handout.contains(QStringLiteral("\\textbf{3} &")));
}

void TestHandout::refusesWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("message");
    QTest::newRow("24 points fit") << ring(24, 0) << QString();
    QTest::newRow("72 edges fit") << ring(24, 48) << QString();
    QTest::newRow("25 points") << ring(25, 0) << QStringLiteral("túl nagy a kiosztóhoz: 25 pont");
    QTest::newRow("73 edges") << ring(24, 49) << QStringLiteral("legfeljebb 24 pont és 72 él");
    QTest::newRow("two edges 1 → 2") << QStringLiteral("3: 1>2:1 2>3:1 1>2:5") << QStringLiteral("csúcsmátrixként");
    QTest::newRow("no points") << QStringLiteral("0:") << QStringLiteral("nincs pontja");
}

// A refused graph leaves a file of the same name as it was.
void TestHandout::refusesWhatDoesNotFit()
{
    QFETCH(QString, graph);
    QFETCH(QString, message);
    const Graph parsed = test::graphOf(graph);
    const QString refusal = QString::fromStdString(present::handoutRefusal(parsed));
    QVERIFY2(message.isEmpty() ? refusal.isEmpty() : refusal.contains(message), qPrintable(refusal));
    if (message.isEmpty())
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kioszto.tex"));
    QFile before(path);
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("előző");
    before.close();
    const GraphLayout layout = rowLayout(parsed);
    present::HandoutOptions options;
    options.layout = &layout;
    QVERIFY_THROWS_EXCEPTION(GrafokError, present::writeHandout(path.toStdString(), parsed, options));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("előző"));
}

QTEST_MAIN(TestHandout)
#include "tst_handout.moc"
