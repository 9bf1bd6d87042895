/*
 * Lets the student rewrite a given graph in another representation, or run an algorithm on it by
 * hand in the HandRunPanel. setGraph() stores the graph, shows it in the read-only grid and calls
 * resetAnswer(), which prepares the grid or the panel according to the target chosen in cbCel.
 * check() and showSolution() branch on that same choice through handExercise(). The last check is
 * kept in m_last and m_checked for saveAttempt(). Changes of the answer grid are gathered for
 * undo, except while m_restoring is set.
 */
#include "PracticeWindow.h"

#include "AnswerCheck.h"
#include "CellsMimeData.h"
#include "Conversion.h"
#include "GraphGenerator.h"
#include "GridModel.h"
#include "GridView.h"
#include "CsvSave.h"
#include "HandRun.h"
#include "HandRunPanel.h"
#include "ui_PracticeWindow.h"

#include <QAction>
#include <QBrush>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <ostream>
#include <set>

using Kind = grafok::FileFormat::Kind;

namespace {

// Edges leaves the switch for the last return, so the function returns a name on every path.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Matrix:
        return QStringLiteral("Csúcsmátrix");
    case Kind::List:
        return QStringLiteral("Csúcslista");
    case Kind::Edges:
        break;
    }
    return QStringLiteral("Éllista");
}

// Replaces the whole content of a model and rebuilds its column span from nothing, noting each
// cell that reads as an integer. Cells and columns count from 1 here. The store is taken by value,
// so a caller may move one in or hand over a copy.
void fill(GridModel &model, grafok::CellStore cells, Kind kind)
{
    model.setColumnTitles(kind == Kind::Edges ? QStringList{QStringLiteral("tól"), QStringLiteral("ig"),
                                                            QStringLiteral("hossz")}
                                              : QStringList{});
    GridModel::BulkChange change(model);
    change.cells() = std::move(cells);
    change.span().reset(change.cells().cols());
    for (int row = 1; row <= change.cells().rows(); ++row)
        for (int col = 1; col <= change.cells().cols(); ++col) {
            std::int32_t value = 0;
            if (change.cells().intValue(col, row, value))
                change.span().note(col, value);
        }
}

} // namespace

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string csvField(const QString &text)
{
    const std::string plain = text.toStdString();
    if (plain.find_first_of(",\"\r\n") == std::string::npos)
        return plain;
    // A quote inside is doubled and the whole wrapped: a"b,c becomes "a""b,c".
    std::string quoted = "\"";
    for (const char c : plain)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Ctrl+C on a list copies every line, to paste the mistakes into a
// message; the view itself would copy the current line alone.
class CopyAllLines : public QObject
{
public:
    // The list is also the parent, so the filter is deleted with it and m_list can't outlive its
    // target.
    explicit CopyAllLines(QListWidget *list)
        : QObject(list)
        , m_list(list)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Everything but the copy key goes on to the list unchanged. Returning true for the copy
        // key keeps the list from handling it as well and overwriting the clipboard with one line.
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy))
            return QObject::eventFilter(watched, event);
        QString lines;
        for (int row = 0; row < m_list->count(); ++row)
            lines += m_list->item(row)->text() + '\n';
        QGuiApplication::clipboard()->setText(lines);
        return true;
    }

private:
    QListWidget *m_list;
};

// The item data of an algorithm exercise in the choice of targets: apart
// from the representations' kinds.
constexpr int kHandBase = 100;

// The answer's grid, its wrong cells drawn red.
class PracticeWindow::AnswerModel : public GridModel
{
public:
    using GridModel::GridModel;

    // The whole grid is announced as changed, not just the new cells, because cells marked earlier
    // must lose their red as well. An empty grid has no valid corner indexes, so nothing is sent.
    void mark(const std::vector<std::pair<int, int>> &cells)
    {
        m_marked = std::set<std::pair<int, int>>(cells.begin(), cells.end());
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }
    bool marked(int col, int row) const { return m_marked.count({col, row}) > 0; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Model indexes count from 0 and marks from 1: the mark {2, 3} matches column 1, row 2.
        if (role == Qt::BackgroundRole && marked(index.column() + 1, index.row() + 1))
            return QBrush(QColor(255, 150, 150));
        return GridModel::data(index, role);
    }

private:
    // Pairs of column and row, both from 1, in the order CheckResult gives its wrong cells.
    std::set<std::pair<int, int>> m_marked;
};

