#pragma once

#include "FileFormat.h"
#include "Graph.h"
#include "GraphLayout.h"
#include "PointNames.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class GridFileDialog;
class GridModel;
class PointNamesMenu;
class QAction;
class QMenu;
class QTableView;
class QWidget;
class UserDialogs;

namespace grafok {
struct GridData;
}

namespace grafok::formats {
class GraphFormat;
}

// Other tools' files on an editor's grid: "Importálás fájlból…" fills the
// grid with a file's graph, and the other tools' formats join the
// "Konvertálás fájlba" menu.
class FormatActions : public QObject
{
    Q_OBJECT

public:
    // Loads a grid of the editor's kind as one step of its history, with
    // the names of its points (none: their numbers).
    using LoadGrid = std::function<void(grafok::GridData &&, grafok::PointNaming::Names)>;

    // What the editor knows of its graph beyond the cells: its nature and,
    // while its drawing shows the grid, the places and the engine there.
    struct Beyond
    {
        bool undirected = false;
        std::vector<grafok::Graph::Place> places; // empty, or one per point
        grafok::LayoutEngine engine = grafok::LayoutEngine::Automatic;
    };
    // What every export writes of it; an import's own (its nature, its
    // places) goes to `imported` once its grid is loaded.
    void followEditor(std::function<Beyond()> beyond, std::function<void(const Beyond &)> imported);

    // For `grid`, whose model holds a grid of `kind`; `user` gives who
    // answers the dialogs at the time, `loadGrid` takes an import's grid,
    // `names` the names of its points, which the files written show.
    FormatActions(QTableView &grid, const GridModel &model, grafok::FileFormat::Kind kind,
                  std::function<UserDialogs &()> user, LoadGrid loadGrid, PointNamesMenu &names, QWidget *parent);

    // "Importálás fájlból…", for the grid's context menu.
    QAction *importAction() const { return m_import; }
    // One entry per format written.
    void addConvertTargets(QMenu &menu);

    // The file's graph (any format read, or one of the program's own kinds)
    // as this editor's grid by the conversion rules, loaded straight into
    // it: one step of its history.  Names of points that are not their
    // numbers become the editor's points' names, and the user is told how
    // the points were numbered.  Throws grafok::GrafokError (or
    // GraphError naming a cell of the file) before anything changes when
    // the file cannot be read or the editor cannot hold its graph.
    void importFrom(const QString &path);
    // The grid's graph written in `format`.  Throws grafok::GraphError
    // naming a cell, or grafok::GrafokError.
    void exportTo(const grafok::formats::GraphFormat &format, const QString &path, bool pictureOnly = false);

    // The menu entries: the dialog, then the flow; a failure is shown in an
    // ordinary warning.
    void importFile();
    void exportFile(const grafok::formats::GraphFormat &format);
    // "Mentés fájlba a rajzzal…": one dialog of the formats that hold the
    // points' places, the format by the name's extension.
    void exportWithDrawing();

private:
    QTableView &m_grid;
    const GridModel &m_model;
    grafok::FileFormat::Kind m_kind;
    std::function<UserDialogs &()> m_user;
    LoadGrid m_loadGrid;
    PointNamesMenu &m_names;
    QWidget *m_editor;
    QAction *m_import;
    GridFileDialog *m_importDialog;
    std::map<const grafok::formats::GraphFormat *, GridFileDialog *> m_exportDialogs;
    GridFileDialog *m_drawingDialog = nullptr;
    std::function<Beyond()> m_beyond;
    std::function<void(const Beyond &)> m_imported;

    void runExport(GridFileDialog &dialog, const grafok::formats::GraphFormat &format);
};
