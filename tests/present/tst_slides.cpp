// The Beamer slides of a run, read back frame by frame against a replay
// of the same run: the drawing's marks, the pseudo-code's line, the state
// table and the sentence of each step; the bounds that refuse a document.

#include "AlgorithmTestSupport.h"
#include "BeamerSlides.h"
#include "GrafokError.h"
#include "GraphLayout.h"
#include "LatexText.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace grafok;
using algo::Algorithm;

namespace {

// Points on a circle: the slides need no Graphviz for these tests.
GraphLayout circleLayout(const Graph &graph)
{
    // Point p of the graph sits at index p - 1 of layout.points. With four points, point 2 is a
    // quarter turn round, at (100, 190).
    GraphLayout layout;
    layout.width = layout.height = 200;
    for (std::int32_t p = 0; p < graph.points; ++p) {
        const double angle = 2 * M_PI * p / std::max(graph.points, 1);
        layout.points.push_back({{100 + 90 * std::cos(angle), 100 + 90 * std::sin(angle)}, 25, 25});
    }
    return layout;
}

algo::Run recorded(const Graph &graph, Algorithm algorithm)
{
    // The default options record the steps, and both the slides and a Replay work from that trace.
    // The refusals test sets record to false to get a run without one.
    return algo::run(graph, algorithm);
}

std::string slidesOf(const Graph &graph, const algo::Run &run, bool perRound = false)
{
    const GraphLayout layout = circleLayout(graph);
    present::SlideOptions options;
    // The options take the layout by pointer, so the local layout has to live until beamerSlides
    // has returned its string.
    options.layout = &layout;
    options.perRound = perRound;
    return present::beamerSlides(graph, run, options);
}

// The step frames, without the title and result frames.
QStringList stepFrames(const std::string &document)
{
    // The step frames and the result frame open with this marker and the title frame does not, so
    // the title stays in the first piece with the preamble. Each piece left begins with its
    // frame's heading, which is why the tests can match headings with startsWith.
    QStringList frames = QString::fromStdString(document).split(QStringLiteral("\\begin{frame}[t]{"));
    frames.removeFirst(); // the preamble and the title frame
    if (!frames.isEmpty() && frames.last().startsWith(QStringLiteral("Eredmény}")))
        frames.removeLast();
    return frames;
}

// What the frame's picture gives each point and edge: "p3" -> "done,
// current", "e4" -> "tree".
QMap<QString, QString> marksOf(const QString &frame)
{
    QMap<QString, QString> marks;
    // Only the line that opens the picture is read, so the whole option list has to stay on that
    // line. From p3/.style={done, current} the expression takes the key p3 and the text between
    // the braces, which must hold no brace of its own.
    const QString options = frame.section(QStringLiteral("\\begin{tikzpicture}["), 1).section(QLatin1Char('\n'), 0, 0);
    static const QRegularExpression style(QStringLiteral(R"(([pe]\d+)/\.style=\{([^}]*)\})"));
    for (const auto &match : style.globalMatch(options))
        marks.insert(match.captured(1), match.captured(2));
    return marks;
}

// The marks a frame should carry, in the form marksOf reads them, for the step the replay stands
// at. Points and edges without a mark are left out of the map, so comparing the two maps also
// catches a mark too many.
QMap<QString, QString> expectedMarks(const Graph &graph, const algo::Replay &replay)
{
    QMap<QString, QString> marks;
    for (std::int32_t p = 1; p <= graph.points; ++p) {
        // The styles are compared as one string, so their order counts: done or reached first,
        // current after it.
        QStringList style;
        if (replay.state(p) == algo::PointState::Done)
            style << QStringLiteral("done");
        else if (replay.state(p) == algo::PointState::Reached)
            style << QStringLiteral("reached");
        if (replay.currentPoint() == p)
            style << QStringLiteral("current");
        if (!style.isEmpty())
            marks.insert(QStringLiteral("p%1").arg(p), style.join(QStringLiteral(", ")));
    }
    // Edges are numbered from 0 in the style names, points from 1. The edge being looked at is
    // marked examined even when it is in the tree already, so that test comes first.
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        if (replay.currentEdge() == std::int64_t(e))
            marks.insert(QStringLiteral("e%1").arg(e), QStringLiteral("examined"));
        else if (replay.inTree(std::int64_t(e)))
            marks.insert(QStringLiteral("e%1").arg(e), QStringLiteral("tree"));
    }
    return marks;
}

