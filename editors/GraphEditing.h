#pragma once

#include "FileFormat.h"
#include "GraphEdit.h"
#include "GraphEdits.h"

#include <QObject>

#include <optional>

class EditorWindow;
class GridView;
class QAction;

// An editor's changes of points and edges, each one step of its history:
// what the drawing asks for (GraphEdits), and the grid's own "Új pont" /
// "Pont törlése" (matrix and list) or "Új él" / "Él törlése" (edge list)
// on its context menu and keys.  Each change is a core plan (GraphEdit.h)
// made on the grid; with the editor's "Irányítatlan gráf" on, an edge's
// twin comes and goes with it.
class GraphEditing : public QObject, public GraphEdits
{
    Q_OBJECT

public:
    GraphEditing(EditorWindow &editor, grafok::FileFormat::Kind kind, QObject *parent);

    // Adds the grid's two actions to `grid` (its context menu and keys).
    void addGridActions(GridView &grid);
    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }

    QString whyNotEditable() const override;
    Outcome addPoint() override;
    Outcome addEdge(int from, int to) override;
    Outcome removeEdge(const QModelIndex &cell) override;
    Outcome removePoint(int point) override;
    Outcome setLength(const QModelIndex &cell, const QString &text) override;

private:
    // The plan made as one step, or its refusal.
    // `removedPoint`: the point the edit takes out, whose name goes with it.
    Outcome make(grafok::GraphEdit edit, int removedPoint = 0);
    bool undirected() const;
    // The grid's actions, on the current row; a refusal is told over the grid.
    void addAtCurrentRow();
    void removeAtCurrentRow();
    void tell(const Outcome &outcome);

    EditorWindow &m_editor;
    grafok::FileFormat::Kind m_kind;
    GridView *m_grid = nullptr;
    QAction *m_add = nullptr;
    QAction *m_remove = nullptr;
    // whyNotEditable() for the grid as it is: the drawing asks at each
    // gesture, and a graph of 10^4 points is read in a pass of 10^8 cells.
    mutable std::optional<QString> m_whyNot;
};
