/*
 * Keeps a picture of the grid's graph in step with the grid, and lets the user zoom, pick, edit,
 * save and print it. A change marks the picture stale, stops the layout under way and starts a
 * short timer; refresh() then reads the graph and starts the layouter, and takeLayout() draws the
 * answer. m_pending and m_pendingUndirected hold the graph that answer belongs to, so they are set
 * before the layouter starts. An edit made on the drawing is shown at once by drawAtOnce() until
 * the layout replaces it. Clicks go the other way, from an item through its edge's row and column
 * to the grid's selection.
 */
#include "GraphWindow.h"

#include "BesideEditor.h"
#include "CheckFollower.h"
#include "DrawingPrint.h"
#include "DesktopDialogs.h"
#include "DrawingAccessible.h"
#include "DrawingEditor.h"
#include "GraphLayouter.h"
#include "GraphScene.h"
#include "GridFileDialog.h"
#include "GridModel.h"
#include "ScenePrint.h"
#include "Handout.h"
#include "UndirectedView.h"
#include "ui_GraphWindow.h"

#include <QActionGroup>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItem>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Typing goes on for a moment after a change: wait this long for the next.
constexpr int kQuietMilliseconds = 120;
// One click of a zoom button and one notch of the wheel change the scale by the same factor.
constexpr double kZoomStep = 1.25;
constexpr std::size_t kSmoothEdges = 5000;
// The picture under way is greyed with a veil of white.
const QColor kVeil(255, 255, 255, 170);

// The text is stored untranslated, since the table is built at compile time; tr() looks it up when
// it is shown, under the context "GraphWindow", which has to match the class.
struct EngineChoice
{
    grafok::LayoutEngine engine;
    const char *text;
};

// The menu lists the engines in this order, and engineText() searches the same table: an engine
// left out has no menu entry and an empty name.
constexpr EngineChoice kEngines[] = {
    {grafok::LayoutEngine::Automatic, QT_TRANSLATE_NOOP("GraphWindow", "automatikus")},
    {grafok::LayoutEngine::Layered, QT_TRANSLATE_NOOP("GraphWindow", "rétegzett")},
    {grafok::LayoutEngine::Spring, QT_TRANSLATE_NOOP("GraphWindow", "rugós")},
    {grafok::LayoutEngine::Large, QT_TRANSLATE_NOOP("GraphWindow", "nagy gráf")},
    {grafok::LayoutEngine::Circular, QT_TRANSLATE_NOOP("GraphWindow", "kör")},
};

// An edit or two since the picture shown: its points keep their places.
// After a load or a paste of a new graph the layout starts afresh, so the
// same graph still gives the same picture.
bool smallChange(const grafok::Graph &shown, const grafok::Graph &next)
{
    constexpr std::int32_t kFewPoints = 3;
    // An empty former graph has no places worth keeping. Otherwise 10 points may become 7 to 13,
    // but not 14.
    if (shown.points == 0 || std::abs(next.points - shown.points) > kFewPoints)
        return false;
    // Only the end points count here, not lengths or grid cells, so retyping a length is no change
    // at all.
    const auto ends = [](const grafok::Graph &graph) {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        pairs.reserve(graph.edges.size());
        for (const grafok::Edge &edge : graph.edges)
            pairs.emplace_back(edge.from, edge.to);
        // set_symmetric_difference() needs both ranges sorted; sorting also makes the order of the
        // edges in the grid irrelevant.
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    const auto before = ends(shown), after = ends(next);
    std::vector<std::pair<std::int32_t, std::int32_t>> changed;
    // Parallel edges are counted one by one, and an edge led elsewhere counts twice: 1 → 2 turned
    // into 1 → 3 leaves both pairs in `changed`.
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    // Three differing pairs are allowed up to 399 edges, then one in a hundred: 4 at 400, 10 at
    // 1000. So in a small graph one redirected edge (2 pairs) passes and two (4 pairs) do not.
    return changed.size() <= std::max<std::size_t>(3, before.size() / 100);
}

// The edges must agree in order as well. Names, places and the undirected flag are left out, so a
// caller for whom they matter has to compare them itself, as refresh() does with the names.
bool sameGraph(const grafok::Graph &a, const grafok::Graph &b)
{
    return a.points == b.points && a.hasLengths == b.hasLengths && a.edges == b.edges;
}

QString engineText(grafok::LayoutEngine engine)
{
    for (const EngineChoice &choice : kEngines) {
        if (choice.engine == engine)
            return GraphWindow::tr(choice.text);
    }
    return QString();
}

} // namespace