// The table's rows below its heading, as cells without the marking.
QList<QStringList> tableRows(const QString &frame)
{
    QList<QStringList> rows;
    // The rows start after the first \hline and stop at the first \end{tabular} after it. The
    // colour commands are taken off below, as they mark a changing row or cell and are no part of
    // its text.
    const QString body = frame.section(QStringLiteral("\\hline\n"), 1).section(QStringLiteral("\\end{tabular}"), 0, 0);
    for (QString line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line.remove(QStringLiteral("\\rowcolor{grafoksor}")).remove(QStringLiteral("\\cellcolor{grafoksor}"));
        line.remove(QStringLiteral(" \\\\"));
        QStringList cells;
        for (QString cell : line.split(QStringLiteral(" & "))) {
            // The eight characters of \textbf{ and the closing brace come off, so \textbf{3} reads
            // as 3. An empty cell stays in the list as an empty string, which keeps the later
            // columns at their places.
            if (cell.startsWith(QStringLiteral("\\textbf{")))
                cell = cell.mid(8).chopped(1);
            cells << cell.trimmed();
        }
        rows << cells;
    }
    return rows;
}

// Expected text passes through the same escaping as the document's, so a sentence with a special
// character still matches.
QString latex(const std::string &text)
{
    return QString::fromStdString(formats::latexText(text));
}

} // namespace

// The tests share one path: a graph is run with its steps recorded, slidesOf writes the document,
// stepFrames cuts it up, and each frame is held against a Replay moved to the step it should show.
// The replay is the reference, so the expected marks, sentences and cells need no writing out by
// hand.
class SlidesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row given there, so the two have to be renamed together.
    void framesShowTheirSteps_data();
    void framesShowTheirSteps();
    void roundsShowTheirLastStep_data();
    void roundsShowTheirLastStep();
    void sameRunSameBytes();
    void onlyTextPdflatexKnows();
    void namedPoints();
    void refusals_data();
    void refusals();
};

void SlidesTest::framesShowTheirSteps_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<QString>("graph");
    // Distances improve on the way here: point 2 is reached with 4, then through point 3 with 1 +
    // 2 = 3, and point 4 goes from 1 + 8 = 9 to 3 + 5 = 8. The table has to follow both the length
    // and the predecessor.
    const QString weighted = QStringLiteral("5: 1>2:4 1>3:1 3>2:2 2>4:5 3>4:8 4>5:3 3>5:10");
    QTest::newRow("dijkstra") << Algorithm::Dijkstra << weighted;
    QTest::newRow("bfs") << Algorithm::Bfs << weighted;
    QTest::newRow("dfs") << Algorithm::Dfs << weighted;
    QTest::newRow("prim") << Algorithm::Prim << weighted;
    QTest::newRow("bellman-ford, a negative edge") << Algorithm::BellmanFord
                                                   << QStringLiteral("4: 1>2:3 2>3:1 1>3:5 3>4:2 4>2:-1");
    // Points 1, 2 and 3 form a triangle, so a colouring needs three colours.
    QTest::newRow("dsatur") << Algorithm::Dsatur << QStringLiteral("4: 1>2 2>3 3>1 3>4");
    QTest::newRow("floyd-warshall") << Algorithm::FloydWarshall << QStringLiteral("3: 1>2:2 2>3:-1 3>1:4");
}

