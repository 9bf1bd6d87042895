/*
 * Lets the user run an algorithm on the grid's graph and follow it step by step in tables,
 * pseudo-code, grid selection and drawing. startRun() hands a copy of the cells to the runner;
 * takeRun() receives graph and run and builds a replay when the run has a trace. From then on
 * seek() moves the replay, showStep() refreshes the views and updateControls() the buttons.
 * m_graph and m_run are set and reset together, and the replay refers to both. An edit of the
 * grid, a new start or hiding the window goes through endRun(), which takes it all down.
 */
#include "AlgorithmWindow.h"

#include "AlgorithmMatrixModel.h"
#include "AlgorithmRunner.h"
#include "AlgorithmStateModel.h"
#include "BeamerSlides.h"
#include "BesideEditor.h"
#include "CsvSave.h"
#include "DesktopDialogs.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "GridFileDialog.h"
#include "GridModel.h"
#include "PointValue.h"
#include "RunSummary.h"
#include "ui_AlgorithmWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unordered_map>

namespace algo = grafok::algo;

namespace {

// The waiting points shown; a long queue ends in "…".
constexpr std::size_t kWaitingShown = 30;
// The window stands below the drawing, which stands beside the editor.
constexpr int kBelowDrawing = 460;

QString fromStd(std::string_view text)
{
    // A string_view need not end in a zero byte, so its size is passed along.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::uint64_t cellKey(int row, int col)
{
    // Row in the upper 32 bits, column in the lower: row 3, column 5 gives 3 * 2^32 + 5 =
    // 12884901893. The column goes through uint32 first, since a negative int widened directly
    // would fill the row's half with ones.
    return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(col);
}

} // namespace

AlgorithmWindow::AlgorithmWindow(GridModel &model, QItemSelectionModel &gridSelection, grafok::FileFormat::Kind kind,
                                 const QString &kindName, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::AlgorithmWindow>())
    , m_model(model)
    , m_gridSelection(&gridSelection)
    , m_kind(kind)
    , m_user(&DesktopDialogs::instance())
    , m_runner(new AlgorithmRunner(this))
    , m_stateModel(new AlgorithmStateModel(this))
    , m_matrixModel(new AlgorithmMatrixModel(this))
    , m_traceDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Lépések mentése"), QStringLiteral("csv"),
                                       tr("CSV-fájl"), this))
    , m_resultDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Eredmény mentése"),
                                        QStringLiteral("csv"), tr("CSV-fájl"), this))
    , m_slidesDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Diák mentése"), QStringLiteral("tex"),
                                        tr("Beamer-diák (LaTeX)"), this))
    , m_animationDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Animáció mentése"),
                                           QStringLiteral("gif"), tr("GIF-animáció"), this))
    , m_picturesDialog(new GridFileDialog(GridFileDialog::Purpose::Save, tr("Lépésképek mentése"),
                                          QStringLiteral("png"), tr("PNG-képek, lépésenként számozva"), this))
    , m_playTimer(new QTimer(this))
{
    // setupUi() creates the widgets that the calls below reach through m_ui, so it comes before
    // them.
    m_ui->setupUi(this);
    setWindowTitle(tr("%1 — algoritmus").arg(kindName));
    m_traceDialog->setObjectName(QStringLiteral("traceDialog"));
    m_resultDialog->setObjectName(QStringLiteral("resultDialog"));
    m_slidesDialog->setObjectName(QStringLiteral("slidesDialog"));
    m_animationDialog->setObjectName(QStringLiteral("animationDialog"));
    m_picturesDialog->setObjectName(QStringLiteral("picturesDialog"));
    setUpTables();
    // Filled before connectControls(), so the combo box's first index change reaches no slot;
    // algorithmChosen() is called by hand below, once everything is connected.
    fillAlgorithms();
    connectControls();
    connect(m_playTimer, &QTimer::timeout, this, &AlgorithmWindow::playTick);
    connect(m_runner, &AlgorithmRunner::finished, this, &AlgorithmWindow::takeRun);
    connect(m_runner, &AlgorithmRunner::failed, this, &AlgorithmWindow::runFailed);
    connect(m_runner, &AlgorithmRunner::progressed, this, &AlgorithmWindow::showProgress);
    connect(&m_model, &GridModel::cellsChanged, this, &AlgorithmWindow::gridChanged);
    addKeys();

    // The slider has sent no signal yet, so the play timer gets its first interval from this call.
    speedChanged();
    algorithmChosen();
    updateControls();
    // The window goes with its editor.
    if (parent) {
        hideWithEditor(*this, *parent);
        placeBesideEditor(*this, *parent, kBelowDrawing);
    }
}

