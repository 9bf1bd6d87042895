// Graphviz's layout as the drawing and the TikZ picture take it: the same
// request gives the same places whatever was laid out before it in the
// process, points without edges stand in rows of their own, and the
// layout's child process answers for the program, its failures told in
// Hungarian.

#include "CoreTestSupport.h"
#include "GraphLayout.h"
#include "KarateClub.h"
#include "LayoutProcess.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
#include <stdexcept>

using namespace grafok;

Q_DECLARE_METATYPE(std::vector<grafok::LayoutPoint>)

class TestGraphLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aLayoutOwesNothingToTheOneBefore();
    void loosePointsStandInRows();
    void manyPiecesStandInRows();
    void pinnedPointsStayWhereTheyWerePut_data();
    void pinnedPointsStayWhereTheyWerePut();
    void aRestartStartsWhereItWasGiven_data();
    void aRestartStartsWhereItWasGiven();
    void theChildAnswersAsTheLayoutDoes();
    void noTwoPointsOverlap_data();
    void noTwoPointsOverlap();
    void automaticLayersThatWouldNotReadGiveWayToSprings();
    void anUndirectedGraphIsNotLayered();
    void givenPlacesAreKept_data();
    void givenPlacesAreKept();
    void farAwayPlacesAreLaidOutAfresh();
    void aFailingChildIsTold_data();
    void aFailingChildIsTold();

private:
    QTemporaryDir m_dir;
};

namespace {

// Zachary's karate club, both ways, as the circle and its spacing took it.
LayoutRequest karate(LayoutEngine engine, double labelWidth)
{
    LayoutRequest request;
    request.engine = engine;
    request.points = 34;
    request.diameters.assign(34, 25);
    for (const auto &end : kKarateClub) {
        request.edges.push_back({end[0], end[1]});
        request.edges.push_back({end[1], end[0]});
    }
    if (labelWidth > 0)
        request.labels.assign(request.edges.size(), {labelWidth, 12});
    return request;
}

// The places, rounded to what a picture shows.
std::string placesOf(const GraphLayout &layout)
{
    std::string text;
    char place[64];
    for (const PointPlace &point : layout.points) {
        std::snprintf(place, sizeof place, "%.1f,%.1f ", point.centre.x, point.centre.y);
        text += place;
    }
    return text;
}

// `points` points and twice as many edges, the same for the same seed.
LayoutRequest randomGraph(std::int32_t points, unsigned seed, bool lengths)
{
    LayoutRequest request;
    request.points = points;
    request.diameters.assign(std::size_t(points), 25);
    std::uint64_t state = seed;
    const auto next = [&state, points] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::int32_t((state >> 33) % std::uint64_t(points)) + 1;
    };
    for (std::int32_t k = 0; k < 2 * points; ++k)
        request.edges.push_back({next(), next()});
    if (lengths)
        request.labels.assign(request.edges.size(), {20, 12});
    return request;
}

// The first two points whose circles overlap, "" when none do.
QString overlapping(const GraphLayout &layout)
{
    for (std::size_t i = 0; i < layout.points.size(); ++i)
        for (std::size_t j = i + 1; j < layout.points.size(); ++j) {
            const PointPlace &a = layout.points[i], &b = layout.points[j];
            const double apart = std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y);
            if (apart < (a.width + b.width) / 2 - 0.5)
                return QStringLiteral("%1 and %2, %3 apart").arg(i + 1).arg(j + 1).arg(apart);
        }
    return QString();
}

// The scale of the picture fitted to a window of 1,000 x 800.
double fittedScale(const GraphLayout &layout)
{
    return std::min({1.0, 1000 / layout.width, 800 / layout.height});
}

bool overlap(const PointPlace &a, const PointPlace &b)
{
    return std::abs(a.centre.x - b.centre.x) * 2 < a.width + b.width
        && std::abs(a.centre.y - b.centre.y) * 2 < a.height + b.height;
}

} // namespace

void TestGraphLayout::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setLayoutProgram(GRAFOK_PROGRAM);
}

