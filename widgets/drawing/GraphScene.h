#pragma once

#include "Graph.h"
#include "GraphLayout.h"
#include "PointNames.h"

#include <QGraphicsScene>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace grafok {
class PointLabelPlacer;
}
struct EditMatch;

class QGraphicsEllipseItem;
class QGraphicsRectItem;
class QGraphicsPathItem;
class QPen;

// The drawing of a laid-out graph: numbered circles for the points, curves
// with arrowheads for the edges and their lengths beside them, each in a
// box that hides the lines under it.  The items carry what they stand for,
// so a click can find its grid cell.
class GraphScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum class Role { Point = 1, Edge, Length };
    static constexpr int kRoleKey = 0;
    static constexpr int kIndexKey = 1; // point number, or the edge's index in the graph

    explicit GraphScene(QObject *parent = nullptr);
    ~GraphScene() override;

    // What a layout of `graph` needs: the circles' and the lengths' boxes'
    // sizes as this scene draws them.  `shown`, the layout on screen, gives
    // the points' former places when it drew the same points; else the
    // graph's own places, where it has them, are kept.
    static grafok::LayoutRequest requestFor(const grafok::Graph &graph, grafok::LayoutEngine engine,
                                            const grafok::GraphLayout *shown = nullptr);

    // Replaces the drawing.  `graph` and `layout` must belong together;
    // edges marked in `undirected` are drawn as lines without arrows.
    void draw(const grafok::Graph &graph, const grafok::GraphLayout &layout,
              const std::vector<std::uint8_t> &undirected = {});
    // The picture at once after an edit, before the layout's: the points
    // at `centres` (index i - 1; NaN or missing: placed beneath), the edges
    // straight.  After an edit made in the drawing (points or edges added,
    // an edge or a point removed) the points and edges it kept stay as they
    // are drawn, renumbered, and only what is new is drawn.
    void drawAt(const grafok::Graph &graph, const std::vector<grafok::LayoutPoint> &centres,
                const std::vector<std::uint8_t> &undirected = {});
    // The circles' sizes of points 1 .. `points`, as drawn: each wide
    // enough for the point's name in `graph`, or its number.
    static std::vector<double> diameters(const grafok::Graph &graph, std::int32_t points);
    // Replaces the drawing by a line of text, as a picture of no points.
    void drawMessage(const QString &text);
    const grafok::Graph &graph() const { return m_graph; }
    // By edge: drawn without direction.
    const std::vector<std::uint8_t> &undirectedEdges() const { return m_undirected; }
    // Where the points stand now, for the next layout to start from.
    const grafok::GraphLayout &layout() const { return m_layout; }

    // The point or edge under an item (or its text), as role and index.
    static Role roleOf(const QGraphicsItem *item);
    static int indexOf(const QGraphicsItem *item);

    // Shows one edge (or none, with -1) in the highlight colour.
    void highlightEdge(int index);
    int highlightedEdge() const { return m_highlighted; }

    // A run of an algorithm shown on the drawing: the points' states, the
    // point worked on, the edge examined, the tree or path edges, and a
    // small label beside each point (its distance), placed clear of the
    // lines, the points, the lengths and the drawing's edge.  Points may
    // instead be filled by group (a component, a colour): a palette whose
    // fills differ in lightness too, read in grey.  An edge's length may
    // give way to a text of the run's ("3/5", flow and capacity); the
    // residual network may be drawn: edges that can carry no more dotted,
    // an edge's way back (it carries flow) as a dashed arrow beside it.
    // Only pens, brushes and labels change: the places stay.  Indices are
    // the drawing's own; the grid's highlight gives way to the run's
    // colours while it is shown.
    enum class PointMark : std::uint8_t { None, Reached, Done };
    enum Residual : std::uint8_t { kForward = 1, kBackward = 2 };
    struct Overlay
    {
        std::vector<PointMark> points;    // by point, index 0 unused
        std::vector<QString> labels;      // by point, index 0 unused; "" for none
        std::vector<std::uint8_t> tree;   // by edge
        std::vector<std::int32_t> groups; // by point, index 0 unused; 0: none, else from 1
        std::vector<QString> edgeLabels;  // by edge; "": its length
        std::vector<std::uint8_t> residual; // by edge, Residual bits; empty: not shown
        int currentPoint = 0;
        int examinedEdge = -1;
    };
    void showOverlay(const Overlay &overlay);
    void clearOverlay();
    bool hasOverlay() const { return m_overlaid; }
    // The run shown, while hasOverlay().
    const Overlay &overlay() const { return m_overlay; }
    // The fill of a group's points (from 1), the same for every drawing.
    static QColor groupFill(std::int32_t group);
    // Where the overlay's label of `point` stands: its box in the scene
    // (empty: none).
    QRectF pointLabelBox(int point) const;
    // The text an edge's length box shows now ("" none).
    QString edgeLabelText(int index) const;

    // The drawing as an editor.  A point moved by hand: its edges run
    // straight to it while the rest stay as laid out.
    void movePoint(int point, QPointF centre);
    QPointF pointCentre(int point) const;
    int pointCount() const { return int(m_points.size()); }
    int edgeCount() const { return int(m_edges.size()); }
    // The scene's rect made to hold every point again (after a drag: it
    // does not grow under the mouse).
    void fitSceneRect();
    // The point or edge chosen in the drawing, ringed (-1: none).
    void markChosen(Role role, int index);
    // A point the grid does not hold yet (an edge list's point without
    // edges), dashed, point `number` named as setNaming() says; 0 hides it.
    void showPendingPoint(int number, QPointF centre);
    // How the editor names its points, for those beyond the graph drawn.
    void setNaming(const grafok::PointNaming &naming) { m_naming = naming; }
    const grafok::PointNaming &naming() const { return m_naming; }
    int pendingPoint() const { return m_pendingNumber; }
    // Counts the drawings and pending points shown: what was read of an
    // item holds while it stays the same.
    int generation() const { return m_generation; }
    // The line that follows the mouse while an edge is drawn; hidden when
    // `shown` is false.
    void showRubberBand(QPointF from, QPointF to, bool shown = true);
    // What the screen reader says of a point or an edge ("3. pont",
    // "1 → 2 él, hossza 7"), and where it stands in the scene.
    QString itemName(Role role, int index) const;
    QRectF itemBox(Role role, int index) const;
    // Where an edge's length is typed: its box, else the edge's middle.
    QPointF lengthPlace(int edge) const;

    // Writes the drawing as SVG or PNG, by the path's extension, without
    // the highlight.  Returns an empty string, or the Hungarian reason it
    // failed.
    QString saveImage(const QString &path);