// m_editor starts as null because it needs the view, which exists only after setupUi(). The two
// selection and model references are the caller's; the widgets, timers and dialogs made here are
// children of the window and go with it.
GraphWindow::GraphWindow(GridModel &model, QItemSelectionModel &gridSelection, grafok::FileFormat::Kind kind,
                         const QString &kindName, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::GraphWindow>())
    , m_model(model)
    , m_gridSelection(&gridSelection)
    , m_kind(kind)
    , m_user(&DesktopDialogs::instance())
    , m_scene(new GraphScene(this))
    , m_editor(nullptr)
    , m_layouter(new GraphLayouter(this))
    , m_imageDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Mentés képként"), QStringLiteral("svg"),
                                       tr("SVG-kép"), this))
    , m_handoutDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Kiosztó mentése"), QStringLiteral("tex"),
                                         tr("Kiosztó (LaTeX)"), this))
    , m_engines(new QActionGroup(this))
    , m_refreshTimer(new QTimer(this))
    , m_clock(new QTimer(this))
    , m_since(std::make_unique<QElapsedTimer>())
{
    m_ui->setupUi(this);
    setWindowTitle(tr("%1 — rajz").arg(kindName));
    m_handoutDialog->setObjectName(QStringLiteral("handoutDialog"));
    // Opening the drawing or redrawing it leaves the keyboard in the grid.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_ui->gvRajz->setScene(m_scene);
    // A graphics view gets its mouse and wheel events through its viewport, so the filter sits
    // there and not on the view.
    m_ui->gvRajz->viewport()->installEventFilter(this);
    // After the window's filter, so that it sees the mouse first.
    m_editor = new DrawingEditor(*m_ui->gvRajz, *m_scene, m_model, kind, this);
    DrawingAccessible::serve(*m_ui->gvRajz);
    // The buttons take the editor's actions by position, so the order of that list must match
    // these four lines.
    const QList<QAction *> edits = m_editor->actions();
    m_ui->btUjPont->setDefaultAction(edits[0]);
    m_ui->btUjEl->setDefaultAction(edits[1]);
    m_ui->btTorles->setDefaultAction(edits[2]);
    m_ui->btHossz->setDefaultAction(edits[3]);
    // Without setEdits() the drawing is only looked at, so the editing bar stays hidden until
    // then.
    m_ui->wSzerkesztes->hide();
    connect(m_editor, &DrawingEditor::drawNow, this, &GraphWindow::drawAtOnce);
    connect(m_editor, &DrawingEditor::picked, this, &GraphWindow::selectInGrid);
    connect(m_editor, &DrawingEditor::told, this, [this](const QString &text) {
        // The note stands in place of the general hint until the editor tells something else; an
        // empty text brings the hint back.
        m_note = text;
        showEditing();
    });
    connect(this, &GraphWindow::updated, this, &GraphWindow::showEditing);
    m_imageDialog->addNameFilter(QStringLiteral("png"), tr("PNG-kép"));
    buildEngineMenu();
    // The drawing goes with its editor ("Vissza", the close box) and comes
    // back with Ctrl+G.
    if (parent)
        hideWithEditor(*this, *parent);

    // Each further start() sets the wait back to its full length, so changes at 0, 50 and 100 ms
    // lead to a single refresh at about 220 ms.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kQuietMilliseconds);
    // Ticks once a second so that showState() can count up the seconds of a long layout.
    m_clock->setInterval(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &GraphWindow::refresh);
    connect(m_clock, &QTimer::timeout, this, &GraphWindow::showState);
    connect(m_layouter, &GraphLayouter::laidOut, this, &GraphWindow::takeLayout);
    connect(m_layouter, &GraphLayouter::failed, this, &GraphWindow::layoutFailed);
    connect(&m_model, &GridModel::cellsChanged, this, &GraphWindow::gridChanged);
    connect(&gridSelection, &QItemSelectionModel::currentChanged, this, &GraphWindow::highlightCell);

    connect(m_ui->btNagyit, &QAbstractButton::clicked, this, &GraphWindow::zoomIn);
    connect(m_ui->btKicsinyit, &QAbstractButton::clicked, this, &GraphWindow::zoomOut);
    connect(m_ui->btIgazit, &QAbstractButton::clicked, this, &GraphWindow::fitToWindow);
    connect(m_ui->btKepMentes, &QAbstractButton::clicked, this, &GraphWindow::saveImageAs);
    connect(m_ui->btKioszto, &QAbstractButton::clicked, this, &GraphWindow::saveHandoutAs);
    connect(m_ui->btNyomtatas, &QAbstractButton::clicked, this, &GraphWindow::printWithPreview);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &GraphWindow::printWithPreview);
    connect(m_ui->btAlgoritmus, &QAbstractButton::clicked, this, &GraphWindow::algorithmAsked);
    connect(m_ui->btFajlbaRajzzal, &QAbstractButton::clicked, this, &GraphWindow::saveWithDrawingAsked);
    // Ctrl+= is added because on many keyboards the plus sign shares a key with "=" and would need
    // Shift.
    for (const QKeySequence &key : {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &GraphWindow::zoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, &GraphWindow::zoomOut);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
            &GraphWindow::fitToWindow);
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);

    // This runs through showState() and showEditing(), so it has to come after the layouter, the
    // timers and the editor are in place.
    showMessage(tr("A rajz készül…"));
    if (parent)
        placeBesideEditor(*this, *parent);
}