// circo keeps the last graph's attributes, found again by its address: a
// graph opened where a closed one stood read freed memory (the karate
// club's TikZ crashed in libcgraph) or that graph's spacing.  The
// automatic choice tries the circle at several spacings, one graph after
// another; whether one is opened where the one before stood depends on
// the allocator's state, which the rounds change (it happened within
// seven rounds before the mend).
void TestGraphLayout::aLayoutOwesNothingToTheOneBefore()
{
    const LayoutRequest request = karate(LayoutEngine::Circular, 0);
    const QString alone = test::inChild([&] { return placesOf(layOut(request)); });
    QVERIFY(!alone.startsWith('<'));
    const QString after = test::inChild([&] {
        std::string places;
        std::vector<std::string> held;
        for (int round = 0; round < 12 && (round == 0 || places == alone.toStdString()); ++round) {
            held.emplace_back(std::size_t(24 + 8 * round), 'x');
            layOut(karate(LayoutEngine::Automatic, 10 + 5 * round));
            places = placesOf(layOut(request));
        }
        return places;
    });
    QCOMPARE(after, alone);
}

// Graphviz packs each point without edges as a component of its own, at a
// cost that grew with the square of their number (10,000 took minutes):
// beyond a hundred they stand in rows beneath the rest, clear of it.
void TestGraphLayout::loosePointsStandInRows()
{
    LayoutRequest request;
    request.points = 300;
    request.diameters.assign(300, 25);
    request.diameters[299] = 40;
    request.edges = {{3, 7}, {7, 9}, {9, 3}, {300, 300}};
    request.labels.assign(request.edges.size(), {12, 12});
    const GraphLayout layout = layOut(request);
    QCOMPARE(layout.points.size(), std::size_t(300));
    QCOMPARE(layout.edges.size(), std::size_t(4));
    double linkedBottom = 0;
    for (const int p : {3, 7, 9, 300})
        linkedBottom = std::max(linkedBottom, layout.points[std::size_t(p - 1)].centre.y);
    QCOMPARE(layout.points[299].width, 40.0);
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        const PointPlace &point = layout.points[i];
        QVERIFY(point.centre.x - point.width / 2 >= -0.5 && point.centre.x + point.width / 2 <= layout.width + 0.5);
        QVERIFY(point.centre.y - point.height / 2 >= -0.5 && point.centre.y + point.height / 2 <= layout.height + 0.5);
        const bool linked = i == 2 || i == 6 || i == 8 || i == 299;
        if (!linked)
            QVERIFY2(point.centre.y > linkedBottom, qPrintable(QString::number(i + 1)));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!overlap(point, layout.points[j]), qPrintable(QStringLiteral("%1, %2").arg(j + 1).arg(i + 1)));
    }
    // The edges' curves are the linked points' own: the loop at 300.
    QVERIFY(!layout.edges[3].curve.empty());
    QVERIFY(std::abs(layout.edges[3].curve.front().x - layout.points[299].centre.x) < 40);
}

// So do many components: packed into each other's gaps, a thousand pairs
// of points took seconds, 5,000 minutes.
void TestGraphLayout::manyPiecesStandInRows()
{
    LayoutRequest request;
    request.points = 600;
    request.diameters.assign(600, 25);
    for (std::int32_t p = 1; p < 600; p += 2)
        request.edges.push_back({p, p + 1});
    const GraphLayout layout = layOut(request);
    QCOMPARE(layout.points.size(), std::size_t(600));
    std::set<long> rows;
    for (std::size_t i = 0; i < layout.points.size(); i += 2) {
        const double middle = (layout.points[i].centre.y + layout.points[i + 1].centre.y) / 2;
        rows.insert(std::lround(middle));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(!overlap(layout.points[i], layout.points[j]) && !overlap(layout.points[i + 1], layout.points[j]));
    }
    // About square: some twenty rows for 300 pieces, not 300 places.
    QVERIFY2(rows.size() <= 40, qPrintable(QString::number(rows.size())));
}

// A point the user put somewhere stays there to the point whatever engine
// was asked for; the points without a place of their own are placed
// around the pinned ones, none on top of one.
void TestGraphLayout::pinnedPointsStayWhereTheyWerePut_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("points");
    QTest::newRow("layered asked") << int(LayoutEngine::Layered) << 6;
    QTest::newRow("spring") << int(LayoutEngine::Spring) << 6;
    QTest::newRow("circle asked") << int(LayoutEngine::Circular) << 6;
    QTest::newRow("large") << int(LayoutEngine::Large) << 6;
    // Beyond a hundred loose points they stand in rows: a pinned one not.
    QTest::newRow("many loose points") << int(LayoutEngine::Automatic) << 150;
}

