/*
 * Turns a graph and its layout into scene items and keeps them in step with later edits. draw()
 * rebuilds everything through reset(); drawAt() first tries patch(), which keeps the items an edit
 * left alone. m_edges and m_lengthBoxes run parallel to the layout's edges, and m_points to its
 * points, so an index found in one serves for the others; outside these arrays points count from 1
 * and edges from 0. Run colours, the highlight and the editor's marks are laid over these items,
 * and edgePen() decides which look an edge gets.
 */
#include "GraphScene.h"

#include "DrawingColours.h"
#include "EditMatch.h"
#include "LabelPlacement.h"
#include "PictureFile.h"
#include "PointNames.h"
#include "StraightEdges.h"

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
#include <optional>

namespace {

// The window's colours, the slides' too (RunColours.h).
namespace colours = grafok::present::colours;
const QColor kInk = qColor(colours::kInk);
const QColor kHighlight = qColor(colours::kHighlight);
const QColor kPointFill = qColor(colours::kPointFill);
const QColor kReachedFill = qColor(colours::kReachedFill);
const QColor kDoneFill = qColor(colours::kDoneFill);
const QColor kCurrentRing = qColor(colours::kCurrent);
const QColor kTreeInk = qColor(colours::kTreeInk);
const QColor kExaminedInk = qColor(colours::kCurrent);
const QColor kSaturatedInk = qColor(colours::kSaturatedInk);
const QColor kBackwardInk = qColor(colours::kBackwardInk);
constexpr qreal kMargin = 8;
// A PNG is twice the drawing's size, its longer side at most this.
constexpr qreal kPngScale = 2;
// Limits the scale in writeImage(): a drawing of 3000 by 1000 would be 6000 wide at twice its
// size, so it is scaled by 4096 / 3000 and comes out as 4096 by 1365.
constexpr qreal kPngLongestSide = 4096;
// Room around a length's text inside its box, and around a point's number.
constexpr qreal kLabelPadX = 2;
constexpr qreal kLabelPadY = 0.5;
constexpr qreal kSmallestCircle = 25; // about a third of an inch

// The scene's units are Graphviz's points: fonts are set in them too, so
// the sizes measured here are the sizes drawn on any screen and in files.
QFont drawingFont(qreal size)
{
    // A pixel size does not depend on the device's resolution as a point size does. It is a whole
    // number, so a fraction in `size` is cut off. The style hint picks another sans serif face
    // where the family is not installed.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(size));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

const QFont &lengthFont()
{
    // Made at the first call rather than at start-up, because a QFont needs the application object
    // to exist already.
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
// The view asks for its bounds at every paint, for its outline only when
// a click or a look-up lands in those bounds: the outline (a stroke of the
// curve and its head, costly in thousands) is made then, once.
class EdgeItem : public QGraphicsPathItem
{
public:
    EdgeItem(const QPainterPath &path, const QPainterPath &head)
    {
        setPaths(path, head);
    }

    void setPaths(const QPainterPath &path, const QPainterPath &head)
    {
        // Must come before m_bounds changes, so that the scene can take the item out of its index
        // by the old bounds. setPath() cannot be relied on for this: it returns early when the
        // curve is the same and only the head differs.
        prepareGeometryChange();
        setPath(path);
        m_head = head;
        // An empty outline is the sign for shape() to build it again from the new paths.
        m_shape = QPainterPath();
        // A Bézier curve stays within the box of its control points, so this rectangle holds the
        // line without following it. The reach added round it also covers half the width of the
        // widest edge pen, 2.4.
        m_bounds = path.controlPointRect().adjusted(-kReach, -kReach, kReach, kReach) | head.boundingRect();
    }

    QPainterPath shape() const override
    {
        if (m_shape.isEmpty()) {
            QPainterPathStroker stroker;
            // Four units to each side of the line take clicks. The head is added whole, without a
            // border of its own.
            stroker.setWidth(2 * kReach);
            m_shape = stroker.createStroke(path()) + m_head;
        }
        return m_shape;
    }
    QRectF boundingRect() const override { return m_bounds; }

private:
    static constexpr qreal kReach = 4;
    QPainterPath m_head;
    mutable QPainterPath m_shape;
    QRectF m_bounds;
};

// A filled triangle from the curve's end to the arrow's tip.
QPainterPath arrowHead(QPointF base, QPointF tip)
{
    // With base (0, 0) and tip (10, 0) `across` is (0, 4), and the corners are (10, 0), (0, 4) and
    // (0, -4): the head is 0.8 times as wide as it is long. Points closer than 0.01 give no
    // direction and would divide by almost nothing, so they get an empty path.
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
    // Read back by roleOf() and indexOf() when an item is looked up. The index is a point's number
    // from 1, or an edge's index from 0; a length carries the index of its edge.
    item->setData(GraphScene::kRoleKey, int(role));
    item->setData(GraphScene::kIndexKey, index);
}

// An item and its parts told the number of what they stand for now; their
// role stays (each setData copies the item's table of data).
void renumber(QGraphicsItem &item, int index)
{
    // One level of children is enough: an edge holds its arrow's head, a circle or a length box
    // its text, and none of these has parts of its own.
    item.setData(GraphScene::kIndexKey, index);
    for (QGraphicsItem *child : item.childItems())
        child->setData(GraphScene::kIndexKey, index);
}

QGraphicsSimpleTextItem *centredText(const QString &text, const QFont &font, QPointF centre, QGraphicsItem *parent)
{
    auto *item = new QGraphicsSimpleTextItem(text, parent);
    item->setFont(font);
    item->setBrush(kInk);
    // The font must be set before this, since the box measured here depends on it. The place is in
    // the parent's coordinates, which equal the scene's as long as the parent has not been moved.
    item->setPos(centre - item->boundingRect().center());
    return item;
}

// An edge's line and its arrow's head (empty without direction).
std::pair<QPainterPath, QPainterPath> edgeShapes(const grafok::EdgePath &edge, bool twoWay)
{
    QPainterPath path;
    if (!edge.curve.empty()) {
        path.moveTo(at(edge.curve.front()));
        // The curve is a start point followed by groups of three: two control points and an end.
        // With seven points p is 1 and then 4, which gives two cubic pieces; an incomplete group
        // at the end is not drawn.
        for (std::size_t p = 1; p + 2 < edge.curve.size(); p += 3)
            path.cubicTo(at(edge.curve[p]), at(edge.curve[p + 1]), at(edge.curve[p + 2]));
    }
    // A line without direction runs on to the point where the arrow's
    // tip would be.
    if (twoWay && edge.arrow && !edge.curve.empty())
        path.lineTo(at(edge.arrowTip));
    QPainterPath head;
    if (edge.arrow && !twoWay && !edge.curve.empty())
        head = arrowHead(at(edge.curve.back()), at(edge.arrowTip));
    return {path, head};
}

QSizeF lengthBox(const QString &text)
{
    // requestFor() asks the layout for room of this size and makeLength() draws a box of this
    // size, so both must measure here or the text would not fit the space left for it.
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
    // Group 1 has the first colour, and after the last colour they begin again, so group count + 1
    // looks like group 1. Zero and negative groups are taken as 1, which keeps the index from
    // going below zero.
    constexpr std::int32_t count = std::int32_t(std::size(colours::kGroupFills));
    return qColor(colours::kGroupFills[std::size_t((std::max(group, 1) - 1) % count)]);
}

namespace {

// A point's circle: room for its name.
double diameterFor(const QFontMetricsF &numbers, const QString &name)
{
    // Five units are left on each side of the text: a name 12 wide would need 22 and gets the
    // smallest circle, 25, while one 30 wide gets 40.
    return std::max(kSmallestCircle, numbers.horizontalAdvance(name) + 10);
}

} // namespace

std::vector<double> GraphScene::diameters(const grafok::Graph &graph, std::int32_t points)
{
    // The metrics are made once for the whole list. The size of point i is at i - 1, and a
    // negative count gives an empty list.
    const QFontMetricsF numbers(numberFont());
    std::vector<double> sizes;
    sizes.reserve(std::size_t(std::max(points, 0)));
    for (std::int32_t i = 1; i <= points; ++i)
        sizes.push_back(diameterFor(numbers, pointText(graph, i)));
    return sizes;
}

void GraphScene::drawAt(const grafok::Graph &graph, const std::vector<grafok::LayoutPoint> &centres,
                        const std::vector<std::uint8_t> &undirected)
{
    // Tried first because a full draw throws away every item, including those the edit did not
    // touch. When it refuses it has changed nothing, so the full draw below starts from `graph`
    // alone.
    if (patch(graph, centres, undirected))
        return;
    std::vector<grafok::LayoutEdge> ends;
    ends.reserve(graph.edges.size());
    for (const grafok::Edge &edge : graph.edges)
        ends.push_back({edge.from, edge.to});
    draw(graph, grafok::straightLayout(centres, diameters(graph, graph.points), ends, graph.hasLengths), undirected);
}

grafok::LayoutRequest GraphScene::requestFor(const grafok::Graph &graph, grafok::LayoutEngine engine,
                                             const grafok::GraphLayout *shown)
{
    grafok::LayoutRequest request;
    request.engine = engine;
    request.points = graph.points;
    request.undirected = graph.undirected;
    request.diameters = diameters(graph, graph.points);
    request.edges.reserve(graph.edges.size());
    for (const grafok::Edge &edge : graph.edges)
        request.edges.push_back({edge.from, edge.to});
    // Either one label size for each edge, in the order of request.edges, or none at all when the
    // graph has no lengths.
    if (graph.hasLengths) {
        request.labels.reserve(graph.edges.size());
        for (const grafok::Edge &edge : graph.edges) {
            const QSizeF size = lengthBox(QString::number(edge.length));
            request.labels.push_back({size.width(), size.height()});
        }
    }
    if (shown && !shown->points.empty()) {
        // Not a number stands for a point without an earlier place. Places are taken over by
        // number: with three points shown and five in the graph, the last two stay without one. A
        // drawing already shown goes before the places the graph came with.
        const double none = std::numeric_limits<double>::quiet_NaN();
        request.previous.assign(std::size_t(std::max(graph.points, 0)), {none, none});
        for (std::size_t i = 0; i < request.previous.size() && i < shown->points.size(); ++i)
            request.previous[i] = shown->points[i].centre;
    } else if (graph.points > 0 && graph.places.size() == std::size_t(graph.points)) {
        // Places the graph came with (a file's) are kept.
        request.keepPrevious = true;
        // Reached only when there is exactly one place for each point, so none has to be filled in
        // here.
        request.previous.reserve(graph.places.size());
        for (const grafok::Graph::Place &at : graph.places)
            request.previous.push_back({at.x, at.y});
    }
    return request;
}

void GraphScene::draw(const grafok::Graph &graph, const grafok::GraphLayout &layout,
                      const std::vector<std::uint8_t> &undirected)
{
    // Comes first: it deletes the old items and puts the new graph and layout in the members that
    // makeEdge(), makeLength() and makePoint() read. It also empties m_undirected, which is
    // therefore set after it and before the first edge is made.
    reset(graph, layout);

    // Few items look each click up; building the index for a big drawing
    // at once would cost more than it saves.
    setItemIndexMethod(layout.edges.size() > 5000 ? NoIndex : BspTreeIndex);
    m_undirected = undirected;
    m_edges.reserve(layout.edges.size());
    for (std::size_t k = 0; k < layout.edges.size(); ++k)
        m_edges.push_back(makeEdge(k));
    // The lengths above every line, so that their boxes hide what passes
    // under them.
    m_lengthBoxes.assign(layout.edges.size(), nullptr);
    // Without lengths the list still has a null for each edge, so that an edge's index is valid in
    // it too.
    for (std::size_t k = 0; k < layout.edges.size() && graph.hasLengths; ++k)
        m_lengthBoxes[k] = makeLength(k);
    m_points.reserve(layout.points.size());
    for (std::size_t i = 0; i < layout.points.size(); ++i)
        m_points.push_back(makePoint(i));
    // Needs the finished length boxes, whose size is not known from the layout's points. The
    // signal comes last, when its receivers can look up every item.
    fitSceneRect();
    emit drawn();
}

QGraphicsPathItem *GraphScene::makeEdge(std::size_t k)
{
    // An edge past the end of the list counts as one with direction, so an empty list means that
    // all edges have arrows.
    const bool twoWay = k < m_undirected.size() && m_undirected[k];
    const auto [path, head] = edgeShapes(m_layout.edges[k], twoWay);
    auto *item = new EdgeItem(path, head);
    item->setPen(QPen(kInk, 1.2));
    // Every edge with a direction has its head's item, empty while the
    // edge has none, so that a moved point's edges keep theirs.
    if (!twoWay) {
        // As a child it moves and is deleted with its edge. paintEdge() and shapeEdge() cast an
        // edge's children to path items without asking, so no other kind of item may be put under
        // an edge.
        auto *headItem = new QGraphicsPathItem(head, item);
        headItem->setPen(Qt::NoPen);
        headItem->setBrush(kInk);
        mark(headItem, Role::Edge, int(k));
    }
    mark(item, Role::Edge, int(k));
    addItem(item);
    return item;
}

QGraphicsRectItem *GraphScene::makeLength(std::size_t k)
{
    const grafok::EdgePath &edge = m_layout.edges[k];
    // The slot in m_lengthBoxes is then null, and whoever reads the list has to expect that.
    if (!edge.labelShown)
        return nullptr;
    const QString text = QString::number(m_graph.edges[k].length);
    const QSizeF size = lengthBox(text);
    auto *box = new QGraphicsRectItem(QRectF(at(edge.label) - QPointF(size.width(), size.height()) / 2, size));
    box->setPen(Qt::NoPen);
    box->setBrush(Qt::white);
    // The order of stacking: edges at 0, the residual arrows at 0.5, lengths at 1, points at 2, a
    // run's point labels at 3, the mark of the chosen item at 4 and the rubber band at 5.
    box->setZValue(1);
    mark(box, Role::Length, int(k));
    addItem(box);
    mark(centredText(text, lengthFont(), at(edge.label), box), Role::Length, int(k));
    return box;
}

QGraphicsEllipseItem *GraphScene::makePoint(std::size_t i)
{
    const grafok::PointPlace &place = m_layout.points[i];
    // The rectangle is in scene coordinates while the item's own position stays at (0, 0).
    // movePoint() later leaves the rectangle alone and sets the position to the shift from here.
    const QRectF box(place.centre.x - place.width / 2, place.centre.y - place.height / 2, place.width, place.height);
    auto *circle = addEllipse(box, QPen(kInk, 1.2), QBrush(kPointFill));
    circle->setZValue(2);
    mark(circle, Role::Point, int(i) + 1);
    mark(centredText(pointText(m_graph, std::int32_t(i) + 1), numberFont(), box.center(), circle), Role::Point,
         int(i) + 1);
    return circle;
}

// An edit that kept the other points where they stand and the other edges
// in order (points and edges added, an edge or a point removed, lengths
// changed): the drawing loses the items of what is gone, gains the new
// ones, and the rest stay, told their new numbers.  False, and nothing
// changed, for any other edit.
bool GraphScene::patch(const grafok::Graph &graph, const std::vector<grafok::LayoutPoint> &centres,
                       const std::vector<std::uint8_t> &undirected)
{
    // A run's marks are indexed by the old numbers and would land on the wrong items after a
    // renumbering. With no points shown there is nothing to keep, and when lengths appear or
    // vanish every edge gains or loses its box, so these cases are left to a full draw.
    if (m_overlaid || m_points.empty() || graph.hasLengths != m_graph.hasLengths)
        return false;
    const std::optional<EditMatch> match = matchEdit(m_graph, m_layout, m_undirected, graph, centres, undirected);
    if (!match)
        return false;

    // Done while the old indices still hold: the highlighted edge gets its plain pen back, and
    // m_highlighted does not come to name another edge after the renumbering.
    highlightEdge(-1);
    for (QGraphicsItem *mark : {m_chosenMark, static_cast<QGraphicsItem *>(m_pendingItem),
                                static_cast<QGraphicsItem *>(m_rubberBand)})
        delete mark;
    m_chosenMark = nullptr;
    m_pendingItem = nullptr;
    m_pendingNumber = 0;
    m_rubberBand = nullptr;
    m_labelPlacer.reset();
    // Counts up here and in reset(), and when the pending point's number changes: whenever an
    // index may stand for another item than before.
    ++m_generation;

    // The order matters. Removal reads the old indices, so it comes before the lists are rebuilt.
    // The old graph is kept in `shown` to tell which names and lengths differ. Points come before
    // edges, because new edges are drawn between the new places.
    removeUnmatched(*match);
    const grafok::Graph shown = std::exchange(m_graph, graph);
    patchPoints(shown, match->pointWas, centres);
    patchEdges(shown, match->edgeWas, undirected);
    fitSceneRect();
    emit drawn();
    return true;
}

// The items of the points and edges an edit took out.
void GraphScene::removeUnmatched(const EditMatch &match)
{
    // Flags by old index. When point 2 of five is removed, pointWas is 0, 2, 3, 4, so only flag 1
    // stays zero and only m_points[1] is deleted.
    std::vector<std::uint8_t> pointKept(m_points.size(), 0), edgeKept(m_edges.size(), 0);
    for (const std::int64_t was : match.pointWas)
        if (was >= 0)
            pointKept[std::size_t(was)] = 1;
    for (const std::int64_t was : match.edgeWas)
        if (was >= 0)
            edgeKept[std::size_t(was)] = 1;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (!pointKept[i]) {
            delete m_points[i];
            m_points[i] = nullptr;
        }
    }
    for (std::size_t k = 0; k < m_edges.size(); ++k) {
        if (edgeKept[k])
            continue;
        // The arrow's head goes with it as its child. The length box is an item of its own and is
        // deleted separately below; for an edge without one that deletes null, which does nothing.
        delete m_edges[k];
        m_edges[k] = nullptr;
        if (k < m_lengthBoxes.size()) {
            delete m_lengthBoxes[k];
            m_lengthBoxes[k] = nullptr;
        }
    }
}

// The points as `m_graph` numbers them: kept ones told their number, with
// their text and circle size where these changed; new ones at `centres`.
void GraphScene::patchPoints(const grafok::Graph &shown, const std::vector<std::int64_t> &pointWas,
                             const std::vector<grafok::LayoutPoint> &centres)
{
    // Measured only where a text is new: ten thousand points take 15 ms.
    const QFontMetricsF numbers(numberFont());
    // Built beside the old lists, which are still read by the old index while the new ones fill
    // up: with point 2 of five removed, new slot 1 takes the place and the circle of old slot 2.
    std::vector<grafok::PointPlace> places(pointWas.size());
    std::vector<QGraphicsEllipseItem *> circles(pointWas.size(), nullptr);
    for (std::size_t i = 0; i < pointWas.size(); ++i) {
        const auto point = std::int32_t(i) + 1;
        if (pointWas[i] < 0) {
            const double size = diameterFor(numbers, pointText(m_graph, point));
            places[i] = {centres[i], size, size};
            continue;
        }
        const auto was = std::size_t(pointWas[i]);
        places[i] = m_layout.points[was];
        circles[i] = m_points[was];
        if (was != i)
            renumber(*circles[i], point);
        // Each name is looked up in its own graph under its own number. A point shown by its
        // number gets a new text when an earlier one is removed, while one whose name came along
        // keeps its text and circle.
        if (grafok::pointName(m_graph, point) != grafok::pointName(shown, std::int32_t(was) + 1)) {
            const QString text = pointText(m_graph, point);
            places[i].width = places[i].height = diameterFor(numbers, text);
            showPointText(*circles[i], text, places[i].width);
        }
    }
    m_layout.points = std::move(places);
    m_points = std::move(circles);
    // Only after m_layout.points has been replaced, since makePoint() reads the place and size
    // from there.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (!m_points[i])
            m_points[i] = makePoint(i);
}

// A kept point's circle with another text, sized for it round the same
// centre.
void GraphScene::showPointText(QGraphicsEllipseItem &circle, const QString &text, double diameter)
{
    // The circle's own coordinates, in which a move by hand does not show: the shift is in the
    // item's position, and the text follows as a child. The new size and text can therefore be set
    // round this centre without regard to earlier moves.
    const QPointF centre = circle.rect().center();
    if (circle.rect().width() != diameter)
        circle.setRect(QRectF(centre - QPointF(diameter, diameter) / 2, QSizeF(diameter, diameter)));
    if (circle.childItems().isEmpty())
        return;
    auto *shown = static_cast<QGraphicsSimpleTextItem *>(circle.childItems().front());
    shown->setText(text);
    // Placed again because the box of the new text may have another width, and the old corner
    // would leave it off centre.
    shown->setPos(centre - shown->boundingRect().center());
}

// The edges as `m_graph` holds them: kept ones with their paths, told
// their index and length; new ones straight between their points.
void GraphScene::patchEdges(const grafok::Graph &shown, const std::vector<std::int64_t> &edgeWas,
                            const std::vector<std::uint8_t> &undirected)
{
    std::vector<grafok::EdgePath> paths(edgeWas.size());
    std::vector<QGraphicsPathItem *> edges(edgeWas.size(), nullptr);
    std::vector<QGraphicsRectItem *> lengths(edgeWas.size(), nullptr);
    // The first pass only collects. Each old edge is matched to one new edge at most, so its path
    // can be moved out of the old layout instead of copied.
    for (std::size_t k = 0; k < edgeWas.size(); ++k) {
        if (edgeWas[k] < 0) {
            const grafok::Edge &edge = m_graph.edges[k];
            // The points are already in their new order here, so the ends, numbered from 1 in the
            // new graph, find their places directly.
            paths[k] = grafok::straightEdge(m_layout.points[std::size_t(edge.from - 1)],
                                            m_layout.points[std::size_t(edge.to - 1)], true);
            paths[k].labelShown = m_graph.hasLengths;
        } else {
            const auto was = std::size_t(edgeWas[k]);
            paths[k] = std::move(m_layout.edges[was]);
            edges[k] = m_edges[was];
            lengths[k] = was < m_lengthBoxes.size() ? m_lengthBoxes[was] : nullptr;
        }
    }
    m_layout.edges = std::move(paths);
    m_undirected = undirected;
    m_edges = std::move(edges);
    m_lengthBoxes = std::move(lengths);
    // A second pass, because makeEdge() and makeLength() read m_layout, m_undirected and the graph
    // by the new index, and these must be complete first.
    for (std::size_t k = 0; k < m_edges.size(); ++k) {
        if (edgeWas[k] < 0) {
            m_edges[k] = makeEdge(k);
            m_lengthBoxes[k] = m_graph.hasLengths ? makeLength(k) : nullptr;
            continue;
        }
        if (edgeWas[k] != std::int64_t(k))
            renumberEdge(k);
        // The two lengths are compared under their own indices. For an edge without a box the call
        // does nothing.
        if (m_graph.edges[k].length != shown.edges[std::size_t(edgeWas[k])].length)
            setLengthText(k, QString::number(m_graph.edges[k].length));
    }
}

// An edge's items told the index it has now.
void GraphScene::renumberEdge(std::size_t k)
{
    renumber(*m_edges[k], int(k));
    if (m_lengthBoxes[k])
        renumber(*m_lengthBoxes[k], int(k));
}

// A length's box, as wide as its text needs round the same centre.
void GraphScene::setLengthText(std::size_t k, const QString &text)
{
    // Callers need not check: a missing box is passed over, and an unchanged text costs no new
    // measuring. showEdgeLabels() relies on both, as it calls this for every edge.
    QGraphicsRectItem *box = k < m_lengthBoxes.size() ? m_lengthBoxes[k] : nullptr;
    if (!box || box->childItems().isEmpty())
        return;
    auto *shown = static_cast<QGraphicsSimpleTextItem *>(box->childItems().front());
    if (shown->text() == text)
        return;
    const QPointF centre = box->rect().center();
    const QSizeF size = lengthBox(text);
    box->setRect(QRectF(centre - QPointF(size.width(), size.height()) / 2, size));
    shown->setText(text);
    shown->setPos(centre - shown->boundingRect().center());
}

// The layout's box, and what points put by hand took beyond it.
void GraphScene::fitSceneRect()
{
    // Starts from the layout's own box and only grows, so the rectangle is never smaller than
    // that. A point moved left of or above the origin makes it begin at negative coordinates.
    QRectF box(0, 0, m_layout.width, m_layout.height);
    for (const grafok::PointPlace &place : m_layout.points)
        box |= QRectF(place.centre.x - place.width / 2, place.centre.y - place.height / 2, place.width, place.height);
    for (const QGraphicsRectItem *length : m_lengthBoxes)
        if (length)
            box |= length->sceneBoundingRect();
    if (m_pendingItem)
        box |= m_pendingItem->sceneBoundingRect();
    setSceneRect(box.adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

QPointF GraphScene::pointCentre(int point) const
{
    // The pending point is not in the layout, so its centre is taken from its item. Any other
    // unknown number gives (0, 0), which can also be a real place: the caller has to know that the
    // point exists.
    if (point < 1 || point > int(m_layout.points.size()))
        return m_pendingItem && point == m_pendingNumber ? m_pendingItem->sceneBoundingRect().center() : QPointF();
    return at(m_layout.points[std::size_t(point - 1)].centre);
}

void GraphScene::movePoint(int point, QPointF centre)
{
    if (point < 1 || point > int(m_points.size()))
        return;
    QGraphicsEllipseItem *circle = m_points[std::size_t(point - 1)];
    // The position is the shift from where the circle was made: a circle made round (50, 40) and
    // moved to (70, 45) gets (20, 5). A second move is again measured from the first place, so
    // shifts do not add up.
    circle->setPos(centre - circle->rect().center());
    // Stored before the loop, since straightEdge() reads the ends from here. Edges that do not
    // touch the point keep their curves; those that do become straight, whatever bends the layout
    // gave them.
    m_layout.points[std::size_t(point - 1)].centre = {centre.x(), centre.y()};
    for (std::size_t k = 0; k < m_graph.edges.size() && k < m_edges.size(); ++k) {
        const grafok::Edge &edge = m_graph.edges[k];
        if (edge.from != point && edge.to != point)
            continue;
        grafok::EdgePath &path = m_layout.edges[k];
        // Read before the path is replaced, which would lose it. A label that was shown stays so,
        // and in a graph with lengths an edge that had no curve counts as labelled now that it
        // gets a line.
        const bool labelled = path.labelShown || (m_graph.hasLengths && path.curve.empty());
        path = grafok::straightEdge(m_layout.points[std::size_t(edge.from - 1)],
                                    m_layout.points[std::size_t(edge.to - 1)], true);
        path.labelShown = labelled;
        shapeEdge(int(k));
    }
    // The places the layout left for the others are no longer the ones
    // an overlay's labels would go to.
    m_labelPlacer.reset();
}

void GraphScene::shapeEdge(int index)
{
    const auto k = std::size_t(index);
    const grafok::EdgePath &edge = m_layout.edges[k];
    const auto [path, head] = edgeShapes(edge, k < m_undirected.size() && m_undirected[k]);
    // The cast holds because makeEdge() is the one place that fills m_edges. The index is not
    // checked here, so it must be that of a drawn edge.
    auto *item = static_cast<EdgeItem *>(m_edges[k]);
    item->setPaths(path, head);
    if (!item->childItems().isEmpty())
        static_cast<QGraphicsPathItem *>(item->childItems().front())->setPath(head);
    if (QGraphicsRectItem *box = k < m_lengthBoxes.size() ? m_lengthBoxes[k] : nullptr) {
        const QPointF centre = at(edge.label);
        // As with the circles, the box's rectangle stays as it was made and the position carries
        // the shift, which takes the text along.
        box->setPos(centre - box->rect().center());
    }
}

void GraphScene::markChosen(Role role, int index)
{
    // There is one mark at a time, and a negative index just removes it. It is measured from the
    // item as it stands now and does not follow a later move, after which this has to be called
    // again.
    delete m_chosenMark;
    m_chosenMark = nullptr;
    if (index < 0)
        return;
    const QPen pen(kCurrentRing, 2, Qt::DashLine);
    if (role == Role::Point && index >= 1 && index <= int(m_points.size())) {
        const QRectF box = m_points[std::size_t(index - 1)]->sceneBoundingRect().adjusted(-4, -4, 4, 4);
        m_chosenMark = addEllipse(box, pen);
    } else if (role == Role::Edge && index < int(m_edges.size())) {
        QPainterPathStroker stroker;
        stroker.setWidth(7);
        // An edge item's position stays (0, 0), so its path is already in scene coordinates. The
        // outline runs 3.5 units to each side of the line.
        m_chosenMark = addPath(stroker.createStroke(m_edges[std::size_t(index)]->path()), pen);
    }
    if (m_chosenMark) {
        m_chosenMark->setZValue(4);
        // The mark is no part of the graph: clicks go through it.
        m_chosenMark->setAcceptedMouseButtons(Qt::NoButton);
    }
}

void GraphScene::showPendingPoint(int number, QPointF centre)
{
    delete m_pendingItem;
    m_pendingItem = nullptr;
    // Showing the same number at another place changes no index, so the generation stays.
    if (number != m_pendingNumber)
        ++m_generation;
    m_pendingNumber = number;
    if (number <= 0)
        return;
    // Beyond the graph's points: named as the editor names its next ones.
    const QString name = QString::fromStdString(m_naming.nameOf(number));
    const qreal d = diameterFor(QFontMetricsF(numberFont()), name);
    m_pendingItem = addEllipse(QRectF(centre - QPointF(d, d) / 2, QSizeF(d, d)), QPen(kInk, 1.2, Qt::DashLine),
                               QBrush(Qt::white));
    m_pendingItem->setZValue(2);
    m_pendingItem->setToolTip(tr("Még nincs a rácson: az éllista csak élekkel tárolja a pontokat."));
    mark(m_pendingItem, Role::Point, number);
    mark(centredText(name, numberFont(), centre, m_pendingItem), Role::Point, number);
}

void GraphScene::showRubberBand(QPointF from, QPointF to, bool shown)
{
    if (!shown) {
        delete m_rubberBand;
        m_rubberBand = nullptr;
        return;
    }
    // Made at the first call of a drag and then only given new paths, until a call with `shown`
    // false deletes it.
    if (!m_rubberBand) {
        m_rubberBand = addPath(QPainterPath(), QPen(kHighlight, 1.5, Qt::DashLine), QBrush(kHighlight));
        m_rubberBand->setZValue(5);
        m_rubberBand->setAcceptedMouseButtons(Qt::NoButton);
    }
    QPainterPath path(from);
    path.lineTo(to);
    // The head begins 8 units before the tip: over a distance of 40 the factor is 1 - 8 / 40 =
    // 0.8, so its base is 32 from the start. Below 8 the factor is held at 0 and the head takes
    // the whole distance. The inner limit of 1 avoids a division by zero when both ends coincide,
    // where arrowHead() gives nothing.
    QPainterPath head = arrowHead(from + (to - from) * std::max(0.0, 1 - 8 / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()))), to);
    path.addPath(head);
    m_rubberBand->setPath(path);
}

QString GraphScene::itemName(Role role, int index) const
{
    // The second condition makes sure that a point the graph already holds is not called pending,
    // even if the numbers agree. Point numbers are not checked against a range, unlike edges, for
    // which an unknown index gives an empty name.
    if (role == Role::Point)
        return index == m_pendingNumber && index > int(m_points.size())
            ? tr("%1. pont, még nincs a rácson").arg(index)
            : tr("%1. pont").arg(index);
    if (index < 0 || index >= int(m_graph.edges.size()))
        return QString();
    const grafok::Edge &edge = m_graph.edges[std::size_t(index)];
    const bool twoWay = std::size_t(index) < m_undirected.size() && m_undirected[std::size_t(index)];
    const QString ends = (twoWay ? tr("%1 – %2 él") : tr("%1 → %2 él")).arg(edge.from).arg(edge.to);
    return m_graph.hasLengths ? tr("%1, hossza %2").arg(ends).arg(edge.length) : ends;
}

QRectF GraphScene::itemBox(Role role, int index) const
{
    if (role == Role::Point) {
        if (index >= 1 && index <= int(m_points.size()))
            return m_points[std::size_t(index - 1)]->sceneBoundingRect();
        // An empty rectangle means that there is no such item. Lengths are answered like edges,
        // with the box of the edge's line and not that of the text.
        return m_pendingItem && index == m_pendingNumber ? m_pendingItem->sceneBoundingRect() : QRectF();
    }
    if (index < 0 || index >= int(m_edges.size()))
        return QRectF();
    return m_edges[std::size_t(index)]->sceneBoundingRect();
}

QPointF GraphScene::lengthPlace(int edge) const
{
    if (edge < 0 || edge >= int(m_edges.size()))
        return QPointF();
    // The list has a slot for each edge, so the check against m_edges covers it too. An edge
    // without a box gives the point halfway along its line.
    if (QGraphicsRectItem *box = m_lengthBoxes[std::size_t(edge)])
        return box->sceneBoundingRect().center();
    return m_edges[std::size_t(edge)]->path().pointAtPercent(0.5);
}

void GraphScene::drawMessage(const QString &text)
{
    // An empty graph is stored along with the message, so look-ups find no items of the former
    // drawing, and patch() refuses the next edit for want of points, which leads to a full draw.
    reset(grafok::Graph(), grafok::GraphLayout());
    auto *item = addSimpleText(text, numberFont());
    item->setBrush(kInk);
    setSceneRect(item->boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    emit drawn();
}

void GraphScene::reset(const grafok::Graph &graph, const grafok::GraphLayout &layout)
{
    // Deletes every item in the scene, so all pointers kept in the members dangle from here on.
    // They are dropped below and must not be deleted a second time.
    clear();
    m_edges.clear();
    m_points.clear();
    m_overlayLabels.clear();
    m_residualItems.clear();
    m_lengthBoxes.clear();
    m_undirected.clear();
    m_chosenMark = nullptr;
    m_pendingItem = nullptr;
    m_pendingNumber = 0;
    m_rubberBand = nullptr;
    ++m_generation;
    m_labelPlacer.reset();
    // The old overlay itself stays in m_overlay, but edgePen() does not read it while this is
    // false, and the next showOverlay() paints every edge whatever that held.
    m_overlaid = false;
    m_highlighted = -1;
    m_graph = graph;
    m_layout = layout;
}

GraphScene::Role GraphScene::roleOf(const QGraphicsItem *item)
{
    // An item that mark() was not called for, such as a residual arrow, the rubber band or the
    // mark of the chosen item, reads as 0 here and in indexOf().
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
    // Set before the pens are chosen: edgePen() compares with it, and the edge left behind would
    // otherwise get the highlight again. Either index may be -1, which paintEdge() passes over.
    m_highlighted = index;
    paintEdge(before, edgePen(before));
    paintEdge(m_highlighted, edgePen(m_highlighted));
}

// A run's colours outshine the grid's cursor, which the steps move to the
// cells they read: the run's examined and tree edges are what it shows.
QPen GraphScene::edgePen(int index) const
{
    // The first that applies wins: examined, in the tree, without forward capacity left in the
    // residual, plain. An edge past the end of `residual` is plain and not dotted, so runs that do
    // not fill the list leave no trace on the lines.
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
    // The head has no outline, so it takes the pen's colour as its fill; otherwise an edge would
    // change colour and its arrow would not.
    m_edges[std::size_t(index)]->setPen(pen);
    for (QGraphicsItem *child : m_edges[std::size_t(index)]->childItems())
        static_cast<QGraphicsPathItem *>(child)->setBrush(pen.color());
}

void GraphScene::showOverlay(const Overlay &overlay)
{
    // The old overlay is kept for the comparison below, and the new one is stored before the first
    // edgePen(), which reads it from the member.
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
        // The first overlay paints all edges, as there is no earlier one to compare with. The
        // highlighted edge is painted each time, since its highlight has to give way to the run's
        // look.
        if (marked(before) != marked(overlay) || wasExamined != isExamined || residual(before) != residual(overlay)
            || int(k) == m_highlighted || first)
            paintEdge(int(k), edgePen(int(k)));
    }
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        QGraphicsEllipseItem *circle = m_points[i];
        const std::size_t point = i + 1;
        // Here and in `groups` and `labels` the index is the point's number, so slot 0 is not
        // read; `tree`, `residual` and `edgeLabels` go by the edge's index from 0. Lists that are
        // too short, or empty, mean no mark.
        const PointMark state = point < overlay.points.size() ? overlay.points[point] : PointMark::None;
        const std::int32_t group = point < overlay.groups.size() ? overlay.groups[point] : 0;
        // A group's colour goes before the point's state, so a grouped point does not show whether
        // it is reached or done.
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
    // One size for each point, zero for those without a label, so that the answer of place() can
    // be read by the same index.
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
    // Built at the first label and kept for the run's later steps. movePoint(), patch() and
    // reset() drop it, because it was made from places that no longer hold after them.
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
        // A zero width marks a point without a label. One with text is at least 4 wide from its
        // padding alone, so the two cannot be confused.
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
        // The box alone is kept: its text is a child and is deleted with it.
        m_overlayLabels.push_back(box);
    }
}

QRectF GraphScene::pointLabelBox(int point) const
{
    // Searched by the number stored on the items, since the list holds only labelled points and
    // its order says nothing of their numbers. A point without a label gives an empty rectangle.
    for (QGraphicsItem *label : m_overlayLabels)
        if (indexOf(label) == point)
            return label->sceneBoundingRect();
    return QRectF();
}

// An edge's length box shows the run's text in its place, as wide as it
// needs round the same centre; without one, the length again.
void GraphScene::showEdgeLabels(const Overlay &overlay)
{
    // An empty overlay puts all lengths back this way, which is how clearOverlay() gets rid of a
    // run's texts.
    for (std::size_t k = 0; k < m_lengthBoxes.size(); ++k) {
        setLengthText(k, k < overlay.edgeLabels.size() && !overlay.edgeLabels[k].isEmpty()
                             ? overlay.edgeLabels[k]
                             : QString::number(m_graph.edges[k].length));
    }
}

QString GraphScene::edgeLabelText(int index) const
{
    if (index < 0 || std::size_t(index) >= m_lengthBoxes.size() || !m_lengthBoxes[std::size_t(index)])
        return QString();
    // Read from the item itself, so the answer is what stands on the drawing now: a run's text
    // while there is one, else the length.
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
        // Only the backward bit counts here; a missing forward bit is shown by edgePen() as a
        // dotted line. An edge can have both.
        if (!(overlay.residual[k] & kBackward) || edge.curve.empty())
            continue;
        const QPointF tail = at(edge.curve.front()), head = edge.arrow ? at(edge.arrowTip) : at(edge.curve.back());
        const QPointF along = tail - head;
        const qreal length = std::hypot(along.x(), along.y());
        // Ends that nearly coincide give no direction to shift or point the arrow in, and dividing
        // by their distance would blow up.
        if (length < 1)
            continue;
        const QPointF unit = along / length, aside = QPointF(-unit.y(), unit.x()) * 5;
        // For an edge from (0, 0) to (100, 0) `unit` is (-1, 0) and `aside` is (0, -5). The line
        // then runs from (96, -5) to (10, -5), and its head's tip is at (3, -5). It is straight
        // even where the edge itself curves.
        const QPointF from = head + aside + unit * 4, to = tail + aside - unit * 10;
        QPainterPath path(from);
        path.lineTo(to);
        auto *line = addPath(path, QPen(kBackwardInk, 1.2, Qt::DashLine));
        line->setZValue(0.5);
        auto *backHead = addPath(arrowHead(to, to + unit * 7), QPen(Qt::NoPen), QBrush(kBackwardInk));
        backHead->setZValue(0.5);
        // Line and head are separate items, neither the other's child, so both must be listed to
        // be deleted at the next step.
        m_residualItems.push_back(line);
        m_residualItems.push_back(backHead);
    }
}

