#pragma once

#include "Algorithms.h"
#include "FileFormat.h"
#include "GraphScene.h"
#include "PointNames.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class AlgorithmMatrixModel;
class AlgorithmRunner;
class AlgorithmStateModel;
class GraphWindow;
class GridFileDialog;
class GridModel;
class QItemSelectionModel;
class QModelIndex;
class QTimer;
class UserDialogs;

namespace Ui {
class AlgorithmWindow;
}

// An algorithm run on the graph behind one editor's grid and followed step
// by step: each step shows at once on the drawing (when it is open), on the
// grid (the cells the step read, selected) and here, in the state table,
// the waiting points, the sentence of what the step did and the line of
// the pseudo-code.  The run goes on a thread of its own; a run too long to
// follow shows its result alone.  Any change of the grid ends the run: its
// steps belong to the graph it ran on.
class AlgorithmWindow : public QWidget
{
    Q_OBJECT

public:
    // `model` holds the cells to run on, of `kind`; `gridSelection` is the
    // grid's, where each step selects the cells it read; `kindName`
    // ("Csúcsmátrix") makes the caption.  `parent` is the editor.
    AlgorithmWindow(GridModel &model, QItemSelectionModel &gridSelection, grafok::FileFormat::Kind kind,
                    const QString &kindName, QWidget *parent);
    ~AlgorithmWindow() override;

    // Who chooses the CSV files and reads the warnings: the editor's.
    void setUserDialogs(UserDialogs &dialogs) { m_user = &dialogs; }
    // The drawing the steps show on; null or closed: none.
    void setDrawing(GraphWindow *drawing);
    // The editor's "Pontnevek": the start and sink fields, the tables and
    // the sentences name the points by them, the run shown too.
    void setNaming(const grafok::PointNaming &naming);
    // Above this many steps a run shows its result alone (a test lowers it).
    void setStepLimit(std::size_t limit) { m_stepLimit = limit; }

    // The choice, as the combo box and the start point's and the sink's
    // fields make it (`end` 0: the sink's field as it stands).
    void choose(grafok::algo::Algorithm algorithm, std::int32_t start = 1, std::int32_t end = 0);
    // "Maradékháló": the maximum flow's drawing shows the residual edges.
    void showResidual(bool shown);
    // "Indítás": a new run from the grid as it stands.
    void startRun();
    // "Leállítás": the run under way ends soon, without a result.
    void stopRun();
    bool isRunning() const;

    // The step controls and their keys.
    void toStart();
    void stepBack();
    void stepForward();
    void toEnd();
    void togglePlay();
    bool isPlaying() const;

    // The run shown (null: none), and where its replay stands.
    const grafok::algo::Run *run() const { return m_run.get(); }
    std::size_t step() const;
    std::size_t stepCount() const;
    AlgorithmStateModel *stateModel() const { return m_stateModel; }
    AlgorithmMatrixModel *matrixModel() const { return m_matrixModel; }
    QString sentence() const;
    int pseudoLine() const;
    QString waitingText() const;
    // What the run has built so far (the order, the tree, the flow), or "".
    QString summary() const;
    // Why no run or no steps show: the grid changed, too many steps, a
    // warning, a stop.
    QString note() const;

    // The whole trace, or the result, as CSV; "" or the Hungarian reason.
    QString saveTrace(const QString &path);
    QString saveResult(const QString &path);
    // "Lépések mentése…", "Eredmény mentése…": the dialog first.
    void saveTraceAs();
    void saveResultAs();
    // The run's Beamer slides, the points where the drawing shows them;
    // a frame per round when the steps are too many for a frame each.
    QString saveSlides(const QString &path);
    void saveSlidesAs();

    // Ctrl+C on the state table: the whole table, its header first, as
    // tab-separated lines for a spreadsheet.
    void copyTable();

    // The drawing shows the shortest path to `point` (a row of the result
    // clicked).
    void showPathTo(std::int32_t point);

signals:
    // A run is in (or failed, or was stopped).
    void runEnded();
    // The step's cells read are selected in the grid from `first` on, now
    // current: the editor's grid scrolls to it.
    void cellsShown(const QModelIndex &first);
    // The run failed on `cell`: the editor's grid makes it current.
    void failedAt(const QModelIndex &cell);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void setUpTables();
    void connectControls();
    void addKeys();
    void fillAlgorithms();
    void algorithmChosen();
    void takeRun(std::shared_ptr<const grafok::Graph> graph, std::shared_ptr<const grafok::algo::Run> run);
    void runFailed(const QString &reason, int col, int row);
    void showProgress(double share);
    void gridChanged();
    void endRun(const QString &note);
    void seek(std::size_t step);
    void showStep();
    void showSummary();
    void selectCellsRead();
    void showOnDrawing(const std::vector<std::int64_t> *path = nullptr);
    void drawingRedrawn();
    void markGroups(GraphScene::Overlay &overlay, std::int32_t points) const;
    void markFlow(GraphScene::Overlay &overlay, const std::function<int(std::int64_t)> &drawnEdge) const;
    void mapDrawingEdges();
    void playTick();
    void speedChanged();
    void rowClicked(const QModelIndex &index);
    void updateControls();
    void setNote(const QString &text);
    QString pointText(std::int32_t point) const;
    grafok::algo::Algorithm chosenAlgorithm() const;

    std::unique_ptr<Ui::AlgorithmWindow> m_ui;
    GridModel &m_model;
    QPointer<QItemSelectionModel> m_gridSelection; // the view's: gone with it
    grafok::FileFormat::Kind m_kind;
    UserDialogs *m_user;
    QPointer<GraphWindow> m_drawing;
    AlgorithmRunner *m_runner;
    AlgorithmStateModel *m_stateModel;
    AlgorithmMatrixModel *m_matrixModel;
    GridFileDialog *m_traceDialog;
    GridFileDialog *m_resultDialog;
    GridFileDialog *m_slidesDialog;
    QTimer *m_playTimer;
    std::size_t m_stepLimit = 1'000'000;

    std::shared_ptr<const grafok::Graph> m_graph;
    std::shared_ptr<const grafok::algo::Run> m_run;
    std::unique_ptr<grafok::algo::Replay> m_replay;
    std::vector<int> m_drawnEdge; // the drawing's edge of each edge run on, -1: not drawn
};