void SlidesTest::framesShowTheirSteps()
{
    QFETCH(Algorithm, algorithm);
    QFETCH(QString, graph);
    const Graph g = test::graphOf(graph);
    const algo::Run run = recorded(g, algorithm);
    QVERIFY(run.trace);
    const std::string document = slidesOf(g, run);
    const QStringList frames = stepFrames(document);
    algo::Replay replay(g, run);
    QCOMPARE(std::size_t(frames.size()), replay.stepCount());
    // The two frames beyond the steps are the title and the result, which stepFrames has taken
    // off.
    QCOMPARE(QString::fromStdString(document).count(QStringLiteral("\\begin{frame}")), frames.size() + 2);
    for (std::size_t step = 1; step <= replay.stepCount(); ++step) {
        replay.seek(step);
        const QString &frame = frames[int(step - 1)];
        QVERIFY2(frame.startsWith(latex(std::string(algo::info(algorithm).name)) + QStringLiteral(": %1. lépés").arg(step)),
                 qPrintable(frame.left(80)));
        QCOMPARE(marksOf(frame), expectedMarks(g, replay));
        // The replay counts the pseudo-code's lines from 0, the slide's command from 1.
        QVERIFY(frame.contains(QStringLiteral("\\grafokkod{%1}").arg(replay.pseudoLine() + 1)));
        // Matching up to \end{frame} makes the sentence the last thing on the frame.
        QVERIFY(frame.contains(QStringLiteral("{\\small ") + latex(replay.sentence()) + QStringLiteral("}\n\\end{frame}")));
        const QList<QStringList> rows = tableRows(frame);
        QCOMPARE(rows.size(), g.points);
        for (std::int32_t p = 1; p <= g.points; ++p) {
            const QStringList &row = rows[p - 1];
            // Floyd-Warshall's table is a matrix of lengths: cell 0 is the row's heading and cell
            // `to` the path length to that point. It has no state or predecessor column, so the
            // checks below do not apply. value() gives an empty string past the row's end, so a
            // short row fails the comparison.
            if (algorithm == Algorithm::FloydWarshall) {
                for (std::int32_t to = 1; to <= g.points; ++to) {
                    const std::int64_t length = replay.pathLength(p, to);
                    QCOMPARE(row.value(to), length == algo::kNoDistance ? QStringLiteral("$\\infty$") : QString::number(length));
                }
                continue;
            }
            QCOMPARE(row.first(), QString::number(p));
            QCOMPARE(row.last(), QString::fromUtf8(algo::stateName(replay.state(p)).data(),
                                                   int(algo::stateName(replay.state(p)).size())));
            // The predecessor is the last cell but one whatever columns come before it. 0 means
            // none and shows as an empty cell.
            const std::int32_t before = replay.predecessor(p);
            QCOMPARE(row.value(row.size() - 2), before == 0 ? QString() : QString::number(before));
            if (algorithm == Algorithm::Dijkstra || algorithm == Algorithm::BellmanFord) {
                const std::int64_t distance = replay.distance(p);
                QCOMPARE(row.value(1), distance == algo::kNoDistance ? QStringLiteral("$\\infty$") : QString::number(distance));
            }
        }
    }
}

void SlidesTest::roundsShowTheirLastStep_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::newRow("bellman-ford") << Algorithm::BellmanFord;
    QTest::newRow("floyd-warshall") << Algorithm::FloydWarshall;
}