// Takes the editor's grid as the first graph, or a random exercise if readGraph() throws. Both
// models are children of the window, which deletes them.
PracticeWindow::PracticeWindow(const grafok::CellStore &cells, Kind kind, const QString &editorCaption,
                               QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::PracticeWindow>())
    , m_given(kind)
    , m_shown(kind)
    , m_givenModel(new GridModel(this))
    , m_answer(new AnswerModel(this))
{
    m_ui->setupUi(this);
    setWindowTitle(editorCaption + QStringLiteral(" — gyakorlás"));
    m_ui->tvAdott->setModel(m_givenModel);
    m_ui->gvValasz->setModel(m_answer);
    // The given kind is left out, as copying it would be no exercise.
    for (const Kind each : {Kind::Matrix, Kind::List, Kind::Edges})
        if (each != kind)
            m_ui->cbCel->addItem(kindName(each), int(each));
    // Exercises without a target representation are the ones run by hand. Their number is shifted
    // by kHandBase so that one item data tells both sorts apart: kind 3 is stored as 103.
    for (const auto &info : grafok::exercises::exerciseKinds())
        if (!info.target)
            m_ui->cbCel->addItem(QStringLiteral("Kézzel: ") + QString::fromUtf8(info.name), kHandBase + int(info.kind));
    m_ui->btEllenorzes->setAccessibleName(QStringLiteral("Ellenőrzés"));
    m_ui->btMegoldas->setAccessibleName(QStringLiteral("Megoldás"));
    m_ui->btUjFeladat->setAccessibleName(QStringLiteral("Új feladat"));
    m_ui->btBezaras->setAccessibleName(QStringLiteral("Bezárás"));
    connect(m_ui->btEllenorzes, &QPushButton::clicked, this, &PracticeWindow::check);
    connect(m_ui->btMegoldas, &QPushButton::clicked, this, &PracticeWindow::showSolution);
    // bounded() leaves out its upper end, so the + 1 makes kMaxExerciseNumber itself possible.
    connect(m_ui->btUjFeladat, &QPushButton::clicked, this,
            [this] { startExercise(QRandomGenerator::global()->bounded(grafok::exercises::kMaxExerciseNumber + 1)); });
    connect(m_ui->btBezaras, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->btMentes, &QPushButton::clicked, this, &PracticeWindow::askAndSave);
    connect(m_ui->hrKezi, &HandRunPanel::answerReset, this, [this] {
        m_ui->lwHibak->clear();
        m_ui->lbEredmeny->clear();
        m_checked = false;
    });
    // Connected only after the box is filled: adding the first item changes the index, and
    // resetAnswer() would run before there is a graph.
    connect(m_ui->cbCel, &QComboBox::currentIndexChanged, this, &PracticeWindow::resetAnswer);
    connect(m_answer, &GridModel::cellsChanged, this, &PracticeWindow::noteUndoPoint);
    addAnswerKeys();
    try {
        setGraph(grafok::readGraph(cells, kind), QStringLiteral("a szerkesztő gráfja"));
        m_exercise.reset();
    } catch (const std::exception &error) {
        startExercise(QRandomGenerator::global()->bounded(grafok::exercises::kMaxExerciseNumber + 1));
        // Set after startExercise(), whose resetAnswer() rewrites this label and would wipe the
        // reason.
        m_ui->lbEredmeny->setText(QStringLiteral("A szerkesztő rácsa nem gráf (%1); ez egy új feladat.")
                                      .arg(QString::fromStdString(error.what())));
    }
}

// Here, where the Ui type is complete, for the unique_ptr.
PracticeWindow::~PracticeWindow() = default;

