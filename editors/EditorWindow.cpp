#include "EditorWindow.h"

#include "AlgorithmMenu.h"
#include "Anchors.h"
#include "CellsMimeData.h"
#include "CheckFollower.h"
#include "ColumnFitter.h"
#include "ConversionMenu.h"
#include "Conversion.h"
#include "CountField.h"
#include "DesktopDialogs.h"
#include "DrawingPrint.h"
#include "EditHistory.h"
#include "EditorFit.h"
#include "ErrorDialog.h"
#include "FormatActions.h"
#include "PracticeWindow.h"
#include "GrafokError.h"
#include "GraphEdit.h"
#include "GraphEditing.h"
#include "HungarianNumbers.h"
#include "Graph.h"
#include "GraphWindow.h"
#include "DrawingEditor.h"
#include "GridFileDialog.h"
#include "FormLayout.h"
#include "LongTaskProgress.h"
#include "PointNamesMenu.h"
#include "TablePrint.h"
#include "UndirectedGraph.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// Rows of 20 pixels keep a header of 10^8 rows within an int's length.
constexpr int kRowHeight = 20;

// "3 sor és 2 oszlop", the rows and columns that did not go somewhere.
QString rowsAndCols(std::int64_t rows, std::int64_t cols)
{
    QStringList parts;
    if (rows > 0)
        parts << EditorWindow::tr("%1 sor").arg(QString::fromStdString(grafok::groupedNumber(rows)));
    if (cols > 0)
        parts << EditorWindow::tr("%1 oszlop").arg(QString::fromStdString(grafok::groupedNumber(cols)));
    return parts.join(EditorWindow::tr(" és "));
}

QString leftOutNote(const grafok::PasteLeftOut &leftOut)
{
    return EditorWindow::tr("A beillesztésből %1 kimaradt: nem fér el a rácsban.").arg(rowsAndCols(leftOut.rows, leftOut.cols));
}

// The counts of a file that holds the whole grid of `cells`.
std::vector<std::int32_t> countsOfGrid(grafok::FileFormat::Kind kind, const grafok::CellStore &cells)
{
    switch (kind) {
    case grafok::FileFormat::Kind::Matrix:
        return {cells.rows()};
    case grafok::FileFormat::Kind::List:
        return {cells.rows(), cells.cols()};
    case grafok::FileFormat::Kind::Edges:
        break;
    }
    return {cells.rows()};
}

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The numbers each column of `cells` holds, noted as a load notes them.
grafok::ColumnSpan spanOf(const grafok::CellStore &cells)
{
    grafok::ColumnSpan span;
    span.reset(cells.cols());
    if (cells.cols() <= 0)
        return span;
    std::vector<std::int32_t> row(std::size_t(cells.cols()));
    for (int i = 1; i <= cells.rows(); ++i) {
        if (cells.allInts()) {
            cells.readRun(1, i, row.data(), row.size());
            span.noteRow(row.data(), cells.cols());
            continue;
        }
        for (int j = 1; j <= cells.cols(); ++j) {
            std::int32_t value = 0;
            if (cells.intValue(j, i, value))
                span.note(j, value);
        }
    }
    return span;
}

} // namespace

