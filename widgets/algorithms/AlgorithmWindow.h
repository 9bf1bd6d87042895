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
class QImage;
class QModelIndex;
class QPrinter;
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
    // Whether the editor's graph is undirected ("Irányítatlan gráf"), asked
    // when a run starts; unset: directed.
    void setUndirected(std::function<bool()> undirected);
    // The editor's graph turned directed or undirected: a run ends, its
    // steps belong to the graph it ran on, as at a change of the grid.
    void natureChanged();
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
    // The drawing through the run as an animated GIF: a frame a step, each
    // standing as long as a step does when played (the window's speed),
    // the step's sentence under the picture.  The pictures are the
    // drawing's own, so it must be open and drawn.
    QString saveAnimation(const QString &path);
    void saveAnimationAs();
    // The same frames as a PNG a step beside `path` ("futas.png" gives
    // futas-001.png, futas-002.png, …), all of them or none.
    QString saveStepPictures(const QString &path);
    void saveStepPicturesAs();
    // How long a step stands while the run plays, in milliseconds.
    int stepDelay() const;
    // The state table, the step's sentence and the drawing of the step on
    // `printer`'s pages; "" or the Hungarian reason nothing was printed.
    QString print(QPrinter &printer);
    // "Nyomtatás…" (Ctrl+P): the same through the print preview.
    void printWithPreview();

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
    bool undirected() const;
    // The line of the graph's nature the run takes, and the note of an
    // algorithm that reads a directed graph as undirected.
    void showNature(bool undirected);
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
    void mapJoinedTwins(const grafok::Graph &drawn, const std::vector<std::size_t> &joined);
    void playTick();
    void speedChanged();
    void rowClicked(const QModelIndex &index);
    void updateControls();
    void setNote(const QString &text);
    QString pointText(std::int32_t point) const;
    grafok::algo::Algorithm chosenAlgorithm() const;
    // Calls `take` with every step's frame, from the first step on, and
    // shows the step shown before again; "" or why there are no frames.
    QString forEachStepFrame(const std::function<QString(std::size_t step, const QImage &frame)> &take);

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
    GridFileDialog *m_animationDialog;
    GridFileDialog *m_picturesDialog;
    QTimer *m_playTimer;
    std::size_t m_stepLimit = 1'000'000;
    std::function<bool()> m_undirected;

    std::shared_ptr<const grafok::Graph> m_graph;
    std::shared_ptr<const grafok::algo::Run> m_run;
    std::unique_ptr<grafok::algo::Replay> m_replay;
    std::vector<int> m_drawnEdge; // the drawing's edge of each edge run on, -1: not drawn
    std::vector<std::int64_t> m_twinArc; // by drawn edge: the twin joined into its line, -1: none
};