GridModel &PracticeWindow::answer()
{
    return *m_answer;
}

GridView &PracticeWindow::answerView()
{
    return *m_ui->gvValasz;
}

HandRunPanel &PracticeWindow::handRun()
{
    return *m_ui->hrKezi;
}

// A hand exercise has no target representation and answers with the given kind, so callers ask
// handExercise() first when the difference matters.
Kind PracticeWindow::target() const
{
    const int data = m_ui->cbCel->currentData().toInt();
    return data >= kHandBase ? m_given : Kind(data);
}

// Undoes the shift made in the constructor: 103 gives kind 3, while anything below kHandBase is a
// representation and gives nullopt.
std::optional<grafok::exercises::ExerciseKind> PracticeWindow::handExercise() const
{
    const int data = m_ui->cbCel->currentData().toInt();
    if (data < kHandBase)
        return std::nullopt;
    return grafok::exercises::ExerciseKind(data - kHandBase);
}

// The number and the exercise chosen determine what is generated. m_exercise is set before
// setGraph(), because resetAnswer() within it builds the code label from m_exercise.
void PracticeWindow::startExercise(std::uint32_t number)
{
    if (const auto hand = handExercise()) {
        // Given as the exercise gives it (an edge list for Dijkstra, whose
        // lengths a list would lose): the same graph as its code's sheet
        // and `--check` with the code.
        const grafok::exercises::Exercise exercise{*hand, number};
        m_exercise = exercise;
        setGraph(grafok::exercises::generateGraph(exercise),
                 QStringLiteral("Kód: ") + QString::fromStdString(grafok::exercises::exerciseCode(exercise)),
                 grafok::exercises::infoOf(*hand).given);
        return;
    }
    // The first kind that leads from the given representation to the chosen one is used; if none
    // does, the graph and the answer stay as they are.
    for (const auto &info : grafok::exercises::exerciseKinds())
        if (info.given == m_given && info.target == target()) {
            const grafok::exercises::Exercise exercise{info.kind, number};
            m_exercise = exercise;
            setGraph(grafok::exercises::generateGraph(exercise),
                     QStringLiteral("Kód: ") + QString::fromStdString(grafok::exercises::exerciseCode(exercise)));
            return;
        }
}

// The graph and m_shown must be in place before the closing resetAnswer(), which sizes the answer
// from the one and compares the other with m_given.
void PracticeWindow::setGraph(const grafok::Graph &graph, const QString &code, std::optional<Kind> shown)
{
    m_graph = graph;
    m_code = code;
    m_ui->lbKod->setText(code);
    m_shown = shown.value_or(m_given);
    fill(*m_givenModel, grafok::gridOf(m_graph, m_shown).cells, m_shown);
    m_ui->tvAdott->resizeColumnsToContents();
    resetAnswer();
}

// A generated graph kept for another exercise than the one chosen now: its
// code names the other, and the attempt says so.
void PracticeWindow::noteOtherExercise()
{
    // The editor's own graph has no code, so its label stays as setGraph() wrote it.
    if (!m_exercise)
        return;
    std::optional<grafok::exercises::ExerciseKind> chosen = handExercise();
    // Without a hand exercise, the kind is looked up by its two representations, as in
    // startExercise(). If no kind fits, chosen stays empty, differs from the stored kind, and the
    // label takes the second wording.
    for (const auto &info : grafok::exercises::exerciseKinds())
        if (!chosen && info.given == m_given && info.target == target())
            chosen = info.kind;
    const QString code = QString::fromStdString(grafok::exercises::exerciseCode(*m_exercise));
    m_code = chosen == m_exercise->kind ? QStringLiteral("Kód: ") + code
                                        : QStringLiteral("A %1 kódú feladat gráfja").arg(code);
    m_ui->lbKod->setText(m_code);
}

