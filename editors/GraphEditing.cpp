/*
 * Turns a request to add, remove or re-measure a point or edge into a plan worked out from the
 * model's cells, and has the editor carry it out. Requests come from the drawing through the
 * public methods or from the grid's two actions, and both ways end in make(), which either passes
 * on the plan's refusal or makes the change. Plans count columns and rows from 1 while model
 * indexes count from 0, so the conversions sit at this boundary. The answer to whether the grid
 * can be edited by drawing is cached until the cells change.
 */
#include "GraphEditing.h"

#include "EditorWindow.h"
#include "Graph.h"
#include "GridModel.h"
#include "GridView.h"
#include "NumberRule.h"
#include "UndirectedGraph.h"

#include <QAction>

namespace {

using Kind = grafok::FileFormat::Kind;

// A refused request has no cell to point at, so the index is left invalid.
GraphEdits::Outcome refusal(const std::string &reason)
{
    return {QString::fromStdString(reason), QModelIndex()};
}

} // namespace

GraphEditing::GraphEditing(EditorWindow &editor, grafok::FileFormat::Kind kind, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_kind(kind)
{
    // Without this reset whyNotEditable() would go on giving the answer for the grid as it was
    // before the change.
    connect(&editor.model(), &GridModel::cellsChanged, this, [this] { m_whyNot.reset(); });
}

void GraphEditing::addGridActions(GridView &grid)
{
    // Both slots connected below use m_grid without a null check; they are connected only here,
    // after it is set.
    m_grid = &grid;
    const bool edges = m_kind == Kind::Edges;
    m_add = new QAction(edges ? tr("Új é&l") : tr("Új &pont"), &grid);
    m_add->setObjectName(QStringLiteral("gridAddAction"));
    m_add->setToolTip(edges ? tr("Új, üres élsor az aktuális sor alá (Ctrl++)")
                            : tr("Új pont a gráf végére: egy új sor%1 csupa 0-val (Ctrl++)")
                                  .arg(m_kind == Kind::Matrix ? tr(" és oszlop") : QString()));
    // Ctrl++ as spreadsheets take it, also where "+" needs Shift.
    m_add->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)});
    m_remove = new QAction(edges ? tr("Él tö&rlése") : tr("Pont tö&rlése"), &grid);
    m_remove->setObjectName(QStringLiteral("gridRemoveAction"));
    m_remove->setToolTip(edges ? tr("Az aktuális sor éle törlődik, a sora kimarad (Ctrl+−)")
                               : tr("Az aktuális sor pontja törlődik, a későbbi pontok sorszáma eggyel kisebb lesz (Ctrl+−)"));
    m_remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    for (QAction *action : {m_add, m_remove}) {
        action->setStatusTip(action->toolTip());
        action->setWhatsThis(action->toolTip());
        // The keys act only while the grid itself has the focus, so they do not fire from other
        // widgets of the window.
        action->setShortcutContext(Qt::WidgetShortcut);
        grid.addAction(action);
    }
    connect(m_add, &QAction::triggered, this, &GraphEditing::addAtCurrentRow);
    connect(m_remove, &QAction::triggered, this, &GraphEditing::removeAtCurrentRow);
}

// A matrix typed symmetrically takes a drawn edge's twin as it takes a
// typed value's mirror.
bool GraphEditing::undirected() const
{
    return m_editor.undirectedGraph().isOn() || m_editor.symmetricEntry();
}

GraphEdits::Outcome GraphEditing::make(grafok::GraphEdit edit, int removedPoint)
{
    // A plan that cannot be made carries its reason; nothing in the grid has been touched yet.
    if (!edit.possible())
        return refusal(edit.refusal);
    // The position is read before the plan is moved from in the call below.
    const int col = edit.col;
    const int row = edit.row;
    // A length typed again as it stands makes no step.
    if (!edit.change.isEmpty())
        m_editor.makeGraphEdit(std::move(edit), removedPoint);
    // The index is asked for after the edit, so it may lie in a row or column the edit has just
    // added. Column 3, row 2 of the plan becomes index(1, 2); a column of 0 means the plan has no
    // cell to show, and the index stays invalid.
    return {QString(), col > 0 ? m_editor.model().index(row - 1, col - 1) : QModelIndex()};
}

