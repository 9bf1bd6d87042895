#include "GraphScene.h"

#include "LabelPlacement.h"
#include "PictureFile.h"
#include "PointNames.h"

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
// The residual network: an edge full to capacity, and the way back along
// an edge that carries flow.
const QColor kSaturatedInk(0xa0, 0xa0, 0xa0);
const QColor kBackwardInk(0x20, 0x90, 0x40);
// Groups of points (components, colours): hues apart, and greys (Qt's
// qGray) at least 15 apart too, so that a grey print still tells any two
// of the first eight; none so dark that the black numbers fade.
const QColor kGroupFills[] = {
    QColor(0xf7, 0xf4, 0xc9), // pale yellow, grey 238
    QColor(0xc1, 0xdb, 0xf6), // blue, grey 214
    QColor(0xf2, 0xa8, 0xa1), // red, grey 192
    QColor(0x6c, 0xea, 0x6c), // green, grey 171
    QColor(0xb8, 0x70, 0xeb), // violet, grey 155
    QColor(0xd6, 0x7a, 0x1f), // orange, grey 139
    QColor(0x19, 0xae, 0xa2), // teal, grey 120
    QColor(0xd6, 0x1f, 0x7a), // magenta, grey 108
};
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

// What a point's circle shows: its name, or its number.
QString pointText(const grafok::Graph &graph, std::int32_t point)
{
    return QString::fromStdString(grafok::pointName(graph, point));
}

} // namespace

GraphScene::GraphScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setBackgroundBrush(Qt::white);
}

GraphScene::~GraphScene() = default;

QColor GraphScene::groupFill(std::int32_t group)
{
    constexpr std::int32_t count = std::int32_t(std::size(kGroupFills));
    return kGroupFills[std::size_t((std::max(group, 1) - 1) % count)];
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
        request.diameters.push_back(std::max(kSmallestCircle, numbers.horizontalAdvance(pointText(graph, i)) + 10));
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
    m_lengthBoxes.assign(layout.edges.size(), nullptr);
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
        m_lengthBoxes[k] = box;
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
        mark(centredText(pointText(m_graph, std::int32_t(i) + 1), numberFont(), box.center(), circle), Role::Point,
             int(i) + 1);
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
    m_residualItems.clear();
    m_lengthBoxes.clear();
    m_labelPlacer.reset();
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

// A run's colours outshine the grid's cursor, which the steps move to the
// cells they read: the run's examined and tree edges are what it shows.
QPen GraphScene::edgePen(int index) const
{
    if (m_overlaid && index >= 0) {
        if (index == m_overlay.examinedEdge)
            return QPen(kExaminedInk, 2.4, Qt::DashLine);
        if (std::size_t(index) < m_overlay.tree.size() && m_overlay.tree[std::size_t(index)])
            return QPen(kTreeInk, 2.4);
        if (std::size_t(index) < m_overlay.residual.size() && !(m_overlay.residual[std::size_t(index)] & kForward))
            return QPen(kSaturatedInk, 1.2, Qt::DotLine);
        return QPen(kInk, 1.2);
    }
    if (index >= 0 && index == m_highlighted)
        return QPen(kHighlight, 2.4);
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
        const auto residual = [k](const Overlay &o) { return k < o.residual.size() ? int(o.residual[k]) : -1; };
        const bool wasExamined = int(k) == before.examinedEdge, isExamined = int(k) == overlay.examinedEdge;
        if (marked(before) != marked(overlay) || wasExamined != isExamined || residual(before) != residual(overlay)
            || int(k) == m_highlighted || first)
            paintEdge(int(k), edgePen(int(k)));
    }
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        QGraphicsEllipseItem *circle = m_points[i];
        const std::size_t point = i + 1;
        const PointMark state = point < overlay.points.size() ? overlay.points[point] : PointMark::None;
        const std::int32_t group = point < overlay.groups.size() ? overlay.groups[point] : 0;
        circle->setBrush(group > 0                   ? groupFill(group)
                             : state == PointMark::Done    ? kDoneFill
                             : state == PointMark::Reached ? kReachedFill
                                                           : kPointFill);
        circle->setPen(int(point) == overlay.currentPoint ? QPen(kCurrentRing, 3) : QPen(kInk, 1.2));
    }
    placePointLabels(overlay);
    showEdgeLabels(overlay);
    showResidual(overlay);
}