void AlgorithmWindow::setUpTables()
{
    m_ui->tvAllapot->setModel(m_stateModel);
    m_ui->tvMatrix->setModel(m_matrixModel);
    // A million rows are never measured: every row is one line high.
    for (QTableView *table : {m_ui->tvAllapot, m_ui->tvMatrix}) {
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        table->verticalHeader()->hide();
    }
    m_ui->tvAllapot->horizontalHeader()->setStretchLastSection(true);
    m_ui->tvAllapot->horizontalHeader()->setDefaultSectionSize(72);
    // The value column as wide as its header ("elérés / befejezés") and
    // its values, measured on the first thousand rows Qt looks at.
    m_ui->tvAllapot->horizontalHeader()->setSectionResizeMode(AlgorithmStateModel::ValueColumn,
                                                              QHeaderView::ResizeToContents);
    // The loop hid both row headers. The state table names its points in a column of its own,
    // while the matrix needs its header to tell the rows apart.
    m_ui->tvMatrix->verticalHeader()->show();
    m_ui->tvMatrix->horizontalHeader()->setDefaultSectionSize(40);
    auto *copy = new QAction(tr("&Másolás"), m_ui->tvAllapot);
    copy->setShortcut(QKeySequence::Copy);
    // Limited to the table itself, so Ctrl+C in another field of the window keeps that field's own
    // meaning.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &AlgorithmWindow::copyTable);
    m_ui->tvAllapot->addAction(copy);
    m_ui->tvAllapot->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AlgorithmWindow::connectControls()
{
    connect(m_ui->cbAlgoritmus, &QComboBox::currentIndexChanged, this, &AlgorithmWindow::algorithmChosen);
    connect(m_ui->btInditas, &QAbstractButton::clicked, this, &AlgorithmWindow::startRun);
    connect(m_ui->btLeallitas, &QAbstractButton::clicked, this, &AlgorithmWindow::stopRun);
    connect(m_ui->btElejere, &QAbstractButton::clicked, this, &AlgorithmWindow::toStart);
    connect(m_ui->btVissza, &QAbstractButton::clicked, this, &AlgorithmWindow::stepBack);
    connect(m_ui->btLejatszas, &QAbstractButton::clicked, this, &AlgorithmWindow::togglePlay);
    connect(m_ui->btElore, &QAbstractButton::clicked, this, &AlgorithmWindow::stepForward);
    connect(m_ui->btVegere, &QAbstractButton::clicked, this, &AlgorithmWindow::toEnd);
    connect(m_ui->hsSebesseg, &QSlider::valueChanged, this, &AlgorithmWindow::speedChanged);
    connect(m_ui->btLepesMentes, &QAbstractButton::clicked, this, &AlgorithmWindow::saveTraceAs);
    connect(m_ui->btEredmenyMentes, &QAbstractButton::clicked, this, &AlgorithmWindow::saveResultAs);
    connect(m_ui->btDiaMentes, &QAbstractButton::clicked, this, &AlgorithmWindow::saveSlidesAs);
    connect(m_ui->btAnimacioMentes, &QAbstractButton::clicked, this, &AlgorithmWindow::saveAnimationAs);
    connect(m_ui->btLepesKepek, &QAbstractButton::clicked, this, &AlgorithmWindow::saveStepPicturesAs);
    connect(m_ui->btNyomtatas, &QAbstractButton::clicked, this, &AlgorithmWindow::printWithPreview);
    connect(m_ui->tvAllapot, &QAbstractItemView::clicked, this, &AlgorithmWindow::rowClicked);
    // The residual network changes nothing but the overlay, so the box repaints the drawing and
    // leaves the step alone.
    connect(m_ui->chMaradek, &QCheckBox::toggled, this, [this] { showOnDrawing(); });
}

// The step controls' keys, and the keys that close the window.
void AlgorithmWindow::addKeys()
{
    // Binds a key sequence to a slot without parameters. The shortcut belongs to this window and
    // works wherever the focus is within it.
    const auto key = [this](const QKeySequence &sequence, void (AlgorithmWindow::*slot)()) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_Space), &AlgorithmWindow::togglePlay);
    key(QKeySequence(Qt::Key_Left), &AlgorithmWindow::stepBack);
    key(QKeySequence(Qt::Key_Right), &AlgorithmWindow::stepForward);
    key(QKeySequence(Qt::Key_Home), &AlgorithmWindow::toStart);
    key(QKeySequence(Qt::Key_End), &AlgorithmWindow::toEnd);
    key(QKeySequence::Print, &AlgorithmWindow::printWithPreview);
    for (const QKeySequence &sequence : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, &QWidget::close);
}

AlgorithmWindow::~AlgorithmWindow()
{
    // The drawing may live on after this window, so the marks painted on it are taken off here.
    // The runner, a child object, is destroyed later with the other children, and its destructor
    // waits for the threads.
    if (m_drawing)
        m_drawing->scene()->clearOverlay();
}

void AlgorithmWindow::fillAlgorithms()
{
    for (const auto *list : {&algo::algorithms(), &algo::commandLineAlgorithms()})
        for (const algo::AlgorithmInfo &info : *list)
            m_ui->cbAlgoritmus->addItem(fromStd(info.name), int(info.id));
}

algo::Algorithm AlgorithmWindow::chosenAlgorithm() const
{
    return algo::Algorithm(m_ui->cbAlgoritmus->currentData().toInt());
}

void AlgorithmWindow::choose(algo::Algorithm algorithm, std::int32_t start, std::int32_t end)
{
    // A changed index fires algorithmChosen() through the signal, which sets up the labels and
    // fields for the new algorithm before the values are filled in.
    m_ui->cbAlgoritmus->setCurrentIndex(m_ui->cbAlgoritmus->findData(int(algorithm)));
    m_ui->sbKezdo->setValue(start);
    // Points count from 1, so a smaller `end` means that no sink was given and the field keeps its
    // value.
    if (end >= 1)
        m_ui->sbNyelo->setValue(end);
}

void AlgorithmWindow::showResidual(bool shown)
{
    m_ui->chMaradek->setChecked(shown);
}

void AlgorithmWindow::algorithmChosen()
{
    const algo::AlgorithmInfo &info = algo::info(chosenAlgorithm());
    m_ui->sbKezdo->setEnabled(info.needsStart);
    m_ui->lbKezdo->setEnabled(info.needsStart);
    // The maximum flow's start is its source; it alone has a sink.
    const bool flow = info.id == algo::Algorithm::MaxFlow;
    m_ui->lbKezdo->setText(flow ? tr("&Forrás:") : tr("&Kezdőpont:"));
    for (QWidget *control : {static_cast<QWidget *>(m_ui->lbNyelo), static_cast<QWidget *>(m_ui->sbNyelo),
                             static_cast<QWidget *>(m_ui->chMaradek)})
        control->setVisible(flow);
    const bool tree = info.id == algo::Algorithm::Prim || info.id == algo::Algorithm::Kruskal;
    m_ui->lbIranyitatlan->setText(
        tree ? tr("A feszítőfa irányítatlannak veszi a gráfot: egy él bármelyik irányban összeköti a két pontját, "
                  "két ellentétes él közül a rövidebb hosszal.")
             : tr("Az algoritmus irányítatlannak veszi a gráfot: egy él bármelyik irányban összeköti a két pontját, "
                  "két ellentétes él (i → j és j → i) egy él."));
    // The note on direction depends on the algorithm as well as on the graph, so it is worked out
    // anew here.
    showNature(undirected());
}

