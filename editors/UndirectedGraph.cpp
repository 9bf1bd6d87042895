/*
 * Watches over an editor's graph while it is meant to be undirected: finds edges without a twin,
 * marks their cells and shows a note on them. A change of the cells starts a timer, the timer runs
 * check(), and check() refreshes both the marks and the note. Twins are written in two places:
 * followEntry() adds them to the edit in progress, and complete() builds a whole new grid and
 * hands it to the load callback. The toggle action's checked state is the only record of being on
 * or off.
 */
#include "UndirectedGraph.h"

#include "GraphWindow.h"
#include "GridModel.h"
#include "GridView.h"
#include "Twins.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

namespace {

// Edges listed by the note; the rest are counted.
constexpr std::size_t kListedEdges = 5;

// The largest graph whose twins are looked for at each change.
constexpr std::int64_t kMostCheckedEdges = 1'000'000;

// A free function has no translation context of its own, so the class's tr() is borrowed.
QString edgeText(const grafok::Edge &edge)
{
    return UndirectedGraph::tr("%1 → %2 (%3)")
        .arg(edge.from)
        .arg(edge.to)
        .arg(QString::fromStdString(grafok::cellName(edge.col, edge.row)));
}

// The note in full: each edge with its cell, and what to do.
QString lonelyNote(const std::vector<grafok::Edge> &lonely)
{
    QStringList listed;
    for (std::size_t k = 0; k < lonely.size() && k < kListedEdges; ++k)
        listed << edgeText(lonely[k]);
    QString text = UndirectedGraph::tr("Nem szimmetrikus: %1 élnek nincs párja (megjelölve): %2")
                       .arg(lonely.size())
                       .arg(listed.join(QStringLiteral("; ")));
    // With seven lonely edges five are listed and the remaining 2 are counted here.
    if (lonely.size() > kListedEdges)
        text += UndirectedGraph::tr("; és még %1").arg(lonely.size() - kListedEdges);
    return text + UndirectedGraph::tr(". A „Szimmetrikussá tétel” kiegészíti.");
}

// The line the small grid has room for: the count and the edges.
QString lonelyLine(const std::vector<grafok::Edge> &lonely)
{
    // The short line also stops at kListedEdges; the total in front tells that there are more.
    QStringList listed;
    for (std::size_t k = 0; k < lonely.size() && k < kListedEdges; ++k)
        listed << QStringLiteral("%1 → %2").arg(lonely[k].from).arg(lonely[k].to);
    return UndirectedGraph::tr("Pár nélkül %1 él: %2").arg(lonely.size()).arg(listed.join(QStringLiteral(", ")));
}

} // namespace

