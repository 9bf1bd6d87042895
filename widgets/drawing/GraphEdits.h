#pragma once

#include <QModelIndex>
#include <QString>

// What the drawing asks its editor to change in the grid.  Each call that
// succeeds is one step of the editor's undo history (the grid stays the one
// place the graph lives); a refusal changes nothing and gives its reason in
// Hungarian.  Points are numbered from 1; an edge is named by the grid cell
// it was read from (Edge::col, Edge::row, as a model index of the grid).
class GraphEdits
{
public:
    virtual ~GraphEdits() = default;

    struct Outcome
    {
        QString refusal;  // empty when the change was made
        QModelIndex cell; // the new edge's cell (where its length is typed), if any
        bool done() const { return refusal.isEmpty(); }
    };

    // Empty when the grid takes changes from the drawing, else why not
    // (an error cell, a graph past the drawing's limit).
    virtual QString whyNotEditable() const = 0;
    // Point n + 1.  An edge list holds no point without edges: it refuses,
    // and the drawing keeps the point until an edge touches it.
    virtual Outcome addPoint() = 0;
    // An edge from `from` to `to` (a loop when equal), of length 1 where the
    // grid holds lengths; `to` may be n + 1 in an edge list.  With the
    // editor's graph undirected, its twin comes in the same step.
    virtual Outcome addEdge(int from, int to) = 0;
    virtual Outcome removeEdge(const QModelIndex &cell) = 0;
    // The later points are numbered one lower.
    virtual Outcome removePoint(int point) = 0;
    // `text` under the grid's number rule; a refused text changes nothing.
    virtual Outcome setLength(const QModelIndex &cell, const QString &text) = 0;
};