// Defined here, where the types held by the unique pointers are complete; their deleters need
// that.
GraphWindow::~GraphWindow() = default;

void GraphWindow::buildEngineMenu()
{
    auto *menu = new QMenu(this);
    for (const EngineChoice &choice : kEngines) {
        QAction *action = menu->addAction(tr(choice.text));
        action->setCheckable(true);
        action->setChecked(choice.engine == m_engine);
        action->setData(int(choice.engine));
        m_engines->addAction(action);
        const grafok::LayoutEngine engine = choice.engine;
        // triggered() comes from the user's choice and not from setChecked(), so setEngine() can
        // set the check marks without calling itself again.
        connect(action, &QAction::triggered, this, [this, engine] { setEngine(engine); });
    }
    QAction *afresh = menu->addAction(tr("Elrendezés &újra"));
    afresh->setObjectName(QStringLiteral("relayout"));
    afresh->setToolTip(tr("A kézzel választott helyek elfelejtése: a gráf elölről elrendezve"));
    connect(afresh, &QAction::triggered, this, &GraphWindow::relayoutAfresh);
    // Not an engine: how the edges are drawn, kept beside the engine.
    menu->addSeparator();
    m_undirectedView = menu->addAction(tr("&Irányítatlan nézet"));
    m_undirectedView->setObjectName(QStringLiteral("undirectedView"));
    m_undirectedView->setCheckable(true);
    m_undirectedView->setToolTip(tr("Két ellentétes, egyforma hosszú él egyetlen, nyíl nélküli vonal"));
    // toggled() also comes when the action is checked by code, so the picture follows however the
    // view is switched. The edges change with it, hence a full new reading of the grid.
    connect(m_undirectedView, &QAction::toggled, this, &GraphWindow::gridChanged);
    m_ui->btElrendezes->setMenu(menu);
}

// Puts two actions of the caller into the layout menu, which must already be built. The menu does
// not take ownership of them.
void GraphWindow::followNature(QAction *undirected, QAction *complete)
{
    QMenu *menu = m_ui->btElrendezes->menu();
    menu->addSeparator();
    menu->addAction(undirected);
    menu->addAction(complete);
    followChecked(*undirected, *m_undirectedView);
}

// Takes the source of the names as a function and not as a value: it is asked anew at every
// reading of the grid, so the names are those of that moment.
void GraphWindow::followNames(QMenu *names, NamingOf namingOf)
{
    m_ui->btElrendezes->menu()->addMenu(names);
    m_namingOf = std::move(namingOf);
    namesChanged();
}

// A circle is as wide as its name needs, so new names call for a new layout and not just for new
// texts. The scene's naming is set first, for points beyond the graph drawn.
void GraphWindow::namesChanged()
{
    if (m_namingOf)
        m_scene->setNaming(m_namingOf());
    gridChanged();
}

// Gives the text also while the message is shown as a picture in the view, when the label itself
// is not the current page; empty when a graph is drawn.
QString GraphWindow::message() const
{
    return m_ui->stRajz->currentWidget() == m_ui->lbUzenet || m_messagePicture ? m_ui->lbUzenet->text() : QString();
}

