/*
 * Keeps a drawing in step with a grid and links clicks and the current cell between the two. A
 * model change marks the picture stale and starts a timer; refresh() then reads the cells and
 * requests a layout, and takeLayout() draws the answer. m_awaited lets one request run at a time,
 * and m_stale remembers changes that arrive meanwhile. The stacked widget shows either the drawing
 * or a message. Rows and columns stored in the graph count from 1, model indexes from 0.
 */
#include "GraphWindow.h"

#include "GraphLayouter.h"
#include "GraphScene.h"
#include "GridModel.h"
#include "ui_GraphWindow.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Typing goes on for a moment after a change: wait this long for the next.
constexpr int kQuietMilliseconds = 120;
// The factor for one button press, shortcut or wheel notch.
constexpr double kZoomStep = 1.25;

} // namespace

GraphWindow::GraphWindow(QAbstractItemView *grid, grafok::FileFormat::Kind kind, const QString &kindName,
                         QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::GraphWindow>())
    , m_grid(grid)
    , m_model(qobject_cast<GridModel *>(grid->model()))
    , m_kind(kind)
    , m_scene(new GraphScene(this))
    , m_refreshTimer(new QTimer(this))
{
    m_ui->setupUi(this);
    setWindowTitle(tr("%1 — rajz").arg(kindName));
    // Opening the drawing or redrawing it leaves the keyboard in the grid.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_ui->gvRajz->setScene(m_scene);
    // Wheel and mouse events are delivered to the view's viewport, so the filter must sit there
    // and not on the view.
    m_ui->gvRajz->viewport()->installEventFilter(this);

    // Each start() begins the wait anew, so a burst of changes leads to one refresh after the last
    // of them.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kQuietMilliseconds);
    connect(m_refreshTimer, &QTimer::timeout, this, &GraphWindow::refresh);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GraphWindow::gridChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &GraphWindow::gridChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &GraphWindow::gridChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &GraphWindow::gridChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &GraphWindow::gridChanged);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &GraphWindow::gridChanged);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &GraphWindow::gridChanged);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &GraphWindow::highlightCell);
    // The layouter is shared, so answers to other windows' requests arrive here as well;
    // takeLayout() tells them apart by ticket. The signal is emitted on the worker thread and is
    // therefore queued to this one.
    connect(GraphLayouter::instance(), &GraphLayouter::laidOut, this, &GraphWindow::takeLayout);

    connect(m_ui->btNagyit, &QAbstractButton::clicked, this, &GraphWindow::zoomIn);
    connect(m_ui->btKicsinyit, &QAbstractButton::clicked, this, &GraphWindow::zoomOut);
    connect(m_ui->btIgazit, &QAbstractButton::clicked, this, &GraphWindow::fitToWindow);
    connect(m_ui->btKepMentes, &QAbstractButton::clicked, this, &GraphWindow::saveImageAs);
    // Ctrl+= spares the Shift key on keyboards where plus shares the key with the equals sign.
    for (const QKeySequence &key : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &GraphWindow::zoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, &GraphWindow::zoomOut);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
            &GraphWindow::fitToWindow);

    showMessage(tr("A rajz készül…"));
    // Beside the editor, as far as the screen has room.
    if (parent) {
        const QRect room = parent->screen()->availableGeometry();
        QPoint at = parent->frameGeometry().topRight() + QPoint(8, 0);
        // With room from 0 to 1919 and a width of 600, x is at most 1319, so a wish for 1508
        // becomes 1319. The outer max wins when the window is larger than the room, which keeps
        // its top left corner on the screen.
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - height())));
        move(at);
    }
}

GraphWindow::~GraphWindow() = default;

QString GraphWindow::message() const
{
    return m_ui->stRajz->currentWidget() == m_ui->lbUzenet ? m_ui->lbUzenet->text() : QString();
}

bool GraphWindow::isUpToDate() const
{
    // A message counts as up to date too, since refresh() clears m_stale before it reads the grid.
    return !m_stale && m_awaited == 0 && !m_refreshTimer->isActive();
}

void GraphWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first showing comes through here as well, because m_stale starts out true.
    if (m_stale)
        refresh();
}

void GraphWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fitted)
        fitToWindow();
}

// A hidden drawing does no work: it is brought up to date when shown.
void GraphWindow::gridChanged()
{
    m_stale = true;
    if (isVisible())
        m_refreshTimer->start();
}

void GraphWindow::refresh()
{
    // showEvent() and takeLayout() call this directly, so a pending timeout would only repeat the
    // work.
    m_refreshTimer->stop();
    // One layout at a time: changes made meanwhile are drawn after it.
    if (m_awaited != 0 || !m_model)
        return;
    // Cleared only after the early return above: while a layout is awaited the flag stays set, and
    // takeLayout() sees it and refreshes again.
    m_stale = false;
    grafok::Graph graph;
    try {
        graph = grafok::readGraph(m_model->cells(), m_kind, grafok::kMaxDrawnEdges, grafok::kMaxDrawnPoints);
    } catch (const grafok::GraphError &error) {
        showMessage(tr("A rács nem rajzolható.\n\n%1").arg(QString::fromStdString(error.what())));
        return;
    }
    if (const std::string refusal = grafok::drawingRefusal(graph); !refusal.empty()) {
        showMessage(QString::fromStdString(refusal));
        return;
    }
    // The graph is moved into the request, so a copy is kept to be drawn with its layout. The
    // answer is queued to this thread and cannot arrive before m_awaited is set.
    m_pending = graph;
    m_awaited = GraphLayouter::request(std::move(graph));
}

void GraphWindow::takeLayout(quint64 ticket, const std::shared_ptr<const grafok::GraphLayout> &layout,
                             const QString &error)
{
    // m_awaited is 0 when nothing is on its way, and no ticket is 0, so unexpected answers stop
    // here.
    if (ticket != m_awaited)
        return;
    m_awaited = 0;
    if (layout) {
        m_scene->draw(m_pending, *layout);
        m_ui->stRajz->setCurrentWidget(m_ui->gvRajz);
        // A zoom chosen by the user survives the redraw.
        if (m_fitted)
            fitToWindow();
        // Drawing dropped the highlight, so it is found again from the grid's current cell.
        if (m_grid)
            highlightCell(m_grid->currentIndex());
        emit updated();
    } else {
        showMessage(tr("A Graphviz nem tudta elrendezni a gráfot: %1").arg(error));
    }
    // Changes made during the layout are picked up now; a hidden window leaves them to
    // showEvent().
    if (m_stale && isVisible())
        refresh();
}

void GraphWindow::showMessage(const QString &text)
{
    m_ui->lbUzenet->setText(text);
    m_ui->stRajz->setCurrentWidget(m_ui->lbUzenet);
    emit updated();
}

void GraphWindow::zoomIn()
{
    zoomBy(kZoomStep);
}

void GraphWindow::zoomOut()
{
    zoomBy(1 / kZoomStep);
}

void GraphWindow::zoomBy(double factor)
{
    // From here on resizing and redrawing leave the zoom alone, until fitToWindow() sets the flag
    // again.
    m_fitted = false;
    m_ui->gvRajz->scale(factor, factor);
}

void GraphWindow::fitToWindow()
{
    m_fitted = true;
    // scale() multiplies the present transform, so without the reset every resize would double the
    // zoom again. In a room of 800 by 600, a drawing of 200 by 100 is shown at twice its size,
    // while one of 500 by 100 would need a width of 1000 and is fitted instead.
    m_ui->gvRajz->resetTransform();
    const QRectF drawing = m_scene->sceneRect();
    const QSize room = m_ui->gvRajz->viewport()->size();
    // A small graph is not blown up beyond twice its size.
    if (drawing.width() * 2 < room.width() && drawing.height() * 2 < room.height())
        m_ui->gvRajz->scale(2, 2);
    else
        m_ui->gvRajz->fitInView(drawing, Qt::KeepAspectRatio);
}