void TestGraphLayout::pinnedPointsStayWhereTheyWerePut()
{
    QFETCH(int, engine);
    QFETCH(int, points);
    LayoutRequest request;
    request.engine = LayoutEngine(engine);
    request.points = points;
    request.diameters.assign(std::size_t(points), 25);
    request.edges = {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}};
    request.labels.assign(request.edges.size(), {12, 12});
    const double none = std::nan("");
    request.previous.assign(std::size_t(points), {none, none});
    request.pinned.assign(std::size_t(points), 0);
    // Point 6 is loose, pinned far from the rest; 5 is new and not pinned.
    // The length of 1 → 2 stands left of the origin, where the lengths' placing
    // would move the drawing.
    const std::vector<std::pair<int, LayoutPoint>> pins = {{1, {-240, 30}}, {2, {-100, 35}}, {3, {90, 260}}, {6, {500, 500}}};
    for (const auto &[point, at] : pins) {
        request.previous[std::size_t(point - 1)] = at;
        request.pinned[std::size_t(point - 1)] = 1;
    }
    request.previous[3] = {120, 300}; // shown before, free to move

    const QString result = test::inChild([&] {
        const GraphLayout layout = layOut(request);
        std::string text;
        char place[64];
        for (const auto &[point, at] : pins) {
            const LayoutPoint got = layout.points[std::size_t(point - 1)].centre;
            if (std::abs(got.x - at.x) > 0.5 || std::abs(got.y - at.y) > 0.5) {
                std::snprintf(place, sizeof place, "%d at %.1f,%.1f ", point, got.x, got.y);
                text += place;
            }
        }
        for (std::size_t a = 0; a < layout.points.size(); ++a)
            for (std::size_t b = a + 1; b < layout.points.size(); ++b)
                if (overlap(layout.points[a], layout.points[b]) && (request.pinned[a] || request.pinned[b]))
                    text += std::to_string(a + 1) + " on " + std::to_string(b + 1) + " ";
        return text.empty() ? std::string("kept") : text;
    });
    QCOMPARE(result, QStringLiteral("kept"));
}

// The spring engine goes on from the places of the picture shown, given
// in the drawing's points: its own layout given back comes back as it was
// (mirrored, or spread 72 times as wide, it would settle elsewhere), and
// the points pinned there come back exactly, to the hundredth written.
void TestGraphLayout::aRestartStartsWhereItWasGiven_data()
{
    QTest::addColumn<bool>("pinning");
    QTest::newRow("free") << false;
    QTest::newRow("two pinned") << true;
}

void TestGraphLayout::aRestartStartsWhereItWasGiven()
{
    QFETCH(bool, pinning);
    LayoutRequest request;
    request.engine = LayoutEngine::Spring;
    request.points = 7;
    request.diameters.assign(7, 25);
    request.edges = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}, {1, 4}, {2, 6}};
    for (const PointPlace &point : layOut(request).points)
        request.previous.push_back(point.centre);
    // Rounded as the request writes them, so that a pinned point's place
    // is the one Graphviz read.
    for (LayoutPoint &place : request.previous)
        place = {std::round(place.x * 100) / 100, std::round(place.y * 100) / 100};
    if (pinning) {
        request.pinned.assign(7, 0);
        request.pinned[2] = request.pinned[5] = 1;
    }
    const GraphLayout layout = layOut(request);
    QCOMPARE(layout.points.size(), std::size_t(7));
    // Graphviz moves the picture as a whole: the places compared from
    // point 3's.
    const LayoutPoint origin = layout.points[2].centre, givenOrigin = request.previous[2];
    for (std::size_t i = 0; i < 7; ++i) {
        const double dx = layout.points[i].centre.x - origin.x - (request.previous[i].x - givenOrigin.x);
        const double dy = layout.points[i].centre.y - origin.y - (request.previous[i].y - givenOrigin.y);
        const double off = std::hypot(dx, dy);
        const bool pinned = pinning && request.pinned[i];
        QVERIFY2(off <= (pinned ? 0.01 : 3), qPrintable(QStringLiteral("point %1 %2 off").arg(i + 1).arg(off)));
        if (pinned) {
            QVERIFY(std::abs(layout.points[i].centre.x - request.previous[i].x) <= 0.01);
            QVERIFY(std::abs(layout.points[i].centre.y - request.previous[i].y) <= 0.01);
        }
    }
}

