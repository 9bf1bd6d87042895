/*
 * Moves graphs between the editor's grid and files of other formats. An import turns a file into a
 * grid of the editor's kind, hands it to the load callback and only then passes on the graph's
 * nature and places. An export reads the graph from the grid anew, adds point names and whatever
 * the editor reports beyond the cells, and writes it. The menu handlers wrap both in a dialog and
 * turn failures into warnings. followEditor() is optional: without it, exports and imports skip
 * that extra data.
 */
#include "FormatActions.h"

#include "Conversion.h"
#include "EditorFit.h"
#include "GrafokError.h"
#include "Graph.h"
#include "GraphFormat.h"
#include "GridFileDialog.h"
#include "GridModel.h"
#include "PointNamesMenu.h"
#include "UserDialogs.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTableView>

#include <optional>

namespace {

// Gives the path in the encoding Qt uses for local file names, both for finding a format by
// extension and for opening the file.
std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

const char kTikzDocument[] = "TikZ, önálló LaTeX-dokumentum (*.tex)";
const char kTikzPicture[] = "TikZ, csak az ábra (*.tex)";

// The formats that hold the points' places, as the drawing window offers
// them.
const char *const kPlacedSuffixes[] = {"graphml", "gexf", "gml", "gv", "tex"};

QString placedFilters()
{
    QStringList filters;
    for (const char *suffix : kPlacedSuffixes) {
        // The made-up name, such as "x.gml", serves only to look the format up by extension. The
        // result is used at once, so each suffix in the table must belong to a known format.
        const auto *format = grafok::formats::formatOfPath(std::string("x.") + suffix);
        // A format that is written but not read is taken to be TikZ here, and gets two filters
        // that differ in what is written, not in extension.
        if (!format->reads()) {
            filters << QString::fromUtf8(kTikzDocument) << QString::fromUtf8(kTikzPicture);
            continue;
        }
        QStringList patterns;
        for (const std::string &extension : format->extensions())
            patterns << QStringLiteral("*.") + QString::fromStdString(extension);
        filters << QStringLiteral("%1 (%2)").arg(QString::fromStdString(format->name()), patterns.join(' '));
    }
    return filters.join(QStringLiteral(";;"));
}

// Every file the import reads, one filter each, all of them first.
QString importFilters()
{
    QStringList filters;
    QStringList all;
    for (const auto *format : grafok::formats::graphFormats()) {
        if (!format->reads())
            continue;
        QStringList patterns;
        for (const std::string &extension : format->extensions())
            patterns << QStringLiteral("*.") + QString::fromStdString(extension);
        all << patterns;
        filters << QStringLiteral("%1 (%2)").arg(QString::fromStdString(format->name()), patterns.join(' '));
    }
    // The program's own kinds go in front one by one: from filters A, B the list becomes csm, A,
    // B, then csm, csl, A, B, then csm, csl, el, A, B. The filter of all patterns is prepended
    // last, so it ends up first.
    filters.prepend(QStringLiteral("Csúcsmátrix (*.csm)"));
    filters.insert(1, QStringLiteral("Csúcslista (*.csl)"));
    filters.insert(2, QStringLiteral("Éllista (*.el)"));
    all << QStringLiteral("*.csm") << QStringLiteral("*.csl") << QStringLiteral("*.el");
    filters.prepend(QStringLiteral("Minden gráffájl (%1)").arg(all.join(' ')));
    return filters.join(QStringLiteral(";;"));
}

} // namespace

