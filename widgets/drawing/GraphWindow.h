#pragma once

#include "Graph.h"
#include "GraphLayout.h"
#include "GraphScene.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DrawingEditor;
class GraphEdits;
class GraphLayouter;
class GridFileDialog;
class GridModel;
class QAction;
class QActionGroup;
class QElapsedTimer;
class QGraphicsItem;
class QItemSelectionModel;
class QMenu;
class QModelIndex;
class QPagedPaintDevice;
class QTimer;
class UserDialogs;

namespace Ui {
class GraphWindow;
}

// The drawing of the graph behind one editor's grid, in a window of its
// own that comes and goes with its editor.  It follows every change of the
// grid's model while it is shown: each change abandons the layout under way
// (each runs in a child process of its own, see GraphLayouter) and greys
// the picture, which stays until the newer one is in place.  A click on a
// point selects its row, on an edge its cell (the editor gives the keyboard
// back to the grid unless the drawing takes changes, see DrawingEditor);
// the grid's current cell shows its edge in the highlight colour.  It
// never takes the focus from the grid by itself.
class GraphWindow : public QWidget
{
    Q_OBJECT

public:
    // `model` holds the cells to draw, of `kind`; `gridSelection` is the
    // grid's, where a click selects and whose current cell is highlighted;
    // `kindName` ("Csúcsmátrix") makes the caption.  `parent` is the editor.
    GraphWindow(GridModel &model, QItemSelectionModel &gridSelection, grafok::FileFormat::Kind kind,
                const QString &kindName, QWidget *parent);
    ~GraphWindow() override;

    // Who chooses the image's file and reads a failure: the editor's.
    void setUserDialogs(UserDialogs &dialogs) { m_user = &dialogs; }
    // Who writes the changes drawn here into the grid: the editor.  From
    // then on the drawing is an editor too (see DrawingEditor): a hint line
    // says its gestures, a row of buttons offers each with its key, and
    // while the grid takes no changes from the drawing it says why.
    void setEdits(GraphEdits &edits);

    GraphScene *scene() const { return m_scene; }
    DrawingEditor *editor() const { return m_editor; }
    // The hint line: the gestures, a refusal, or why none are offered.
    QString hint() const;
    // The text shown instead of a drawing, empty while a drawing shows.
    QString message() const;
    // False while the out-of-date mark shows: the grid changed since the
    // picture or message was made (also while the window is hidden).
    bool isUpToDate() const;

    // "Elrendezés": the engine this window lays its graphs out with.
    grafok::LayoutEngine engine() const { return m_engine; }
    void setEngine(grafok::LayoutEngine engine);

    // Lays the graph out from these places (a file's, one per point), kept
    // as they are until the point count changes or another engine is
    // chosen.
    void usePlaces(std::vector<grafok::Graph::Place> places);
    // Where the points stand in the picture shown, one per point; empty
    // while no picture of the grid as it is shows.
    std::vector<grafok::Graph::Place> shownPlaces() const;

    // The editor's "Irányítatlan gráf" item and its "Szimmetrikussá tétel",
    // added to "Elrendezés": while the item is checked, "Irányítatlan
    // nézet" is checked with it and cannot be unchecked.
    void followNature(QAction *undirected, QAction *complete);
    // The editor's "Pontnevek", added to "Elrendezés"; `namingOf` gives the
    // editor's choice, which the points show.  namesChanged() draws them
    // anew.
    using NamingOf = std::function<grafok::PointNaming()>;
    void followNames(QMenu *names, NamingOf namingOf);
    void namesChanged();

    // Writes the drawing as an SVG or PNG file; the Hungarian reason on
    // failure, else empty.
    QString saveImage(const QString &path);
    // "Mentés képként…": asks for the file, tells a failure.
    void saveImageAs();
    // The graph on one page as a LaTeX handout: the drawing with the
    // points where they stand here, its matrix, list and edge list; the
    // Hungarian reason on failure, else empty.
    QString saveHandout(const QString &path);
    // "Kiosztó mentése…": asks for the file, tells a failure.
    void saveHandoutAs();
    // The drawing fitted to one page of `device`, the window's caption and
    // the date in the margin; the reason nothing was printed, else empty.
    QString print(QPagedPaintDevice &device);
    // "Nyomtatás…" (Ctrl+P): the same through the print preview.
    void printWithPreview();

    void zoomIn();
    void zoomOut();
    void fitToWindow();

signals:
    // A new picture or message is in place.
    void updated();
    // "Algoritmus…": the editor opens its algorithm window.
    void algorithmAsked();
    // "Mentés fájlba a rajzzal…": the editor writes its graph with the
    // places shown.
    void saveWithDrawingAsked();
    // A click chose `cell` of the grid, now current and selected: the
    // editor's grid shows it and takes the keyboard back.
    void cellPicked(const QModelIndex &cell);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEngineMenu();
    void gridChanged();
    void refresh();
    void takeLayout(const std::shared_ptr<const grafok::GraphLayout> &layout);
    void layoutFailed(const QString &reason);
    void showMessage(const QString &text);
    void showState();
    void zoomBy(double factor);
    void selectInGrid(GraphScene::Role role, int index);
    std::optional<QString> readDrawn(grafok::Graph &graph, std::vector<std::uint8_t> &undirected,
                                     bool &pictured) const;
    void drawAtOnce(const std::vector<grafok::LayoutPoint> &centres);
    void showEditing();
    void relayoutAfresh();
    void highlightCell(const QModelIndex &current);

    std::unique_ptr<Ui::GraphWindow> m_ui;
    GridModel &m_model;
    QPointer<QItemSelectionModel> m_gridSelection; // the view's: gone with it
    grafok::FileFormat::Kind m_kind;
    UserDialogs *m_user;
    GraphEdits *m_edits = nullptr;
    GraphScene *m_scene;
    DrawingEditor *m_editor;
    QString m_note;                        // the editor's last word, shown in the hint line
    GraphLayouter *m_layouter;
    GridFileDialog *m_imageDialog;
    GridFileDialog *m_handoutDialog;
    QActionGroup *m_engines;
    QTimer *m_refreshTimer;
    QTimer *m_clock;                       // the seconds a long layout has taken
    std::unique_ptr<QElapsedTimer> m_since;
    grafok::LayoutEngine m_engine = grafok::LayoutEngine::Automatic;
    bool m_stale = true;                   // the grid changed since the picture was asked for
    grafok::Graph m_pending;               // the graph of the layout under way
    std::vector<std::uint8_t> m_pendingUndirected; // its edges drawn without direction
    bool m_pendingFresh = false;           // laid out afresh, not from the places shown
    // The last picture laid out afresh: an edit undone brings it back as it
    // was, though the edit itself went on from the places shown.
    struct FreshPicture
    {
        grafok::Graph graph;
        std::vector<std::uint8_t> undirected;
        grafok::LayoutEngine engine;
        std::shared_ptr<const grafok::GraphLayout> layout;
    };
    std::optional<FreshPicture> m_fresh;
    QAction *m_undirectedView = nullptr;   // "Irányítatlan nézet"
    NamingOf m_namingOf;
    std::vector<grafok::Graph::Place> m_places; // usePlaces()' places, kept
    bool m_messagePicture = false;         // the message is the picture (no points)
    bool m_fitted = true;                  // the zoom follows the window's size
    bool m_provisional = false;            // drawn at once after an edit, the layout still to come
    bool m_relayout = false;               // "Elrendezés újra": the next layout starts afresh
};