void AlgorithmWindow::setUndirected(std::function<bool()> undirected)
{
    m_undirected = std::move(undirected);
    // `this->` is needed: the parameter hides the method of the same name, and it has just been
    // moved from.
    showNature(this->undirected());
}

bool AlgorithmWindow::undirected() const
{
    // The callable is asked anew each time, so the answer follows its source. Before
    // setUndirected() has given one, the graph counts as directed.
    return m_undirected && m_undirected();
}

// An undirected graph needs no note: its edges are undirected already.
void AlgorithmWindow::showNature(bool undirected)
{
    m_ui->lbTermeszet->setText(undirected ? tr("Irányítatlan gráfon") : tr("Irányított gráfon"));
    // The note appears when the algorithm ignores directions that the graph does have.
    m_ui->lbIranyitatlan->setVisible(algo::info(chosenAlgorithm()).undirected && !undirected);
}

void AlgorithmWindow::setDrawing(GraphWindow *drawing)
{
    // The same drawing set again keeps its connection and overlay. Otherwise the old drawing is
    // cleaned and disconnected first, or its redraws would still repaint the run here. Null just
    // detaches.
    if (m_drawing == drawing)
        return;
    if (m_drawing) {
        m_drawing->scene()->clearOverlay();
        m_drawing->disconnect(this);
    }
    m_drawing = drawing;
    // Both tables hold indices into the old drawing's edges. Emptied, they no longer match the
    // run's edge count, and showOnDrawing() builds them again when needed.
    m_drawnEdge.clear();
    m_twinArc.clear();
    if (m_drawing) {
        connect(m_drawing, &GraphWindow::updated, this, &AlgorithmWindow::drawingRedrawn);
        showOnDrawing();
    }
}

// A new picture has new items: the run is painted on them again.
void AlgorithmWindow::drawingRedrawn()
{
    m_drawnEdge.clear();
    m_twinArc.clear();
    showOnDrawing();
}

void AlgorithmWindow::setNaming(const grafok::PointNaming &naming)
{
    m_ui->sbKezdo->setNaming(naming);
    m_ui->sbNyelo->setNaming(naming);
    m_runner->setNaming(naming);
    // Without a run the new names matter just to the fields and the runner's next start.
    if (!m_graph || !m_run)
        return;
    // The run shown, named anew at the step it stands at: its replay reads
    // the graph it is given, so it is made again on the named copy.
    auto named = std::make_shared<grafok::Graph>(*m_graph);
    named->names = naming.namesFor(named->points);
    std::unique_ptr<algo::Replay> replay;
    if (m_replay) {
        // The replay is tied to the object `named` points at, and moving the shared pointer into
        // m_graph below does not move that object. It then seeks to the old replay's step, so the
        // user stays where they were.
        replay = std::make_unique<algo::Replay>(*named, *m_run);
        replay->seek(m_replay->step());
    }
    // The old replay goes before the old graph it reads. The models still hold its raw pointer
    // until the setRun() calls below, so nothing may ask them for data in between.
    m_replay = std::move(replay);
    m_graph = std::move(named);
    const bool allPairs = m_run->algorithm == algo::Algorithm::FloydWarshall;
    m_stateModel->setRun(m_run, m_replay.get(), m_graph->points, m_graph->names);
    m_matrixModel->setRun(allPairs ? m_run : nullptr, m_replay.get(), m_graph->points, m_graph->names);
    showStep();
}

QString AlgorithmWindow::pointText(std::int32_t point) const
{
    return m_graph ? QString::fromStdString(grafok::pointName(*m_graph, point)) : QString::number(point);
}

void AlgorithmWindow::startRun()
{
    // Clears the previous run first: the runner cancels it, and the models let go of its replay
    // before new data can arrive.
    endRun(QString());
    const algo::Algorithm algorithm = chosenAlgorithm();
    // Asked once, so that the label, the pseudo-code and the run agree on one answer.
    const bool undirectedGraph = undirected();
    showNature(undirectedGraph);
    m_ui->lwPszeudo->clear();
    for (const std::string &line : algo::pseudoCode(algorithm, undirectedGraph))
        m_ui->lwPszeudo->addItem(fromStd(line));
    m_ui->pbFutas->setValue(0);
    // The sink is read for the maximum flow alone; the other algorithms get 0, which is no point's
    // number. The runner works on its own copy of the cells and the choices made at this moment.
    m_runner->start(m_model.cells(), m_kind, algorithm, m_ui->sbKezdo->value(), m_stepLimit,
                    algorithm == algo::Algorithm::MaxFlow ? m_ui->sbNyelo->value() : 0, undirectedGraph);
    // After start(), since isRunning() decides here between the start button and the stop button
    // with its progress bar.
    updateControls();
}

void AlgorithmWindow::stopRun()
{
    // The run is not dropped as endRun() does it: it still arrives in takeRun(), marked as
    // stopped, and is turned into a note there.
    m_runner->requestStop();
}

bool AlgorithmWindow::isRunning() const
{
    return m_runner->isRunning();
}

void AlgorithmWindow::showProgress(double share)
{
    // Clamped to 0..1 before it is scaled to the bar's range: with a maximum of 100, a share of
    // 0.256 shows as 25, the fraction cut off.
    m_ui->pbFutas->setValue(int(std::clamp(share, 0.0, 1.0) * m_ui->pbFutas->maximum()));
}