EditorWindow::EditorWindow(grafok::FileFormat::Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_format{kind}
    , m_user(&DesktopDialogs::instance())
    , m_history(new EditHistory([this] { return m_model.cells().memoryBytes(); }, this))
{
}

EditorWindow::~EditorWindow()
{
    // Destroying a window hides it, which takes the focus from a count field
    // that has it.  That is no confirmation: the subclass is already gone and
    // the grid is going.
    for (const auto &entry : m_countFields)
        entry.first->disconnect(this);
    // The history, a child, goes with the QWidget part, and its stack
    // tells of its emptying then: this part is gone by that time.
    m_history->disconnect(this);
    // The model is a member and goes before the view, a child widget.
    if (m_grid)
        m_grid->setModel(nullptr);
}

// Shown again, the window gives the keyboard focus back to the control that
// had it.  Without a window manager the system may activate the window
// after it was hidden, and Qt then moves the focus to a count field, where
// the next click would confirm the count and wipe the grid.
void EditorWindow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        m_focusWhenHidden = focusWidget();
        // "&Vissza" clicked while a count field was invalid: the field has
        // the focus when the window is shown again.
        for (const auto &entry : m_countFields) {
            if (entry.first->owesFocus())
                m_focusWhenHidden = entry.first->edit();
        }
    }
    QWidget::hideEvent(event);
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && m_focusWhenHidden && m_focusWhenHidden != focusWidget())
        m_focusWhenHidden->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::setUpEditor(const Controls &controls, int initialCols, int initialRows)
{
    m_grid = controls.grid;
    move(290, 149);
    {
        GridModel::BulkChange change(m_model);
        change.cells().resetEmpty(initialCols, initialRows);
        change.span().reset(initialCols);
    }
    setUpGrid();
    addGridActions();
    arrangeControls(controls);
    setUpFileButtons(controls);
}

void EditorWindow::setUpGrid()
{
    // Section sizes before the model: a big grid must never be measured.
    for (QHeaderView *header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        header->setMinimumSectionSize(4);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
    }
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->setModel(&m_model);
    m_columns = new ColumnFitter(*m_grid, m_model, this);
    m_grid->setShowGrid(false);
    m_grid->setTabKeyNavigation(false);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click selects a cell without opening it, so a range can be selected
    // and copied; typing, F2, a double click or a click on the current cell
    // opens it.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setWordWrap(false);
}

void EditorWindow::addGridActions()
{
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    addGridAction(tr("&Másolás"), {QKeySequence::Copy}, &EditorWindow::copySelection);
    addGridAction(tr("&Beillesztés"), {QKeySequence::Paste}, &EditorWindow::pasteAtCurrentCell);
    addGridAction(tr("&Törlés"), {QKeySequence::Delete}, &EditorWindow::clearSelectedCells);
    auto *separator = new QAction(m_grid);
    separator->setSeparator(true);
    m_grid->addAction(separator);
    m_undoAction = addGridAction(tr("&Visszavonás"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &EditorWindow::undo);
    m_redoAction = addGridAction(tr("&Mégis"),
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                                 &EditorWindow::redo);
    auto *beforePrint = new QAction(m_grid);
    beforePrint->setSeparator(true);
    m_grid->addAction(beforePrint);
    addGridAction(tr("&Nyomtatás…"), {QKeySequence::Print}, &EditorWindow::printGridWithPreview);
    connect(m_history, &EditHistory::changed, this, &EditorWindow::updateHistoryActions);
    updateHistoryActions();
    auto *beforeEdits = new QAction(m_grid);
    beforeEdits->setSeparator(true);
    m_grid->addAction(beforeEdits);
    m_graphEditing = new GraphEditing(*this, m_format.kind, this);
    m_graphEditing->addGridActions(*m_grid);
    connect(&m_model, &GridModel::cellEdited, this, &EditorWindow::recordCellEdit);
    addUndirectedGraph();
    addPointNames();
    addGraphActions();
}

void EditorWindow::arrangeControls(const Controls &controls)
{
    if (auto *title = qobject_cast<QLabel *>(controls.title))
        setTitleFont(title, 21);
    controls.close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    fitCaptions(this);

    auto *anchors = new Anchors(this);
    anchors->add(controls.title, Anchors::Left | Anchors::Top | Anchors::Right);
    anchors->add(m_grid, Anchors::Left | Anchors::Top | Anchors::Bottom
                             | (controls.gridFollowsWidth ? Anchors::Right : 0));
    anchors->add(controls.close, Anchors::Right | Anchors::Bottom);
}

void EditorWindow::setUpFileButtons(const Controls &controls)
{
    m_kindName = controls.filterName;
    m_openDialog = new GridFileDialog(GridFileDialog::Purpose::Open, QStringLiteral("Létező fájl megnyitása"),
                                      controls.suffix, controls.filterName, this);
    m_saveDialog = new GridFileDialog(GridFileDialog::Purpose::Save, QStringLiteral("Fájlba mentés"),
                                      controls.suffix, controls.filterName, this);

    m_wholeGridSave = new QAction(tr("Mentés a rács méretével"), this);
    m_wholeGridSave->setObjectName(QStringLiteral("wholeGridSave"));
    connect(m_wholeGridSave, &QAction::triggered, this, &EditorWindow::saveWholeGrid);
    // The offer is about the grid as it was saved.
    connect(&m_model, &GridModel::cellEdited, this, &EditorWindow::withdrawWholeGridSave);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &EditorWindow::withdrawWholeGridSave);

    connect(controls.load, &QAbstractButton::clicked, this, &EditorWindow::btFajlbolClick);
    connect(controls.save, &QAbstractButton::clicked, this, &EditorWindow::btFajlbaClick);
    // Closing an editor only hides it.
    connect(controls.close, &QAbstractButton::clicked, this, &QWidget::close);
}

