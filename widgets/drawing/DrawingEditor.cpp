/*
 * Catches mouse and key events of the graph view through event filters and turns them into changes
 * that GraphEdits makes to the grid. A gesture runs from mouse() through m_drag to release(), keys
 * go through key(), and typed lengths and edge targets through the one line edit and typed().
 * After a successful change the code collects the known centres and emits drawNow, and the scene's
 * drawn signal then leads to redrawn(), which puts the choice, the waiting point and the open line
 * edit back onto the new picture. Chosen and typed edges are remembered by grid cell, since an
 * edge's index may differ after a redraw. Changes go through m_edits, so offered() has to hold
 * before a gesture or action starts one.
 */
#include "DrawingEditor.h"

#include "DrawingAccessible.h"
#include "GraphEdits.h"
#include "GridModel.h"
#include "HungarianNames.h"
#include "HungarianNumbers.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>

#include <cmath>

namespace {

// The parent owns the action. The key is appended to the tip in the platform's own spelling, so a
// tip "x" with the key N reads "x (N)".
QAction *editAction(QObject *parent, const QString &text, const QKeySequence &key, const QString &tip)
{
    auto *action = new QAction(text, parent);
    action->setShortcut(key);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
    return action;
}

// As the grid's count fields show a refused text.
void markRefused(QLineEdit &edit, bool refused)
{
    // A fresh QPalette holds the application's default colours, so clearing the red needs no
    // memory of the colour before it.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, refused ? QColor(Qt::red) : QPalette().color(QPalette::Base));
    edit.setPalette(palette);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The line edit is a child of the viewport, so its position is counted in viewport coordinates, as
// placeEditor() needs, and the viewport deletes it.
DrawingEditor::DrawingEditor(QGraphicsView &view, GraphScene &scene, GridModel &model, grafok::FileFormat::Kind kind,
                             QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_viewport(view.viewport())
    , m_scene(scene)
    , m_model(model)
    , m_kind(kind)
    , m_newPoint(editAction(this, tr("Új pont"), QKeySequence(Qt::Key_N),
                            tr("Új pont a kiválasztott mellé; egérrel: dupla kattintás egy üres helyre")))
    , m_newEdge(editAction(this, tr("Új él"), QKeySequence(Qt::Key_E),
                           tr("Új él a kiválasztott pontból: a cél száma, majd Enter; egérrel: Shift + húzás")))
    , m_remove(editAction(this, tr("Törlés"), QKeySequence(Qt::Key_Delete), tr("A kiválasztott pont vagy él törlése")))
    , m_length(editAction(this, tr("Hossz"), QKeySequence(Qt::Key_F2),
                          tr("A kiválasztott él hosszának átírása; egérrel: dupla kattintás a hosszra")))
    , m_line(new QLineEdit(view.viewport()))
{
    m_newPoint->setObjectName(QStringLiteral("newPoint"));
    m_newEdge->setObjectName(QStringLiteral("newEdge"));
    m_remove->setObjectName(QStringLiteral("removeChosen"));
    m_length->setObjectName(QStringLiteral("editLength"));
    connect(m_newPoint, &QAction::triggered, this, &DrawingEditor::newPointBeside);
    connect(m_newEdge, &QAction::triggered, this, &DrawingEditor::askTarget);
    connect(m_remove, &QAction::triggered, this, &DrawingEditor::removeChosen);
    // F2 works on a chosen edge only. Edge indices start at 0, so 0 is a real edge here, while for
    // a point it means that none is chosen.
    connect(m_length, &QAction::triggered, this, [this] {
        if (m_chosenRole == GraphScene::Role::Edge && m_chosenIndex >= 0)
            editLength(m_chosenIndex);
    });
    // Every new picture passes through redrawn(), whether the change began here or in the grid.
    connect(&m_scene, &GraphScene::drawn, this, &DrawingEditor::redrawn);

    m_line->setObjectName(QStringLiteral("drawingTyping"));
    m_line->setFixedWidth(64);
    m_line->hide();
    // Three objects are watched: the line edit for Enter and Escape, the view for keys, and its
    // viewport, where a scroll area's mouse events arrive.
    m_line->installEventFilter(this);
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
}

DrawingEditor::~DrawingEditor() = default;

QList<QAction *> DrawingEditor::actions() const
{
    return {m_newPoint, m_newEdge, m_remove, m_length};
}

void DrawingEditor::enableActions(bool offered)
{
    for (QAction *action : actions())
        action->setEnabled(offered);
    // An adjacency list holds no lengths.
    m_length->setVisible(m_kind != grafok::FileFormat::Kind::List);
}

QString DrawingEditor::whyNot() const
{
    // An empty text has two meanings: changes are accepted, or there is no GraphEdits at all.
    // offered() tells the two apart.
    return m_edits ? m_edits->whyNotEditable() : QString();
}

bool DrawingEditor::offered() const
{
    return m_edits && m_edits->whyNotEditable().isEmpty();
}

std::vector<std::uint8_t> DrawingEditor::pins(std::int32_t points) const
{
    // Works on a copy, padded with 0 or cut to the asked size: stored {0, 1} asked for 4 points
    // gives {0, 1, 0, 0}. A negative count gives an empty list.
    std::vector<std::uint8_t> pinned = m_pins;
    pinned.resize(std::size_t(std::max(points, 0)), 0);
    return pinned;
}

void DrawingEditor::pin(int point)
{
    // Points count from 1, so the argument must be at least 1. The list only grows here: pinning
    // point 3 in an empty list gives {0, 0, 1}.
    if (m_pins.size() < std::size_t(point))
        m_pins.resize(std::size_t(point), 0);
    m_pins[std::size_t(point - 1)] = 1;
}

QLineEdit *DrawingEditor::openEditor() const
{
    // The line edit lives as long as the view's viewport and is merely hidden, so m_typing decides
    // whether it counts as open.
    return m_typing == Typing::None ? nullptr : m_line;
}

// The graph's item under the mouse: the editor's own marks are passed by.
DrawingEditor::Hit DrawingEditor::hitAt(QPoint viewportPos) const
{
    // The view lists the items topmost first, so the first one with a role wins. An item without
    // the role key reads as 0 and is skipped.
    for (const QGraphicsItem *item : m_view.items(viewportPos)) {
        const int role = item->data(GraphScene::kRoleKey).toInt();
        if (role == 0)
            continue;
        const auto kind = GraphScene::Role(role);
        // A length stands for its edge.
        return {kind == GraphScene::Role::Length ? GraphScene::Role::Edge : kind, GraphScene::indexOf(item)};
    }
    // The default Hit, a point with number 0, stands for an empty place.
    return {};
}

bool DrawingEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the event from its receiver, false lets it through. Keys other than
    // Enter and Escape thus reach the line edit and are typed as usual.
    if (watched == m_line) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const int pressed = static_cast<QKeyEvent *>(event)->key();
            if (pressed != Qt::Key_Escape && !isEnter(pressed))
                return false;
            // Not the window's Escape, which closes it.
            event->accept();
            // Qt first sends ShortcutOverride, and accepting it makes the key come as an ordinary
            // KeyPress. The work is done at that second event alone, so that it happens once.
            if (event->type() == QEvent::KeyPress) {
                if (pressed == Qt::Key_Escape)
                    closeEditor();
                else
                    typed();
            }
            return true;
        }
        return false;
    }
    // The grid is asked only about what may change it (not at each paint).
    const auto type = event->type();
    if (watched == m_viewport
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick))
        return offered() && mouse(event);
    if (watched == &m_view && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride))
        return offered() && key(event);
    return false;
}