bool GraphWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->gvRajz->viewport()) {
        if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            // A delta of 120 gives the factor 1.25, 240 gives 1.5625, and -120 gives 0.8. Fine
            // steps from a touchpad add up to the same zoom.
            if (delta != 0)
                zoomBy(std::pow(kZoomStep, delta / 120.0));
            // Consumed even without a vertical delta, so the wheel does not scroll the view.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                if (const QGraphicsItem *item = m_ui->gvRajz->itemAt(mouse->position().toPoint()))
                    selectInGrid(item);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GraphWindow::selectInGrid(const QGraphicsItem *item)
{
    if (!m_grid || !m_model)
        return;
    QItemSelectionModel *selection = m_grid->selectionModel();
    const grafok::Graph &graph = m_scene->graph();
    const int index = GraphScene::indexOf(item);
    // Selects the whole row for a row number counted from 1.
    const auto rowOf = [this](int row) {
        return QItemSelection(m_model->index(row - 1, 0), m_model->index(row - 1, m_model->columnCount() - 1));
    };
    QItemSelection rows;
    QModelIndex current;
    if (GraphScene::roleOf(item) == GraphScene::Role::Point) {
        if (m_kind == grafok::FileFormat::Kind::Edges) {
            // A point of the edge list has no row of its own: its edges do.
            for (const grafok::Edge &edge : graph.edges) {
                if (edge.from == index || edge.to == index) {
                    rows.merge(rowOf(edge.row), QItemSelectionModel::Select);
                    // The first edge found becomes the current cell, while the rows of all
                    // matching edges are selected.
                    if (!current.isValid())
                        current = m_model->index(edge.row - 1, 0);
                }
            }
        } else {
            rows = rowOf(index);
            current = m_model->index(index - 1, 0);
        }
    } else if (index >= 0 && index < int(graph.edges.size())) {
        const grafok::Edge &edge = graph.edges[std::size_t(index)];
        current = m_model->index(edge.row - 1, edge.col - 1);
        rows = m_kind == grafok::FileFormat::Kind::Edges ? rowOf(edge.row) : QItemSelection(current, current);
    }
    // A point without edges in an edge list ends here, and the grid's selection stays as it was.
    if (!current.isValid())
        return;
    // NoUpdate moves the current cell without selecting; the next call then replaces the
    // selection. Moving it emits currentChanged, through which highlightCell() repaints the edge.
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    m_grid->scrollTo(current);
}

void GraphWindow::highlightCell(const QModelIndex &current)
{
    int found = -1;
    if (current.isValid()) {
        const grafok::Graph &graph = m_scene->graph();
        for (std::size_t k = 0; k < graph.edges.size() && found < 0; ++k) {
            const grafok::Edge &edge = graph.edges[k];
            // The cell at model row 2, column 4 matches the edge with row 3 and col 5; in an edge
            // list any cell of the row will do. Without a match, found stays -1 and the highlight
            // is removed.
            if (edge.row == current.row() + 1
                && (m_kind == grafok::FileFormat::Kind::Edges || edge.col == current.column() + 1))
                found = int(k);
        }
    }
    m_scene->highlightEdge(found);
}

QString GraphWindow::saveImage(const QString &path)
{
    // The scene may still hold a former drawing behind a message, and that one must not be saved.
    if (m_ui->stRajz->currentWidget() != m_ui->gvRajz)
        return tr("Nincs mit menteni: %1").arg(message());
    return m_scene->saveImage(path);
}

void GraphWindow::saveImageAs()
{
    const QString svg = tr("SVG-kép (*.svg)");
    const QString png = tr("PNG-kép (*.png)");
    QString filter = svg;
    QString path = QFileDialog::getSaveFileName(this, tr("Mentés képként"), QString(), svg + QStringLiteral(";;") + png,
                                                &filter);
    if (path.isEmpty())
        return;
    // A typed extension wins; otherwise the chosen filter supplies it, so "rajz" with the PNG
    // filter becomes "rajz.png".
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    const QString problem = saveImage(path);
    if (!problem.isEmpty())
        QMessageBox::warning(this, tr("Mentés képként"), problem);
}
