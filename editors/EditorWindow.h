#pragma once

#include "GridLoad.h"
#include "GridModel.h"
#include "GridStep.h"
#include "GridView.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <vector>

class AlgorithmMenu;
class AlgorithmWindow;
class ColumnFitter;
class ConversionMenu;
class CountField;
class EditHistory;
class GraphEditing;
class FormatActions;
class GraphWindow;
class GridFileDialog;
class PointNamesMenu;
class UndirectedGraph;

class QAction;
class QAbstractButton;
class QLineEdit;
class QPagedPaintDevice;
class UserDialogs;

namespace grafok {
struct GraphEdit;
struct GridData;
}

// What the three editors share: the grid over its model, the count fields'
// confirmation, the load and save flows with their dialogs, and how their
// failures reach the error dialog.  A subclass adds its counts: how a file's
// first line sets them and which counts a save writes.
class EditorWindow : public QWidget
{
    Q_OBJECT

public:
    GridModel &model() { return m_model; }
    GridView *gridView() const { return m_grid; }
    GridFileDialog *saveDialog() const { return m_saveDialog; }

    // Who chooses the files and answers the error dialog: the real dialogs
    // unless set.
    void setUserDialogs(UserDialogs &dialogs) { m_user = &dialogs; }
    UserDialogs &userDialogs() const { return *m_user; }
    // The test seam: all that a test may set and a user cannot, in one
    // place.  How long a load or save runs before its progress bar shows,
    // and the history's least memory bound (EditHistory::kLeastBound),
    // lowered to see the bound work on small grids; unset stays as it is.
    struct TestSeam
    {
        std::optional<int> progressDelayMs;
        std::optional<std::size_t> historyLeastBound;
    };
    void setTestSeam(const TestSeam &seam);

    // The flows behind "F>" and ">F" once a path is chosen.  They throw
    // grafok::GrafokError with the user's message.
    void loadFrom(const QString &path);
    void saveTo(const QString &path);
    // A grid of the editor's kind (an import's) loaded as a file of it
    // would be: the counts, the fields, the rebuild and the cells, one step
    // of the history.  Counts the editor cannot hold are refused
    // (grafok::GrafokError) before anything changes.  `names`, where
    // given, become the points' names (Pontnevek) in the same step.
    void loadGrid(grafok::GridData grid, std::optional<grafok::PointNaming::Names> names = std::nullopt);

    // The load and save buttons' handlers: dialog, then the flow; errors go
    // to the error dialog.
    void btFajlbolClick();
    void btFajlbaClick();

    // The grid's clipboard keys (Ctrl+C, Ctrl+V, Delete) and context menu.
    void copySelection();
    void pasteAtCurrentCell();
    void clearSelectedCells();

    // The editor's own history: "Visszavonás" (Ctrl+Z) and "Mégis"
    // (Ctrl+Shift+Z, Ctrl+Y) on the grid.
    EditHistory &history() const { return *m_history; }
    void undo();
    void redo();
    // A point or an edge added or removed, planned on the grid: made as one
    // step of the history, the counts and count fields following as after
    // a load.
    // One undo step; with `removedPoint`, a file's names of the later
    // points move down with their numbers.
    void makeGraphEdit(grafok::GraphEdit edit, int removedPoint = 0);
    // The changes of points and edges that the drawing and the grid's own
    // actions make.
    GraphEditing &graphEditing() const { return *m_graphEditing; }
    // The counts and count fields, as the history keeps and restores them.
    EditorState editorState() const;
    void restoreEditorState(const EditorState &state);
    // "Gráf rajza" (Ctrl+G): the drawing of the grid's graph, created on
    // first use and shown without taking the focus from the grid.
    void showDrawing();
    // "Gyakorlás…" (Ctrl+E): a practice window on the grid's graph as it is now.
    void showPractice();
    GraphWindow *drawing() const { return m_drawing; }
    // "Algoritmus…": the algorithm window, created on first use.
    void showAlgorithms();
    AlgorithmWindow *algorithms() const;

    // "Nyomtatás…" (Ctrl+P) on the grid: its cells with their headers on
    // `device`'s pages, split over as many as they take up to a bound, the
    // count fields' values above; printGrid() needs no dialog.  Returns
    // the pages printed.
    int printGrid(QPagedPaintDevice &device);
    void printGridWithPreview();

    // "Konvertálás fájlba" (ConversionMenu): the grid's graph written as a
    // file of another kind, as that kind's editor saves it.  convertTo()
    // throws grafok::GraphError naming a cell, or grafok::GrafokError with
    // the save's messages; convertGridTo() runs its save dialog first and
    // shows those failures in a warning.
    void convertTo(grafok::FileFormat::Kind target, const QString &path);
    void convertGridTo(grafok::FileFormat::Kind target);

    // "Szimmetrikus bevitel", where the editor offers it: while checked, a
    // typed value, a paste and a Delete at (i, j) write (j, i) as well.
    bool symmetricEntry() const;
    // "Irányítatlan gráf": the graph's nature, which the entry, the note of
    // edges without a twin and the drawing follow.
    UndirectedGraph &undirectedGraph() const { return *m_undirected; }
    // "Pontnevek": what the drawing, the algorithm window and the other
    // tools' files call the points.
    PointNamesMenu &pointNames() const { return *m_names; }

protected:
    struct Controls
    {
        GridView *grid;
        QAbstractButton *load;
        QAbstractButton *save;
        QAbstractButton *close;
        QWidget *title;
        bool gridFollowsWidth; // the grid is anchored to the right edge too
        QString suffix;     // "csm"
        QString filterName; // "Csúcsmátrix"
    };