QString GraphEditing::whyNotEditable() const
{
    // An empty string is a cached answer too, meaning editable; only an unset optional leads to a
    // new reading.
    if (m_whyNot)
        return *m_whyNot;
    const grafok::CellStore &cells = m_editor.model().cells();
    // Starts as "editable", which is what remains for a graph of no points.
    m_whyNot = QString();
    try {
        // The limits of the drawing bound this reading, and drawingRefusal() then judges the graph
        // that was read.
        const grafok::Graph graph = grafok::readGraph(cells, m_kind, grafok::kMaxDrawnEdges, grafok::kMaxDrawnPoints);
        // A graph without points is one to draw into.
        if (graph.points > 0)
            m_whyNot = QString::fromStdString(grafok::drawingRefusal(graph));
    } catch (const grafok::GraphError &) {
        // Cells that cannot be read as a graph get their answer from editRefusal(), which looks at
        // the cells themselves.
        m_whyNot = QString::fromStdString(grafok::editRefusal(cells, m_kind));
    }
    return *m_whyNot;
}

GraphEdits::Outcome GraphEditing::addPoint()
{
    return make(grafok::planNewPoint(m_editor.model().cells(), m_kind));
}

GraphEdits::Outcome GraphEditing::addEdge(int from, int to)
{
    return make(grafok::planNewEdge(m_editor.model().cells(), m_kind, from, to, undirected()));
}

GraphEdits::Outcome GraphEditing::removeEdge(const QModelIndex &cell)
{
    // An invalid index has row and column -1, which would become cell 0, 0 in the plan.
    if (!cell.isValid())
        return refusal("Nincs ilyen cella a rácsban.");
    // From the model's count to the plan's: index row 4, column 2 is column 3, row 5.
    return make(grafok::planEdgeRemoval(m_editor.model().cells(), m_kind, cell.column() + 1, cell.row() + 1,
                                        undirected()));
}

GraphEdits::Outcome GraphEditing::removePoint(int point)
{
    // The point is given twice: to the plan for the cells, and to make() so that its name is taken
    // out in the same step.
    return make(grafok::planPointRemoval(m_editor.model().cells(), m_kind, point), point);
}

GraphEdits::Outcome GraphEditing::setLength(const QModelIndex &cell, const QString &text)
{
    if (!cell.isValid())
        return refusal("Nincs ilyen cella a rácsban.");
    // The bytes need a variable of their own because the view handed to the parser points into
    // them.
    const QByteArray bytes = text.toUtf8();
    const std::optional<std::int32_t> length =
        grafok::parseInteger(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!length)
        return {tr("„%1” nem egész szám.").arg(text), QModelIndex()};
    return make(grafok::planLength(m_editor.model().cells(), m_kind, cell.column() + 1, cell.row() + 1, *length,
                                   undirected()));
}

void GraphEditing::addAtCurrentRow()
{
    // In a matrix or list the current row plays no part: the point goes to the end, and the row
    // count, read after the change, leads to its row.
    if (m_kind != Kind::Edges) {
        const Outcome outcome = addPoint();
        tell(outcome);
        // The new point's row, to type its edges into.
        if (outcome.done())
            m_grid->setCurrentIndex(m_editor.model().index(m_editor.model().rowCount() - 1, 0));
        return;
    }
    // Below the current row, or on top of a grid without one.
    const QModelIndex current = m_grid->currentIndex();
    // Counted from 0, this is the index the new row will have: with index row 4 current it is 5.
    // Without a current row it is the row count, which places the edge after the last row.
    const int below = current.isValid() ? current.row() + 1 : m_editor.model().rowCount();
    const Outcome outcome = make(grafok::planEdgeRow(m_editor.model().cells(), below));
    tell(outcome);
    if (outcome.done())
        m_grid->setCurrentIndex(m_editor.model().index(below, 0));
}

void GraphEditing::removeAtCurrentRow()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        m_grid->showNote(tr("Nincs kijelölt sor."));
        return;
    }
    // Kept as a plain number because the removal changes the model's rows, after which the old
    // index must not be relied on.
    const int row = current.row();
    // In an edge list any cell of the row would do to name its edge, so column 0 is used;
    // otherwise the row's number, counted from 1, is the point.
    tell(m_kind == Kind::Edges ? removeEdge(m_editor.model().index(row, 0)) : removePoint(row + 1));
    // The row after the removed one becomes the current one.
    const int rows = m_editor.model().rowCount();
    // Removing the last of five rows gives min(4, 3), the new last row. After a refusal the row
    // stays the same and only the column moves to the first.
    if (rows > 0)
        m_grid->setCurrentIndex(m_editor.model().index(std::min(row, rows - 1), 0));
}

void GraphEditing::tell(const Outcome &outcome)
{
    if (!outcome.done())
        m_grid->showNote(outcome.refusal);
}