// Called by the runner's finished signal. m_replay is empty at this point, since startRun() went
// through endRun().
void AlgorithmWindow::takeRun(std::shared_ptr<const grafok::Graph> graph, std::shared_ptr<const algo::Run> run)
{
    m_graph = std::move(graph);
    m_run = std::move(run);
    QString note;
    // A stopped run leaves neither run nor graph behind; the models below then get nulls and 0
    // points and show empty tables.
    if (m_run->stopped) {
        note = tr("A futás leállt, nincs eredmény.");
        m_run.reset();
        m_graph.reset();
    } else {
        // With a trace the run can be stepped through. Without one m_replay stays null, which the
        // rest of the window reads as "show the result alone".
        if (m_run->trace)
            m_replay = std::make_unique<algo::Replay>(*m_graph, *m_run);
        else if (m_run->traceCut)
            note = tr("Több mint %1 lépés: a futás lépésenként nem követhető, csak az eredmény látszik.")
                       .arg(hungarianNumber(m_stepLimit));
        // A warning replaces the note on the cut trace, since there is one label for both.
        if (!m_run->warning.empty())
            note = fromStd(m_run->warning);
    }
    const std::int32_t points = m_graph ? m_graph->points : 0;
    const std::vector<std::string> names = m_graph ? m_graph->names : std::vector<std::string>();
    m_stateModel->setRun(m_run, m_replay.get(), points, names);
    const bool allPairs = m_run && m_run->algorithm == algo::Algorithm::FloydWarshall;
    // The matrix belongs to Floyd–Warshall; for another algorithm it gets a null run and is
    // hidden.
    m_matrixModel->setRun(allPairs ? m_run : nullptr, m_replay.get(), points, names);
    m_ui->tvMatrix->setVisible(allPairs);
    // Floyd–Warshall's values are the pairs' in its matrix: no column of
    // points says anything of them.
    m_ui->tvAllapot->setVisible(!allPairs);
    m_ui->lbAllapotTabla->setVisible(!allPairs);
    setNote(note);
    // After both setRun() calls, because it refreshes the models and paints from the new run;
    // updateControls() then reads the new step count.
    showStep();
    updateControls();
    // The arrow keys, Home and End step the run, not the field they left
    // focus in (a spin box takes them first).
    if (m_replay && m_replay->stepCount() > 0 && focusWidget() && focusWidget() != m_ui->tvAllapot)
        m_ui->btLejatszas->setFocus(Qt::OtherFocusReason);
    // A warning is read, not answered: never the error dialog.
    if (m_run && !m_run->warning.empty())
        m_user->warn(note, tr("Algoritmus"));
    emit runEnded();
}

void AlgorithmWindow::runFailed(const QString &reason, int col, int row)
{
    // The runner has already let go of the job, so this brings the start button back.
    updateControls();
    setNote(reason);
    // The reader counts columns and rows from 1, the model from 0: column 3, row 2 becomes
    // index(1, 2). A 0 in either means that the reason belongs to no single cell.
    if (col >= 1 && row >= 1)
        emit failedAt(m_model.index(row - 1, col - 1));
    m_user->warn(reason, tr("Algoritmus"));
    emit runEnded();
}

void AlgorithmWindow::gridChanged()
{
    // The run's graph was read from a copy of the old cells, and its edges are tied to cell
    // positions that an edit may have changed. With nothing run or running, an edit leaves the
    // note alone.
    if (m_run || isRunning())
        endRun(tr("A rács megváltozott, a futás véget ért."));
}

void AlgorithmWindow::natureChanged()
{
    if (m_run || isRunning())
        endRun(tr("A gráf irányítottsága megváltozott, a futás véget ért."));
    // Needed even when there was no run: endRun() does not touch the label that names the graph's
    // nature.
    showNature(undirected());
}

void AlgorithmWindow::endRun(const QString &note)
{
    // First of all, so that no outcome of the old run is reported once its data is gone. The
    // thread itself may go on for a while, on data of its own.
    m_runner->cancel();
    m_playTimer->stop();
    // The models hold the replay as a raw pointer, so they are emptied before it is destroyed. The
    // replay in turn goes before the run and the graph it refers to.
    m_stateModel->setRun(nullptr, nullptr, 0);
    m_matrixModel->setRun(nullptr, nullptr, 0);
    m_replay.reset();
    m_run.reset();
    m_graph.reset();
    m_drawnEdge.clear();
    m_twinArc.clear();
    if (m_drawing)
        m_drawing->scene()->clearOverlay();
    m_ui->lbMondat->clear();
    m_ui->lbVarakozo->clear();
    m_ui->lbOlvasott->clear();
    m_ui->lbOsszegzes->clear();
    m_ui->lwPszeudo->setCurrentRow(-1);
    // takeRun() hides the point table for Floyd–Warshall; here it comes back, ready for the next
    // algorithm.
    m_ui->tvAllapot->show();
    m_ui->lbAllapotTabla->show();
    setNote(note);
    updateControls();
}

void AlgorithmWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Closed (not minimized), the run ends and the drawing is the grid's
    // again.
    if (!event->spontaneous())
        endRun(QString());
}

std::size_t AlgorithmWindow::step() const
{
    // Without a replay both step() and stepCount() are 0, so callers can compare them without
    // checking for one.
    return m_replay ? m_replay->step() : 0;
}

std::size_t AlgorithmWindow::stepCount() const
{
    return m_replay ? m_replay->stepCount() : 0;
}

void AlgorithmWindow::toStart()
{
    seek(0);
}

void AlgorithmWindow::stepBack()
{
    // The step is unsigned: 0 - 1 would wrap to a huge number, which seek() would cut down to the
    // last step.
    if (step() > 0)
        seek(step() - 1);
}

void AlgorithmWindow::stepForward()
{
    // Needs no check at the end: after step 10 of 10 this asks for 11, seek() cuts it to 10, finds
    // itself there already and returns.
    seek(step() + 1);
}

void AlgorithmWindow::toEnd()
{
    seek(stepCount());
}

void AlgorithmWindow::seek(std::size_t to)
{
    if (!m_replay)
        return;
    // Positions run from 0, before the first step, to stepCount(), after the last one. A move to
    // the present position returns early and spares the tables and the drawing a refresh.
    to = std::min(to, m_replay->stepCount());
    if (to == m_replay->step())
        return;
    m_replay->seek(to);
    showStep();
    updateControls();
}

bool AlgorithmWindow::isPlaying() const
{
    return m_playTimer->isActive();
}

