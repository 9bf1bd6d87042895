#include "GraphScene.h"

#include "PictureFile.h"

#include <QBrush>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kHighlight(0xd0, 0x30, 0x20);
const QColor kPointFill(0xf4, 0xf1, 0xe8);
// A run of an algorithm: reached points in pale blue, finished ones in
// green, the point worked on ringed in orange; the tree or path in blue.
const QColor kReachedFill(0xcf, 0xe3, 0xf7);
const QColor kDoneFill(0xc8, 0xe6, 0xc0);
const QColor kCurrentRing(0xe0, 0x80, 0x10);
const QColor kTreeInk(0x20, 0x50, 0xc0);
const QColor kExaminedInk(0xe0, 0x80, 0x10);
constexpr qreal kMargin = 8;
// A PNG is twice the drawing's size, its longer side at most this.
constexpr qreal kPngScale = 2;
constexpr qreal kPngLongestSide = 4096;
// Room around a length's text inside its box, and around a point's number.
constexpr qreal kLabelPadX = 2;
constexpr qreal kLabelPadY = 0.5;
constexpr qreal kSmallestCircle = 25; // about a third of an inch

// The scene's units are Graphviz's points: fonts are set in them too, so
// the sizes measured here are the sizes drawn on any screen and in files.
QFont drawingFont(qreal size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(size));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

const QFont &lengthFont()
{
    static const QFont font = drawingFont(10);
    return font;
}

const QFont &numberFont()
{
    static const QFont font = drawingFont(11);
    return font;
}

QPointF at(const grafok::LayoutPoint &point)
{
    return {point.x, point.y};
}

// An edge is easy to click: it takes clicks a few pixels beside its line.
// Its outline is made once: the view asks for its bounds at every paint.
class EdgeItem : public QGraphicsPathItem
{
public:
    EdgeItem(const QPainterPath &path, const QPainterPath &head)
        : QGraphicsPathItem(path)
    {
        QPainterPathStroker stroker;
        stroker.setWidth(8);
        m_shape = stroker.createStroke(path) + head;
        m_bounds = m_shape.boundingRect();
    }

    QPainterPath shape() const override { return m_shape; }
    QRectF boundingRect() const override { return m_bounds; }

private:
    QPainterPath m_shape;
    QRectF m_bounds;
};

// A filled triangle from the curve's end to the arrow's tip.
QPainterPath arrowHead(QPointF base, QPointF tip)
{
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

QGraphicsSimpleTextItem *centredText(const QString &text, const QFont &font, QPointF centre, QGraphicsItem *parent)
{
    auto *item = new QGraphicsSimpleTextItem(text, parent);
    item->setFont(font);
    item->setBrush(kInk);
    item->setPos(centre - item->boundingRect().center());
    return item;
}

QSizeF lengthBox(const QString &text)
{
    const QFontMetricsF metrics(lengthFont());
    return {metrics.horizontalAdvance(text) + 2 * kLabelPadX, metrics.height() + 2 * kLabelPadY};
}

} // namespace

GraphScene::GraphScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setBackgroundBrush(Qt::white);
}

grafok::LayoutRequest GraphScene::requestFor(const grafok::Graph &graph, grafok::LayoutEngine engine,
                                             const grafok::GraphLayout *shown)
{
    grafok::LayoutRequest request;
    request.engine = engine;
    request.points = graph.points;
    const QFontMetricsF numbers(numberFont());
    request.diameters.reserve(std::size_t(std::max(graph.points, 0)));
    for (std::int32_t i = 1; i <= graph.points; ++i)
        request.diameters.push_back(std::max(kSmallestCircle, numbers.horizontalAdvance(QString::number(i)) + 10));
    request.edges.reserve(graph.edges.size());
    for (const grafok::Edge &edge : graph.edges)
        request.edges.push_back({edge.from, edge.to});
    if (graph.hasLengths) {
        request.labels.reserve(graph.edges.size());
        for (const grafok::Edge &edge : graph.edges) {
            const QSizeF size = lengthBox(QString::number(edge.length));
            request.labels.push_back({size.width(), size.height()});
        }
    }
    if (shown && !shown->points.empty()) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        request.previous.assign(std::size_t(std::max(graph.points, 0)), {none, none});
        for (std::size_t i = 0; i < request.previous.size() && i < shown->points.size(); ++i)
            request.previous[i] = shown->points[i].centre;
    }
    return request;
}