// Each label in a box of its own, placed clear of what the drawing holds.
void GraphScene::placePointLabels(const Overlay &overlay)
{
    for (QGraphicsItem *label : m_overlayLabels)
        delete label;
    m_overlayLabels.clear();
    std::vector<grafok::LayoutSize> sizes(m_points.size());
    bool any = false;
    for (std::size_t point = 1; point <= m_points.size() && point < overlay.labels.size(); ++point) {
        if (overlay.labels[point].isEmpty())
            continue;
        const QSizeF size = lengthBox(overlay.labels[point]);
        sizes[point - 1] = {size.width(), size.height()};
        any = true;
    }
    if (!any)
        return;
    if (!m_labelPlacer) {
        std::vector<grafok::LayoutSize> lengths(m_graph.hasLengths ? m_graph.edges.size() : 0);
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            const QSizeF size = lengthBox(QString::number(m_graph.edges[k].length));
            lengths[k] = {size.width(), size.height()};
        }
        m_labelPlacer = std::make_unique<grafok::PointLabelPlacer>(m_layout, lengths, kMargin);
    }
    const std::vector<grafok::LayoutPoint> centres = m_labelPlacer->place(sizes);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (sizes[i].width <= 0)
            continue;
        const QPointF centre(centres[i].x, centres[i].y);
        const QSizeF size(sizes[i].width, sizes[i].height);
        auto *box = new QGraphicsRectItem(QRectF(centre - QPointF(size.width(), size.height()) / 2, size));
        box->setPen(Qt::NoPen);
        box->setBrush(Qt::white);
        box->setZValue(3);
        // A click on it means its point.
        mark(box, Role::Point, int(i) + 1);
        auto *text = centredText(overlay.labels[i + 1], lengthFont(), centre, box);
        text->setBrush(kTreeInk);
        text->setZValue(3);
        mark(text, Role::Point, int(i) + 1);
        addItem(box);
        m_overlayLabels.push_back(box);
    }
}

QRectF GraphScene::pointLabelBox(int point) const
{
    for (QGraphicsItem *label : m_overlayLabels)
        if (indexOf(label) == point)
            return label->sceneBoundingRect();
    return QRectF();
}

// An edge's length box shows the run's text in its place, as wide as it
// needs round the same centre; without one, the length again.
void GraphScene::showEdgeLabels(const Overlay &overlay)
{
    for (std::size_t k = 0; k < m_lengthBoxes.size(); ++k) {
        QGraphicsRectItem *box = m_lengthBoxes[k];
        if (!box || box->childItems().isEmpty())
            continue;
        auto *text = static_cast<QGraphicsSimpleTextItem *>(box->childItems().front());
        const QString wanted = k < overlay.edgeLabels.size() && !overlay.edgeLabels[k].isEmpty()
            ? overlay.edgeLabels[k]
            : QString::number(m_graph.edges[k].length);
        if (text->text() == wanted)
            continue;
        const QPointF centre = box->rect().center();
        const QSizeF size = lengthBox(wanted);
        box->setRect(QRectF(centre - QPointF(size.width(), size.height()) / 2, size));
        text->setText(wanted);
        text->setPos(centre - text->boundingRect().center());
    }
}

QString GraphScene::edgeLabelText(int index) const
{
    if (index < 0 || std::size_t(index) >= m_lengthBoxes.size() || !m_lengthBoxes[std::size_t(index)])
        return QString();
    const auto children = m_lengthBoxes[std::size_t(index)]->childItems();
    return children.isEmpty() ? QString() : static_cast<QGraphicsSimpleTextItem *>(children.front())->text();
}

// The way back along each edge that carries flow: a dashed arrow from the
// edge's head to its tail, a little to the side of it.
void GraphScene::showResidual(const Overlay &overlay)
{
    for (QGraphicsItem *item : m_residualItems)
        delete item;
    m_residualItems.clear();
    for (std::size_t k = 0; k < overlay.residual.size() && k < m_layout.edges.size(); ++k) {
        const grafok::EdgePath &edge = m_layout.edges[k];
        if (!(overlay.residual[k] & kBackward) || edge.curve.empty())
            continue;
        const QPointF tail = at(edge.curve.front()), head = edge.arrow ? at(edge.arrowTip) : at(edge.curve.back());
        const QPointF along = tail - head;
        const qreal length = std::hypot(along.x(), along.y());
        if (length < 1)
            continue;
        const QPointF unit = along / length, aside = QPointF(-unit.y(), unit.x()) * 5;
        const QPointF from = head + aside + unit * 4, to = tail + aside - unit * 10;
        QPainterPath path(from);
        path.lineTo(to);
        auto *line = addPath(path, QPen(kBackwardInk, 1.2, Qt::DashLine));
        line->setZValue(0.5);
        auto *backHead = addPath(arrowHead(to, to + unit * 7), QPen(Qt::NoPen), QBrush(kBackwardInk));
        backHead->setZValue(0.5);
        m_residualItems.push_back(line);
        m_residualItems.push_back(backHead);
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
