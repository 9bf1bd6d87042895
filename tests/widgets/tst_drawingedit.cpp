// The drawing as an editor, driven by real mouse and key events on its
// view: points and edges drawn, lengths typed and refused, items removed,
// a drag cancelled, an edge list's point that waits for its edge, places
// chosen by hand kept through later layouts, the keyboard's way and what a
// screen reader reads.  The editor behind it is a stand-in that records the
// changes asked for and writes them into the grid as the editors do.

#include "DrawingEditSupport.h"
#include "DrawingEditor.h"
#include "DrawingSupport.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "GridModel.h"
#include "PointNames.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

using Kind = FakeEdits::Kind;
Q_DECLARE_METATYPE(FakeEdits::Kind)

class TestDrawingEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void gestures_data();
    void gestures();
    void lengths_data();
    void lengths();
    void removal_data();
    void removal();
    void removalKeepsTheRest_data();
    void removalKeepsTheRest();
    void edgeListPointWaitsForItsEdge();
    void waitingPointFollowsARemoval();
    void waitingPointByItsName();
    void chosenPlacesStay();
    void screenReaderReadsItems_data();
    void screenReaderReadsItems();
    void keyboardAddsPointAndEdge();
    void emptyGridTakesItsFirstPoint();
    void noGesturesWhileTheGridRefuses();

private:
    bool open(Kind kind, const QString &cells);
    QGraphicsView *view() const { return m_window->findChild<QGraphicsView *>(QStringLiteral("gvRajz")); }
    QWidget *viewport() const { return view()->viewport(); }
    GraphScene *scene() const { return m_window->scene(); }
    QPoint at(int point) const { return view()->mapFromScene(scene()->pointCentre(point)); }
    QPoint emptyPlace() const;
    void dragEdge(int from, QPoint to);
    bool settled() const { return QTest::qWaitFor([this] { return m_window->isUpToDate(); }, 20000); }

    std::unique_ptr<GridModel> m_model;
    std::unique_ptr<QItemSelectionModel> m_selection;
    std::unique_ptr<FakeEdits> m_edits;
    std::unique_ptr<GraphWindow> m_window;
};

namespace {

// Three points in each kind; 1 → 2 of length 5 where the kind has lengths.
const QString kMatrix = QStringLiteral("0 5 0|0 0 0|0 0 0");
const QString kList = QStringLiteral("2 0|3 0|0 0");
const QString kEdges = QStringLiteral("1 2 5|2 3 4");

QString startOf(Kind kind)
{
    return kind == Kind::Matrix ? kMatrix : kind == Kind::List ? kList : kEdges;
}

grafok::FileFormat::Kind formatOf(Kind kind)
{
    return kind == Kind::Matrix ? grafok::FileFormat::Kind::Matrix
        : kind == Kind::List    ? grafok::FileFormat::Kind::List
                                : grafok::FileFormat::Kind::Edges;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QString rounded(const QRectF &box)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(box.x(), 0, 'f', 2)
        .arg(box.y(), 0, 'f', 2)
        .arg(box.width(), 0, 'f', 2)
        .arg(box.height(), 0, 'f', 2);
}

// Everything a picture shows and tells of its points and edges: each item
// with what it stands for, its place and its text; each point's and edge's
// box, name, length and where its length is typed, as the editor and the
// screen reader look them up.
QStringList described(const GraphScene &scene)
{
    QStringList lines;
    for (const QGraphicsItem *item : scene.items()) {
        QString line = QStringLiteral("item %1 %2 %3 %4")
                           .arg(item->type())
                           .arg(int(GraphScene::roleOf(item)))
                           .arg(GraphScene::indexOf(item))
                           .arg(rounded(item->sceneBoundingRect()));
        if (const auto *text = qgraphicsitem_cast<const QGraphicsSimpleTextItem *>(item))
            line += ' ' + text->text();
        if (const auto *path = qgraphicsitem_cast<const QGraphicsPathItem *>(item); path && !path->path().isEmpty())
            line += QStringLiteral(" from %1 to %2")
                        .arg(rounded(QRectF(path->mapToScene(path->path().elementAt(0)), QSizeF())))
                        .arg(rounded(QRectF(path->mapToScene(path->path().currentPosition()), QSizeF())));
        lines << line;
    }
    for (int point = 1; point <= scene.pointCount(); ++point)
        lines << QStringLiteral("point %1 %2 %3")
                     .arg(point)
                     .arg(rounded(scene.itemBox(GraphScene::Role::Point, point)))
                     .arg(scene.itemName(GraphScene::Role::Point, point));
    for (int edge = 0; edge < scene.edgeCount(); ++edge)
        lines << QStringLiteral("edge %1 %2 %3 %4 %5")
                     .arg(edge)
                     .arg(rounded(scene.itemBox(GraphScene::Role::Edge, edge)))
                     .arg(scene.itemName(GraphScene::Role::Edge, edge), scene.edgeLabelText(edge))
                     .arg(rounded(QRectF(scene.lengthPlace(edge), QSizeF())));
    lines.sort();
    return lines;
}

// The picture shown before a removal, without the point (0: none) and the
// edges removed: the places and curves of the rest as they were, a
// point's circle sized anew where its text changed.
grafok::GraphLayout without(const grafok::GraphLayout &before, const grafok::Graph &shown, int point,
                            const std::vector<int> &edges, const grafok::Graph &after)
{
    grafok::GraphLayout layout = before;
    if (point > 0)
        layout.points.erase(layout.points.begin() + point - 1);
    const std::vector<double> sizes = GraphScene::diameters(after, after.points);
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        const auto was = std::int32_t(i) + (point > 0 && int(i) + 1 >= point ? 2 : 1);
        if (grafok::pointName(after, std::int32_t(i) + 1) != grafok::pointName(shown, was))
            layout.points[i].width = layout.points[i].height = sizes[i];
    }
    for (auto k = edges.rbegin(); k != edges.rend(); ++k)
        layout.edges.erase(layout.edges.begin() + *k);
    return layout;
}

