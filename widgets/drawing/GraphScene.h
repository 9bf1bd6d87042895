#pragma once

#include "Graph.h"
#include "GraphLayout.h"

#include <QGraphicsScene>
#include <QString>

#include <cstdint>
#include <vector>

class QGraphicsEllipseItem;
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

    // What a layout of `graph` needs: the circles' and the lengths' boxes'
    // sizes as this scene draws them.  `shown`, the layout on screen, gives
    // the points' former places when it drew the same points.
    static grafok::LayoutRequest requestFor(const grafok::Graph &graph, grafok::LayoutEngine engine,
                                            const grafok::GraphLayout *shown = nullptr);

    // Replaces the drawing.  `graph` and `layout` must belong together;
    // edges marked in `undirected` are drawn as lines without arrows.
    void draw(const grafok::Graph &graph, const grafok::GraphLayout &layout,
              const std::vector<std::uint8_t> &undirected = {});
    // Replaces the drawing by a line of text, as a picture of no points.
    void drawMessage(const QString &text);
    const grafok::Graph &graph() const { return m_graph; }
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
    // small label beside each point (its distance).  Only pens, brushes and
    // labels change: the places stay.  Indices are the drawing's own.
    enum class PointMark : std::uint8_t { None, Reached, Done };
    struct Overlay
    {
        std::vector<PointMark> points;  // by point, index 0 unused
        std::vector<QString> labels;    // by point, index 0 unused; "" for none
        std::vector<std::uint8_t> tree; // by edge
        int currentPoint = 0;
        int examinedEdge = -1;
    };
    void showOverlay(const Overlay &overlay);
    void clearOverlay();
    bool hasOverlay() const { return m_overlaid; }

    // Writes the drawing as SVG or PNG, by the path's extension, without
    // the highlight.  Returns an empty string, or the Hungarian reason it
    // failed.
    QString saveImage(const QString &path);

private:
    QString writeImage(const QString &path);
    QPen edgePen(int index) const;
    void paintEdge(int index, const QPen &pen);
    // An empty scene, for `graph` laid out as `layout`, without highlight
    // or overlay.
    void reset(const grafok::Graph &graph, const grafok::GraphLayout &layout);

    grafok::Graph m_graph;
    grafok::GraphLayout m_layout;
    std::vector<QGraphicsPathItem *> m_edges;
    std::vector<QGraphicsEllipseItem *> m_points; // by point - 1
    int m_highlighted = -1;
    Overlay m_overlay;
    bool m_overlaid = false;
    std::vector<QGraphicsItem *> m_overlayLabels;
};