CountField *EditorWindow::registerCountField(QLineEdit *edit, std::function<void()> rule)
{
    auto *field = new CountField(edit);
    connect(field, &CountField::confirmed, this, [this, rule] {
        // The progress bar of a long load or save takes the focus from a
        // count field that has it.  That is no confirmation: the rule would
        // rebuild the grid under the running flow.
        if (!m_fileFlowRunning)
            runHandler(*m_user, [this, rule] { runCountRule(rule); });
    });
    m_countFields.emplace_back(field, std::move(rule));
    return field;
}

void EditorWindow::confirmFocusedCountField()
{
    for (const auto &[field, rule] : m_countFields) {
        if (field->edit()->hasFocus())
            runCountRule(rule);
    }
}

std::optional<std::int32_t> EditorWindow::acceptCount(std::size_t index)
{
    const grafok::CountRange range = grafok::countRange(m_format, index, fileCounts());
    return m_countFields.at(index).first->accept(range.lowest, range.largest);
}

void EditorWindow::runCountRule(const std::function<void()> &rule)
{
    const StepRecording step(*this, StepRecording::Kind::Confirmation);
    rule();
}

void EditorWindow::returnOwedFocus()
{
    for (const auto &entry : m_countFields)
        entry.first->takeOwedFocus();
}

void EditorWindow::rebuildGrid(std::int32_t cols, std::int32_t rows)
{
    GridModel::BulkChange change(m_model);
    // The replaced grid goes to the history whole, without a copy.
    if (m_recording && !m_recording->keepsGrid())
        m_recording->keepGrid(std::exchange(change.cells(), grafok::CellStore()),
                              std::exchange(change.span(), grafok::ColumnSpan()));
    change.cells().resetZero(cols, rows);
    change.span().reset(cols);
}

QAction *EditorWindow::addGridAction(const QString &text, const QList<QKeySequence> &keys,
                                     void (EditorWindow::*slot)())
{
    auto *action = new QAction(text, m_grid);
    action->setShortcuts(keys);
    // Only while the grid itself has the focus: an open cell editor keeps
    // its own copy, paste and delete.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, slot] {
        runHandler(*m_user, [this, slot] {
            // A whole big grid takes seconds through the clipboard.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            (this->*slot)();
        });
    });
    m_grid->addAction(action);
    return action;
}