void AlgorithmWindow::togglePlay()
{
    if (isPlaying()) {
        m_playTimer->stop();
    } else if (m_replay && m_replay->stepCount() > 0) {
        // Played to the end, it plays again from the start.
        if (step() == stepCount())
            seek(0);
        m_playTimer->start();
    }
    // Called in either case, even if nothing could be played: the button's checked state and text
    // are set from the timer, not from the click.
    updateControls();
}

void AlgorithmWindow::playTick()
{
    // The last step is reached by a tick of its own and stays on view; the tick after it stops the
    // timer. With 3 steps from the start, ticks one to three move on and the fourth ends the play.
    if (step() >= stepCount()) {
        m_playTimer->stop();
        updateControls();
        return;
    }
    stepForward();
}

void AlgorithmWindow::speedChanged()
{
    // The slider gives steps per second: 4 makes a tick every 250 ms. The lower bound of 1 keeps a
    // slider at 0 from dividing by zero.
    m_playTimer->setInterval(1000 / std::max(1, m_ui->hsSebesseg->value()));
}

// Everything a step shows, at the same moment.
void AlgorithmWindow::showStep()
{
    // The models read the replay when asked, so they must be told that their values are different
    // now.
    m_stateModel->stepChanged();
    m_matrixModel->stepChanged();
    // Without steps there is the result or nothing at all. What belongs to a step (sentence,
    // queue, cells read, pseudo-code line) is cleared so that nothing stale stays.
    if (!m_replay) {
        m_ui->lbMondat->setText(m_run ? tr("Az eredmény:") : QString());
        m_ui->lbVarakozo->clear();
        m_ui->lbOlvasott->clear();
        m_ui->lwPszeudo->setCurrentRow(-1);
        showSummary();
        showOnDrawing();
        return;
    }
    m_ui->lbMondat->setText(QString::fromStdString(m_replay->sentence()));
    const int line = m_replay->pseudoLine();
    // A line outside the list becomes -1, which takes the highlight away.
    m_ui->lwPszeudo->setCurrentRow(line >= 0 && line < m_ui->lwPszeudo->count() ? line : -1);

    const std::vector<algo::Replay::Waiting> waiting = m_replay->waiting();
    QStringList entries;
    // At most the first 30 are written out: with 42 waiting, the text has 30 entries and then "…
    // (összesen 42)". An entry with kNoDistance as its key has nothing to put in brackets and
    // shows the point alone.
    for (std::size_t i = 0; i < waiting.size() && i < kWaitingShown; ++i)
        entries << (waiting[i].key == algo::kNoDistance
                        ? pointText(waiting[i].point)
                        : tr("%1 (%2)").arg(pointText(waiting[i].point)).arg(waiting[i].key));
    if (waiting.size() > kWaitingShown)
        entries << tr("… (összesen %1)").arg(hungarianNumber(waiting.size()));
    const QString name = fromStd(m_replay->waitingName());
    // An algorithm without a name for its waiting points gets no line; one with a name but nobody
    // waiting shows "üres".
    m_ui->lbVarakozo->setText(name.isEmpty() ? QString()
                                             : tr("%1: %2").arg(name, entries.isEmpty() ? tr("üres") : entries.join(QStringLiteral(", "))));
    m_ui->lbOlvasott->setText(tr("Olvasott cellák: %1").arg(hungarianNumber(qulonglong(m_replay->cellsReadSoFar()))));
    showSummary();

    const std::int32_t current = m_replay->currentPoint();
    // Point 1 is row 0. A step without a current point, or one beyond the table, leaves the scroll
    // position as it is.
    if (current >= 1 && current <= m_stateModel->rowCount())
        m_ui->tvAllapot->scrollTo(m_stateModel->index(current - 1, 0));
    selectCellsRead();
    showOnDrawing();
}

// The cells the step read, selected in the grid and scrolled into view:
// a matrix row read whole for a point's neighbours, a list's used slots,
// an edge list's row.
void AlgorithmWindow::selectCellsRead()
{
    if (!m_gridSelection || !m_replay)
        return;
    QItemSelection cells;
    QModelIndex first;
    for (const algo::CellRun &run : m_replay->cellsRead()) {
        // Cell runs count from 1 and include both ends. Cut to the grid's columns and shifted to
        // 0, a run of row 2, columns 1 to 5 in a grid of four columns becomes row 1, columns 0 to
        // 3.
        const int row = run.row - 1, left = std::max(run.firstCol, 1) - 1;
        const int right = std::min(run.lastCol, m_model.columnCount()) - 1;
        // A run outside the grid, or with nothing left after the cut, is passed over.
        if (row < 0 || row >= m_model.rowCount() || right < left)
            continue;
        cells.select(m_model.index(row, left), m_model.index(row, right));
        if (!first.isValid())
            first = m_model.index(row, left);
    }
    if (first.isValid()) {
        // NoUpdate moves the current cell without touching the selection, which is replaced as a
        // whole below.
        m_gridSelection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        emit cellsShown(first);
    }
    // Replaces the earlier step's cells; a step that read none clears the selection.
    m_gridSelection->select(cells, QItemSelectionModel::ClearAndSelect);
}

void AlgorithmWindow::mapDrawingEdges()
{
    // Fills two tables: m_drawnEdge gives for an edge of the run the index of its line in the
    // drawing, m_twinArc gives for a line the second edge of the run that shares it. -1 means none
    // in both.
    m_drawnEdge.clear();
    m_twinArc.clear();
    if (!m_drawing || !m_graph)
        return;
    const grafok::Graph &drawn = m_drawing->scene()->graph();
    // Both tables stay empty here; the lookups check sizes and then answer -1, so nothing is
    // marked on edges.
    if (drawn.edges.empty())
        return;
    // The drawing's graph may be another reading of the grid (the
    // undirected view joins edges): its edges are found by their cells.
    std::unordered_map<std::uint64_t, int> byCell;
    byCell.reserve(drawn.edges.size());
    // emplace() keeps the first entry, so if two drawn edges had the same cell, the earlier line
    // would stand for it.
    for (std::size_t k = 0; k < drawn.edges.size(); ++k)
        byCell.emplace(cellKey(drawn.edges[k].row, drawn.edges[k].col), int(k));
    m_drawnEdge.assign(m_graph->edges.size(), -1);
    m_twinArc.assign(drawn.edges.size(), -1);
    std::vector<std::size_t> joined; // edges whose cell the drawing does not show
    for (std::size_t k = 0; k < m_graph->edges.size(); ++k) {
        const auto found = byCell.find(cellKey(m_graph->edges[k].row, m_graph->edges[k].col));
        if (found != byCell.end())
            m_drawnEdge[k] = found->second;
        else
            joined.push_back(k);
    }
    mapJoinedTwins(drawn, joined);
}