// An empty grid of the size the answer needs: a list one slot more than
// the busiest point needs, an edge list a row for each edge.  A grid larger
// than the grids hold stays empty, and the window says why.
void PracticeWindow::resetAnswer()
{
    // A new answer makes the last check void, so saveAttempt() writes no mistakes or score until
    // check() runs again.
    m_checked = false;
    noteOtherExercise();
    if (const auto hand = handExercise()) {
        m_ui->swValasz->setCurrentWidget(m_ui->hrKezi);
        // algorithmOf() is dereferenced unchecked: an exercise kind without a target must have an
        // algorithm.
        m_ui->hrKezi->start(m_graph, *grafok::exercises::algorithmOf(*hand));
        return;
    }
    m_ui->swValasz->setCurrentWidget(m_ui->pageRacs);
    // A hand run's graph given in another kind: back in the editor's, which
    // the choice of targets leaves out.
    if (m_shown != m_given) {
        m_shown = m_given;
        fill(*m_givenModel, grafok::gridOf(m_graph, m_given).cells, m_given);
        m_ui->tvAdott->resizeColumnsToContents();
    }
    const Kind kind = target();
    const std::int64_t points = m_graph.points;
    // Counts the edges leaving each point, with slot 0 unused so that points index directly. The
    // one extra element also keeps the vector from being empty, which max_element() below relies
    // on.
    std::vector<std::int64_t> leaving(std::size_t(std::max<std::int64_t>(points, 0)) + 1, 0);
    for (const grafok::Edge &edge : m_graph.edges)
        if (edge.from >= 1 && edge.from <= points)
            ++leaving[std::size_t(edge.from)];
    // With 4 points and the edges 1-2, 1-3, 2-3 the counts are 2, 1, 0, 0, so slotCount is 3. A
    // list then gets 3 columns and 4 rows, a matrix 4 by 4, an edge list 3 columns and 3 rows.
    const std::int64_t slotCount = *std::max_element(leaving.begin(), leaving.end()) + 1;
    const std::int64_t cols = kind == Kind::Matrix ? points : kind == Kind::List ? slotCount : 3;
    const std::int64_t rows = kind == Kind::Edges ? std::int64_t(m_graph.edges.size()) : points;
    grafok::CellStore cells;
    // Sizes stay 64-bit until gridFits() has accepted them; only then are they narrowed to int.
    const bool fits = grafok::gridFits(cols, rows);
    if (fits)
        cells.resetZero(int(cols), int(rows));
    // Keeps the filling from being noted as a step of the student's. The undo history then starts
    // afresh, with the blank grid as m_current.
    m_restoring = true;
    fill(*m_answer, std::move(cells), kind);
    m_restoring = false;
    m_answer->mark({});
    m_undo.clear();
    m_current = m_answer->cells();
    m_ui->lwHibak->clear();
    m_ui->lbEredmeny->setText(fits ? QString() : QString::fromStdString(grafok::gridTooLargeMessage(cols, rows)));
    m_ui->gvValasz->resizeColumnsToContents();
}

void PracticeWindow::check()
{
    if (handExercise()) {
        if (const QString refusal = m_ui->hrKezi->refusal(); !refusal.isEmpty()) {
            m_ui->lbEredmeny->setText(refusal);
            return;
        }
        // showResult() empties the list of mistakes, so the right step's sentences are added after
        // it. They appear only for a wrong answer, and not for a whole result, where
        // stepSentences() is "".
        showResult(m_ui->hrKezi->check());
        const QString sentences = m_ui->hrKezi->stepSentences();
        if (!m_last.right() && !sentences.isEmpty()) {
            m_ui->lwHibak->addItem(QStringLiteral("A helyes lépés:"));
            for (const QString &line : sentences.split('\n'))
                m_ui->lwHibak->addItem(line);
        }
        return;
    }
    grafok::exercises::CheckResult result;
    try {
        result = grafok::exercises::checkAnswer(m_graph, m_answer->cells(), target());
    } catch (const std::exception &error) {
        // An answer that can't be judged shows the reason alone; the marks, the list and m_last
        // stay as the previous check left them.
        m_ui->lbEredmeny->setText(QString::fromStdString(error.what()));
        return;
    }
    m_answer->mark(result.wrongCells);
    showResult(result);
}