// Runs the gesture's state: a press sets Pressed or Edge, a move may turn Pressed into Moving, and
// the release ends it. A true result means the view itself does not see the event.
bool DrawingEditor::mouse(QEvent *event)
{
    const auto type = event->type();
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    const QPointF scenePos = m_view.mapToScene(at);
    switch (type) {
    case QEvent::MouseButtonPress: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A double-click arrives as press, release, double-click, release. The flag makes the last
        // release do nothing, and a new press clears it.
        m_afterDoubleClick = false;
        // Later steps use the item found at the press, since the mouse may be over another one by
        // then.
        m_pressed = hitAt(at);
        m_pressAt = at;
        const bool onPoint = m_pressed.role == GraphScene::Role::Point && m_pressed.index > 0;
        if (onPoint && (mouse->modifiers() & Qt::ShiftModifier)) {
            m_drag = Drag::Edge;
            // Escape reaches the drawing while the edge is drawn.
            m_view.window()->activateWindow();
            m_view.setFocus(Qt::MouseFocusReason);
            m_scene.showRubberBand(m_scene.pointCentre(m_pressed.index), scenePos);
        } else {
            m_drag = Drag::Pressed;
            // Kept so that Escape can put a moved point back.
            m_movedFrom = onPoint ? m_scene.pointCentre(m_pressed.index) : QPointF();
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_drag == Drag::Edge) {
            m_scene.showRubberBand(m_scene.pointCentre(m_pressed.index), scenePos);
        } else if (m_drag == Drag::Pressed && m_pressed.role == GraphScene::Role::Point && m_pressed.index > 0
                   && (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Below the platform's drag distance the gesture still counts as a click, so a
            // slightly shaky hand moves and pins nothing.
            m_drag = Drag::Moving;
        }
        if (m_drag == Drag::Moving) {
            // The waiting point has no place in the grid's layout, so its centre is kept in
            // m_pendingAt, from which redrawn() shows it again.
            if (m_pressed.index == m_pending && m_pending > m_scene.pointCount()) {
                m_pendingAt = scenePos;
                m_scene.showPendingPoint(m_pending, scenePos);
            } else {
                m_scene.movePoint(m_pressed.index, scenePos);
            }
            // Marked anew at each move so that the ring follows the point.
            if (m_chosenRole == GraphScene::Role::Point && m_chosenIndex == m_pressed.index)
                m_scene.markChosen(GraphScene::Role::Point, m_chosenIndex);
        }
        // With no gesture under way the move goes on to the view.
        return m_drag != Drag::None;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            return false;
        release(at);
        return true;
    case QEvent::MouseButtonDblClick: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_drag = Drag::None;
        m_afterDoubleClick = true;
        const Hit hit = hitAt(at);
        // Edges are tested first because edge 0 also has index 0, which would otherwise look like
        // an empty place. A double-click on a point does nothing here.
        if (hit.role == GraphScene::Role::Edge)
            editLength(hit.index);
        else if (hit.index == 0)
            newPointAt(scenePos);
        return true;
    }
    default:
        return false;
    }
}

