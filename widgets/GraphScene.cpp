/*
 * Turns a computed layout into clickable scene items and writes the scene to an image file. draw()
 * builds the items anew and tags each with a role and an index, which roleOf() and indexOf() read
 * back after a click. Edge k of the layout, of the graph and of m_edges is the same edge, and
 * highlightEdge() relies on that. saveImage() renders whatever draw() and highlightEdge() left in
 * the scene.
 */
#include "GraphScene.h"

#include <QBrush>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QSvgGenerator>

#include <cmath>

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kHighlight(0xd0, 0x30, 0x20);
constexpr qreal kMargin = 8;

QPointF at(const grafok::LayoutPoint &point)
{
    return {point.x, point.y};
}

// An edge is easy to click: it takes clicks a few pixels beside its line.
class EdgeItem : public QGraphicsPathItem
{
public:
    using QGraphicsPathItem::QGraphicsPathItem;

    // A stroke 8 wide reaches 4 units to either side of the line. The bounding rectangle is
    // derived from this shape, so it also covers the thicker highlight pen.
    QPainterPath shape() const override
    {
        QPainterPathStroker stroker;
        stroker.setWidth(8);
        return stroker.createStroke(path()) + m_head;
    }
    QRectF boundingRect() const override { return shape().boundingRect(); }
    // Call before the item joins the scene: the head changes the bounding rectangle, and no
    // prepareGeometryChange() announces it.
    void setHead(const QPainterPath &head) { m_head = head; }

private:
    QPainterPath m_head;
};

// A filled triangle from the curve's end to the arrow's tip.
QPainterPath arrowHead(QPointF base, QPointF tip)
{
    // The base corners lie 0.4 of the length to each side. From base (0,0) to tip (10,0), across
    // is (0,4), so the triangle is 10 long and 8 wide. A length near zero gives an empty path and
    // avoids the division.
    const QPointF along = tip - base;
    const qreal length = std::hypot(along.x(), along.y());
    QPainterPath head;
    if (length < 0.01)
        return head;
    const QPointF across = QPointF(-along.y(), along.x()) / length * (length * 0.4);
    head.moveTo(tip);
    head.lineTo(base + across);
    head.lineTo(base - across);
    head.closeSubpath();
    return head;
}

void mark(QGraphicsItem *item, GraphScene::Role role, int index)
{
    item->setData(GraphScene::kRoleKey, int(role));
    item->setData(GraphScene::kIndexKey, index);
}

QGraphicsSimpleTextItem *centredText(const QString &text, QPointF centre, QGraphicsItem *parent,
                                     QGraphicsScene *scene)
{
    auto *item = new QGraphicsSimpleTextItem(text, parent);
    if (!parent)
        scene->addItem(item);
    item->setBrush(kInk);
    const QRectF box = item->boundingRect();
    // The position is in the parent's coordinates when there is one. The circles stay at position
    // (0,0), so for their numbers these equal scene coordinates.
    item->setPos(centre - box.center());
    return item;
}

} // namespace

GraphScene::GraphScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setBackgroundBrush(Qt::white);
}

void GraphScene::draw(const grafok::Graph &graph, const grafok::GraphLayout &layout)
{
    // clear() deletes the items, so the pointers in m_edges and the highlighted index must go with
    // them.
    clear();
    m_edges.clear();
    m_highlighted = -1;
    m_graph = graph;

    for (std::size_t k = 0; k < layout.edges.size(); ++k) {
        const grafok::EdgePath &edge = layout.edges[k];
        QPainterPath path;
        if (!edge.curve.empty()) {
            path.moveTo(at(edge.curve.front()));
            // The curve is a start point followed by groups of three: two control points and an
            // end. Seven points give two segments, at p = 1 and p = 4; an incomplete last group is
            // left out.
            for (std::size_t p = 1; p + 2 < edge.curve.size(); p += 3)
                path.cubicTo(at(edge.curve[p]), at(edge.curve[p + 1]), at(edge.curve[p + 2]));
        }
        auto *item = new EdgeItem(path);
        item->setPen(QPen(kInk, 1.2));
        if (edge.arrow) {
            const QPainterPath head = arrowHead(at(edge.curve.back()), at(edge.arrowTip));
            auto *headItem = new QGraphicsPathItem(head, item);
            headItem->setPen(Qt::NoPen);
            headItem->setBrush(kInk);
            mark(headItem, Role::Edge, int(k));
            item->setHead(head);
        }
        mark(item, Role::Edge, int(k));
        addItem(item);
        // An edge with an empty curve is stored too, otherwise later indexes would shift.
        m_edges.push_back(item);
        if (graph.hasLengths) {
            auto *text = centredText(QString::number(graph.edges[k].length), at(edge.label), nullptr, this);
            mark(text, Role::Length, int(k));
        }
    }
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        const grafok::PointPlace &place = layout.points[i];
        const QRectF box(place.centre.x - place.width / 2, place.centre.y - place.height / 2, place.width,
                         place.height);
        auto *circle = addEllipse(box, QPen(kInk, 1.2), QBrush(QColor(0xf4, 0xf1, 0xe8)));
        // Points are marked from 1, as they are numbered on screen, while edges are marked from 0.
        mark(circle, Role::Point, int(i) + 1);
        mark(centredText(QString::number(i + 1), box.center(), circle, this), Role::Point, int(i) + 1);
    }
    setSceneRect(QRectF(0, 0, layout.width, layout.height).adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

GraphScene::Role GraphScene::roleOf(const QGraphicsItem *item)
{
    // An unmarked item yields 0, which equals none of the roles.
    return Role(item->data(kRoleKey).toInt());
}

int GraphScene::indexOf(const QGraphicsItem *item)
{
    return item->data(kIndexKey).toInt();
}

void GraphScene::highlightEdge(int index)
{
    if (index == m_highlighted)
        return;
    // Indexes out of range are ignored, so -1 simply leaves no edge highlighted. The cast holds
    // because an edge's only child is its arrowhead; length texts are top-level items.
    const auto paint = [this](int k, const QColor &colour, qreal width) {
        if (k < 0 || k >= int(m_edges.size()))
            return;
        m_edges[std::size_t(k)]->setPen(QPen(colour, width));
        for (QGraphicsItem *child : m_edges[std::size_t(k)]->childItems())
            static_cast<QGraphicsPathItem *>(child)->setBrush(colour);
    };
    paint(m_highlighted, kInk, 1.2);
    m_highlighted = index;
    paint(m_highlighted, kHighlight, 2.4);
}

QString GraphScene::saveImage(const QString &path)
{
    const QRectF source = sceneRect();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(source.size().toSize());
        // The scene rectangle starts at (-8,-8) because of the margin; rendering shifts it so that
        // the image starts at (0,0).
        svg.setViewBox(QRectF(QPointF(0, 0), source.size()));
        svg.setTitle(tr("Gráf rajza"));
        QPainter painter;
        if (!painter.begin(&svg))
            return tr("A fájl nem írható: %1").arg(path);
        render(&painter, QRectF(QPointF(0, 0), source.size()), source);
        painter.end();
        return QString();
    }
    if (suffix == QLatin1String("png")) {
        // Twice the scene's size: sharp on today's screens and in print.
        QImage image((source.size() * 2).toSize(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is filled before painting.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        render(&painter, QRectF(image.rect()), source);
        painter.end();
        if (!image.save(path, "PNG"))
            return tr("A fájl nem írható: %1").arg(path);
        return QString();
    }
    return tr("A kép kiterjesztése .svg vagy .png legyen.");
}