constexpr int kKeptKey = 99;

} // namespace

void TestDrawingEdit::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    DrawingSupport::useTheProgramForLayouts();
}

void TestDrawingEdit::cleanup()
{
    m_window.reset();
    m_edits.reset();
    m_selection.reset();
    m_model.reset();
}

bool TestDrawingEdit::open(Kind kind, const QString &cells)
{
    m_model = std::make_unique<GridModel>();
    m_selection = std::make_unique<QItemSelectionModel>(m_model.get());
    m_edits = std::make_unique<FakeEdits>(*m_model, kind);
    m_edits->fill(cells);
    m_window = std::make_unique<GraphWindow>(*m_model, *m_selection, formatOf(kind), QStringLiteral("Próba"), nullptr);
    m_window->setEdits(*m_edits);
    m_window->resize(700, 560);
    return TestSupport::showActive(m_window.get()) && settled();
}

// A place of the view well clear of every point and edge.
QPoint TestDrawingEdit::emptyPlace() const
{
    const QRect room = viewport()->rect().adjusted(20, 20, -20, -20);
    for (int y = room.top(); y <= room.bottom(); y += 15) {
        for (int x = room.left(); x <= room.right(); x += 15) {
            const QPoint place(x, y);
            bool clear = true;
            for (QGraphicsItem *item : view()->items(QRect(place - QPoint(12, 12), QSize(24, 24))))
                clear = clear && GraphScene::roleOf(item) == GraphScene::Role(0);
            for (int p = 1; p <= scene()->pointCount() && clear; ++p)
                clear = QLineF(place, at(p)).length() > 60;
            if (clear)
                return place;
        }
    }
    return QPoint(-1, -1);
}

void TestDrawingEdit::dragEdge(int from, QPoint to)
{
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(from));
    QTest::mouseMove(viewport(), (at(from) + to) / 2);
    QTest::mouseMove(viewport(), to);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
}

enum class Gesture { NewPoint, EdgeToPoint, EdgeToEmpty, Loop, EscapeCancels };
Q_DECLARE_METATYPE(Gesture)