void SlidesTest::roundsShowTheirLastStep()
{
    QFETCH(Algorithm, algorithm);
    const Graph g = test::graphOf(QStringLiteral("5: 1>2:4 1>3:1 3>2:2 2>4:5 3>4:8 4>5:3 3>5:10 5>1:2"));
    const algo::Run run = recorded(g, algorithm);
    // With perRound a frame covers a range of steps and shows the last of them. The size checks
    // below make sure that there are several rounds and that steps were really joined.
    const QStringList frames = stepFrames(slidesOf(g, run, true));
    QCOMPARE(std::size_t(frames.size()), present::slideFrameCount(run, true));
    QVERIFY(frames.size() > 2);
    QVERIFY(std::size_t(frames.size()) < algo::Replay(g, run).stepCount());
    algo::Replay replay(g, run);
    std::size_t next = 1;
    // A heading with ": 4--9. lépés" covers steps 4 to 9, and ": 4. lépés" a round of one step,
    // where the second group stays empty and last equals first.
    static const QRegularExpression range(QStringLiteral(R"(: (\d+)(?:--(\d+))?\. lépés)"));
    for (const QString &frame : frames) {
        const auto match = range.match(frame.section(QLatin1Char('\n'), 0, 0));
        QVERIFY(match.hasMatch());
        const std::size_t first = match.captured(1).toULongLong();
        const std::size_t last = match.captured(2).isEmpty() ? first : match.captured(2).toULongLong();
        QCOMPARE(first, next); // the rounds follow each other, none left out
        next = last + 1;
        replay.seek(first);
        if (first > 1)
            QCOMPARE(replay.pseudoLine(), 1); // a round starts on its loop's line
        replay.seek(last);
        QCOMPARE(marksOf(frame), expectedMarks(g, replay));
        QVERIFY(frame.contains(QStringLiteral("{\\small ") + latex(replay.sentence()) + QStringLiteral("}\n\\end{frame}")));
    }
    // After the last frame next is one past its last step, so this shows that the frames reach the
    // run's end.
    QCOMPARE(next, algo::Replay(g, run).stepCount() + 1);
}

void SlidesTest::sameRunSameBytes()
{
    const Graph g = test::graphOf(QStringLiteral("5: 1>2:4 1>3:1 3>2:2 2>4:5 3>4:8 4>5:3 3>5:10"));
    const std::string first = slidesOf(g, recorded(g, Algorithm::Dijkstra));
    // The run, the layout and the document are all made afresh, so anything that changes between
    // two writings would show.
    QCOMPARE(slidesOf(g, recorded(g, Algorithm::Dijkstra)), first);
}

// inputenc stops at a character it has no command for: every text of the
// program's runs goes through as ASCII or a Hungarian letter.
void SlidesTest::onlyTextPdflatexKnows()
{
    // Round 1 → 2 → 3 → 1 the lengths add up to 3 + 1 - 5 = -1, a negative cycle, and 1 and 2 are
    // joined both ways, so the runs come to their less usual sentences too.
    const Graph g = test::graphOf(QStringLiteral("4: 1>2:3 2>3:1 3>1:-5 3>4:2 4>2:1 2>1:2"));
    const QString hungarian = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    std::vector<algo::AlgorithmInfo> all = algo::algorithms();
    for (const algo::AlgorithmInfo &info : algo::commandLineAlgorithms())
        all.push_back(info);
    for (const algo::AlgorithmInfo &info : all) {
        const algo::Run run = recorded(g, info.id);
        // A run without a trace or with a refusal has no document to read, and slidesOf would
        // throw for a refused one.
        if (!run.trace || !present::slidesRefusal(g, run, false).empty())
            continue;
        const QString document = QString::fromStdString(slidesOf(g, run));
        for (const QChar c : document)
            QVERIFY2(c.unicode() < 128 || hungarian.contains(c),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(info.command.data(), int(info.command.size())), c)));
    }
    QCOMPARE(latex("50% & $x_1$ {a}"), QStringLiteral("50\\% \\& \\$x\\_1\\$ \\{a\\}"));
}