    EditorWindow(grafok::FileFormat::Kind kind, QWidget *parent);
    ~EditorWindow() override;

    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Wires the shared controls after setupUi(); `initialCols` x
    // `initialRows` empty data cells are the grid's designed state.
    void setUpEditor(const Controls &controls, int initialCols, int initialRows);
    // Makes a count field of `edit`; its confirmations run `rule`.  The
    // fields are added in the order of the counts on a file's first line.
    template <typename Window>
    CountField *addCountField(QLineEdit *edit, void (Window::*rule)());
    // The check of a count field's rule: the value of count `index`'s field
    // when it lies within the counts' bounds; else the field is marked.
    std::optional<std::int32_t> acceptCount(std::size_t index);

    // Adds "Szimmetrikus bevitel" to the grid's context menu.
    void addSymmetricEntry();

    // Sizes the grid to `cols` x `rows` data cells, every one "0".
    void rebuildGrid(std::int32_t cols, std::int32_t rows);

    // The counts the save writes on the first line, in file order.
    virtual std::vector<std::int32_t> fileCounts() const = 0;
    // A load has read the first line: take its counts.  The load sets the
    // fields' texts, checks the field whose rule it runs and rebuilds the
    // grid when that rule accepts.  Undo and redo put former counts back
    // the same way.
    virtual void takeLoadedCounts(const std::vector<std::int32_t> &counts) = 0;

private:
    // The parts of setUpEditor(): the view over the model, its clipboard
    // actions, the controls' fonts and anchors, the load and save buttons.
    void setUpGrid();
    void addGridActions();
    void arrangeControls(const Controls &controls);
    void setUpFileButtons(const Controls &controls);
    // The load behind loadFrom().
    void loadFile(const QString &path);
    // The save of the file whose first line holds `counts`.
    void saveCounts(const QString &path, const std::vector<std::int32_t> &counts);
    // "Mentés a rács méretével", offered after a save that left part of the
    // grid out: the last save's file again, with every row and column.
    void saveWholeGrid();
    void withdrawWholeGridSave();

    // Records a confirmation or load as one step of the history while it
    // lives: the step is kept when it ends, also by an error, if it changed
    // anything (a confirmation only when its count was accepted).
    class StepRecording
    {
    public:
        enum class Kind { Confirmation, Load };
        StepRecording(EditorWindow &window, Kind kind);
        ~StepRecording();
        StepRecording(const StepRecording &) = delete;
        StepRecording &operator=(const StepRecording &) = delete;

    private:
        EditorWindow &m_window;
        Kind m_kind;
        bool m_outermost;
        EditorState m_before;
    };

    void runCountRule(const std::function<void()> &rule);
    void recordCellEdit(int col, int row, const QString &before);
    void recordCells(std::vector<grafok::CellPatch> kept);
    void mirrorIfSymmetric(const QItemSelection &written, std::vector<grafok::CellPatch> &kept);
    std::unique_ptr<GridStep> newStep();
    void updateHistoryActions();

    CountField *registerCountField(QLineEdit *edit, std::function<void()> rule);
    // A button pressed by its mnemonic or from code takes no focus, so the
    // count field that still has it is confirmed here first.
    void confirmFocusedCountField();
    // After a button's work: an invalid count field that let the button
    // keep the focus takes it back.
    void returnOwedFocus();
    // A load's first line taken: the counts, the fields' texts, the mark
    // of the field whose rule the load runs.
    void takeCountsOfLoad(const std::vector<std::int32_t> &counts);
    // Cells a load read elsewhere, into a grid of the shown one's size.
    void showReadCells(grafok::CellStore &cells, grafok::ColumnSpan &span);
    QAction *addGridAction(const QString &text, const QList<QKeySequence> &keys, void (EditorWindow::*slot)());
    void addGraphActions();
    void addUndirectedGraph();
    void addPointNames();
    // Undo and redo in the drawing's window too: whatever was done last,
    // in either window, goes back.
    void addHistoryKeys(QWidget &window);
    // The nature and the drawing's places that the exports write, and an
    // import's taken.
    void followOtherFormats();

    grafok::FileFormat m_format;
    GridModel m_model;
    GridView *m_grid = nullptr;
    ColumnFitter *m_columns = nullptr;
    GridFileDialog *m_openDialog = nullptr;
    GridFileDialog *m_saveDialog = nullptr;
    UserDialogs *m_user;
    int m_progressDelayMs = 500;
    std::vector<std::pair<CountField *, std::function<void()>>> m_countFields;
    bool m_fileFlowRunning = false; // loadFrom() or saveTo() is running
    QPointer<QWidget> m_focusWhenHidden;
    EditHistory *m_history = nullptr;
    std::unique_ptr<GridStep> m_recording; // the confirmation or load under way
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QString m_kindName; // "Csúcsmátrix"
    QString m_placeNote; // where the value that failed the last load stands
    QAction *m_wholeGridSave = nullptr;
    QString m_wholeGridPath;
    GraphWindow *m_drawing = nullptr;
    QAction *m_symmetricEntry = nullptr;
    UndirectedGraph *m_undirected = nullptr;
    PointNamesMenu *m_names = nullptr;
    GraphEditing *m_graphEditing = nullptr;
    ConversionMenu *m_conversion = nullptr;
    FormatActions *m_formats = nullptr;
    AlgorithmMenu *m_algorithms = nullptr;
};

template <typename Window>
CountField *EditorWindow::addCountField(QLineEdit *edit, void (Window::*rule)())
{
    Window *window = static_cast<Window *>(this);
    return registerCountField(edit, [window, rule] { (window->*rule)(); });
}