// Shared by the grid and the hand run, and the one place that sets m_checked.
void PracticeWindow::showResult(const grafok::exercises::CheckResult &result)
{
    m_last = result;
    m_checked = true;
    m_ui->lwHibak->clear();
    for (const auto &mistake : result.mistakes)
        m_ui->lwHibak->addItem(QString::fromStdString(mistake.text));
    // Mistakes beyond those listed are only counted.
    if (result.unnamed > 0)
        m_ui->lwHibak->addItem(QStringLiteral("… és még %1 hiba.").arg(result.unnamed));
    m_ui->lbEredmeny->setText((result.right() ? QStringLiteral("Helyes! ") : QString())
                              + QString::fromStdString(result.score()));
}

void PracticeWindow::showSolution()
{
    if (handExercise()) {
        if (const QString refusal = m_ui->hrKezi->refusal(); !refusal.isEmpty()) {
            m_ui->lbEredmeny->setText(refusal);
            return;
        }
        m_ui->hrKezi->showSolution();
        m_ui->lwHibak->clear();
        const QString sentences = m_ui->hrKezi->stepSentences();
        for (const QString &line : sentences.split('\n', Qt::SkipEmptyParts))
            m_ui->lwHibak->addItem(line);
        m_ui->lbEredmeny->setText(QStringLiteral("A megoldás."));
        return;
    }
    try {
        const grafok::CellStore solution = grafok::gridOf(m_graph, target()).cells;
        const grafok::CellStore &shown = m_answer->cells();
        // A list answer has a slot more than the busiest point needs, so the solution may be
        // smaller than the grid. Keeping the grid's size lets undo() bring back the student's
        // answer, since it refuses a state of another size.
        if (solution.rows() <= shown.rows() && solution.cols() <= shown.cols()) {
            // Into the answer's own grid, the other slots 0: one undo step.
            grafok::CellStore cells;
            cells.resetZero(shown.cols(), shown.rows());
            // Starts from the present span and adds the solution's values to it, unlike fill(),
            // which starts from an empty one.
            grafok::ColumnSpan span = m_answer->span();
            for (int row = 1; row <= solution.rows(); ++row)
                for (int col = 1; col <= solution.cols(); ++col) {
                    std::int32_t value = 0;
                    solution.intValue(col, row, value);
                    cells.setInt(col, row, value);
                    span.note(col, value);
                }
            m_answer->replaceCells(cells, span);
        } else {
            // The solution doesn't fit, so the grid takes its size. It is const here, hence the
            // explicit copy.
            fill(*m_answer, grafok::CellStore(solution), target());
        }
    } catch (const std::exception &error) {
        m_ui->lbEredmeny->setText(QString::fromStdString(error.what()));
        return;
    }
    m_answer->mark({});
    m_ui->lwHibak->clear();
    m_ui->lbEredmeny->setText(QStringLiteral("A megoldás."));
}

// Runs after the grid has changed, so the state to return to is the one remembered in m_current,
// not the grid's own. After blank A and the edits B and C, m_undo holds A, B and m_current is C.
void PracticeWindow::noteUndoPoint()
{
    if (m_restoring)
        return;
    m_undo.push_back(m_current);
    m_current = m_answer->cells();
}

void PracticeWindow::undo()
{
    // States of another size are left alone: replaceCells() is used here only for a grid of the
    // same shape.
    if (m_undo.empty() || m_undo.back().rows() != m_answer->cells().rows()
        || m_undo.back().cols() != m_answer->cells().cols())
        return;
    grafok::CellStore earlier = std::move(m_undo.back());
    m_undo.pop_back();
    grafok::ColumnSpan span = m_answer->span();
    // Without the flag, restoring would be noted as a new change and the next undo would bring
    // back what was just undone. From C, undo gives B and leaves A in m_undo; there is no redo.
    m_restoring = true;
    m_answer->replaceCells(earlier, span);
    m_restoring = false;
    m_current = m_answer->cells();
}