void TestDrawingEdit::gestures_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("points"); // drawn, a point waiting for its edge too
    QTest::addColumn<QString>("hint");

    const QStringList none;
    QTest::newRow("matrix, new point") << Kind::Matrix << Gesture::NewPoint << QStringList{"addPoint"}
                                       << "0 5 0 0|0 0 0 0|0 0 0 0|0 0 0 0" << 4 << "";
    QTest::newRow("matrix, edge to a point") << Kind::Matrix << Gesture::EdgeToPoint << QStringList{"addEdge 3 1"}
                                             << "0 5 0|0 0 0|1 0 0" << 3 << "";
    QTest::newRow("matrix, edge to an empty place")
        << Kind::Matrix << Gesture::EdgeToEmpty << QStringList{"addPoint", "addEdge 2 4"}
        << "0 5 0 0|0 0 0 1|0 0 0 0|0 0 0 0" << 4 << "";
    QTest::newRow("matrix, loop") << Kind::Matrix << Gesture::Loop << QStringList{"addEdge 2 2"} << "0 5 0|0 1 0|0 0 0"
                                  << 3 << "";
    QTest::newRow("matrix, Escape") << Kind::Matrix << Gesture::EscapeCancels << none << kMatrix << 3 << "Megszakítva";

    QTest::newRow("list, new point") << Kind::List << Gesture::NewPoint << QStringList{"addPoint"} << "2 0|3 0|0 0|0 0"
                                     << 4 << "";
    QTest::newRow("list, edge to a point") << Kind::List << Gesture::EdgeToPoint << QStringList{"addEdge 3 1"}
                                           << "2 0|3 0|1 0" << 3 << "";
    QTest::newRow("list, edge to an empty place") << Kind::List << Gesture::EdgeToEmpty
                                                  << QStringList{"addPoint", "addEdge 2 4"} << "2 0|3 4|0 0|0 0" << 4 << "";
    QTest::newRow("list, loop") << Kind::List << Gesture::Loop << QStringList{"addEdge 2 2"} << "2 0|3 2|0 0" << 3 << "";
    QTest::newRow("list, Escape") << Kind::List << Gesture::EscapeCancels << none << kList << 3 << "Megszakítva";

    QTest::newRow("edge list, new point waits") << Kind::Edges << Gesture::NewPoint << QStringList{"addPoint"} << kEdges
                                                << 4 << "még nincs a rácson";
    QTest::newRow("edge list, edge to a point") << Kind::Edges << Gesture::EdgeToPoint << QStringList{"addEdge 3 1"}
                                                << "1 2 5|2 3 4|3 1 1" << 3 << "";
    QTest::newRow("edge list, edge to an empty place") << Kind::Edges << Gesture::EdgeToEmpty
                                                       << QStringList{"addEdge 2 4"} << "1 2 5|2 3 4|2 4 1" << 4 << "";
    QTest::newRow("edge list, loop") << Kind::Edges << Gesture::Loop << QStringList{"addEdge 2 2"}
                                     << "1 2 5|2 3 4|2 2 1" << 3 << "";
    QTest::newRow("edge list, Escape") << Kind::Edges << Gesture::EscapeCancels << none << kEdges << 3 << "Megszakítva";
}

void TestDrawingEdit::gestures()
{
    QFETCH(Kind, kind);
    QFETCH(Gesture, gesture);
    QFETCH(QStringList, calls);
    QFETCH(QString, grid);
    QFETCH(int, points);
    QFETCH(QString, hint);
    QVERIFY(open(kind, startOf(kind)));
    const QPoint empty = emptyPlace();
    QVERIFY(empty.x() >= 0);
    const QPointF drawnAt = view()->mapToScene(empty); // the view fits the next layout in

    switch (gesture) {
    case Gesture::NewPoint:
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, empty);
        break;
    case Gesture::EdgeToPoint:
        dragEdge(3, at(1));
        break;
    case Gesture::EdgeToEmpty:
        dragEdge(2, empty);
        break;
    case Gesture::Loop:
        dragEdge(2, at(2) + QPoint(2, 1));
        break;
    case Gesture::EscapeCancels:
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(3));
        QTest::mouseMove(viewport(), at(1));
        QVERIFY(view()->hasFocus());
        QTest::keyClick(view(), Qt::Key_Escape);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
        // Escape ended the drag, not the window.
        QVERIFY(m_window->isVisible());
        break;
    }
    // A new edge's length opens for typing; Escape keeps its 1.
    if (QLineEdit *typing = m_window->editor()->openEditor()) {
        QVERIFY(kind != Kind::List);
        QCOMPARE(typing->text(), QStringLiteral("1"));
        QTest::keyClick(typing, Qt::Key_Escape);
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->editor()->openEditor());
    } else {
        QVERIFY(kind == Kind::List || calls.isEmpty() || !calls.last().startsWith(QLatin1String("addEdge")));
    }
    QCOMPARE(m_edits->calls, calls);
    QCOMPARE(m_edits->text(), grid);
    // On the drawing at once, and after the layout too.
    const auto drawn = [this] {
        return scene()->pointCount() + (scene()->pendingPoint() > scene()->pointCount() ? 1 : 0);
    };
    QCOMPARE(drawn(), points);
    QVERIFY(settled());
    QCOMPARE(drawn(), points);
    if (!hint.isEmpty())
        QVERIFY2(m_window->hint().contains(hint), qPrintable(m_window->hint()));
    if (gesture == Gesture::NewPoint || gesture == Gesture::EdgeToEmpty) {
        // Placed where it was drawn.
        QVERIFY2(distance(scene()->pointCentre(4), drawnAt) < 1.5,
                 qPrintable(QStringLiteral("%1,%2").arg(scene()->pointCentre(4).x()).arg(scene()->pointCentre(4).y())));
    }
}

