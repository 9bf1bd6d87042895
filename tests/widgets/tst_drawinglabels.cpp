// The lengths on a drawing cannot be misread: each stands whole in a box
// of its own beside its own edge, nearer to it than to any other edge, no
// box over another box or a point, and the two edges between a pair of
// points carry theirs on different sides.  Checked on the items drawn, for
// small graphs of the kinds met in class, with each engine.

#include "DrawingSupport.h"
#include "ElListaAblak.h"
#include "GraphScene.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace DrawingSupport;
using namespace TestSupport;

namespace {

struct Drawing
{
    QList<const QGraphicsRectItem *> boxes;    // the lengths' boxes
    QList<const QGraphicsEllipseItem *> points;
    QList<const QGraphicsPathItem *> edges;    // by their index
};

Drawing itemsOf(const GraphScene &scene)
{
    Drawing drawing;
    drawing.edges.resize(int(scene.graph().edges.size()));
    for (const QGraphicsItem *item : scene.items()) {
        if (item->parentItem())
            continue;
        switch (GraphScene::roleOf(item)) {
        case GraphScene::Role::Length:
            drawing.boxes << static_cast<const QGraphicsRectItem *>(item);
            break;
        case GraphScene::Role::Point:
            drawing.points << static_cast<const QGraphicsEllipseItem *>(item);
            break;
        case GraphScene::Role::Edge:
            drawing.edges[GraphScene::indexOf(item)] = static_cast<const QGraphicsPathItem *>(item);
            break;
        }
    }
    return drawing;
}

qreal distance(const QRectF &box, QPointF p)
{
    const qreal dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const qreal dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// The nearest the edge's line comes to the box (its arrowhead included).
qreal distance(const QRectF &box, const QGraphicsPathItem *edge)
{
    qreal nearest = std::numeric_limits<qreal>::max();
    const QPainterPath path = edge->path();
    // A step of at most half a point along the edge, however long it is.
    const int steps = std::max(200, int(path.length() * 2));
    for (int step = 0; step <= steps; ++step)
        nearest = std::min(nearest, distance(box, path.pointAtPercent(step / qreal(steps))));
    for (const QGraphicsItem *head : edge->childItems()) {
        const QPainterPath shape = static_cast<const QGraphicsPathItem *>(head)->path();
        for (int k = 0; k < shape.elementCount(); ++k)
            nearest = std::min(nearest, distance(box, QPointF(shape.elementAt(k))));
    }
    return nearest;
}

bool meetsCircle(const QRectF &box, const QRectF &circle)
{
    return distance(box, circle.center()) < circle.width() / 2;
}

// Which side of the line through `a` and `b` the point lies on.
int sideOf(QPointF a, QPointF b, QPointF p)
{
    const qreal cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

} // namespace

class TestDrawingLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelsStayClear_data();
    void labelsStayClear();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestDrawingLabels::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    useTheProgramForLayouts();
}

void TestDrawingLabels::labelsStayClear_data()
{
    QTest::addColumn<grafok::LayoutEngine>("engine");
    QTest::addColumn<QString>("cells");

    QString star; // 15 pairs of edges both ways, "19" out and "1" back
    for (int k = 2; k <= 16; ++k)
        star += QStringLiteral("1 %1 19\n%1 1 1\n").arg(k);
    QString dense; // every edge of 6 points both ways
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            if (a != b)
                dense += QStringLiteral("%1 %2 %3\n").arg(a).arg(b).arg(a * 10 + b);
    const auto automatic = grafok::LayoutEngine::Automatic, spring = grafok::LayoutEngine::Spring,
               circle = grafok::LayoutEngine::Circular;
    for (const auto engine : {automatic, spring, circle}) {
        const char *name = engine == automatic ? "automatic" : engine == spring ? "spring" : "circle";
        QTest::addRow("both ways, 5 and 2, %s", name) << engine << QStringLiteral("1 2 5\n2 1 2\n");
        QTest::addRow("both ways, long and negative, %s", name)
            << engine << QStringLiteral("1 2 -2147483648\n2 1 123456\n");
        QTest::addRow("loops and both ways, %s", name) << engine << QStringLiteral("1 1 7\n1 2 19\n2 1 1\n2 2 -5\n");
    }
    const QString triangle = QStringLiteral("1 2 5\n2 1 2\n2 3 19\n3 2 1\n3 1 -7\n1 3 2147483647\n");
    QTest::newRow("triangle both ways, automatic") << automatic << triangle;
    QTest::newRow("triangle both ways, spring") << spring << triangle;
    QTest::newRow("30 random points, automatic") << automatic << randomEdges(30, 60, 3);
    QTest::newRow("triangle both ways, circle") << circle << triangle;
    QTest::newRow("repeated edges, automatic") << automatic << QStringLiteral("1 2 10\n1 2 20\n1 2 30\n2 3 -2147483648\n");
    QTest::newRow("star both ways, automatic") << automatic << star;
    QTest::newRow("star both ways, circle") << circle << star;
    QTest::newRow("6 points, every edge both ways, spring") << spring << dense;
    QTest::newRow("6 points, every edge both ways, automatic") << automatic << dense;
    QTest::newRow("6 points, every edge both ways, circle") << circle << dense;
}

void TestDrawingLabels::labelsStayClear()
{
    QFETCH(grafok::LayoutEngine, engine);
    QFETCH(QString, cells);
    resetCounts(5);
    auto *window = openEditor<TfmElLista>(m_window, "edElSzam:" + QString::number(cells.count('\n')));
    QVERIFY(window);
    fill(*window, cells);
    window->showDrawing();
    window->drawing()->setEngine(engine);
    GraphWindow *shown = drawingOf(*window);
    QVERIFY(shown);
    const GraphScene &scene = *shown->scene();
    const grafok::Graph &graph = scene.graph();
    const Drawing drawing = itemsOf(scene);

    // Every length is drawn, each whole inside its box.
    QCOMPARE(drawing.boxes.size(), int(graph.edges.size()));
    for (const QGraphicsRectItem *box : drawing.boxes) {
        const grafok::Edge &edge = graph.edges[std::size_t(GraphScene::indexOf(box))];
        const auto *text = static_cast<const QGraphicsSimpleTextItem *>(box->childItems().constFirst());
        QCOMPARE(text->text(), QString::number(edge.length));
        QVERIFY(box->sceneBoundingRect().contains(text->sceneBoundingRect()));
        QVERIFY(box->brush().color() == Qt::white);
    }
    for (const QGraphicsRectItem *box : drawing.boxes) {
        const QRectF rect = box->sceneBoundingRect();
        const int own = GraphScene::indexOf(box);
        const QString name = QStringLiteral("the length of edge %1").arg(own);
        for (const QGraphicsRectItem *other : drawing.boxes)
            QVERIFY2(other == box || !rect.intersects(other->sceneBoundingRect()), qPrintable(name + " meets another"));
        for (const QGraphicsEllipseItem *point : drawing.points)
            QVERIFY2(!meetsCircle(rect, point->sceneBoundingRect()), qPrintable(name + " meets a point"));
        const qreal ownDistance = distance(rect, drawing.edges[own]);
        for (int k = 0; k < drawing.edges.size(); ++k)
            QVERIFY2(k == own || distance(rect, drawing.edges[k]) > ownDistance,
                     qPrintable(name + QStringLiteral(" is as near edge %1").arg(k)));
    }
    // The lengths of the edges both ways between two points: one on each
    // side of the line through the points.
    const auto centreOf = [&drawing](int point) {
        for (const QGraphicsEllipseItem *item : drawing.points)
            if (GraphScene::indexOf(item) == point)
                return item->sceneBoundingRect().center();
        return QPointF();
    };
    for (const QGraphicsRectItem *box : drawing.boxes) {
        const grafok::Edge &edge = graph.edges[std::size_t(GraphScene::indexOf(box))];
        for (const QGraphicsRectItem *back : drawing.boxes) {
            const grafok::Edge &other = graph.edges[std::size_t(GraphScene::indexOf(back))];
            if (edge.from == edge.to || other.from != edge.to || other.to != edge.from)
                continue;
            const QPointF a = centreOf(edge.from), b = centreOf(edge.to);
            QVERIFY2(sideOf(a, b, box->sceneBoundingRect().center()) != sideOf(a, b, back->sceneBoundingRect().center()),
                     qPrintable(QStringLiteral("%1 -> %2 both ways").arg(edge.from).arg(edge.to)));
        }
    }
}

QTEST_MAIN(TestDrawingLabels)
#include "tst_drawinglabels.moc"