// Only the address is kept here, so the caller's object has to stay alive as long as the window
// can edit.
void GraphWindow::setEdits(GraphEdits &edits)
{
    m_edits = &edits;
    m_editor->setEdits(&edits);
    m_ui->wSzerkesztes->show();
    showEditing();
}

QString GraphWindow::hint() const
{
    return m_ui->lbTipp->text();
}

// Chooses one line of help by rank: the reason editing is barred, else the editor's last note,
// else the general hint. Runs after every updated(), since a new picture or message can change
// what is allowed.
void GraphWindow::showEditing()
{
    if (!m_editor->hasEdits())
        return;
    const QString why = m_editor->whyNot();
    m_editor->enableActions(why.isEmpty());
    if (!why.isEmpty())
        m_ui->lbTipp->setText(tr("A rajzon most nem szerkeszthető: %1").arg(why));
    else if (!m_note.isEmpty())
        m_ui->lbTipp->setText(m_note);
    else
        m_ui->lbTipp->setText(tr("Dupla kattintás: új pont · Shift + húzás egy pontból: új él (üres helyre: új "
                                 "ponttal, ugyanarra: hurok) · húzás: áthelyezés · kattintás, Tab, nyilak: "
                                 "kiválasztás · Delete: törlés · dupla kattintás a hosszra, F2: a hossz átírása"));
}

// The picture at once after an edit made here, from the places known; the
// layout that follows places what is new.
void GraphWindow::drawAtOnce(const std::vector<grafok::LayoutPoint> &centres)
{
    grafok::Graph graph;
    std::vector<std::uint8_t> undirected;
    bool pictured = false;
    if (readDrawn(graph, undirected, pictured))
        return; // the layout's turn tells why
    m_scene->drawAt(graph, centres, undirected);
    // Has to be set after the edit's own gridChanged(), which clears it. It keeps the veil off
    // this picture while the layout is still to come.
    m_provisional = true;
    m_messagePicture = false;
    m_ui->stRajz->setCurrentWidget(m_ui->gvRajz);
    if (m_gridSelection)
        highlightCell(m_gridSelection->currentIndex());
    showState();
    emit updated();
}

// Each of the three would bring old places back: the pins hold points where they were put, m_fresh
// would return the same picture for the same graph, and without m_relayout an unchanged graph
// would count as a small change and go on from the layout on screen.
void GraphWindow::relayoutAfresh()
{
    m_editor->forgetPins();
    m_fresh.reset();
    m_relayout = true;
    gridChanged();
}

// False from a change until its answer: m_stale covers a hidden window, the timer the wait for
// quiet, the layouter the work itself. A message counts as up to date too, because refresh()
// clears m_stale before it reads the grid.
bool GraphWindow::isUpToDate() const
{
    return !m_stale && !m_layouter->isRunning() && !m_refreshTimer->isActive();
}

// The check marks are set even when the engine is the same, so the menu also agrees after a call
// from code.
void GraphWindow::setEngine(grafok::LayoutEngine engine)
{
    for (QAction *action : m_engines->actions())
        action->setChecked(action->data().toInt() == int(engine));
    if (engine == m_engine)
        return;
    m_engine = engine;
    // Places given belong to the former arrangement; left here, refresh() would put them into the
    // graph again and the new engine's request would carry them.
    m_places.clear();
    gridChanged();
}

// Expects one place per point, in the order of the points. They stay in use over later refreshes
// until the number of points differs or the engine changes.
void GraphWindow::usePlaces(std::vector<grafok::Graph::Place> places)
{
    m_places = std::move(places);
    // Not the picture of a former graph brought back.
    m_fresh.reset();
    gridChanged();
}

// Where the points stand now, in a form usePlaces() takes back. Empty whenever the picture is not
// that of the present grid, so a caller cannot pair old places with a new graph.
std::vector<grafok::Graph::Place> GraphWindow::shownPlaces() const
{
    std::vector<grafok::Graph::Place> places;
    if (!isUpToDate() || message() != QString() || m_messagePicture)
        return places;
    const grafok::GraphLayout &layout = m_scene->layout();
    places.reserve(layout.points.size());
    for (const grafok::PointPlace &point : layout.points)
        places.push_back({point.centre.x, point.centre.y});
    return places;
}

void GraphWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Changes made while the window was hidden were only noted; they are drawn now, without the
    // wait for quiet.
    if (m_stale)
        refresh();
}

// A hidden drawing does no work: the layout under way is abandoned, and a
// new one is made when the window shows again.
void GraphWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_layouter->isRunning() || m_refreshTimer->isActive()) {
        m_layouter->stop();
        m_refreshTimer->stop();
        // refresh() cleared this when it started the layout now stopped. Without setting it again,
        // showEvent() would find nothing to do and the old picture would pass for the current one.
        m_stale = true;
        showState();
    }
}

void GraphWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only while the user has not zoomed: a zoom chosen by hand survives resizing.
    if (m_fitted)
        fitToWindow();
}

// The common way in for whatever outdates the picture: cells, names, engine, places given or the
// undirected view. A hidden window only notes it, and showEvent() catches up.
void GraphWindow::gridChanged()
{
    m_stale = true;
    m_provisional = false;
    // What is under way already draws a grid that is gone.
    m_layouter->stop();
    if (isVisible())
        m_refreshTimer->start();
    showState();
}

void GraphWindow::refresh()
{
    m_refreshTimer->stop();
    // Cleared, and the layouter stopped, before anything is shown: showState() would otherwise
    // take a message set below for one of a former grid and write over it.
    m_stale = false;
    m_layouter->stop();
    grafok::Graph graph;
    bool pictured = false;
    if (const auto problem = readDrawn(graph, m_pendingUndirected, pictured)) {
        showMessage(*problem);
        // No points is a graph too: its picture is the message, where the
        // first point is drawn.
        if (pictured) {
            // message() reads the label while that is still the current page. The flag follows
            // only now because showMessage() clears it. With edits the view is then brought
            // forward, so that it can be clicked.
            m_scene->drawMessage(message());
            m_messagePicture = true;
            if (m_editor->hasEdits())
                m_ui->stRajz->setCurrentWidget(m_ui->gvRajz);
        }
        return;
    }
    // Places for another number of points are forgotten, not set aside: going from 5 points to 6
    // and back to 5 does not bring them back.
    if (m_places.size() == std::size_t(graph.points))
        graph.places = m_places;
    else
        m_places.clear();
    m_pending = graph;
    const std::vector<std::uint8_t> pins = m_editor->pins(graph.points);
    const bool pinned = std::find(pins.begin(), pins.end(), 1) != pins.end();
    // The wish holds for one layout. A grid that cannot be drawn returns above, so the wish then
    // waits for the next one that can.
    const bool afresh = std::exchange(m_relayout, false);
    // An edit undone leads back to the very picture it started from, without a new layout. Names
    // are compared because they set the circles' widths; with a pin held the stored places could
    // contradict the point put there by hand.
    if (m_fresh && !pinned && m_fresh->engine == m_engine && m_fresh->undirected == m_pendingUndirected
        && sameGraph(m_fresh->graph, graph) && m_fresh->graph.names == graph.names) {
        // What is about to be drawn is already the stored picture, so takeLayout() need not store
        // it again.
        m_pendingFresh = false;
        takeLayout(m_fresh->layout);
        return;
    }
    // Places given stay as they are; else an edit goes on from those shown.
    const grafok::GraphLayout *shown = !afresh && graph.places.empty() && (pinned || smallChange(m_scene->graph(), graph))
        ? &m_scene->layout()
        : nullptr;
    // Only a layout that did not go on from the picture on screen is stored as the fresh one; else
    // the traces of earlier edits would come back with it.
    m_pendingFresh = shown == nullptr;
    grafok::LayoutRequest request = GraphScene::requestFor(graph, m_engine, shown);
    if (pinned && shown) {
        request.pinned = pins;
        // Only a point with a place on the picture keeps one.
        for (std::size_t i = 0; i < pins.size(); ++i)
            if (i >= request.previous.size() || !std::isfinite(request.previous[i].x))
                request.pinned[i] = 0;
        // Pins and former places are matched by index, so lists of different length leave no pins
        // at all.
        if (request.previous.size() != request.pinned.size())
            request.pinned.clear();
    }
    m_layouter->start(request);
    // Started together with the layouter, and before showState(), which reads it for the seconds
    // shown.
    m_since->start();
    showState();
}