void TestDrawingEdit::lengths_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("existing"); // the length of 1 → 2, else of a new edge 3 → 1
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grid");

    QTest::newRow("matrix, new edge's length") << Kind::Matrix << false << "7" << "0 5 0|0 0 0|7 0 0";
    QTest::newRow("matrix, refused") << Kind::Matrix << false << "x" << "0 5 0|0 0 0|1 0 0";
    QTest::newRow("matrix, length edited") << Kind::Matrix << true << "-9" << "0 -9 0|0 0 0|0 0 0";
    QTest::newRow("edge list, new edge's length") << Kind::Edges << false << "7" << "1 2 5|2 3 4|3 1 7";
    QTest::newRow("edge list, refused") << Kind::Edges << false << "0" << "1 2 5|2 3 4|3 1 1";
    QTest::newRow("edge list, length edited") << Kind::Edges << true << "12" << "1 2 12|2 3 4";
}

void TestDrawingEdit::lengths()
{
    QFETCH(Kind, kind);
    QFETCH(bool, existing);
    QFETCH(QString, text);
    QFETCH(QString, grid);
    QVERIFY(open(kind, startOf(kind)));
    if (existing)
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, view()->mapFromScene(scene()->lengthPlace(0)));
    else
        dragEdge(3, at(1));
    QLineEdit *typing = m_window->editor()->openEditor();
    QVERIFY(typing);
    TestSupport::type(typing, text);
    QTest::keyClick(typing, Qt::Key_Return);
    QVERIFY(m_edits->calls.last().startsWith(QLatin1String("setLength")));
    QVERIFY(m_edits->calls.last().endsWith(' ' + text));
    QCOMPARE(m_edits->text(), grid);
    const bool refused = !grid.contains(text);
    if (refused) {
        // Not written: the text stays for mending, in red, and the reason
        // is told.
        QCOMPARE(m_window->editor()->openEditor(), typing);
        QVERIFY(TestSupport::isRed(typing));
        QVERIFY(m_window->hint().contains(QStringLiteral("hossz")));
        QTest::keyClick(typing, Qt::Key_Escape);
    }
    QVERIFY(!m_window->editor()->openEditor());
    QVERIFY(settled());
    QCOMPARE(m_edits->text(), grid);
}

void TestDrawingEdit::removal_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("loopFirst"); // a loop at 1 drawn just before
    QTest::addColumn<bool>("point");     // point 1, else the edge 1 → 2
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("grid");

    QTest::newRow("matrix, edge") << Kind::Matrix << false << false << QStringList{"removeEdge 0,1"}
                                  << "0 0 0|0 0 0|0 0 0";
    QTest::newRow("matrix, point") << Kind::Matrix << false << true << QStringList{"removePoint 1"} << "0 0|0 0";
    // The loop comes before 1 → 2 in the grid's order: the picture drawn
    // at once must know 1 → 2 by its new place among the edges.
    QTest::newRow("matrix, edge after a loop") << Kind::Matrix << true << false
                                               << QStringList{"addEdge 1 1", "removeEdge 0,1"} << "1 0 0|0 0 0|0 0 0";
    QTest::newRow("list, edge") << Kind::List << false << false << QStringList{"removeEdge 0,0"} << "0 0|3 0|0 0";
    QTest::newRow("list, point") << Kind::List << false << true << QStringList{"removePoint 1"} << "2 0|0 0";
    QTest::newRow("edge list, edge") << Kind::Edges << false << false << QStringList{"removeEdge 0,0"} << "2 3 4";
    QTest::newRow("edge list, point") << Kind::Edges << false << true << QStringList{"removePoint 1"} << "1 2 4";
}