// The editors' keys on the answer's grid: copy, paste, delete, undo; copy
// on the list of mistakes.
void PracticeWindow::addAnswerKeys()
{
    GridView *view = m_ui->gvValasz;
    auto key = [view, this](const QKeySequence &sequence, auto work) {
        auto *action = new QAction(view);
        action->setShortcut(sequence);
        // Works only while the grid itself has the focus, so an open cell editor and the window's
        // other fields keep these keys for themselves.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, work);
        view->addAction(action);
    };
    key(QKeySequence::Copy, [this, view] {
        // The clipboard takes over the mime data; a null result leaves its content as it was.
        if (CellsMimeData *copied = m_answer->copy(view->selectionModel()->selection()))
            QGuiApplication::clipboard()->setMimeData(copied);
    });
    key(QKeySequence::Paste, [this, view] {
        // Pasting needs a current cell as its starting place.
        if (view->currentIndex().isValid())
            m_answer->paste(view->currentIndex(), QGuiApplication::clipboard()->mimeData());
    });
    key(QKeySequence::Delete, [this, view] { m_answer->clear(view->selectionModel()->selection()); });
    key(QKeySequence::Undo, [this] { undo(); });
    m_ui->lwHibak->installEventFilter(new CopyAllLines(m_ui->lwHibak));
}

// saveCsv() is handed a writer for the rows and its return value is passed on. Each row has the
// four fields of the heading, so a cell reads "válasz,2,3,7": row 2, column 3, value 7.
QString PracticeWindow::saveAttempt(const QString &path) const
{
    return saveCsv(path, [this](std::ostream &out) {
        // The first field is written as it stands, since only plain literals without commas come
        // here; the rest may hold any text and go through csvField().
        const auto row = [&out](const char *kind, const QString &row, const QString &col, const QString &value) {
            out << kind << ',' << csvField(row) << ',' << csvField(col) << ',' << csvField(value) << '\n';
        };
        out << "fajta,sor,oszlop,érték\n";
        row("feladat", {}, {}, m_ui->cbCel->currentText());
        row("kód", {}, {}, m_code);
        if (handExercise()) {
            row("rész", {}, {}, m_ui->hrKezi->where());
            // Empty cells of a hand run are left out, while the grid below writes each of its
            // cells. Both number rows and columns from 1, and in whole result mode row 1 is the
            // heading.
            const grafok::exercises::TextTable table = m_ui->hrKezi->answerTable();
            for (std::size_t r = 0; r < table.size(); ++r)
                for (std::size_t c = 0; c < table[r].size(); ++c)
                    if (!table[r][c].empty())
                        row("válasz", QString::number(r + 1), QString::number(c + 1), QString::fromStdString(table[r][c]));
        } else {
            const grafok::CellStore &cells = m_answer->cells();
            for (int r = 1; r <= cells.rows(); ++r)
                for (int c = 1; c <= cells.cols(); ++c)
                    row("válasz", QString::number(r), QString::number(c), QString::fromStdString(cells.text(c, r)));
        }
        if (!m_checked)
            return;
        // A mistake without a row or column of its own leaves that field empty instead of writing
        // 0.
        for (const auto &mistake : m_last.mistakes)
            row("hiba", mistake.row > 0 ? QString::number(mistake.row) : QString(),
                mistake.col > 0 ? QString::number(mistake.col) : QString(), QString::fromStdString(mistake.text));
        row("eredmény", {}, {}, QString::fromStdString(m_last.score()));
    });
}

void PracticeWindow::askAndSave()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Kísérlet mentése"), QString(),
                                                      QStringLiteral("CSV-fájl (*.csv)"));
    // An empty path means the dialog was cancelled: nothing is written and the result label stays.
    if (path.isEmpty())
        return;
    const QString failure = saveAttempt(path);
    m_ui->lbEredmeny->setText(failure.isEmpty() ? QStringLiteral("A kísérlet elmentve: %1").arg(path) : failure);
}