// Returns the reason the grid cannot be drawn, or nothing once `graph` and `undirected` are
// filled. `pictured` is written only on a refusal and turns true for a graph without points, so
// callers set it to false beforehand.
std::optional<QString> GraphWindow::readDrawn(grafok::Graph &graph, std::vector<std::uint8_t> &undirected,
                                              bool &pictured) const
{
    try {
        graph = grafok::readGraph(m_model.cells(), m_kind, grafok::kMaxDrawnEdges, grafok::kMaxDrawnPoints);
    } catch (const grafok::GraphError &error) {
        return tr("A rács nem rajzolható.\n\n%1").arg(QString::fromStdString(error.what()));
    }
    if (const std::string refusal = grafok::drawingRefusal(graph); !refusal.empty()) {
        pictured = graph.points == 0;
        return QString::fromStdString(refusal);
    }
    graph.undirected = m_undirectedView->isChecked();
    if (graph.undirected) {
        // The view brings its own list of edges, and `undirected` is by index in that list: the
        // two have to be taken together.
        grafok::UndirectedView view = grafok::undirectedView(graph);
        graph = std::move(view.graph);
        undirected = std::move(view.undirected);
    } else {
        undirected.clear();
    }
    // Names come last, since the undirected view puts another graph in place of the one read.
    if (m_namingOf)
        graph.names = m_namingOf().namesFor(graph.points);
    return std::nullopt;
}

// Draws the graph remembered in m_pending, not the grid as it is now. The two agree because
// gridChanged() stops the layouter before a newer graph is read.
void GraphWindow::takeLayout(const std::shared_ptr<const grafok::GraphLayout> &layout)
{
    m_provisional = false;
    if (m_pendingFresh)
        m_fresh = FreshPicture{m_pending, m_pendingUndirected, m_engine, layout};
    m_scene->draw(m_pending, *layout, m_pendingUndirected);
    // Smooth lines cost more than they show when thousands cross.
    m_ui->gvRajz->setRenderHint(QPainter::Antialiasing, layout->edges.size() <= kSmoothEdges);
    m_messagePicture = false;
    m_ui->stRajz->setCurrentWidget(m_ui->gvRajz);
    if (m_fitted)
        fitToWindow();
    // A new drawing starts without a highlight, so the edge of the grid's current cell is marked
    // again.
    if (m_gridSelection)
        highlightCell(m_gridSelection->currentIndex());
    showState();
    emit updated();
}

// The scene keeps what it last drew behind the message, and the next refresh() still compares the
// new graph with that one.
void GraphWindow::layoutFailed(const QString &reason)
{
    showMessage(tr("A Graphviz nem tudta elrendezni a gráfot: %1").arg(reason));
}

void GraphWindow::showMessage(const QString &text)
{
    m_messagePicture = false;
    m_ui->lbUzenet->setText(text);
    // The page is switched before showState(), which tells a message from a drawing by the current
    // page.
    m_ui->stRajz->setCurrentWidget(m_ui->lbUzenet);
    showState();
    emit updated();
}

// The out-of-date mark, the progress of a long layout, and what the picture
// leaves out.
void GraphWindow::showState()
{
    const bool current = isUpToDate();
    // A picture drawn at once after an edit is the grid's as it stands.
    m_ui->gvRajz->setForegroundBrush(current || m_provisional ? QBrush(Qt::NoBrush) : QBrush(kVeil));
    m_ui->pbFrissul->setVisible(m_layouter->isRunning());
    // The clock calls this method itself. It is started only when idle, since start() on a running
    // timer would put off the next tick.
    if (m_layouter->isRunning() && !m_clock->isActive())
        m_clock->start();
    else if (!m_layouter->isRunning())
        m_clock->stop();

    QString state;
    if (!current) {
        // Whole seconds, rounded down: after 900 ms no number is shown yet, after 2500 ms it is 2.
        const qint64 seconds = m_layouter->isRunning() ? m_since->elapsed() / 1000 : 0;
        state = seconds > 0 ? tr("A rajz frissül… (%1 mp)").arg(seconds) : tr("A rajz frissül…");
        // A message belongs to the grid it was made for: none stays after it.
        if (m_ui->stRajz->currentWidget() == m_ui->lbUzenet)
            m_ui->lbUzenet->setText(tr("A rajz készül…"));
    } else if (m_ui->stRajz->currentWidget() == m_ui->gvRajz) {
        // Names the engine recorded in the layout drawn, which need not be the one chosen in the
        // menu.
        const grafok::GraphLayout &layout = m_scene->layout();
        state = tr("Elrendezés: %1").arg(engineText(layout.engine));
        // %n takes an int, so the 64-bit count is capped before it is narrowed.
        if (layout.labelsLeftOut > 0)
            state += tr(" — %n él hossza nem fért el olvashatóan, ezek nem látszanak.", nullptr,
                        int(std::min<std::int64_t>(layout.labelsLeftOut, INT32_MAX)));
    }
    m_ui->lbAllapot->setText(state);
}