void TestDrawingEdit::removal()
{
    QFETCH(Kind, kind);
    QFETCH(bool, loopFirst);
    QFETCH(bool, point);
    QFETCH(QStringList, calls);
    QFETCH(QString, grid);
    QVERIFY(open(kind, startOf(kind)));
    if (loopFirst) {
        dragEdge(1, at(1));
        QTest::keyClick(m_window->editor()->openEditor(), Qt::Key_Escape);
    }
    const int edge = loopFirst ? 1 : 0;
    QCOMPARE(scene()->itemName(GraphScene::Role::Edge, edge).left(5), QStringLiteral("1 → 2"));
    const QPoint target = point ? at(1) : view()->mapFromScene(scene()->lengthPlace(edge));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, target);
    QCOMPARE(m_window->editor()->chosenRole(), point ? GraphScene::Role::Point : GraphScene::Role::Edge);
    // As before, the click selects in the grid too.
    QVERIFY(m_selection->currentIndex().isValid());
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    QCOMPARE(m_edits->calls, calls);
    QCOMPARE(m_edits->text(), grid);
    QVERIFY(settled());
    QCOMPARE(scene()->pointCount(), point ? 2 : 3);
}

void TestDrawingEdit::removalKeepsTheRest_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<bool>("undirected"); // the drawing's "Irányítatlan nézet"
    QTest::addColumn<bool>("named");      // the points go by names, which go with a removed point
    QTest::addColumn<int>("point");       // the point removed, else 0 and
    QTest::addColumn<int>("edge");        // the edge removed
    QTest::addColumn<QString>("grid");

    // 1 → 2, 2 → 3, the loop at 3, 3 → 4, 4 → 1.
    const QString matrix = QStringLiteral("0 5 0 0|0 0 4 0|0 0 7 3|2 0 0 0");
    const QString edges = QStringLiteral("1 2 5|2 3 4|3 3 7|3 4 3|4 1 2");
    QTest::newRow("matrix, an edge in the middle") << Kind::Matrix << matrix << false << false << 0 << 1
                                                   << "0 5 0 0|0 0 0 0|0 0 7 3|2 0 0 0";
    QTest::newRow("matrix, the loop") << Kind::Matrix << matrix << false << false << 0 << 2
                                      << "0 5 0 0|0 0 4 0|0 0 0 3|2 0 0 0";
    QTest::newRow("matrix, the last point") << Kind::Matrix << matrix << false << false << 4 << 0
                                            << "0 5 0|0 0 4|0 0 7";
    QTest::newRow("matrix, a named middle point") << Kind::Matrix << matrix << false << true << 2 << 0
                                                  << "0 0 0|0 7 3|2 0 0";
    QTest::newRow("edge list, an edge in the middle") << Kind::Edges << edges << false << false << 0 << 1
                                                      << "1 2 5|3 3 7|3 4 3|4 1 2";
    QTest::newRow("edge list, a middle point") << Kind::Edges << edges << false << false << 2 << 0
                                               << "2 2 7|2 3 3|3 1 2";
    // Of two edges between the same points, the one removed is known by
    // its length: the other keeps its own curve.
    QTest::newRow("edge list, the first of two parallel edges") << Kind::Edges << "1 2 5|1 2 7|2 3 4" << false << false
                                                                << 0 << 0 << "1 2 7|2 3 4";
    // Point 100 becomes 99: its circle shrinks to the smaller number.
    QTest::newRow("edge list, the first of 101 points") << Kind::Edges << "1 2 5|99 100 3|100 101 4" << false << false
                                                        << 1 << 0 << "98 99 3|99 100 4";
    QTest::newRow("list, a middle point") << Kind::List << "2 0|3 0|3 4|1 0" << false << false << 2 << 0
                                          << "0 0|2 3|1 0";
    // The pair drawn as one line is removed whole; the rows after it move up.
    QTest::newRow("edge list, an undirected pair") << Kind::Edges << "1 2 5|2 3 4|2 1 5|3 4 3" << true << false << 0
                                                   << 0 << "2 3 4|3 4 3";
}