void GraphScene::draw(const grafok::Graph &graph, const grafok::GraphLayout &layout,
                      const std::vector<std::uint8_t> &undirected)
{
    reset(graph, layout);

    // Few items look each click up; building the index for a big drawing
    // at once would cost more than it saves.
    setItemIndexMethod(layout.edges.size() > 5000 ? NoIndex : BspTreeIndex);
    for (std::size_t k = 0; k < layout.edges.size(); ++k) {
        const grafok::EdgePath &edge = layout.edges[k];
        QPainterPath path;
        if (!edge.curve.empty()) {
            path.moveTo(at(edge.curve.front()));
            for (std::size_t p = 1; p + 2 < edge.curve.size(); p += 3)
                path.cubicTo(at(edge.curve[p]), at(edge.curve[p + 1]), at(edge.curve[p + 2]));
        }
        const bool twoWay = k < undirected.size() && undirected[k];
        // A line without direction runs on to the point where the arrow's
        // tip would be.
        if (twoWay && edge.arrow && !edge.curve.empty())
            path.lineTo(at(edge.arrowTip));
        const QPainterPath head = edge.arrow && !twoWay && !edge.curve.empty()
            ? arrowHead(at(edge.curve.back()), at(edge.arrowTip))
            : QPainterPath();
        auto *item = new EdgeItem(path, head);
        item->setPen(QPen(kInk, 1.2));
        if (!head.isEmpty()) {
            auto *headItem = new QGraphicsPathItem(head, item);
            headItem->setPen(Qt::NoPen);
            headItem->setBrush(kInk);
            mark(headItem, Role::Edge, int(k));
        }
        mark(item, Role::Edge, int(k));
        addItem(item);
        m_edges.push_back(item);
    }
    // The lengths above every line, so that their boxes hide what passes
    // under them.
    for (std::size_t k = 0; k < layout.edges.size() && graph.hasLengths; ++k) {
        const grafok::EdgePath &edge = layout.edges[k];
        if (!edge.labelShown)
            continue;
        const QString text = QString::number(graph.edges[k].length);
        const QSizeF size = lengthBox(text);
        auto *box = new QGraphicsRectItem(QRectF(at(edge.label) - QPointF(size.width(), size.height()) / 2, size));
        box->setPen(Qt::NoPen);
        box->setBrush(Qt::white);
        box->setZValue(1);
        mark(box, Role::Length, int(k));
        addItem(box);
        mark(centredText(text, lengthFont(), at(edge.label), box), Role::Length, int(k));
    }
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        const grafok::PointPlace &place = layout.points[i];
        const QRectF box(place.centre.x - place.width / 2, place.centre.y - place.height / 2, place.width,
                         place.height);
        auto *circle = addEllipse(box, QPen(kInk, 1.2), QBrush(kPointFill));
        circle->setZValue(2);
        m_points.push_back(circle);
        mark(circle, Role::Point, int(i) + 1);
        mark(centredText(QString::number(i + 1), numberFont(), box.center(), circle), Role::Point, int(i) + 1);
    }
    setSceneRect(QRectF(0, 0, layout.width, layout.height).adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

void GraphScene::drawMessage(const QString &text)
{
    reset(grafok::Graph(), grafok::GraphLayout());
    auto *item = addSimpleText(text, numberFont());
    item->setBrush(kInk);
    setSceneRect(item->boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

void GraphScene::reset(const grafok::Graph &graph, const grafok::GraphLayout &layout)
{
    clear();
    m_edges.clear();
    m_points.clear();
    m_overlayLabels.clear();
    m_overlaid = false;
    m_highlighted = -1;
    m_graph = graph;
    m_layout = layout;
}

GraphScene::Role GraphScene::roleOf(const QGraphicsItem *item)
{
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
    const int before = m_highlighted;
    m_highlighted = index;
    paintEdge(before, edgePen(before));
    paintEdge(m_highlighted, edgePen(m_highlighted));
}

// The grid's cursor outshines a run's colours; a run's, the plain ink.
QPen GraphScene::edgePen(int index) const
{
    if (index >= 0 && index == m_highlighted)
        return QPen(kHighlight, 2.4);
    if (m_overlaid && index >= 0) {
        if (index == m_overlay.examinedEdge)
            return QPen(kExaminedInk, 2.4, Qt::DashLine);
        if (std::size_t(index) < m_overlay.tree.size() && m_overlay.tree[std::size_t(index)])
            return QPen(kTreeInk, 2.4);
    }
    return QPen(kInk, 1.2);
}

void GraphScene::paintEdge(int index, const QPen &pen)
{
    if (index < 0 || index >= int(m_edges.size()))
        return;
    m_edges[std::size_t(index)]->setPen(pen);
    for (QGraphicsItem *child : m_edges[std::size_t(index)]->childItems())
        static_cast<QGraphicsPathItem *>(child)->setBrush(pen.color());
}

void GraphScene::showOverlay(const Overlay &overlay)
{
    const Overlay before = std::move(m_overlay);
    const bool first = !m_overlaid;
    m_overlay = overlay;
    m_overlaid = true;
    // Only the edges whose look changes are painted again: a step of a big
    // graph's run touches a few.
    for (std::size_t k = 0; k < m_edges.size(); ++k) {
        const auto marked = [k](const Overlay &o) { return k < o.tree.size() && o.tree[k]; };
        const bool wasExamined = int(k) == before.examinedEdge, isExamined = int(k) == overlay.examinedEdge;
        if (marked(before) != marked(overlay) || wasExamined != isExamined || first)
            paintEdge(int(k), edgePen(int(k)));
    }
    for (QGraphicsItem *label : m_overlayLabels)
        delete label;
    m_overlayLabels.clear();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        QGraphicsEllipseItem *circle = m_points[i];
        const std::size_t point = i + 1;
        const PointMark state = point < overlay.points.size() ? overlay.points[point] : PointMark::None;
        circle->setBrush(state == PointMark::Done ? kDoneFill : state == PointMark::Reached ? kReachedFill : kPointFill);
        circle->setPen(int(point) == overlay.currentPoint ? QPen(kCurrentRing, 3) : QPen(kInk, 1.2));
        if (point < overlay.labels.size() && !overlay.labels[point].isEmpty()) {
            auto *label = new QGraphicsSimpleTextItem(overlay.labels[point]);
            label->setFont(lengthFont());
            label->setBrush(kTreeInk);
            label->setZValue(3);
            // A click on it means its point.
            mark(label, Role::Point, int(point));
            const QRectF box = circle->rect();
            label->setPos(box.right() - 2, box.top() - label->boundingRect().height() + 4);
            addItem(label);
            m_overlayLabels.push_back(label);
        }
    }
}

void GraphScene::clearOverlay()
{
    if (!m_overlaid)
        return;
    showOverlay(Overlay());
    m_overlaid = false;
    for (std::size_t k = 0; k < m_edges.size(); ++k)
        paintEdge(int(k), edgePen(int(k)));
}

QString GraphScene::saveImage(const QString &path)
{
    // The highlight follows the grid's cursor: no part of the graph.
    const int highlighted = m_highlighted;
    highlightEdge(-1);
    const QString problem = writeImage(path);
    highlightEdge(highlighted);
    return problem;
}

QString GraphScene::writeImage(const QString &path)
{
    const QRectF source = sceneRect();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        QBuffer bytes;
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(source.size().toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), source.size()));
        svg.setTitle(tr("Gráf rajza"));
        QPainter painter;
        if (!painter.begin(&svg))
            return tr("A fájl nem írható: %1").arg(path);
        render(&painter, QRectF(QPointF(0, 0), source.size()), source);
        painter.end();
        return savePicture(path, bytes.data());
    }
    if (suffix == QLatin1String("png")) {
        // Sharp on today's screens and in print, yet a file of sensible size.
        const qreal longest = std::max(source.width(), source.height());
        const qreal scale = std::min(kPngScale, kPngLongestSide / std::max(longest, qreal(1)));
        const QSize size(std::max(1, qRound(source.width() * scale)), std::max(1, qRound(source.height() * scale)));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        render(&painter, QRectF(image.rect()), source);
        painter.end();
        QBuffer bytes;
        if (!image.save(&bytes, "PNG"))
            return tr("A fájl nem írható: %1").arg(path);
        return savePicture(path, bytes.data());
    }
    return tr("A kép kiterjesztése .svg vagy .png legyen.");
}