void GraphWindow::zoomIn()
{
    zoomBy(kZoomStep);
}

void GraphWindow::zoomOut()
{
    // The exact inverse, 0.8, so one step in and one out give back the former scale.
    zoomBy(1 / kZoomStep);
}

// Ends the fitting: from here on new drawings and resizing leave the scale alone, until
// fitToWindow() is called.
void GraphWindow::zoomBy(double factor)
{
    m_fitted = false;
    m_ui->gvRajz->scale(factor, factor);
}

void GraphWindow::fitToWindow()
{
    m_fitted = true;
    m_ui->gvRajz->resetTransform();
    m_ui->gvRajz->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
}

bool GraphWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->gvRajz->viewport()) {
        if (event->type() == QEvent::Wheel) {
            // A usual wheel notch is 120: that gives 1.25, two notches at once 1.5625, one back
            // 0.8. Finer devices send parts of a notch, and 30 gives about 1.06.
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            if (delta != 0)
                zoomBy(std::pow(kZoomStep, delta / 120.0));
            // Swallowed even when there is no vertical turn, so the wheel does not scroll the
            // view.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                // itemAt() takes viewport coordinates, which these are, and gives null on an empty
                // spot. The press is not swallowed here, so the view still gets it.
                if (const QGraphicsItem *item = m_ui->gvRajz->itemAt(mouse->position().toPoint()))
                    selectInGrid(GraphScene::roleOf(item), GraphScene::indexOf(item));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// `index` is a point's number from 1 or an edge's index from 0, as the scene's items carry it. The
// graph's rows and columns count from 1 and the model's from 0, hence the subtractions.
void GraphWindow::selectInGrid(GraphScene::Role role, int index)
{
    if (!m_gridSelection)
        return;
    const grafok::Graph &graph = m_scene->graph();
    const auto rowOf = [this](int row) {
        return QItemSelection(m_model.index(row - 1, 0), m_model.index(row - 1, m_model.columnCount() - 1));
    };
    const bool point = role == GraphScene::Role::Point;
    QItemSelection rows;
    QModelIndex current;
    if (point) {
        if (m_kind == grafok::FileFormat::Kind::Edges) {
            // A point of the edge list has no row of its own: its edges do,
            // those out of it and those into it.
            for (const grafok::Edge &edge : graph.edges) {
                // With edges 1 → 2, 2 → 3 and 4 → 2, point 2 marks all three rows and the first
                // becomes current. A loop matches once. A point without edges leaves `current`
                // invalid, and the selection stays as it was.
                if (edge.from == index || edge.to == index) {
                    rows.merge(rowOf(edge.row), QItemSelectionModel::Select);
                    if (!current.isValid())
                        current = m_model.index(edge.row - 1, 0);
                }
            }
        } else {
            rows = rowOf(index);
            current = m_model.index(index - 1, 0);
        }
    } else if (index >= 0 && index < int(graph.edges.size())) {
        const grafok::Edge &edge = graph.edges[std::size_t(index)];
        current = m_model.index(edge.row - 1, edge.col - 1);
        // An edge is a whole row in an edge list, but a single cell in a matrix.
        rows = m_kind == grafok::FileFormat::Kind::Edges ? rowOf(edge.row) : QItemSelection(current, current);
    }
    if (!current.isValid())
        return;
    // Moving the current cell runs highlightCell() through currentChanged, so this comes before
    // the highlight is taken off for a point. NoUpdate leaves the selection to the next line,
    // which replaces it in one go.
    m_gridSelection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    m_gridSelection->select(rows, QItemSelectionModel::ClearAndSelect);
    // A point's row is marked, not the edge its first cell may hold.
    if (point)
        m_scene->highlightEdge(-1);
    emit cellPicked(current);
}

// Takes the first edge that fits the cell; in an edge list any column of the row will do. A cell
// without an edge, or no current cell, removes the highlight.
void GraphWindow::highlightCell(const QModelIndex &current)
{
    int found = -1;
    if (current.isValid()) {
        const grafok::Graph &graph = m_scene->graph();
        for (std::size_t k = 0; k < graph.edges.size() && found < 0; ++k) {
            const grafok::Edge &edge = graph.edges[k];
            if (edge.row == current.row() + 1
                && (m_kind == grafok::FileFormat::Kind::Edges || edge.col == current.column() + 1))
                found = int(k);
        }
    }
    m_scene->highlightEdge(found);
}

// Returns an empty string on success, else the reason. A message shown as a picture can be saved
// as well, even when the label is the page in front.
QString GraphWindow::saveImage(const QString &path)
{
    if (m_ui->stRajz->currentWidget() != m_ui->gvRajz && !m_messagePicture)
        return tr("Nincs mit menteni: %1").arg(message());
    return m_scene->saveImage(path);
}

void GraphWindow::saveImageAs()
{
    if (!m_imageDialog->execute(*m_user))
        return;
    const QString problem = saveImage(m_imageDialog->fileName());
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Mentés képként"));
}

// Reads the grid anew instead of using the scene's graph, so it also works with a hidden or
// outdated drawing, and writes the directed edges even in the undirected view.
QString GraphWindow::saveHandout(const QString &path)
{
    grafok::Graph graph;
    try {
        graph = grafok::readGraph(m_model.cells(), m_kind, grafok::kMaxDrawnEdges, grafok::kMaxDrawnPoints);
    } catch (const grafok::GraphError &error) {
        return QString::fromStdString(error.what());
    }
    if (m_namingOf)
        graph.names = m_namingOf().namesFor(graph.points);
    if (const std::string refusal = grafok::present::handoutRefusal(graph); !refusal.empty())
        return QString::fromStdString(refusal);
    // The places shown here when they are this very graph's (not its
    // undirected view's, nor a picture still being made).
    grafok::present::HandoutOptions options;
    // The pointer leads into the scene's own layout, which is not redrawn before writeHandout()
    // returns. Without it the handout has to do without the places on screen.
    if (isUpToDate() && sameGraph(m_scene->graph(), graph)
        && m_scene->layout().points.size() == std::size_t(graph.points))
        options.layout = &m_scene->layout();
    options.caption = windowTitle().toStdString();
    try {
        // The writer takes a narrow string, so the path is first put into the encoding the system
        // uses for file names.
        grafok::present::writeHandout(QFile::encodeName(path).toStdString(), graph, options);
    } catch (const std::exception &error) {
        return tr("A kiosztó nem írható: %1").arg(QString::fromStdString(error.what()));
    }
    return QString();
}

void GraphWindow::saveHandoutAs()
{
    if (!m_handoutDialog->execute(*m_user))
        return;
    const QString problem = saveHandout(m_handoutDialog->fileName());
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Kiosztó mentése"));
}

QString GraphWindow::print(QPagedPaintDevice &device)
{
    if (m_ui->stRajz->currentWidget() != m_ui->gvRajz)
        return tr("Nincs mit nyomtatni: %1").arg(message());
    QPainter painter(&device);
    const QRectF page(0, 0, device.width(), device.height());
    // paintMargin() tells how much of the top is taken, and the scene gets the rest of the page.
    // Sizes are in the device's own units, so preview and printer need no separate handling.
    const qreal margin = DrawingPrint::paintMargin(painter, page, windowTitle());
    ScenePrint::paint(painter, *m_scene, page.adjusted(0, margin, 0, 0));
    return QString();
}

void GraphWindow::printWithPreview()
{
    // Checked before the preview opens, so that no empty one appears; the result of print() inside
    // it is therefore not looked at.
    const QString problem = m_ui->stRajz->currentWidget() == m_ui->gvRajz ? QString()
                                                                         : tr("Nincs mit nyomtatni: %1").arg(message());
    if (!problem.isEmpty()) {
        m_user->warn(problem, tr("Nyomtatás"));
        return;
    }
    DrawingPrint::preview(this, tr("Nyomtatás"), [this](QPrinter &printer) { print(printer); });
}