void GraphScene::clearOverlay()
{
    if (!m_overlaid)
        return;
    // An empty overlay resets the circles, labels, lengths and residual arrows. As it also leaves
    // m_overlaid true, the flag is lowered afterwards, and the edges are painted once more so that
    // the highlight comes back.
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
    // Nor is what the editor marks on it.
    std::vector<QGraphicsItem *> hidden;
    // Items already hidden are left out, so that the second loop does not bring them into view.
    // The pending point is not among these and stays in the picture.
    for (QGraphicsItem *item : {m_chosenMark, static_cast<QGraphicsItem *>(m_rubberBand)})
        if (item && item->isVisible())
            hidden.push_back(item);
    for (QGraphicsItem *item : hidden)
        item->hide();
    const QString problem = writeImage(path);
    for (QGraphicsItem *item : hidden)
        item->show();
    // Reached after a failure too, since writeImage() reports one by the text it returns: the
    // window looks the same whether or not the file was made.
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
        // The picture's own coordinates begin at (0, 0), while the scene's rectangle can begin at
        // negative ones because of its margin; render() maps the one to the other.
        svg.setViewBox(QRectF(QPointF(0, 0), source.size()));
        svg.setTitle(tr("Gráf rajza"));
        QPainter painter;
        if (!painter.begin(&svg))
            return tr("A fájl nem írható: %1").arg(path);
        render(&painter, QRectF(QPointF(0, 0), source.size()), source);
        // The generator completes the document when painting ends, so the bytes may only be read
        // after this.
        painter.end();
        return savePicture(path, bytes.data());
    }
    if (suffix == QLatin1String("png")) {
        // Sharp on today's screens and in print, yet a file of sensible size.
        const qreal longest = std::max(source.width(), source.height());
        const qreal scale = std::min(kPngScale, kPngLongestSide / std::max(longest, qreal(1)));
        // At least one pixel each way: an image with a zero side would be null and could not be
        // painted on.
        const QSize size(std::max(1, qRound(source.width() * scale)), std::max(1, qRound(source.height() * scale)));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        render(&painter, QRectF(image.rect()), source);
        // Ended before the image is saved, so that nothing is still painting on it while it is
        // read.
        painter.end();
        QBuffer bytes;
        if (!image.save(&bytes, "PNG"))
            return tr("A fájl nem írható: %1").arg(path);
        return savePicture(path, bytes.data());
    }
    return tr("A kép kiterjesztése .svg vagy .png legyen.");
}