// A removal made in the drawing takes out the items of what went and
// renumbers the rest: the picture is the one a fresh drawing of the same
// graph at the same places shows, and every item in it was there before.
void TestDrawingEdit::removalKeepsTheRest()
{
    QFETCH(Kind, kind);
    QFETCH(QString, cells);
    QFETCH(bool, undirected);
    QFETCH(bool, named);
    QFETCH(int, point);
    QFETCH(int, edge);
    QFETCH(QString, grid);
    QVERIFY(open(kind, cells));
    m_edits->twins = undirected;
    if (undirected)
        m_window->findChild<QAction *>(QStringLiteral("undirectedView"))->setChecked(true);
    if (named) {
        m_window->followNames(new QMenu(m_window.get()), [this] {
            // As the editor names them: a removed point's name goes with it.
            std::vector<std::string> names{"Ács", "Budapest", "Cegléd", "Dorog"};
            if (m_model->rowCount() == 3)
                names.erase(names.begin() + 1);
            grafok::PointNaming naming;
            naming.style = grafok::NameStyle::FileNames;
            naming.fileNames = std::make_shared<const std::vector<std::string>>(std::move(names));
            return naming;
        });
    }
    QVERIFY(settled());
    const grafok::Graph shown = scene()->graph();
    const grafok::GraphLayout before = scene()->layout();
    std::vector<int> removed;
    for (std::size_t k = 0; k < shown.edges.size(); ++k)
        if (point > 0 ? shown.edges[k].from == point || shown.edges[k].to == point : int(k) == edge)
            removed.push_back(int(k));
    for (QGraphicsItem *item : scene()->items())
        item->setData(kKeptKey, true);
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(view());
    QAccessibleInterface *lastRead = canvas->child(canvas->childCount() - 1);

    const QPoint target = point > 0 ? at(point) : view()->mapFromScene(scene()->lengthPlace(edge));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, target);
    QCOMPARE(m_window->editor()->chosenIndex(), point > 0 ? point : edge);
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    QCOMPARE(m_edits->text(), grid);

    // The picture at once, before the layout's.
    GraphScene fresh;
    fresh.draw(scene()->graph(), without(before, shown, point, removed, scene()->graph()), scene()->undirectedEdges());
    QCOMPARE(described(*scene()), described(fresh));
    QCOMPARE(scene()->pointCount(), shown.points - (point > 0 ? 1 : 0));
    for (QGraphicsItem *item : scene()->items())
        QVERIFY2(item->data(kKeptKey).toBool(), "drawn anew");
    // The screen reader reads the new numbering.
    QVERIFY(!lastRead->isValid());
    QCOMPARE(canvas->childCount(), scene()->pointCount() + scene()->edgeCount());
    QCOMPARE(canvas->child(canvas->childCount() - 1)->text(QAccessible::Name),
             scene()->itemName(GraphScene::Role::Edge, scene()->edgeCount() - 1));
    QVERIFY(settled());
}

// An edge list holds no point without edges: the new point stands in the
// drawing, marked, until an edge drawn to it brings it into the grid.
void TestDrawingEdit::edgeListPointWaitsForItsEdge()
{
    QVERIFY(open(Kind::Edges, kEdges));
    const QPoint empty = emptyPlace();
    const QPointF drawnAt = view()->mapToScene(empty);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(m_edits->text(), kEdges);
    QCOMPARE(scene()->pendingPoint(), 4);
    QVERIFY(m_window->hint().contains(QStringLiteral("4. pont még nincs a rácson")));
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(view());
    QCOMPARE(canvas->child(3)->text(QAccessible::Name), QStringLiteral("4. pont, még nincs a rácson"));

    dragEdge(1, at(4));
    QCOMPARE(m_edits->calls, (QStringList{"addPoint", "addEdge 1 4"}));
    QTest::keyClick(m_window->editor()->openEditor(), Qt::Key_Return);
    QCOMPARE(m_edits->text(), QStringLiteral("1 2 5|2 3 4|1 4 1"));
    QCOMPARE(scene()->pendingPoint(), 0);
    QVERIFY(settled());
    QCOMPARE(scene()->pointCount(), 4);
    QVERIFY(distance(scene()->pointCentre(4), drawnAt) < 1.5);
}