// The action belongs to the grid, while this object and its dialogs are children of `parent`.
// `grid`, `model` and `names` are kept as references and must outlive their use here.
FormatActions::FormatActions(QTableView &grid, const GridModel &model, grafok::FileFormat::Kind kind,
                             std::function<UserDialogs &()> user, LoadGrid loadGrid, PointNamesMenu &names,
                             QWidget *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_model(model)
    , m_kind(kind)
    , m_user(std::move(user))
    , m_loadGrid(std::move(loadGrid))
    , m_names(names)
    , m_editor(parent)
    , m_import(new QAction(tr("&Importálás fájlból…"), &grid))
    , m_importDialog(new GridFileDialog(GridFileDialog::Purpose::Open, QStringLiteral("Importálás fájlból"),
                                        QStringLiteral("graphml"), QStringLiteral("GraphML"), parent))
{
    m_import->setObjectName(QStringLiteral("importFromFile"));
    m_importDialog->setFilters(importFilters());
    connect(m_import, &QAction::triggered, this, &FormatActions::importFile);
}

void FormatActions::followEditor(std::function<Beyond()> beyond, std::function<void(const Beyond &)> imported)
{
    m_beyond = std::move(beyond);
    m_imported = std::move(imported);
}

void FormatActions::addConvertTargets(QMenu &menu)
{
    menu.addSeparator();
    // Each format gets its own save dialog, found again in exportFile() by the format's address.
    // The action keeps that address too, so the format objects must stay in place as long as the
    // menu entries can be triggered.
    for (const auto *format : grafok::formats::graphFormats()) {
        const QString name = QString::fromStdString(format->name());
        const QString suffix = QString::fromStdString(format->extensions().front());
        QAction *action = menu.addAction(QStringLiteral("%1 (.%2)…").arg(name, suffix));
        action->setObjectName(QStringLiteral("convertTo_") + suffix);
        connect(action, &QAction::triggered, this, [this, format] { exportFile(*format); });
        auto *dialog = new GridFileDialog(GridFileDialog::Purpose::Save, QStringLiteral("Fájlba mentés"), suffix, name,
                                          m_editor);
        if (!format->reads())
            dialog->setFilters(QString::fromUtf8(kTikzDocument) + QStringLiteral(";;") + QString::fromUtf8(kTikzPicture));
        m_exportDialogs[format] = dialog;
    }
}

void FormatActions::importFrom(const QString &path)
{
    const std::string local = localPath(path);
    grafok::GridData grid;
    std::vector<std::string> names;
    std::optional<Beyond> beyond; // another tool's file only
    // The program's own kinds are tried first, and they bring no names, nature or places. A format
    // that can only be written falls through to the unknown-file error.
    if (const auto kind = grafok::kindOfPath(local)) {
        // A refused edge is named by its cell of that file.
        const grafok::GridData source = grafok::readGridFile(local, *kind);
        grid = grafok::gridOf(grafok::readGraph(source.cells, source.kind), m_kind);
    } else if (const auto *format = grafok::formats::formatOfPath(local); format && format->reads()) {
        grafok::Graph graph = grafok::formats::readFormatFile(local, *format);
        // The grid is made while the graph is still whole; its names and places are moved out
        // afterwards.
        grid = grafok::formats::editorGridOf(graph, m_kind);
        names = std::move(graph.names);
        beyond = Beyond{graph.undirected, std::move(graph.places), grafok::LayoutEngine::Automatic};
    } else {
        throw grafok::GrafokError(tr("Ismeretlen fájlfajta: %1").arg(path).toStdString());
    }
    // The editor's load takes the grid: counts, rebuild and history as
    // for a file of its kind, and the refusal of counts it cannot hold.
    const std::string note = grafok::numberingNote(names);
    // The names are moved away here, which is why the note about numbering is made beforehand. No
    // names are passed as null. If the load throws, neither the nature and places nor the message
    // below is delivered.
    m_loadGrid(std::move(grid), names.empty() ? nullptr
                                              : std::make_shared<const std::vector<std::string>>(std::move(names)));
    // What the file says beyond the cells, once they are in.
    if (beyond && m_imported)
        m_imported(*beyond);
    // The count comes from the editor's point names, because the local list was given away to the
    // load.
    if (!note.empty())
        m_user().inform(tr("A pontok a fájlbeli sorrendjük szerint kaptak számot, mert nevük nem 1 és %1 közötti "
                           "egész szám; a nevek pontnévként megmaradnak (Pontnevek: A fájl nevei): %2")
                            .arg(m_names.naming().files().size())
                            .arg(QString::fromStdString(note)),
                        tr("Importálás fájlból"));
}

void FormatActions::exportTo(const grafok::formats::GraphFormat &format, const QString &path, bool pictureOnly)
{
    grafok::Graph graph = grafok::readGraph(m_model.cells(), m_kind);
    graph.names = m_names.naming().namesFor(graph.points);
    grafok::formats::WriteOptions options;
    options.pictureOnly = pictureOnly;
    if (m_beyond) {
        Beyond beyond = m_beyond();
        graph.undirected = beyond.undirected;
        // Places are taken only when there is exactly one per point: with 5 points and 4 places
        // they are left out, while the nature and the engine still apply.
        if (beyond.places.size() == std::size_t(graph.points))
            graph.places = std::move(beyond.places);
        options.engine = beyond.engine;
    }
    grafok::formats::writeFormatFile(localPath(path), format, graph, options);
}

void FormatActions::importFile()
{
    if (!m_importDialog->execute(m_user()))
        return;
    // A failure's cell, if it has one, lies in the imported file and not in this grid, so the
    // selection stays where it is and only the text is shown.
    try {
        importFrom(m_importDialog->fileName());
    } catch (const std::runtime_error &error) {
        // An ordinary warning: the grid is as it was.
        m_user().warn(QString::fromStdString(error.what()), tr("Importálás fájlból"));
    }
}

void FormatActions::exportFile(const grafok::formats::GraphFormat &format)
{
    GridFileDialog *dialog = m_exportDialogs.at(&format);
    if (dialog->execute(m_user()))
        runExport(*dialog, format);
}

void FormatActions::exportWithDrawing()
{
    // Created on first use and kept for later exports.
    if (!m_drawingDialog) {
        m_drawingDialog = new GridFileDialog(GridFileDialog::Purpose::Save, tr("Mentés fájlba a rajzzal"),
                                             QStringLiteral("graphml"), QStringLiteral("GraphML"), m_editor);
        m_drawingDialog->setFilters(placedFilters());
    }
    if (!m_drawingDialog->execute(m_user()))
        return;
    // The extension of the chosen name decides the format, not the selected filter; a name with an
    // unknown extension ends in a warning and nothing is written.
    const auto *format = grafok::formats::formatOfPath(localPath(m_drawingDialog->fileName()));
    if (!format) {
        m_user().warn(tr("Ismeretlen fájlfajta: %1").arg(m_drawingDialog->fileName()), tr("Mentés fájlba a rajzzal"));
        return;
    }
    runExport(*m_drawingDialog, *format);
}

void FormatActions::runExport(GridFileDialog &dialog, const grafok::formats::GraphFormat &format)
{
    UserDialogs &user = m_user();
    QString problem;
    try {
        // The filter text is the only sign that the picture alone is wanted, so the dialogs must
        // offer exactly the same string that is compared here.
        exportTo(format, dialog.fileName(), dialog.selectedNameFilter() == QString::fromUtf8(kTikzPicture));
        return;
    } catch (const grafok::GraphError &error) {
        // The error counts rows and columns from 1 and the model from 0: row 3, column 2 selects
        // index (2, 1). This puts the user on the offending cell before the warning opens.
        m_grid.setCurrentIndex(m_model.index(error.row - 1, error.col - 1));
        problem = QString::fromStdString(error.what());
    } catch (const std::runtime_error &error) {
        problem = QString::fromStdString(error.what());
    }
    // Reached only after a failure, since a successful export has already returned.
    user.warn(problem, tr("Konvertálás fájlba"));
}