signals:
    // A new drawing is in place (what the editor marked on the former one
    // is gone with it).
    void drawn();

private:
    QString writeImage(const QString &path);
    void shapeEdge(int index);
    QGraphicsPathItem *makeEdge(std::size_t k);
    QGraphicsRectItem *makeLength(std::size_t k);
    QGraphicsEllipseItem *makePoint(std::size_t i);
    bool patch(const grafok::Graph &graph, const std::vector<grafok::LayoutPoint> &centres,
               const std::vector<std::uint8_t> &undirected);
    void removeUnmatched(const EditMatch &match);
    void patchPoints(const grafok::Graph &shown, const std::vector<std::int64_t> &pointWas,
                     const std::vector<grafok::LayoutPoint> &centres);
    static void showPointText(QGraphicsEllipseItem &circle, const QString &text, double diameter);
    void patchEdges(const grafok::Graph &shown, const std::vector<std::int64_t> &edgeWas,
                    const std::vector<std::uint8_t> &undirected);
    void renumberEdge(std::size_t k);
    void setLengthText(std::size_t k, const QString &text);
    QPen edgePen(int index) const;
    void paintEdge(int index, const QPen &pen);
    void placePointLabels(const Overlay &overlay);
    void showEdgeLabels(const Overlay &overlay);
    void showResidual(const Overlay &overlay);
    // An empty scene, for `graph` laid out as `layout`, without highlight
    // or overlay.
    void reset(const grafok::Graph &graph, const grafok::GraphLayout &layout);

    grafok::Graph m_graph;
    grafok::PointNaming m_naming;
    grafok::GraphLayout m_layout;
    std::vector<QGraphicsPathItem *> m_edges;
    std::vector<QGraphicsEllipseItem *> m_points; // by point - 1
    int m_highlighted = -1;
    Overlay m_overlay;
    bool m_overlaid = false;
    std::vector<QGraphicsItem *> m_overlayLabels;
    std::vector<QGraphicsItem *> m_residualItems;
    std::vector<QGraphicsRectItem *> m_lengthBoxes; // by edge; null: not shown
    std::vector<std::uint8_t> m_undirected;          // by edge: drawn without direction
    QGraphicsItem *m_chosenMark = nullptr;
    QGraphicsEllipseItem *m_pendingItem = nullptr;
    int m_pendingNumber = 0;
    int m_generation = 0;
    QGraphicsPathItem *m_rubberBand = nullptr;
    std::unique_ptr<grafok::PointLabelPlacer> m_labelPlacer; // made at the first overlay of a drawing
};