// The point waiting for its edge is the one after the grid's last: a
// point removed meanwhile brings its number down.
void TestDrawingEdit::waitingPointFollowsARemoval()
{
    QVERIFY(open(Kind::Edges, kEdges));
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, emptyPlace());
    QCOMPARE(scene()->pendingPoint(), 4);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(3));
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    QCOMPARE(m_edits->text(), QStringLiteral("1 2 5"));
    QCOMPARE(scene()->pendingPoint(), 3);
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(view());
    QCOMPARE(canvas->child(2)->text(QAccessible::Name), QStringLiteral("3. pont, még nincs a rácson"));
    dragEdge(1, at(3));
    QCOMPARE(m_edits->calls, (QStringList{"addPoint", "removePoint 3", "addEdge 1 3"}));
    QTest::keyClick(m_window->editor()->openEditor(), Qt::Key_Return);
    QCOMPARE(m_edits->text(), QStringLiteral("1 2 5|1 3 1"));
    QVERIFY(settled());
    QCOMPARE(scene()->pendingPoint(), 0);
}

// The waiting point shows the name the editor gives its number, and a
// new choice of names renames it.
void TestDrawingEdit::waitingPointByItsName()
{
    QVERIFY(open(Kind::Edges, kEdges));
    grafok::PointNaming naming;
    naming.style = grafok::NameStyle::Letters;
    QMenu names;
    m_window->followNames(&names, [&naming] { return naming; });
    QVERIFY(settled());
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, emptyPlace());
    QCOMPARE(scene()->pendingPoint(), 4);
    const auto pendingText = [this] {
        for (QGraphicsItem *item : scene()->items(scene()->itemBox(GraphScene::Role::Point, 4)))
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                return text->text();
        return QString();
    };
    QCOMPARE(pendingText(), QStringLiteral("D"));
    QVERIFY(m_window->hint().contains(QStringLiteral("A D pont még nincs a rácson")));
    naming.style = grafok::NameStyle::Numbers;
    m_window->namesChanged();
    QVERIFY(settled());
    QCOMPARE(scene()->pendingPoint(), 4);
    QCOMPARE(pendingText(), QStringLiteral("4"));
}

// A point moved by hand stays where it was put through a change typed into
// the grid and a layout by another engine; "Elrendezés újra" forgets it.
// Moving changes no cell.
void TestDrawingEdit::chosenPlacesStay()
{
    QVERIFY(open(Kind::Matrix, kMatrix));
    const QPoint to = emptyPlace();
    const QPointF before = scene()->pointCentre(2);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, at(2));
    QTest::mouseMove(viewport(), (at(2) + to) / 2);
    QTest::mouseMove(viewport(), to);
    // The edge into it follows while the mouse is down.
    const QPointF dragged = scene()->pointCentre(2);
    const grafok::EdgePath &edge = scene()->layout().edges.front();
    QVERIFY(distance({edge.arrowTip.x, edge.arrowTip.y}, dragged) < 14);
    QVERIFY(scene()->itemBox(GraphScene::Role::Edge, 0).contains(QPointF(edge.arrowTip.x, edge.arrowTip.y)));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
    const QPointF put = scene()->pointCentre(2);
    QVERIFY(distance(put, before) > 20);
    QVERIFY(m_edits->calls.isEmpty());
    QCOMPARE(m_edits->text(), kMatrix);

    m_edits->fill(QStringLiteral("0 5 0|0 0 7|0 0 0"));
    QVERIFY(settled());
    QCOMPARE(scene()->graph().edges.size(), std::size_t(2));
    QVERIFY(distance(scene()->pointCentre(2), put) < 1);
    m_window->setEngine(grafok::LayoutEngine::Circular);
    QVERIFY(settled());
    QVERIFY(distance(scene()->pointCentre(2), put) < 1);

    QMenu *menu = m_window->findChild<QToolButton *>(QStringLiteral("btElrendezes"))->menu();
    menu->findChild<QAction *>(QStringLiteral("relayout"))->trigger();
    QVERIFY(settled());
    QVERIFY(distance(scene()->pointCentre(2), put) > 5);
}

void TestDrawingEdit::screenReaderReadsItems_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("matrix") << Kind::Matrix << QStringList{"1. pont", "2. pont", "3. pont", "1 → 2 él, hossza 5"};
    QTest::newRow("list") << Kind::List << QStringList{"1. pont", "2. pont", "3. pont", "1 → 2 él", "2 → 3 él"};
}