void DrawingEditor::release(QPoint at)
{
    // The state is cleared before the work, so whatever the signals below set off finds no drag
    // under way.
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    const QPointF scenePos = m_view.mapToScene(at);
    switch (drag) {
    case Drag::Edge: {
        // The band goes whether or not the edge is made. Releasing on the starting point gives the
        // same number at both ends, a loop.
        m_scene.showRubberBand({}, {}, false);
        const Hit target = hitAt(at);
        if (target.role == GraphScene::Role::Point && target.index > 0)
            edgeBetween(m_pressed.index, target.index);
        else if (target.index == 0)
            edgeToNewPoint(m_pressed.index, scenePos);
        break;
    }
    // A waiting point is not pinned here, as the grid does not have it yet: edgeBetween() pins it
    // when its first edge is accepted.
    case Drag::Moving:
        // The grid is as it was: the place is the drawing's own.
        if (m_pressed.index <= m_scene.pointCount())
            pin(m_pressed.index);
        // Grown at the end: a view that moved under the mouse would lose it.
        m_scene.fitSceneRect();
        break;
    case Drag::Pressed:
        // A click on an empty place takes the choice away, and nothing is reported as picked.
        choose(m_pressed.role, m_pressed.index);
        if (m_pressed.index > 0 || m_pressed.role == GraphScene::Role::Edge)
            emit picked(m_pressed.role, m_pressed.index);
        else
            m_view.setFocus(Qt::MouseFocusReason);
        break;
    // Reached when Escape ended the drag before the button came up.
    case Drag::None:
        break;
    }
}