UndirectedGraph::UndirectedGraph(GridView &grid, GridModel &model, grafok::FileFormat::Kind kind,
                                 std::function<void(grafok::GridData)> load, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_model(model)
    , m_kind(kind)
    , m_load(std::move(load))
    , m_toggle(new QAction(tr("Irán&yítatlan gráf"), &grid))
    , m_completion(new QAction(tr("Szimmet&rikussá tétel"), &grid))
    , m_note(new QLabel(&grid))
{
    m_toggle->setObjectName(QStringLiteral("undirectedGraph"));
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    m_toggle->setShortcutContext(Qt::WidgetShortcut);
    m_toggle->setToolTip(tr("Minden élnek párja van: az i → j élnek a j → i él, ugyanakkora hosszal"));
    connect(m_toggle, &QAction::toggled, this, &UndirectedGraph::switched);

    m_completion->setObjectName(QStringLiteral("makeSymmetric"));
    m_completion->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_completion->setShortcutContext(Qt::WidgetShortcut);
    m_completion->setToolTip(tr("A hiányzó párok beírása, egy visszavonható lépésben"));
    m_completion->setEnabled(false);
    connect(m_completion, &QAction::triggered, this, &UndirectedGraph::complete);

    m_note->setObjectName(QStringLiteral("twinNote"));
    m_note->setAccessibleName(tr("Pár nélküli élek"));
    m_note->setMargin(2);
    // One line over the grid's lower edge, the cells showing through: the
    // window is too small for a place of its own.  The note in full is its
    // tool tip and accessible description.
    m_note->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(255, 243, 220, 200); border: 1px solid #d08a00; }"));
    m_note->hide();
    m_grid.installEventFilter(this);

    // Single shot with no delay: each further signal restarts the timer, so a change that signals
    // several times is checked once, when control returns to the event loop.
    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(0);
    connect(&m_checkTimer, &QTimer::timeout, this, &UndirectedGraph::check);
    connect(&m_model, &GridModel::cellsChanged, this, [this] {
        if (isOn())
            m_checkTimer.start();
    });
}

bool UndirectedGraph::isOn() const
{
    return m_toggle->isChecked();
}

void UndirectedGraph::switched(bool on)
{
    m_completion->setEnabled(on);
    // A check still waiting is either done right now or no longer wanted. Left running after
    // switching off, it would bring the marks and the note back.
    m_checkTimer.stop();
    if (on) {
        check();
        return;
    }
    showTwinNote(QString(), QString());
    m_model.setMarkedCells({});
}

void UndirectedGraph::check()
{
    // Declared outside the try so that it is simply empty when the grid cannot be read, and the
    // code below then clears the marks and the note.
    std::vector<grafok::Edge> lonely;
    try {
        const grafok::Graph graph = grafok::readGraph(m_model.cells(), m_kind, kMostCheckedEdges);
        // In a graph read only in part, an edge whose twin was not reached would look lonely, so
        // nothing is marked.
        if (!graph.complete()) {
            const QString tooBig = tr("A gráf túl nagy ahhoz, hogy a párjait minden változásnál keresse a program.");
            showTwinNote(tooBig, tooBig);
            m_model.setMarkedCells({});
            return;
        }
        lonely = grafok::edgesWithoutTwin(graph);
    } catch (const grafok::GraphError &) {
        // A grid that is no graph yet has no twins to tell of; the save and
        // the drawing say what is wrong with it.
    }
    std::vector<grafok::CellRect> marked;
    // One edge may take up several rectangles of cells, depending on the kind of grid.
    for (const grafok::Edge &edge : lonely) {
        for (const grafok::CellRect &rect : grafok::edgeCells(edge, m_kind))
            marked.push_back(rect);
    }
    m_model.setMarkedCells(marked);
    if (lonely.empty())
        showTwinNote(QString(), QString());
    else
        showTwinNote(lonelyLine(lonely), lonelyNote(lonely));
}

void UndirectedGraph::followEntry(const QItemSelection &written, std::vector<grafok::CellPatch> &kept)
{
    // The matrix's mirror is not written here; only lists and edge lists have twins to be found
    // and placed.
    if (!isOn() || m_kind == grafok::FileFormat::Kind::Matrix)
        return;
    std::vector<grafok::CellRect> edited;
    // Selection ranges count from 0 and CellRect from 1, in the order left, top, right, bottom:
    // rows 0 to 1 of columns 0 to 2 become {1, 1, 3, 2}.
    for (const QItemSelectionRange &range : written)
        edited.push_back({range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1});
    // The first kept patch of a cell holds what the edit found there.
    const auto before = [&kept](int col, int row) -> std::optional<std::string> {
        for (const grafok::CellPatch &patch : kept) {
            if (std::optional<std::string> text = patch.keptText(col, row))
                return text;
        }
        // No patch covers the cell, so there is no earlier text to give.
        return std::nullopt;
    };
    // Called after the edit: the model shows the new contents and `before` the old, and the twins
    // to write or take away follow from the two.
    const grafok::TwinFollow follow = grafok::followTwins(m_model.cells(), m_kind, edited, before);
    // The overwritten cells go into the same `kept` as the edit's own, so one undo takes back the
    // edge together with its twin.
    m_model.writeInts(follow.writes, kept);
    // Only the first twin without a place is told of. In a list the full row has the number of the
    // twin's starting point, so for 5 → 2 it is row 5, and %1 serves for both.
    if (!follow.unplaced.empty()) {
        const grafok::Edge &twin = follow.unplaced.front();
        m_grid.showNote(m_kind == grafok::FileFormat::Kind::List
                            ? tr("Nincs szabad rekesz a párnak (%1 → %2): a %1. sor megtelt.").arg(twin.from).arg(twin.to)
                            : tr("Nincs szabad sor a párnak (%1 → %2).").arg(twin.from).arg(twin.to));
    }
}

void UndirectedGraph::complete()
{
    grafok::GridData grid;
    try {
        // The twins go into a separate grid, so a grid that is no graph is left untouched when
        // this throws.
        grid = grafok::withTwins(m_model.cells(), m_kind);
    } catch (const grafok::GraphError &error) {
        m_grid.showNote(tr("A rács nem gráf, nem tehető szimmetrikussá: %1").arg(QString::fromStdString(error.what())));
        return;
    }
    // When nothing would be added the load is skipped, which spares the history a step without
    // effect.
    if (grid.cells.rows() == m_model.cells().rows() && grid.cells.cols() == m_model.cells().cols()
        && grafok::sameCells(grid.cells, m_model.cells())) {
        m_grid.showNote(tr("Minden élnek megvan a párja."));
        return;
    }
    m_load(std::move(grid));
}

QString UndirectedGraph::note() const
{
    // Asked relative to the grid, so the note is still given while the window itself is hidden.
    return m_note->isVisibleTo(&m_grid) ? m_note->toolTip() : QString();
}

void UndirectedGraph::showTwinNote(const QString &line, const QString &full)
{
    // The uncut line is kept because placeNote() shortens the label's text, and a wider grid must
    // be able to show more of it again.
    m_line = line;
    m_note->setToolTip(full);
    m_note->setAccessibleDescription(full);
    m_note->setVisible(!line.isEmpty());
    // Not raised: a passing note shown since stays above it.
    if (!line.isEmpty())
        placeNote();
}

// At the grid's lower edge, where the passing notes show too, away from
// the first cells, where entry starts.
void UndirectedGraph::placeNote()
{
    const QRect area = m_grid.viewport()->geometry();
    // The width the label loses to its margin and frame on both sides, and 2 pixels to spare: a
    // margin of 2 and a frame of 1 make 8.
    const int margins = 2 * (m_note->margin() + m_note->frameWidth()) + 2;
    m_note->setText(m_note->fontMetrics().elidedText(m_line, Qt::ElideRight, area.width() - margins));
    // In a very low grid the note is cut to the height of the cells' area.
    const int height = std::min(area.height(), m_note->sizeHint().height());
    // QRect::bottom() is the last row of pixels inside, hence the + 1. For an area from 20 with
    // height 100, bottom is 119, and a note 18 high starts at 102 and ends at 119.
    m_note->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
}

bool UndirectedGraph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_grid && event->type() == QEvent::Resize && m_note->isVisibleTo(&m_grid))
        placeNote();
    // The event is only observed; the base class's answer lets the grid handle it as usual.
    return QObject::eventFilter(watched, event);
}

void UndirectedGraph::drawingOpened(GraphWindow &drawing)
{
    drawing.followNature(m_toggle, m_completion);
}