void TestDrawingEdit::screenReaderReadsItems()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, names);
    QVERIFY(open(kind, startOf(kind)));
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(view());
    QVERIFY(canvas);
    QCOMPARE(canvas->childCount(), names.size());
    QStringList read;
    for (int i = 0; i < canvas->childCount(); ++i) {
        QAccessibleInterface *item = canvas->child(i);
        read << item->text(QAccessible::Name);
        QCOMPARE(item->parent(), canvas);
        QCOMPARE(canvas->indexOfChild(item), i);
    }
    QCOMPARE(read, names);
    // Where each stands on the screen: point 2's extent holds its centre,
    // and the reader finds it there.
    const QPoint centre = viewport()->mapToGlobal(at(2));
    QVERIFY(canvas->child(1)->rect().contains(centre));
    QVERIFY(!canvas->child(0)->rect().contains(centre));
    QCOMPARE(canvas->childAt(centre.x(), centre.y()), canvas->child(1));
}

// Tab goes from item to item; N makes a point beside the chosen one, E then
// a number and Enter an edge from it, whose length is typed at once; Enter
// on a point selects its row in the grid.
void TestDrawingEdit::keyboardAddsPointAndEdge()
{
    QVERIFY(open(Kind::Matrix, kMatrix));
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Tab);
    QTest::keyClick(view(), Qt::Key_Tab);
    QTest::keyClick(view(), Qt::Key_Tab);
    QTest::keyClick(view(), Qt::Key_Backtab);
    QCOMPARE(m_window->editor()->chosenIndex(), 2);
    QTest::keyClick(view(), Qt::Key_Return);
    QCOMPARE(m_selection->currentIndex().row(), 1);
    QVERIFY(m_selection->isRowSelected(1, {}));

    QTest::keyClick(view(), Qt::Key_N);
    QCOMPARE(m_edits->calls, QStringList{"addPoint"});
    QCOMPARE(m_window->editor()->chosenIndex(), 4);
    QTest::keyClick(view(), Qt::Key_E);
    QLineEdit *typing = m_window->editor()->openEditor();
    QVERIFY(typing);
    QTest::keyClicks(typing, QStringLiteral("1"));
    QTest::keyClick(typing, Qt::Key_Return);
    typing = m_window->editor()->openEditor();
    QVERIFY(typing);
    TestSupport::type(typing, QStringLiteral("3"));
    QTest::keyClick(typing, Qt::Key_Return);
    QCOMPARE(m_edits->calls, (QStringList{"addPoint", "addEdge 4 1", "setLength 3,0 3"}));
    QCOMPARE(m_edits->text(), QStringLiteral("0 5 0 0|0 0 0 0|0 0 0 0|3 0 0 0"));
    QVERIFY(settled());
    QCOMPARE(scene()->itemName(GraphScene::Role::Edge, 1), QStringLiteral("4 → 1 él, hossza 3"));
    // F2 opens the chosen edge's length again.
    QCOMPARE(m_window->editor()->chosenRole(), GraphScene::Role::Edge);
    QTest::keyClick(view(), Qt::Key_F2);
    QVERIFY(m_window->editor()->openEditor());
    QCOMPARE(m_window->editor()->openEditor()->text(), QStringLiteral("3"));
}

// No points: the picture is the message, and its first point is drawn on it.
void TestDrawingEdit::emptyGridTakesItsFirstPoint()
{
    QVERIFY(open(Kind::Matrix, QString()));
    QVERIFY(!m_window->message().isEmpty());
    QVERIFY(view()->isVisible());
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, viewport()->rect().center());
    QCOMPARE(m_edits->calls, QStringList{"addPoint"});
    QCOMPARE(m_edits->text(), QStringLiteral("0"));
    QVERIFY(settled());
    QCOMPARE(scene()->pointCount(), 1);
    QVERIFY(m_window->message().isEmpty());
}

void TestDrawingEdit::noGesturesWhileTheGridRefuses()
{
    QVERIFY(open(Kind::Matrix, kMatrix));
    m_edits->why = QStringLiteral("A(z) B2 cella nem egész szám.");
    m_edits->fill(kMatrix); // a change of the grid: the window asks again
    QVERIFY(settled());
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, emptyPlace());
    dragEdge(3, at(1));
    QTest::keyClick(m_window.get(), Qt::Key_N);
    QVERIFY(m_edits->calls.isEmpty());
    QVERIFY(m_window->hint().contains(m_edits->why));
    QVERIFY(!m_window->editor()->actions().front()->isEnabled());
}

QTEST_MAIN(TestDrawingEdit)
#include "tst_drawingedit.moc"
