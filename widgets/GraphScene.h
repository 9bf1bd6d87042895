#pragma once

#include "Graph.h"
#include "GraphLayout.h"

#include <QGraphicsScene>
#include <QString>

class QGraphicsPathItem;

// The drawing of a laid-out graph: numbered circles for the points, curves
// with arrowheads for the edges and their lengths beside them.  The items
// carry what they stand for, so a click can find its grid cell.
class GraphScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum class Role { Point = 1, Edge, Length };
    static constexpr int kRoleKey = 0;
    static constexpr int kIndexKey = 1; // point number, or the edge's index in the graph

    explicit GraphScene(QObject *parent = nullptr);

    // Replaces the drawing.  `graph` and `layout` must belong together.
    void draw(const grafok::Graph &graph, const grafok::GraphLayout &layout);
    const grafok::Graph &graph() const { return m_graph; }

    // The point or edge under an item (or its text), as role and index.
    static Role roleOf(const QGraphicsItem *item);
    static int indexOf(const QGraphicsItem *item);

    // Shows one edge (or none, with -1) in the highlight colour.
    void highlightEdge(int index);
    int highlightedEdge() const { return m_highlighted; }

    // Writes the drawing as SVG or PNG, by the path's extension.  Returns
    // an empty string, or the Hungarian reason it failed.
    QString saveImage(const QString &path);

private:
    grafok::Graph m_graph;
    std::vector<QGraphicsPathItem *> m_edges;
    int m_highlighted = -1;
};