bool DrawingEditor::key(QEvent *event)
{
    auto *press = static_cast<QKeyEvent *>(event);
    const bool dragging = m_drag == Drag::Edge || m_drag == Drag::Moving;
    // Only claims the key; the drag is ended at the KeyPress that follows.
    if (event->type() == QEvent::ShortcutOverride) {
        // Escape while dragging ends the drag, not the window.
        if (press->key() == Qt::Key_Escape && dragging) {
            event->accept();
            return true;
        }
        return false;
    }
    switch (press->key()) {
    case Qt::Key_Escape:
        if (!dragging)
            return false;
        if (m_drag == Drag::Moving)
            m_scene.movePoint(m_pressed.index, m_movedFrom);
        // The grid is not touched before the release, so cancelling a new edge takes no more than
        // hiding its band.
        m_scene.showRubberBand({}, {}, false);
        m_drag = Drag::None;
        emit told(tr("Megszakítva."));
        return true;
    // Taken here, before the view can use Tab to hand the focus to the next widget.
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        step(1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        step(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_chosenIndex > 0 || (m_chosenRole == GraphScene::Role::Edge && m_chosenIndex >= 0))
            emit picked(m_chosenRole, m_chosenIndex);
        return true;
    default:
        return false;
    }
}

// Points first, then the edges, as the screen reader lists them.
void DrawingEditor::step(int by)
{
    // Points and edges form one ring of positions counted from 0. With 3 points and 2 edges the
    // total is 5: positions 0 to 2 are points 1 to 3, and 3 and 4 are edges 0 and 1. A waiting
    // point comes after the grid's last one.
    const int points = m_scene.pointCount() + (m_pending > m_scene.pointCount() ? 1 : 0);
    const int total = points + m_scene.edgeCount();
    // Also keeps the remainder below from dividing by zero.
    if (total == 0)
        return;
    int at = m_chosenRole == GraphScene::Role::Point ? m_chosenIndex - 1 : points + m_chosenIndex;
    // With nothing chosen, a step forward lands on the first item (-1 + 1 = 0) and a step back on
    // the last (5 - 1 = 4).
    if (m_chosenRole == GraphScene::Role::Point && m_chosenIndex == 0)
        at = by > 0 ? -1 : total;
    // C++ remainders keep the sign, hence the added total: a step back from 0 among 5 gives (-1 +
    // 5) % 5 = 4.
    at = ((at + by) % total + total) % total;
    if (at < points)
        choose(GraphScene::Role::Point, at + 1);
    else
        choose(GraphScene::Role::Edge, at - points);
}

// The one place where a user's choice is set: it keeps the ring, the scroll position and the
// screen reader in step. Index 0 with Role::Point clears the choice.
void DrawingEditor::choose(GraphScene::Role role, int index)
{
    m_chosenRole = role;
    m_chosenIndex = index;
    m_chosenRow = m_chosenCol = -1;
    if (role == GraphScene::Role::Edge) {
        // The cell is what redrawn() finds the edge by. An invalid index gives -1 for both row and
        // column.
        const QModelIndex cell = cellOf(index);
        m_chosenRow = cell.row();
        m_chosenCol = cell.column();
    }
    m_scene.markChosen(role, role == GraphScene::Role::Point && index == 0 ? -1 : index);
    // A waiting point can be chosen but gets no ring.
    if (role == GraphScene::Role::Point && index > 0 && index == m_pending)
        m_scene.markChosen(role, -1);
    // Scrolls only when the view has the focus, so a choice made while the user works elsewhere
    // leaves the picture in place.
    if (m_view.hasFocus() && (index > 0 || role == GraphScene::Role::Edge))
        m_view.ensureVisible(m_scene.itemBox(role, index), 8, 8);
    DrawingAccessible::setChosen(m_view, role, index);
    // The screen reader follows the keyboard from item to item.
    if (QAccessible::isActive() && (index > 0 || role == GraphScene::Role::Edge)) {
        QAccessibleEvent focus(&m_view, QAccessible::Focus);
        focus.setChild(DrawingAccessible::childOf(m_scene, role, index));
        QAccessible::updateAccessibility(&focus);
    }
}

QModelIndex DrawingEditor::cellOf(int edge) const
{
    const grafok::Graph &graph = m_scene.graph();
    // An index out of range gives an invalid model index instead of reading past the edges.
    if (edge < 0 || edge >= int(graph.edges.size()))
        return {};
    const grafok::Edge &e = graph.edges[std::size_t(edge)];
    // Edges count rows and columns from 1, the model from 0: an edge at row 3, column 2 is the
    // model's (2, 1).
    return m_model.index(e.row - 1, e.col - 1);
}

// An edge list's row holds one edge: its row names it, whatever column.
int DrawingEditor::edgeAtCell(int row, int col) const
{
    // The reverse of cellOf(), taking model coordinates from 0. The result is -1 when no edge
    // stands there.
    const grafok::Graph &graph = m_scene.graph();
    for (std::size_t k = 0; k < graph.edges.size(); ++k) {
        const grafok::Edge &e = graph.edges[k];
        if (e.row == row + 1 && (m_kind == grafok::FileFormat::Kind::Edges || e.col == col + 1))
            return int(k);
    }
    return -1;
}

std::vector<grafok::LayoutPoint> DrawingEditor::places() const
{
    std::vector<grafok::LayoutPoint> centres;
    // Room for one more, as callers often append a new point's centre.
    centres.reserve(std::size_t(m_scene.pointCount()) + 1);
    for (const grafok::PointPlace &place : m_scene.layout().points)
        centres.push_back(place.centre);
    return centres;
}

void DrawingEditor::changed(std::vector<grafok::LayoutPoint> centres)
{
    // The empty text clears an earlier refusal. Callers look for the new point or edge in the
    // scene right after this, so whoever receives drawNow has to have redrawn the scene before the
    // signal returns.
    emit told(QString());
    emit drawNow(centres);
}

void DrawingEditor::newPointAt(QPointF centre)
{
    // Read before the change, since the new point takes the number after the last one.
    const int number = m_scene.pointCount() + 1;
    const GraphEdits::Outcome outcome = m_edits->addPoint();
    if (!outcome.done()) {
        if (m_kind != grafok::FileFormat::Kind::Edges) {
            emit told(outcome.refusal);
            return;
        }
        // The edge list holds points by their edges only: this one waits
        // in the drawing for its first.
        m_pending = number;
        m_pendingAt = centre;
        m_scene.showPendingPoint(number, centre);
        m_scene.fitSceneRect();
        choose(GraphScene::Role::Point, number);
        // A number is said as the point's ordinal, a name with its article.
        const std::string name = m_scene.naming().nameOf(number);
        const QString point = name == std::to_string(number)
            ? tr("A(z) %1. pont").arg(number)
            : tr("%1 pont").arg(QString::fromStdString(grafok::capital(grafok::theName(name))));
        emit told(tr("%1 még nincs a rácson: az éllista csak élekkel tárolja a pontokat. "
                     "Húzz hozzá élt (Shift + húzás).")
                      .arg(point));
        return;
    }
    std::vector<grafok::LayoutPoint> centres = places();
    // The new centre must land at number - 1. With 3 points known, point 4 goes to index 3; if
    // fewer centres are known, NAN fills the gap as an unknown place.
    centres.resize(std::size_t(number - 1), {NAN, NAN});
    centres.push_back({centre.x(), centre.y()});
    // Pinned before the drawing, so the layout that follows can already keep the place the user
    // gave.
    pin(number);
    changed(std::move(centres));
    choose(GraphScene::Role::Point, number);
}

// Beside the chosen point, else to the right of the drawing.
void DrawingEditor::newPointBeside()
{
    if (!offered())
        return;
    const QRectF drawing = m_scene.itemsBoundingRect();
    QPointF centre(drawing.right() + 40, drawing.center().y());
    if (m_chosenRole == GraphScene::Role::Point && m_chosenIndex > 0) {
        const QRectF box = m_scene.itemBox(GraphScene::Role::Point, m_chosenIndex);
        // Two box widths from centre to centre: beside a box 20 wide centred at 100, the new point
        // is at 140.
        centre = box.center() + QPointF(box.width() * 2, 0);
    }
    newPointAt(centre);
}

void DrawingEditor::edgeBetween(int from, int to)
{
    const GraphEdits::Outcome outcome = m_edits->addEdge(from, to);
    if (!outcome.done()) {
        emit told(outcome.refusal);
        return;
    }
    std::vector<grafok::LayoutPoint> centres = places();
    // With 3 points and 4 waiting, its centre goes to index 3 and it becomes an ordinary pinned
    // point. m_pending is cleared before changed(), or redrawn() would show a further waiting
    // point after it.
    if (m_pending > 0 && (from == m_pending || to == m_pending)) {
        centres.resize(std::size_t(m_pending - 1), {NAN, NAN});
        centres.push_back({m_pendingAt.x(), m_pendingAt.y()});
        pin(m_pending);
        m_pending = 0;
    }
    changed(std::move(centres));
    // Looked up after the redraw, as the graph did not hold the edge before it.
    const int edge = edgeAtCell(outcome.cell.row(), outcome.cell.column());
    if (edge >= 0)
        choose(GraphScene::Role::Edge, edge);
    // The length is offered for typing at once, except in an adjacency list, which has none.
    if (m_kind != grafok::FileFormat::Kind::List && edge >= 0)
        editLength(edge);
}

void DrawingEditor::edgeToNewPoint(int from, QPointF centre)
{
    if (m_kind == grafok::FileFormat::Kind::Edges) {
        // The new point comes into the grid with its edge.
        m_pending = m_scene.pointCount() + 1;
        m_pendingAt = centre;
        edgeBetween(from, m_pending);
        // edgeBetween() clears m_pending on success, so a value still here means a refusal, and
        // the point drawn for the edge is taken away.
        if (m_pending) {
            m_pending = 0;
            m_scene.showPendingPoint(0, {});
        }
        return;
    }
    // newPointAt() returns nothing, so a grown count is the sign that the point was made and can
    // take the edge.
    const int before = m_scene.pointCount();
    newPointAt(centre);
    if (m_scene.pointCount() > before)
        edgeBetween(from, m_scene.pointCount());
}

void DrawingEditor::removeChosen()
{
    if (!offered())
        return;
    if (m_chosenRole == GraphScene::Role::Point && m_chosenIndex > 0 && m_chosenIndex == m_pending
        && m_pending > m_scene.pointCount()) {
        // This point is in the drawing alone, so the grid is left as it is.
        m_pending = 0;
        m_scene.showPendingPoint(0, {});
        choose(GraphScene::Role::Point, 0);
        return;
    }
    if (m_chosenRole == GraphScene::Role::Point && m_chosenIndex > 0) {
        const int point = m_chosenIndex;
        const GraphEdits::Outcome outcome = m_edits->removePoint(point);
        if (!outcome.done()) {
            emit told(outcome.refusal);
            return;
        }
        // Places and pins lose the same entry, so both stay matched to the numbers: with point 2
        // of 4 removed, the entries of 3 and 4 become those of 2 and 3.
        std::vector<grafok::LayoutPoint> centres = places();
        if (std::size_t(point) <= centres.size())
            centres.erase(centres.begin() + point - 1);
        if (std::size_t(point) <= m_pins.size())
            m_pins.erase(m_pins.begin() + point - 1);
        // Cleared before the redraw, or redrawn() would ring the point that has taken over the
        // number.
        choose(GraphScene::Role::Point, 0);
        changed(std::move(centres));
    } else if (m_chosenRole == GraphScene::Role::Edge && m_chosenIndex >= 0) {
        const GraphEdits::Outcome outcome = m_edits->removeEdge(cellOf(m_chosenIndex));
        if (!outcome.done()) {
            emit told(outcome.refusal);
            return;
        }
        choose(GraphScene::Role::Point, 0);
        changed(places());
    }
}

void DrawingEditor::askTarget()
{
    if (!offered())
        return;
    if (m_chosenRole != GraphScene::Role::Point || m_chosenIndex == 0) {
        emit told(tr("Előbb válaszd ki a pontot, amelyből az él indul."));
        return;
    }
    m_typing = Typing::Target;
    // Kept apart from the choice, so that choosing another item while typing does not change where
    // the edge starts.
    m_typedFrom = m_chosenIndex;
    m_line->clear();
    m_line->setPlaceholderText(tr("hová?"));
    m_line->setToolTip(tr("A cél pont száma, majd Enter (Escape: mégse)"));
    placeEditor();
    emit told(tr("Él a(z) %1. pontból: írd be a cél pont számát, majd Enter.").arg(m_typedFrom));
}

void DrawingEditor::editLength(int edge)
{
    const grafok::Graph &graph = m_scene.graph();
    // Quietly does nothing where there is no length to edit, so callers need not ask first.
    if (!graph.hasLengths || edge < 0 || edge >= int(graph.edges.size()))
        return;
    const QModelIndex cell = cellOf(edge);
    m_typing = Typing::Length;
    // The cell, not the index, is kept: a redraw while the line is open may number the edges anew.
    m_typedRow = cell.row();
    m_typedCol = cell.column();
    m_line->setText(QString::number(graph.edges[std::size_t(edge)].length));
    m_line->setPlaceholderText(QString());
    m_line->setToolTip(tr("Az él hossza: Enter megtartja, Escape elveti"));
    placeEditor();
    // Done after placeEditor() has given the line the focus, so the first key typed replaces the
    // old length.
    m_line->selectAll();
}

// Shows the line at its item for the current m_typing, which must be set before. redrawn() calls
// it again to move an open line.
void DrawingEditor::placeEditor()
{
    QPointF at;
    if (m_typing == Typing::Length) {
        const int edge = edgeAtCell(m_typedRow, m_typedCol);
        // The edge went away while its length was being typed, so there is nothing left to edit.
        if (edge < 0) {
            closeEditor();
            return;
        }
        at = m_scene.lengthPlace(edge);
    } else {
        const QRectF box = m_scene.itemBox(GraphScene::Role::Point, m_typedFrom);
        at = box.center() + QPointF(box.width(), 0);
    }
    markRefused(*m_line, false);
    m_line->adjustSize();
    // The line is centred on the spot: at its width of 64 it starts 32 pixels to the left.
    m_line->move(m_view.mapFromScene(at) - QPoint(m_line->width() / 2, m_line->height() / 2));
    m_line->show();
    m_line->raise();
    m_view.window()->activateWindow();
    m_line->setFocus(Qt::OtherFocusReason);
}

void DrawingEditor::typed()
{
    GraphEdits::Outcome outcome;
    if (m_typing == Typing::Length) {
        outcome = m_edits->setLength(m_model.index(m_typedRow, m_typedCol), m_line->text());
    } else if (m_typing == Typing::Target) {
        bool number = false;
        const int to = m_line->text().trimmed().toInt(&number);
        // An empty text, a word, or a number below 1 stops here. A number beyond the last point is
        // passed on to addEdge().
        if (!number || to < 1) {
            outcome.refusal = tr("A cél egy pont száma legyen.");
        } else {
            // Closed first, because edgeBetween() may open this same line again for the new edge's
            // length, and closing afterwards would shut that.
            closeEditor();
            edgeBetween(m_typedFrom, to);
            return;
        }
    }
    if (!outcome.done()) {
        // Not written: the text stays, in red, for mending.
        markRefused(*m_line, true);
        emit told(outcome.refusal);
        return;
    }
    // Closed before the redraw, as redrawn() would otherwise place the line on the new picture
    // again.
    closeEditor();
    changed(places());
}

void DrawingEditor::closeEditor()
{
    m_typing = Typing::None;
    m_line->hide();
    markRefused(*m_line, false);
    // The keyboard goes back to the drawing, so Tab, the arrows and the shortcuts work on from
    // there.
    m_view.setFocus(Qt::OtherFocusReason);
}

// A new picture: the marks made on the former one go onto it.
void DrawingEditor::redrawn()
{
    // A point the grid lost (an edit taken back) leaves no pin behind for
    // the next point of its number.
    if (m_pins.size() > std::size_t(m_scene.pointCount()))
        m_pins.resize(std::size_t(m_scene.pointCount()));
    // The point waiting for its edge is the one after the grid's last,
    // whether the grid gained points meanwhile or lost some.
    if (m_pending > 0)
        m_pending = m_scene.pointCount() + 1;
    // Shown again for each picture, under its possibly new number but at the same place.
    if (m_pending > 0)
        m_scene.showPendingPoint(m_pending, m_pendingAt);
    if (m_chosenRole == GraphScene::Role::Edge) {
        // Found by its cell, since its index may have changed. When the cell no longer holds an
        // edge, the choice falls back to none.
        const int edge = edgeAtCell(m_chosenRow, m_chosenCol);
        m_chosenIndex = edge;
        if (edge < 0)
            m_chosenRole = GraphScene::Role::Point, m_chosenIndex = 0;
        else
            m_scene.markChosen(GraphScene::Role::Edge, edge);
    } else if (m_chosenIndex > m_scene.pointCount() && m_chosenIndex != m_pending) {
        // The grid has fewer points now and the chosen number is gone.
        m_chosenIndex = 0;
    } else if (m_chosenIndex > 0 && m_chosenIndex != m_pending) {
        m_scene.markChosen(GraphScene::Role::Point, m_chosenIndex);
    }
    if (m_typing != Typing::None) {
        const QString text = m_line->text();
        // placeEditor() clears the red, so the palette is saved and put back: a refused text still
        // shows as refused after a redraw.
        const QPalette palette = m_line->palette();
        placeEditor();
        m_line->setText(text);
        m_line->setPalette(palette);
    }
}