void EditorWindow::addGraphActions()
{
    // Other tools' files: the import, and their formats among the targets.
    m_formats = new FormatActions(
        *m_grid, m_model, m_format.kind, [this]() -> UserDialogs & { return *m_user; },
        [this](grafok::GridData &&grid, grafok::PointNaming::Names names) {
            loadGrid(std::move(grid), std::move(names));
        },
        *m_names, this);
    m_grid->addAction(m_formats->importAction());
    followOtherFormats();

    // The algorithms before the drawing's pair, which ends the menu.
    auto *beforeAlgorithms = new QAction(m_grid);
    beforeAlgorithms->setSeparator(true);
    m_grid->addAction(beforeAlgorithms);
    m_algorithms = new AlgorithmMenu(*m_grid, m_model, m_format.kind, [this] { return m_kindName; },
                                     [this]() -> UserDialogs & { return *m_user; }, this);
    m_algorithms->followNames(*m_names);
    m_algorithms->setUndirected([this] { return m_undirected->isOn(); });
    connect(m_undirected->toggle(), &QAction::toggled, m_algorithms, &AlgorithmMenu::natureChanged);

    // Practice on the grid's graph: written in another representation.
    auto *practice = new QAction(tr("Gyakor&lás…"), m_grid);
    practice->setObjectName(QStringLiteral("practiceAction"));
    practice->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    practice->setShortcutContext(Qt::WidgetShortcut);
    connect(practice, &QAction::triggered, this, &EditorWindow::showPractice);
    m_grid->addAction(practice);

    auto *separator = new QAction(m_grid);
    separator->setSeparator(true);
    m_grid->addAction(separator);

    auto *draw = new QAction(tr("&Gráf rajza"), m_grid);
    draw->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    draw->setShortcutContext(Qt::WidgetShortcut);
    connect(draw, &QAction::triggered, this, &EditorWindow::showDrawing);
    m_grid->addAction(draw);

    m_conversion = new ConversionMenu(*m_grid, m_model, m_format.kind, [this]() -> UserDialogs & { return *m_user; },
                                      this);
    m_formats->addConvertTargets(m_conversion->menu());
}

void EditorWindow::followOtherFormats()
{
    m_formats->followEditor(
        [this] {
            FormatActions::Beyond beyond;
            beyond.undirected = m_undirected && m_undirected->isOn();
            if (m_drawing && m_drawing->isVisible()) {
                beyond.places = m_drawing->shownPlaces();
                beyond.engine = m_drawing->engine();
            }
            return beyond;
        },
        [this](const FormatActions::Beyond &imported) {
            if (m_undirected)
                m_undirected->toggle()->setChecked(imported.undirected);
            // A file laid out elsewhere opens its drawing as it was drawn.
            if (!imported.places.empty()) {
                showDrawing();
                m_drawing->usePlaces(imported.places);
            }
        });
}

void EditorWindow::addUndirectedGraph()
{
    auto *separator = new QAction(m_grid);
    separator->setSeparator(true);
    m_grid->addAction(separator);
    m_undirected = new UndirectedGraph(
        *m_grid, m_model, m_format.kind,
        [this](grafok::GridData grid) { runHandler(*m_user, [this, &grid] { loadGrid(std::move(grid)); }); }, this);
    m_grid->addAction(m_undirected->toggle());
    m_grid->addAction(m_undirected->completion());
}

void EditorWindow::addPointNames()
{
    m_names = new PointNamesMenu(this);
    m_grid->addAction(m_names->menu()->menuAction());
}

void EditorWindow::addSymmetricEntry()
{
    auto *separator = new QAction(m_grid);
    separator->setSeparator(true);
    m_grid->addAction(separator);
    // Switching it on or off changes no cell: it holds for what is written
    // from then on.
    m_symmetricEntry = new QAction(tr("&Szimmetrikus bevitel"), m_grid);
    m_symmetricEntry->setObjectName(QStringLiteral("symmetricEntry"));
    m_symmetricEntry->setCheckable(true);
    m_grid->addAction(m_symmetricEntry);
    // An undirected graph is entered symmetrically, whatever was chosen.
    followChecked(*m_undirected->toggle(), *m_symmetricEntry);
}

bool EditorWindow::symmetricEntry() const
{
    return m_symmetricEntry && m_symmetricEntry->isChecked();
}