// A line of the undirected view stands for a pair i -> j, j -> i of the
// same length, drawn where the first was read: the second, whose cell the
// drawing lacks, is found by its ends reversed, pairing one by one in
// reading order as the view pairs them.
void AlgorithmWindow::mapJoinedTwins(const grafok::Graph &drawn, const std::vector<std::size_t> &joined)
{
    if (joined.empty())
        return;
    // Lines of the drawing by from, to and length. Parallel lines share a key and keep their order
    // in the list.
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::vector<int>> lines;
    for (std::size_t k = 0; k < drawn.edges.size(); ++k) {
        const grafok::Edge &edge = drawn.edges[k];
        // A loop reversed is itself, so it can be no one's opposite and is left out.
        if (edge.from != edge.to)
            lines[{edge.from, edge.to, edge.length}].push_back(int(k));
    }
    for (std::size_t k : joined) {
        const grafok::Edge &edge = m_graph->edges[k];
        // Looked up with the ends swapped: an edge 2 -> 1 of length 5 asks for {1, 2, 5} and finds
        // the line drawn for 1 -> 2.
        const auto found = lines.find({edge.to, edge.from, edge.length});
        if (found == lines.end())
            continue;
        std::vector<int> &free = found->second;
        const auto line = std::find_if(free.begin(), free.end(),
                                       [this](int drawnIndex) { return m_twinArc[std::size_t(drawnIndex)] < 0; });
        if (line == free.end())
            continue;
        m_drawnEdge[k] = *line;
        m_twinArc[std::size_t(*line)] = std::int64_t(k);
    }
}

// The drawing's overlay: the replay's step, or the result (its tree or
// `path`).
void AlgorithmWindow::showOnDrawing(const std::vector<std::int64_t> *path)
{
    if (!m_drawing)
        return;
    GraphScene *scene = m_drawing->scene();
    if (!m_run) {
        scene->clearOverlay();
        return;
    }
    // The tables are built when first needed. A difference in size is the sign that they were
    // cleared or never filled for this run.
    if (m_drawnEdge.size() != m_graph->edges.size())
        mapDrawingEdges();
    const grafok::Graph &drawn = scene->graph();
    const auto drawnEdge = [this](std::int64_t edge) {
        return edge >= 0 && std::size_t(edge) < m_drawnEdge.size() ? m_drawnEdge[std::size_t(edge)] : -1;
    };
    GraphScene::Overlay overlay;
    // The drawing and the run may differ in their number of points; the loop below keeps to those
    // that both have.
    const std::int32_t points = std::min(drawn.points, m_graph->points);
    // One slot more than there are points, so that a point's number is its index; slot 0 stays
    // unused.
    overlay.points.assign(std::size_t(std::max(drawn.points, 0)) + 1, GraphScene::PointMark::None);
    overlay.labels.assign(overlay.points.size(), QString());
    overlay.tree.assign(drawn.edges.size(), 0);
    for (std::int32_t point = 1; point <= points; ++point) {
        // The flow's side of the cut shows on the drawing by its marked
        // edges and its points' fills, not in words.
        if (pointValueOf(m_run->algorithm) != PointValue::Flow)
            overlay.labels[std::size_t(point)] = pointValueText(*m_run, m_replay.get(), point, QString());
        if (m_replay) {
            const algo::PointState state = m_replay->state(point);
            overlay.points[std::size_t(point)] = state == algo::PointState::Done ? GraphScene::PointMark::Done
                : state == algo::PointState::Reached                          ? GraphScene::PointMark::Reached
                                                                              : GraphScene::PointMark::None;
        }
    }
    // Takes an edge of the run and marks its line. An edge without a line gives -1 and is skipped,
    // and an edge marked twice does no harm.
    const auto markTree = [&overlay, &drawnEdge](std::int64_t edge) {
        const int k = drawnEdge(edge);
        if (k >= 0 && std::size_t(k) < overlay.tree.size())
            overlay.tree[std::size_t(k)] = 1;
    };
    // A path asked for takes the place of the tree marks, even with a replay; the points keep
    // their labels and states.
    if (path) {
        for (std::int64_t edge : *path)
            markTree(edge);
    } else if (m_replay) {
        for (std::size_t k = 0; k < m_drawnEdge.size(); ++k) {
            if (m_drawnEdge[k] >= 0 && m_replay->inTree(std::int64_t(k)))
                overlay.tree[std::size_t(m_drawnEdge[k])] = 1;
        }
        overlay.currentPoint = m_replay->currentPoint();
        overlay.examinedEdge = drawnEdge(m_replay->currentEdge());
    } else {
        // The result's three edge lists are marked alike. An entry of -1, for a point reached by
        // no edge, is dropped by markTree.
        for (std::int64_t edge : m_run->result.treeEdges)
            markTree(edge);
        for (std::int64_t edge : m_run->result.predecessorEdge)
            markTree(edge);
        for (std::int64_t edge : m_run->result.cutEdges)
            markTree(edge);
    }
    markGroups(overlay, points);
    if (m_run->algorithm == algo::Algorithm::MaxFlow)
        markFlow(overlay, drawnEdge);
    scene->showOverlay(overlay);
}