// Points with names: the picture, the table, the title's start and the
// sentences name them so.
void SlidesTest::namedPoints()
{
    // Point C is reached through B with 1 + 2 = 3, shorter than the direct 4, so its predecessor
    // cell in the last step's table has to read B. The picture's nodes keep their numbers, p2, and
    // only their labels change.
    Graph g = test::graphOf(QStringLiteral("3: 1>2:1 2>3:2 1>3:4"));
    g.names = {"A", "B", "C"};
    const algo::Run run = recorded(g, Algorithm::Dijkstra);
    const std::string document = slidesOf(g, run);
    const QString text = QString::fromStdString(document);
    QVERIFY(text.contains(QStringLiteral("(p2) at")));
    QVERIFY(text.contains(QStringLiteral("{B};")));
    QVERIFY(text.contains(QStringLiteral("kezdőpont: A;")));
    const QStringList frames = stepFrames(document);
    QVERIFY(frames.first().contains(QStringLiteral("Az A pont a kezdőpont")));
    const QList<QStringList> rows = tableRows(frames.last());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2].first(), QStringLiteral("C"));
    QCOMPARE(rows[2].value(rows[2].size() - 2), QStringLiteral("B"));
}

void SlidesTest::refusals_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("edges");
    QTest::addColumn<bool>("perRound");
    QTest::addColumn<QString>("message"); // "" for none
    // Each parallel edge is a step of its own.
    QTest::newRow("steps beyond the frames") << Algorithm::Dijkstra << 2 << 1100 << false
                                             << QStringLiteral("Legfeljebb 1000 dia");
    QTest::newRow("steps within") << Algorithm::Dijkstra << 2 << 20 << false << QString();
    // Here the drawing's size counts along with the number of frames, so another message is
    // expected than for the two points above.
    QTest::newRow("a big drawing's many frames") << Algorithm::Dijkstra << 30 << 300 << false
                                                 << QStringLiteral("legfeljebb 30 000 lehet");
    // The same graph is refused step by step, with a message that offers rounds, and accepted by
    // rounds in the next row.
    QTest::newRow("bellman-ford: by rounds instead") << Algorithm::BellmanFord << 30 << 300 << false
                                                     << QStringLiteral("menetenként is írhatók");
    QTest::newRow("bellman-ford by rounds") << Algorithm::BellmanFord << 30 << 300 << true << QString();
}

void SlidesTest::refusals()
{
    QFETCH(Algorithm, algorithm);
    QFETCH(int, points);
    QFETCH(int, edges);
    QFETCH(bool, perRound);
    QFETCH(QString, message);
    Graph g;
    g.kind = FileFormat::Kind::Edges;
    g.points = points;
    // With 2 points the edges alternate between 1 → 2 and 2 → 1, so 1100 of them are nearly all
    // parallel. With 30 points the pairs repeat after 30 edges. Neither case makes a loop, and the
    // lengths run from 1 to 5, so no algorithm meets a negative one.
    for (int k = 0; k < edges; ++k)
        g.edges.push_back({1 + k % points, 1 + (k * 7 + 1) % points, 1 + k % 5, 1, k + 1});
    g.edgeCount = edges;
    const algo::Run run = recorded(g, algorithm);
    // With the trace there, a refusal below can only come from the document's size.
    QVERIFY(run.trace);
    const QString refusal = QString::fromStdString(present::slidesRefusal(g, run, perRound));
    if (message.isEmpty()) {
        QCOMPARE(refusal, QString());
        return;
    }
    QVERIFY2(refusal.contains(message), qPrintable(refusal));
    QVERIFY_THROWS_EXCEPTION(GrafokError, slidesOf(g, run, perRound));
    // The same graph run without recording is refused for having no steps to show, whatever its
    // size.
    algo::RunOptions unrecorded;
    unrecorded.record = false;
    QVERIFY(QString::fromStdString(present::slidesRefusal(g, algo::run(g, algorithm, unrecorded), perRound))
                .contains(QStringLiteral("nincsenek meg")));
}

// No application object is made: the tests work on strings alone. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(SlidesTest)
#include "tst_slides.moc"
