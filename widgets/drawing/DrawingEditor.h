#pragma once

#include "FileFormat.h"
#include "GraphLayout.h"
#include "GraphScene.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <vector>

class GraphEdits;
class GridModel;
class QAction;
class QGraphicsView;
class QLineEdit;

// The drawing as an editor of its grid: gestures and keys on the view
// turned into GraphEdits' changes.  A double-click on an empty place makes
// a point there; Shift + drag from a point draws an edge (to a point, to an
// empty place through a new point there, back to itself as a loop; Escape
// cancels); a plain drag moves a point, which then keeps its place (it is
// pinned) through later layouts; a double-click on an edge's length, or
// F2, opens it for typing in place.  Tab and the arrows go from item to
// item, Enter shows the chosen one in the grid; N, E, Delete are the keys
// of a new point, a new edge and removal.  The picture after a change is
// drawn at once from the places known, the layout refining it after.
class DrawingEditor : public QObject
{
    Q_OBJECT

public:
    DrawingEditor(QGraphicsView &view, GraphScene &scene, GridModel &model, grafok::FileFormat::Kind kind,
                  QObject *parent);
    ~DrawingEditor() override;

    void setEdits(GraphEdits *edits) { m_edits = edits; }
    bool hasEdits() const { return m_edits != nullptr; }
    // Why the drawing takes no changes now ("": it does, or it has no
    // editor at all).
    QString whyNot() const;
    // "Új pont", "Új él", "Törlés", "Hossz": each with its key.
    QList<QAction *> actions() const;
    // Offers the actions or not.
    void enableActions(bool offered);

    // The points whose place the user chose, by point - 1, for the layout.
    std::vector<std::uint8_t> pins(std::int32_t points) const;
    void forgetPins() { m_pins.clear(); }

    // The item chosen in the drawing, ringed; Role::Point with 0: none.
    GraphScene::Role chosenRole() const { return m_chosenRole; }
    int chosenIndex() const { return m_chosenIndex; }
    // The line edit open on the drawing (a length, an edge's target), or
    // null.
    QLineEdit *openEditor() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The grid changed from here: draw it now with the points at `centres`
    // (by point - 1).
    void drawNow(const std::vector<grafok::LayoutPoint> &centres);
    // A click or Enter chose this item: show it in the grid.
    void picked(GraphScene::Role role, int index);
    // A refusal, or a word on what the drawing holds ("" when done).
    void told(const QString &text);

private:
    enum class Drag { None, Pressed, Moving, Edge };
    enum class Typing { None, Length, Target };
    struct Hit
    {
        GraphScene::Role role = GraphScene::Role::Point;
        int index = 0; // point number (0: none) or edge index
    };

    bool offered() const;
    Hit hitAt(QPoint viewportPos) const;
    bool mouse(QEvent *event);
    bool key(QEvent *event);
    void release(QPoint at);

    void newPointAt(QPointF centre);
    void newPointBeside();
    void edgeBetween(int from, int to);
    void edgeToNewPoint(int from, QPointF centre);
    void removeChosen();
    void askTarget();
    void editLength(int edge);
    void typed();
    void closeEditor();
    void placeEditor();

    void choose(GraphScene::Role role, int index);
    void step(int by);
    void redrawn();
    void pin(int point);
    std::vector<grafok::LayoutPoint> places() const;
    void changed(std::vector<grafok::LayoutPoint> centres);
    int edgeAtCell(int row, int col) const;
    QModelIndex cellOf(int edge) const;

    QGraphicsView &m_view;
    // Compared with, never called: the view's end sends its last events
    // while it is half gone.
    const QObject *m_viewport;
    GraphScene &m_scene;
    GridModel &m_model;
    grafok::FileFormat::Kind m_kind;
    GraphEdits *m_edits = nullptr;
    QAction *m_newPoint;
    QAction *m_newEdge;
    QAction *m_remove;
    QAction *m_length;
    QLineEdit *m_line;

    Drag m_drag = Drag::None;
    Hit m_pressed;
    QPoint m_pressAt;
    QPointF m_movedFrom;
    bool m_afterDoubleClick = false;
    Typing m_typing = Typing::None;
    int m_typedRow = -1, m_typedCol = -1; // the length's cell
    int m_typedFrom = 0;                  // the edge's point, for its target
    GraphScene::Role m_chosenRole = GraphScene::Role::Point;
    int m_chosenIndex = 0;
    int m_chosenRow = -1, m_chosenCol = -1; // a chosen edge's cell: found again after a redraw
    int m_pending = 0;                      // an edge list's point not in the grid yet
    QPointF m_pendingAt;
    std::vector<std::uint8_t> m_pins;
};