// The strong components and the colourings fill each point by its group:
// a component found, a colour given.
void AlgorithmWindow::markGroups(GraphScene::Overlay &overlay, std::int32_t points) const
{
    const algo::Algorithm algorithm = m_run->algorithm;
    const bool components =
        algorithm == algo::Algorithm::StrongComponents || algorithm == algo::Algorithm::ConnectedComponents;
    const PointValue value = pointValueOf(algorithm);
    // For the other algorithms `groups` stays empty.
    if (!components && value != PointValue::Colour)
        return;
    const algo::Result &result = m_run->result;
    overlay.groups.assign(overlay.points.size(), 0);
    for (std::int32_t point = 1; point <= points; ++point) {
        // From the replay, the groups known at its step; without one, the final ones. A point
        // without a group keeps 0.
        const std::int32_t group = components
            ? (m_replay ? m_replay->component(point) : resultAt(result.component, point, 0))
            : (m_replay ? m_replay->colour(point) : resultAt(result.colour, point, 0));
        overlay.groups[std::size_t(point)] = group;
    }
}

// Every edge's flow and capacity in its length's place ("2/5"), and on
// request the residual network.  A line joining a pair carries the pair's
// flow, the one way less the other: how much, and which way by the points'
// names ("3/5 (2→1)"), however the line lies on screen.
void AlgorithmWindow::markFlow(GraphScene::Overlay &overlay, const std::function<int(std::int64_t)> &drawnEdge) const
{
    const std::size_t drawnEdges = overlay.tree.size();
    overlay.edgeLabels.assign(drawnEdges, QString());
    const bool residual = m_ui->chMaradek->isChecked();
    if (residual)
        overlay.residual.assign(drawnEdges, GraphScene::kForward);
    const auto flowOn = [this](std::int64_t edge) {
        return m_replay ? m_replay->flow(edge) : resultAt(m_run->result.flow, std::int32_t(edge), std::int64_t(0));
    };
    for (std::size_t k = 0; k < m_graph->edges.size(); ++k) {
        const int drawn = drawnEdge(std::int64_t(k));
        if (drawn < 0 || std::size_t(drawn) >= drawnEdges)
            continue;
        const std::int64_t twin = std::size_t(drawn) < m_twinArc.size() ? m_twinArc[std::size_t(drawn)] : -1;
        // Both edges of a pair lead to the same line. Its label is written once, from the edge the
        // line was drawn for; the twin would otherwise overwrite it with the opposite view.
        if (twin == std::int64_t(k))
            continue; // shown with the edge the line was drawn for
        const grafok::Edge &edge = m_graph->edges[k];
        // Take 1 → 2 with flow 2 of 5 and its twin 2 → 1 with flow 5: the net is -3, so the label
        // reads "3/5 (2→1)". A net of 0 names no direction, and a line without a twin shows its
        // own flow.
        const std::int64_t along = flowOn(std::int64_t(k)), against = twin >= 0 ? flowOn(twin) : 0;
        const std::int64_t net = along - against;
        QString label = tr("%1/%2").arg(twin >= 0 ? std::abs(net) : along).arg(edge.length);
        if (twin >= 0 && net != 0)
            label += tr(" (%1→%2)").arg(pointText(net > 0 ? edge.from : edge.to), pointText(net > 0 ? edge.to : edge.from));
        overlay.edgeLabels[std::size_t(drawn)] = label;
        if (!residual)
            continue;
        // What more can go each way: the edge's room and what its twin
        // carries back, and the other way round.
        const std::int64_t twinRoom = twin >= 0 ? m_graph->edges[std::size_t(twin)].length - against : 0;
        // A single edge carrying 0 of 5 has 5 forward and 0 backward, so one direction is set; at
        // 2 of 5 it has 3 and 2, so both are. A full edge of 5 whose twin of 5 is idle has 0
        // forward and 5 + 5 = 10 backward.
        const std::int64_t forward = edge.length - along + against, backward = along + twinRoom;
        overlay.residual[std::size_t(drawn)] =
            std::uint8_t((forward > 0 ? GraphScene::kForward : 0) | (backward > 0 ? GraphScene::kBackward : 0));
    }
}

void AlgorithmWindow::rowClicked(const QModelIndex &index)
{
    if (!index.isValid() || !m_run)
        return;
    // While stepping, a click only selects; the result's rows show paths.
    if (!m_replay || step() == stepCount())
        showPathTo(index.row() + 1);
}

void AlgorithmWindow::copyTable()
{
    // Plain text with tabs between columns and a line break after each row, header first, which
    // spreadsheets paste as cells. The rows hold what the table shows at the present step.
    QString text;
    const int columns = m_stateModel->columnCount();
    for (int col = 0; col < columns; ++col)
        text += m_stateModel->headerData(col, Qt::Horizontal).toString() + (col + 1 < columns ? '\t' : '\n');
    for (int row = 0; row < m_stateModel->rowCount(); ++row) {
        for (int col = 0; col < columns; ++col)
            text += m_stateModel->index(row, col).data().toString() + (col + 1 < columns ? '\t' : '\n');
    }
    QGuiApplication::clipboard()->setText(text);
}

void AlgorithmWindow::showPathTo(std::int32_t point)
{
    if (!m_run)
        return;
    const std::vector<std::int64_t> path = algo::pathTo(*m_run, point);
    // The path is a local that showOnDrawing() uses during the call. Its marks last until the next
    // repaint, which brings the tree back.
    showOnDrawing(&path);
}

