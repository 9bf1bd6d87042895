/*
 * Writes the grid's graph as a file of another kind. The constructor builds one menu entry and one
 * save dialog per target; an entry runs convertGridTo, which asks for a path, lets convertTo do
 * the work and turns its exceptions into a warning.
 */
#include "ConversionMenu.h"

#include "Conversion.h"
#include "Graph.h"
#include "GridFileDialog.h"
#include "GridModel.h"
#include "UserDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTableView>

#include <stdexcept>

namespace {

// How the menu and its save dialogs name each kind.
struct KindNames
{
    grafok::FileFormat::Kind kind;
    const char *suffix;
    const char *filterName;
    const char *menuText;
};

// The menu texts are only marked for translation here; translated() looks them up at run time, so
// both must use the "EditorWindow" context.
const KindNames kKinds[] = {
    {grafok::FileFormat::Kind::Matrix, "csm", "Csúcsmátrix", QT_TRANSLATE_NOOP("EditorWindow", "Csúcsmátrixszá (.csm)…")},
    {grafok::FileFormat::Kind::List, "csl", "Csúcslista", QT_TRANSLATE_NOOP("EditorWindow", "Csúcslistává (.csl)…")},
    {grafok::FileFormat::Kind::Edges, "el", "Éllista", QT_TRANSLATE_NOOP("EditorWindow", "Éllistává (.el)…")},
};

QString translated(const char *text)
{
    return QCoreApplication::translate("EditorWindow", text);
}

} // namespace

ConversionMenu::ConversionMenu(QTableView &grid, const GridModel &model, grafok::FileFormat::Kind kind,
                               std::function<UserDialogs &()> user, QWidget *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_model(model)
    , m_kind(kind)
    , m_user(std::move(user))
{
    auto *convert = new QAction(translated("&Konvertálás fájlba"), &grid);
    auto *targets = new QMenu(parent);
    for (const KindNames &names : kKinds) {
        // The grid's own kind gets neither an entry nor a dialog, so a matrix grid offers only
        // list and edges.
        if (names.kind == kind)
            continue;
        const auto target = names.kind;
        connect(targets->addAction(translated(names.menuText)), &QAction::triggered, this,
                [this, target] { convertGridTo(target); });
        m_dialogs[target] = new GridFileDialog(GridFileDialog::Purpose::Save, QStringLiteral("Fájlba mentés"),
                                               QLatin1String(names.suffix), QString::fromUtf8(names.filterName),
                                               parent);
    }
    convert->setMenu(targets);
    grid.addAction(convert);
    m_menu = targets;
}

void ConversionMenu::convertTo(grafok::FileFormat::Kind target, const QString &path) const
{
    // The graph is read in full before the file is written, so a cell that readGraph refuses
    // leaves the target file untouched.
    const grafok::Graph graph = grafok::readGraph(m_model.cells(), m_kind);
    grafok::writeGridFile(QFile::encodeName(path).toStdString(), grafok::gridOf(graph, target));
}

void ConversionMenu::convertGridTo(grafok::FileFormat::Kind target)
{
    // Throws std::out_of_range for the grid's own kind, which has no dialog.
    GridFileDialog *dialog = m_dialogs.at(target);
    UserDialogs &user = m_user();
    if (!dialog->execute(user))
        return;
    QString problem;
    try {
        convertTo(target, dialog->fileName());
        return;
    } catch (const grafok::GraphError &error) {
        // The error counts rows and columns from 1, the model from 0: row 3, column 1 becomes
        // index (2, 0).
        m_grid.setCurrentIndex(m_model.index(error.row - 1, error.col - 1));
        problem = QString::fromStdString(error.what());
    } catch (const std::runtime_error &error) {
        problem = QString::fromStdString(error.what());
    }
    // Not the application's error dialog: its Cancel would end the program.
    user.warn(problem, translated("Konvertálás fájlba"));
}