// Cells written at (i, j) are written at (j, i) too, in the same step; in
// an undirected list or edge list each edge's twin follows it.
void EditorWindow::mirrorIfSymmetric(const QItemSelection &written, std::vector<grafok::CellPatch> &kept)
{
    m_undirected->followEntry(written, kept);
    if (!symmetricEntry())
        return;
    for (const QItemSelectionRange &range : written)
        m_model.mirror(range, kept);
}

void EditorWindow::setTestSeam(const TestSeam &seam)
{
    if (seam.progressDelayMs)
        m_progressDelayMs = *seam.progressDelayMs;
    if (seam.historyLeastBound)
        m_history->setLeastBound(*seam.historyLeastBound);
}

void EditorWindow::showPractice()
{
    // The grid as it is now: the practice does not follow later edits.
    auto *window = new PracticeWindow(m_model.cells(), m_format.kind, windowTitle(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void EditorWindow::showDrawing()
{
    if (!m_drawing) {
        m_drawing = new GraphWindow(m_model, *m_grid->selectionModel(), m_format.kind, m_kindName, this);
        connect(m_drawing, &GraphWindow::cellPicked, m_grid, [this](const QModelIndex &cell) {
            m_grid->scrollTo(cell);
            // The keyboard goes on in the grid, where typing means something,
            // unless the drawing takes changes: there Delete and F2 act on
            // what was clicked.
            if (m_drawing->editor()->hasEdits() && m_drawing->isActiveWindow())
                return;
            m_grid->window()->activateWindow();
            m_grid->setFocus(Qt::MouseFocusReason);
        });
        m_algorithms->drawingOpened(m_drawing);
        m_undirected->drawingOpened(*m_drawing);
        m_drawing->followNames(m_names->menu(), [this] { return m_names->naming(); });
        connect(m_names, &PointNamesMenu::changed, m_drawing, &GraphWindow::namesChanged);
        m_drawing->setEdits(*m_graphEditing);
        addHistoryKeys(*m_drawing);
        connect(m_drawing, &GraphWindow::saveWithDrawingAsked, m_formats, &FormatActions::exportWithDrawing);
    }
    m_drawing->setUserDialogs(*m_user);
    m_drawing->show();
    m_drawing->raise();
}

void EditorWindow::showAlgorithms()
{
    m_algorithms->showWindow();
}

AlgorithmWindow *EditorWindow::algorithms() const
{
    return m_algorithms->window();
}

void EditorWindow::convertTo(grafok::FileFormat::Kind target, const QString &path)
{
    m_conversion->convertTo(target, path);
}

void EditorWindow::convertGridTo(grafok::FileFormat::Kind target)
{
    m_conversion->convertGridTo(target);
}

void EditorWindow::copySelection()
{
    const QItemSelection selection = m_grid->selectionModel()->selection();
    if (!selection.isEmpty())
        QGuiApplication::clipboard()->setMimeData(m_model.copy(selection));
}

void EditorWindow::pasteAtCurrentCell()
{
    QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        at = m_model.index(0, 0);
    std::vector<grafok::CellPatch> kept;
    grafok::PasteLeftOut leftOut;
    const QItemSelection written = m_model.paste(at, QGuiApplication::clipboard()->mimeData(), &kept, &leftOut);
    if (leftOut.any())
        m_grid->showNote(leftOutNote(leftOut));
    if (written.isEmpty())
        return;
    mirrorIfSymmetric(written, kept);
    m_grid->selectionModel()->select(written, QItemSelectionModel::ClearAndSelect);
    recordCells(std::move(kept));
}

void EditorWindow::clearSelectedCells()
{
    std::vector<grafok::CellPatch> kept;
    const QItemSelection selection = m_grid->selectionModel()->selection();
    m_model.clear(selection, &kept);
    mirrorIfSymmetric(selection, kept);
    if (!kept.empty())
        recordCells(std::move(kept));
}

void EditorWindow::btFajlbolClick()
{
    runHandler(*m_user, [this] {
        confirmFocusedCountField();
        if (m_openDialog->execute(*m_user))
            loadFrom(m_openDialog->fileName());
    });
    // The note is shown again once the error dialog is answered, so that it
    // can be read beside the grid.
    if (!m_placeNote.isEmpty())
        m_grid->showNote(std::exchange(m_placeNote, QString()));
    returnOwedFocus();
}

void EditorWindow::btFajlbaClick()
{
    runHandler(*m_user, [this] {
        confirmFocusedCountField();
        if (m_saveDialog->execute(*m_user))
            saveTo(m_saveDialog->fileName());
    });
    returnOwedFocus();
}

void EditorWindow::loadFrom(const QString &path)
{
    m_placeNote.clear();
    try {
        loadFile(path);
    } catch (const grafok::InvalidInputError &error) {
        // The message stays the load's own; where the value stands in the
        // file is told beside the grid.
        m_placeNote = tr("A hibás érték helye a fájlban: %1.").arg(QString::fromStdString(grafok::placeText(error.place)));
        m_grid->showNote(m_placeNote);
        // The cell the value was meant for, where the reading stopped.
        const QModelIndex cell = m_model.index(error.row - 1, error.col - 1);
        if (cell.isValid())
            m_grid->setCurrentIndex(cell);
        throw;
    }
}

void EditorWindow::loadFile(const QString &path)
{
    const QScopedValueRollback<bool> running(m_fileFlowRunning, true);
    grafok::InputFile file(localPath(path));
    grafok::IntReader reader(file);
    grafok::GridLoad load(m_format, reader);

    const StepRecording step(*this, StepRecording::Kind::Load);
    // The program's own files name their points by their numbers.
    m_names->takeFileNames(nullptr);
    LongTaskProgress progress(this, tr("Fájl beolvasása..."), load.block().cellCount(), m_progressDelayMs);
    const auto report = [&progress](std::int64_t done) { progress.report(done); };
    std::unique_ptr<grafok::BackgroundRead> reading;
    {
        GridModel::BulkChange change(m_model);
        takeCountsOfLoad(load.counts());
        // A count that its rule refused leaves the grid: the cells the load
        // then reads are kept one by one.
        if (!load.rebuildsGrid()) {
            std::vector<grafok::CellPatch> kept;
            kept.emplace_back(m_model.cells(), grafok::CellRect{1, 1, load.block().cols, load.block().rows});
            m_recording->keepCells(std::move(kept));
            load.readInto(change.cells(), report, {}, &change.span());
            return;
        }
        rebuildGrid(load.block().cols, load.block().rows);
        // The cells are read into a grid of their own on another thread,
        // while the views take the new size here as the reset ends.
        reading = std::make_unique<grafok::BackgroundRead>(load);
    }
    const std::exception_ptr failure = reading->finish(report);
    // What was read before a failure stays, as with any load.
    if (reading->hasGrid())
        showReadCells(reading->cells(), reading->span());
    if (failure)
        std::rethrow_exception(failure);
}

void EditorWindow::loadGrid(grafok::GridData grid, std::optional<grafok::PointNaming::Names> names)
{
    if (grid.kind != m_format.kind)
        throw std::invalid_argument("loadGrid: a grid of another kind");
    if (const std::string refusal = grafok::formats::editorRefusal(grid); !refusal.empty())
        throw grafok::GrafokError(refusal);
    const StepRecording step(*this, StepRecording::Kind::Load);
    {
        GridModel::BulkChange change(m_model);
        takeCountsOfLoad(grid.counts);
        const grafok::CellBlock block = grid.block();
        rebuildGrid(block.cols, block.rows);
    }
    grafok::ColumnSpan span = spanOf(grid.cells);
    showReadCells(grid.cells, span);
    if (names)
        m_names->takeFileNames(std::move(*names));
}

void EditorWindow::takeCountsOfLoad(const std::vector<std::int32_t> &counts)
{
    takeLoadedCounts(counts);
    for (std::size_t i = 0; i < m_countFields.size(); ++i)
        m_countFields[i].first->setValue(counts.at(i));
    // The rule the load runs marks its field or clears the mark; the load
    // itself then rebuilds the grid when the rule accepts.
    const std::size_t ruled = grafok::countRunByLoad(m_format);
    const grafok::CountRange range = grafok::countRange(m_format, ruled, counts);
    m_countFields.at(ruled).first->accept(range.lowest, range.largest);
}

void EditorWindow::showReadCells(grafok::CellStore &cells, grafok::ColumnSpan &span)
{
    {
        // The columns are fitted as a whole below, not widened one by one.
        const ColumnFitter::Pause pause(*m_columns);
        m_model.replaceCells(cells, span);
    }
    m_columns->fitColumns();
}

void EditorWindow::withdrawWholeGridSave()
{
    if (m_grid->noteButton()->isVisibleTo(m_grid) && m_grid->noteButton()->defaultAction() == m_wholeGridSave)
        m_grid->hideNote();
}

void EditorWindow::saveTo(const QString &path)
{
    withdrawWholeGridSave();
    const std::vector<std::int32_t> counts = fileCounts();
    saveCounts(path, counts);
    // The file holds what the counts name; a grid the shared point count
    // no longer covers is told, with the save that keeps all of it.
    const grafok::CellBlock block = m_format.blockFor(counts);
    const std::int64_t rowsLeft = m_model.cells().rows() - std::max(block.rows, 0);
    const std::int64_t colsLeft = m_model.cells().cols() - std::max(block.cols, 0);
    if (rowsLeft > 0 || colsLeft > 0) {
        m_wholeGridPath = path;
        m_grid->showNote(tr("A mentésből %1 kimaradt: a pontszám %2.")
                             .arg(rowsAndCols(rowsLeft, colsLeft), QString::fromStdString(grafok::groupedNumber(counts.at(0)))),
                         m_wholeGridSave);
    }
}

void EditorWindow::saveWholeGrid()
{
    runHandler(*m_user, [this] { saveCounts(m_wholeGridPath, countsOfGrid(m_format.kind, m_model.cells())); });
}

void EditorWindow::saveCounts(const QString &path, const std::vector<std::int32_t> &counts)
{
    const QScopedValueRollback<bool> running(m_fileFlowRunning, true);
    const grafok::CellBlock block = m_format.blockFor(counts);
    try {
        grafok::checkCells(m_model.cells(), block);
    } catch (const grafok::CellError &error) {
        if (error.kind == grafok::CellError::Kind::InvalidInput)
            m_grid->setCurrentIndex(m_model.index(error.row - 1, error.col - 1));
        throw;
    }

    LongTaskProgress progress(this, tr("Fájlba mentés..."), block.cellCount(), m_progressDelayMs);
    grafok::writeGridFile(localPath(path), counts, m_model.cells(), block,
                          [&progress](std::int64_t done) { progress.report(done); });
}

void EditorWindow::addHistoryKeys(QWidget &window)
{
    for (QAction *action : {m_undoAction, m_redoAction}) {
        auto *copy = new QAction(action->text(), &window);
        copy->setShortcuts(action->shortcuts());
        copy->setShortcutContext(Qt::WindowShortcut);
        copy->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, copy, [action, copy] { copy->setEnabled(action->isEnabled()); });
        connect(copy, &QAction::triggered, action, &QAction::trigger);
        window.addAction(copy);
    }
}

void EditorWindow::makeGraphEdit(grafok::GraphEdit edit, int removedPoint)
{
    EditorState before = editorState();
    m_model.apply(edit.change, true);
    takeCountsOfLoad(edit.counts);
    const grafok::PointNaming::Names &names = m_names->naming().fileNames;
    if (removedPoint > 0 && names && std::size_t(removedPoint) <= names->size()) {
        auto later = std::make_shared<std::vector<std::string>>(*names);
        later->erase(later->begin() + (removedPoint - 1));
        m_names->replaceFileNames(std::move(later));
    }
    auto step = newStep();
    step->keepChange(std::move(edit.change));
    step->setStates(std::move(before), editorState());
    m_history->push(std::move(step));
}

void EditorWindow::undo()
{
    m_history->undo();
}

void EditorWindow::redo()
{
    m_history->redo();
}

void EditorWindow::updateHistoryActions()
{
    m_undoAction->setEnabled(m_history->canUndo());
    m_redoAction->setEnabled(m_history->canRedo());
}

EditorState EditorWindow::editorState() const
{
    EditorState state{fileCounts(), {}, m_names ? m_names->naming().fileNames : nullptr};
    for (const auto &entry : m_countFields)
        state.fields.push_back(entry.first->state());
    return state;
}

void EditorWindow::restoreEditorState(const EditorState &state)
{
    if (!state.counts.empty())
        takeLoadedCounts(state.counts);
    for (std::size_t i = 0; i < m_countFields.size() && i < state.fields.size(); ++i)
        m_countFields[i].first->restore(state.fields[i]);
    if (m_names && state.fileNames != m_names->naming().fileNames) {
        // A point taken out and put back keeps the choice; an import's
        // names coming or going are chosen or left as an import does it.
        if (state.fileNames && m_names->naming().fileNames)
            m_names->replaceFileNames(state.fileNames);
        else
            m_names->takeFileNames(state.fileNames);
    }
}

void EditorWindow::recordCellEdit(int col, int row, const QString &before)
{
    if (m_recording)
        return;
    const QByteArray text = before.toUtf8();
    std::vector<grafok::CellPatch> kept;
    kept.emplace_back(col, row, std::string_view(text.constData(), std::size_t(text.size())));
    const QModelIndex cell = m_model.index(row - 1, col - 1);
    mirrorIfSymmetric(QItemSelection(cell, cell), kept);
    recordCells(std::move(kept));
}

std::unique_ptr<GridStep> EditorWindow::newStep()
{
    return std::make_unique<GridStep>(m_model, [this](const EditorState &state) { restoreEditorState(state); });
}

void EditorWindow::recordCells(std::vector<grafok::CellPatch> kept)
{
    auto step = newStep();
    step->keepCells(std::move(kept));
    // The fields go back with the cells: a refused count typed since is no
    // step of its own.  The counts stay: PontSzam may be the other editor's
    // since.
    EditorState fields = editorState();
    fields.counts.clear();
    step->setStates(fields, fields);
    m_history->push(std::move(step));
}

EditorWindow::StepRecording::StepRecording(EditorWindow &window, Kind kind)
    : m_window(window)
    , m_kind(kind)
    , m_outermost(!window.m_recording)
{
    if (m_outermost) {
        m_window.m_recording = window.newStep();
        m_before = window.editorState();
    }
}

EditorWindow::StepRecording::~StepRecording()
{
    if (!m_outermost)
        return;
    std::unique_ptr<GridStep> step = std::move(m_window.m_recording);
    try {
        step->setStates(std::move(m_before), m_window.editorState());
        if ((m_kind == Kind::Confirmation && !step->keepsGrid()) || step->changesNothing())
            return;
        m_window.m_history->push(std::move(step));
    } catch (...) {
        // Running out of memory here loses the step, never the grid.
    }
}

int EditorWindow::printGrid(QPagedPaintDevice &device)
{
    TablePrint::Options options;
    options.title = m_kindName;
    for (const auto &entry : m_countFields) {
        const QLineEdit *edit = entry.first->edit();
        options.above << tr("%1: %2").arg(edit->toolTip().isEmpty() ? edit->objectName() : edit->toolTip(),
                                          edit->text());
    }
    options.above << TablePrint::today();
    return TablePrint::print(device, m_model, options).pages;
}

void EditorWindow::printGridWithPreview()
{
    DrawingPrint::preview(this, tr("Nyomtatás"), [this](QPrinter &printer) { printGrid(printer); });
}