void AlgorithmWindow::updateControls()
{
    // Works out each control from the present state alone and remembers nothing, so it may be
    // called at any time, and must be called after the run, the step or the play timer changes.
    const bool running = isRunning();
    const bool stepping = m_replay != nullptr;
    m_ui->pbFutas->setVisible(running);
    m_ui->btLeallitas->setVisible(running);
    m_ui->btInditas->setEnabled(!running);
    for (QWidget *control : {static_cast<QWidget *>(m_ui->btElejere), static_cast<QWidget *>(m_ui->btVissza)})
        control->setEnabled(stepping && step() > 0);
    for (QWidget *control : {static_cast<QWidget *>(m_ui->btElore), static_cast<QWidget *>(m_ui->btVegere)})
        control->setEnabled(stepping && step() < stepCount());
    m_ui->btLejatszas->setEnabled(stepping && stepCount() > 0);
    m_ui->btLejatszas->setChecked(isPlaying());
    m_ui->btLejatszas->setText(isPlaying() ? tr("Szünet") : tr("Lejátszás"));
    m_ui->lbLepes->setText(stepping ? tr("Lépés: %1 / %2").arg(hungarianNumber(step()), hungarianNumber(stepCount()))
                                    : QString());
    // Saving the steps or slides needs the trace, while the animation and the step pictures need a
    // replay with at least one step.
    m_ui->btLepesMentes->setEnabled(m_run && m_run->trace);
    // A refused run has no result, as the command line says too.
    m_ui->btEredmenyMentes->setEnabled(m_run && m_run->warning.empty());
    m_ui->btDiaMentes->setEnabled(m_run && m_run->trace);
    m_ui->btAnimacioMentes->setEnabled(stepping && stepCount() > 0);
    m_ui->btLepesKepek->setEnabled(stepping && stepCount() > 0);
    m_ui->btNyomtatas->setEnabled(m_run != nullptr);
}

void AlgorithmWindow::showSummary()
{
    // m_graph is read unchecked, which holds because it is set whenever m_run is. With the replay
    // the summary can follow the step.
    const QString text = m_run ? runSummary(*m_graph, *m_run, m_replay.get()) : QString();
    m_ui->lbOsszegzes->setText(text);
    m_ui->lbOsszegzes->setVisible(!text.isEmpty());
}

QString AlgorithmWindow::summary() const
{
    return m_ui->lbOsszegzes->text();
}

void AlgorithmWindow::setNote(const QString &text)
{
    m_ui->lbMegjegyzes->setText(text);
    // An empty note gives up its place in the layout.
    m_ui->lbMegjegyzes->setVisible(!text.isEmpty());
}

QString AlgorithmWindow::sentence() const
{
    return m_ui->lbMondat->text();
}

int AlgorithmWindow::pseudoLine() const
{
    return m_ui->lwPszeudo->currentRow();
}

QString AlgorithmWindow::waitingText() const
{
    return m_ui->lbVarakozo->text();
}

QString AlgorithmWindow::note() const
{
    return m_ui->lbMegjegyzes->text();
}

QString AlgorithmWindow::saveTrace(const QString &path)
{
    // The save methods return the reason why nothing was saved, and an empty text when all went
    // well; the callers show what is not empty.
    if (!m_run || !m_run->trace)
        return tr("Nincs menthető lépés: előbb futtasson egy algoritmust.");
    return saveCsv(path, [this](std::ostream &out) { algo::writeTraceCsv(out, *m_graph, *m_run); });
}

QString AlgorithmWindow::saveResult(const QString &path)
{
    if (!m_run)
        return tr("Nincs menthető eredmény: előbb futtasson egy algoritmust.");
    // A refused run exists but has no result to write, so its warning becomes the reason.
    if (!m_run->warning.empty())
        return tr("Nincs menthető eredmény: %1").arg(fromStd(m_run->warning));
    return saveCsv(path, [this](std::ostream &out) { algo::writeResultCsv(out, *m_graph, *m_run); });
}

QString AlgorithmWindow::saveSlides(const QString &path)
{
    if (!m_run || !m_run->trace)
        return tr("Nincs menthető lépés: előbb futtasson egy algoritmust.");
    grafok::present::SlideOptions options;
    // One slide per round is the way out when one per step is refused and the algorithm has
    // rounds. If steps are accepted, or there are no rounds, perRound stays false.
    options.perRound = grafok::present::hasRounds(m_run->algorithm)
        && !grafok::present::slidesRefusal(*m_graph, *m_run, false).empty();
    // Asked again for the form chosen: a run without rounds gets its refusal here, and one with
    // rounds may still be refused in the shorter form.
    if (const std::string refusal = grafok::present::slidesRefusal(*m_graph, *m_run, options.perRound); !refusal.empty())
        return QString::fromStdString(refusal);
    // The drawing's places, when it draws this very graph (not its
    // undirected view); laid out afresh otherwise.
    const GraphScene *scene = m_drawing ? m_drawing->scene() : nullptr;
    // Equal edges and point counts show that it is the same graph, and a full list of places that
    // the layout covers each point. The layout is borrowed from the scene, not copied, and used
    // while this call lasts.
    if (scene && scene->graph().points == m_graph->points && scene->graph().edges == m_graph->edges
        && scene->layout().points.size() == std::size_t(m_graph->points))
        options.layout = &scene->layout();
    // A failed write arrives as an exception and becomes a message here, so that none escapes into
    // Qt's event handling.
    try {
        grafok::present::writeBeamerSlides(QFile::encodeName(path).toStdString(), *m_graph, *m_run, options);
    } catch (const std::exception &error) {
        return tr("A diák nem írhatók: %1").arg(QString::fromStdString(error.what()));
    }
    return QString();
}

void AlgorithmWindow::saveSlidesAs()
{
    // False from execute() ends it here, with no file written and no message.
    if (!m_slidesDialog->execute(*m_user))
        return;
    const QString problem = saveSlides(m_slidesDialog->fileName());
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Diák mentése"));
}

void AlgorithmWindow::saveTraceAs()
{
    if (!m_traceDialog->execute(*m_user))
        return;
    // The path goes through saveTrace(), which checks for a trace again, so it can also be called
    // without the dialog and the button's state.
    const QString problem = saveTrace(m_traceDialog->fileName());
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Lépések mentése"));
}

void AlgorithmWindow::saveResultAs()
{
    if (!m_resultDialog->execute(*m_user))
        return;
    const QString problem = saveResult(m_resultDialog->fileName());
    // A non-empty text is the reason for the failure; success stays silent.
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Eredmény mentése"));
}