void TestGraphLayout::theChildAnswersAsTheLayoutDoes()
{
    const LayoutRequest request = karate(LayoutEngine::Automatic, 12);
    const QString here = test::inChild([&] { return placesOf(layOut(request)); });
    QCOMPARE(QString::fromStdString(placesOf(layOutApart(request))), here);
}

void TestGraphLayout::noTwoPointsOverlap_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("lengths");
    for (const int points : {30, 200, 2000})
        for (const bool lengths : {true, false})
            QTest::addRow("%d points%s", points, lengths ? ", lengths" : "")
                << points << int(LayoutEngine::Automatic) << lengths;
    QTest::newRow("spring, 200 points") << 200 << int(LayoutEngine::Spring) << false;
    QTest::newRow("large, 200 points") << 200 << int(LayoutEngine::Large) << true;
}

void TestGraphLayout::noTwoPointsOverlap()
{
    QFETCH(int, points);
    QFETCH(int, engine);
    QFETCH(bool, lengths);
    LayoutRequest request = randomGraph(points, 7, lengths);
    request.engine = LayoutEngine(engine);
    const GraphLayout layout = layOut(request);
    QCOMPARE(layout.points.size(), std::size_t(points));
    const QString found = overlapping(layout);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

// 30 points and 60 edges came out 4,077 x 2,932 in layers, the numbers
// some 6 pixels high in the window.
void TestGraphLayout::automaticLayersThatWouldNotReadGiveWayToSprings()
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const GraphLayout layout = layOut(randomGraph(30, seed, true));
        QVERIFY2(fittedScale(layout) >= 0.6,
                 qPrintable(QStringLiteral("%1 x %2").arg(layout.width).arg(layout.height)));
    }
    // A small graph whose layers read keeps them.
    LayoutRequest chain;
    chain.points = 4;
    chain.edges = {{1, 2}, {2, 3}, {3, 4}};
    QCOMPARE(layOut(chain).engine, LayoutEngine::Layered);
}

void TestGraphLayout::anUndirectedGraphIsNotLayered()
{
    LayoutRequest request;
    request.points = 5;
    request.edges = {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {1, 5}, {5, 1}};
    QCOMPARE(layOut(request).engine, LayoutEngine::Layered);
    request.undirected = true;
    QCOMPARE(layOut(request).engine, LayoutEngine::Spring);
    // An engine chosen is an engine chosen.
    request.engine = LayoutEngine::Layered;
    QCOMPARE(layOut(request).engine, LayoutEngine::Layered);
}

// A file's places: kept as they are, spread out evenly where the circles
// would overlap, a point without one placed beside its neighbour.
void TestGraphLayout::givenPlacesAreKept_data()
{
    QTest::addColumn<std::vector<LayoutPoint>>("places");
    QTest::addColumn<bool>("spread"); // the drawing larger than the places
    const double none = std::nan("");
    QTest::newRow("far apart") << std::vector<LayoutPoint>{{0, 0}, {100, 0}, {100, 250}, {-40, 60}} << false;
    // Gephi's units: a point's circle is some 10 across there.
    QTest::newRow("close together") << std::vector<LayoutPoint>{{0, 0}, {1, 0}, {1, 2.5}, {-0.4, 0.6}} << true;
    QTest::newRow("one without a place")
        << std::vector<LayoutPoint>{{0, 0}, {100, 0}, {100, 250}, {none, none}} << false;
    // A file never laid out: two points at one spot are set apart.
    QTest::newRow("two at one spot") << std::vector<LayoutPoint>{{0, 0}, {100, 0}, {100, 250}, {100, 250}} << true;
}

void TestGraphLayout::givenPlacesAreKept()
{
    QFETCH(std::vector<LayoutPoint>, places);
    QFETCH(bool, spread);
    LayoutRequest request;
    request.points = 4;
    request.diameters.assign(4, 25);
    request.edges = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
    request.previous = places;
    request.keepPrevious = true;
    const GraphLayout layout = layOut(request);
    QCOMPARE(layout.points.size(), std::size_t(4));
    QVERIFY2(overlapping(layout).isEmpty(), qPrintable(overlapping(layout)));
    // The same shape wherever Graphviz puts the picture, evenly larger
    // when spread (point 2 stands right of point 1).
    const LayoutPoint origin = layout.points[0].centre;
    const double scale = (layout.points[1].centre.x - origin.x) / places[1].x;
    QVERIFY2(spread ? scale > 1.01 : std::abs(scale - 1) < 0.01, qPrintable(QString::number(scale)));
    for (std::size_t i = 1; i < 4; ++i) {
        const auto sameSpot = [&](const LayoutPoint &p) { return p.x == places[i].x && p.y == places[i].y; };
        if (std::isnan(places[i].x) || std::any_of(places.begin(), places.begin() + long(i), sameSpot))
            continue;
        QVERIFY2(std::abs(layout.points[i].centre.x - origin.x - places[i].x * scale) < 0.5
                     && std::abs(layout.points[i].centre.y - origin.y - places[i].y * scale) < 0.5,
                 qPrintable(QStringLiteral("point %1 at %2,%3").arg(i + 1).arg(layout.points[i].centre.x - origin.x)
                                .arg(layout.points[i].centre.y - origin.y)));
    }
    QCOMPARE(layout.edges.size(), request.edges.size());
}

// Places no picture could show are dropped for a layout of the engine's
// own, not handed to Graphviz.
void TestGraphLayout::farAwayPlacesAreLaidOutAfresh()
{
    LayoutRequest request;
    request.points = 3;
    request.diameters.assign(3, 25);
    request.edges = {{1, 2}, {2, 3}};
    request.previous = {{0, 0}, {1e-300, 0}, {1e300, 1e300}};
    request.keepPrevious = true;
    const GraphLayout layout = layOut(request);
    QCOMPARE(layout.points.size(), std::size_t(3));
    QVERIFY(layout.width > 0 && layout.width < 1000 && layout.height < 1000);
    QVERIFY2(overlapping(layout).isEmpty(), qPrintable(overlapping(layout)));
}

void TestGraphLayout::aFailingChildIsTold_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");
    const QString died = QStringLiteral("A Graphviz nem tudta elrendezni a gráfot: A rajzoló folyamat váratlanul leállt.");
    QTest::newRow("crashed") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << died;
    QTest::newRow("crashed after a word") << QByteArray("#!/bin/sh\necho Warning >&2\nkill -SEGV $$\n") << died;
    QTest::newRow("said nothing") << QByteArray("#!/bin/sh\nexit 1\n") << died;
    QTest::newRow("a cut answer") << QByteArray("#!/bin/sh\ncat >/dev/null\nprintf 1GYL\n") << died;
    // A sanitizer's report ends so too: only the child's own status tells.
    QTest::newRow("a report") << QByteArray("#!/bin/sh\ncat >/dev/null\necho '==1==ABORTING' >&2\nexit 1\n") << died;
    QTest::newRow("its reason")
        << QByteArray("#!/bin/sh\ncat >/dev/null\necho 'Warning: x' >&2\necho 'a rajz kérése hibás' >&2\nexit 3\n")
        << QStringLiteral("A Graphviz nem tudta elrendezni a gráfot: a rajz kérése hibás");
    QTest::newRow("no program") << QByteArray() << QStringLiteral("A rajzoló folyamat nem indítható");
}

void TestGraphLayout::aFailingChildIsTold()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    if (!script.isEmpty()) {
        QVERIFY(test::writeAll(path, script));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    setLayoutProgram(test::str(path));
    QString said;
    try {
        layOutApart(karate(LayoutEngine::Automatic, 0));
    } catch (const std::runtime_error &error) {
        said = QString::fromUtf8(error.what());
    }
    setLayoutProgram(GRAFOK_PROGRAM);
    QVERIFY2(said.startsWith(message), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestGraphLayout)
#include "tst_graphlayout.moc"
