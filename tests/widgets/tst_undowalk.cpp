// Random walks through an editor against a plain model of it: cell edits,
// pastes (small ones and ones larger than the grid), Deletes, count confirmations (Enter or leaving the field, valid
// and not) and loads of good and bad files, all by real key and focus
// events.  After each action the editor must match the model; then every
// step is undone back to the start and redone to the end, each state
// compared on the way.
//
// Fixed seeds keep it short for every run; GRAFOK_UNDO_WALKS=N walks N
// seeds of each editor, ten times longer, for a longer hunt.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "EditHistory.h"
#include "ElListaAblak.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <random>

using namespace TestSupport;

namespace {

// Matrix is square, with one count for both sides; List takes its rows from count field 0 and its
// columns from field 1; Edges has three fixed columns and one count for its rows.
enum class Kind { Matrix, List, Edges };

// What the user sees of an editor, and what its save would use.
struct State
{
    int cols = 0;
    int rows = 0;
    QStringList cells; // row by row
    std::vector<std::int32_t> counts;
    QStringList fields;
    QList<bool> marks;

    bool operator==(const State &o) const
    {
        return cols == o.cols && rows == o.rows && cells == o.cells && counts == o.counts && fields == o.fields
               && marks == o.marks;
    }
    QString describe() const
    {
        QStringList counted;
        for (std::int32_t count : counts)
            counted << QString::number(count);
        QStringList marked;
        for (bool mark : marks)
            marked << (mark ? "red" : "normal");
        return QStringLiteral("%1x%2 counts %3 fields %4 (%5) cells %6")
            .arg(cols)
            .arg(rows)
            .arg(counted.join(','), fields.join(','), marked.join(','), cells.join(','));
    }
};

std::optional<std::int64_t> parse(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && !text.isEmpty() ? std::optional<std::int64_t>(value) : std::nullopt;
}

// The editor as its rules say, with the history a user would expect.
struct Model
{
    Kind kind;
    State state;
    int focus = 0; // a count field's index, or -1 for the grid
    struct Step
    {
        State before;
        State after;
        QString action;
    };
    // Oldest first. Each step keeps whole states, so undoing step k must show steps[k].before and
    // redoing it steps[k].after.
    std::vector<Step> steps;
    QString action; // the walk's action under way, for the failure's message

    // A new editor's cells are empty texts, not "0"; thus confirming the unchanged count of 5 is
    // already a step, since the rebuild fills the grid with zeros.
    explicit Model(Kind k)
        : kind(k)
    {
        state.cols = k == Kind::Edges ? 3 : 5;
        state.rows = 5;
        for (int i = 0; i < state.cols * state.rows; ++i)
            state.cells << QString();
        state.counts = k == Kind::List ? std::vector<std::int32_t>{5, 5} : std::vector<std::int32_t>{5};
        state.fields = k == Kind::List ? QStringList{"5", "5"} : QStringList{"5"};
        state.marks = k == Kind::List ? QList<bool>{false, false} : QList<bool>{false};
    }

    // Cells are numbered from 1, column first: in a grid of 5 columns, cell (2, 3) is at index 2 *
    // 5 + 1 = 11. The caller must keep within contains().
    QString &cell(int col, int row) { return state.cells[(row - 1) * state.cols + (col - 1)]; }
    bool contains(int col, int row) const
    {
        return col >= 1 && row >= 1 && col <= state.cols && row <= state.rows;
    }

    // A negative count gives an empty grid while state.counts keeps the negative number: an edge
    // count of -1 leaves 3 columns, 0 rows and counts {-1}. Old cell values are not carried over,
    // even when the size stays the same.
    void rebuild(std::int64_t cols, std::int64_t rows)
    {
        state.cols = int(std::max<std::int64_t>(cols, 0));
        state.rows = int(std::max<std::int64_t>(rows, 0));
        state.cells = QStringList();
        for (int i = 0; i < state.cols * state.rows; ++i)
            state.cells << QStringLiteral("0");
    }

    // Field 1 of a List and the count of Edges accept any number, even a negative one; the others
    // need at least 2. So "1" is refused in a Matrix and accepted in Edges.
    bool valid(int field, const QString &text) const
    {
        const auto value = parse(text);
        return value && (kind == Kind::Edges || field == 1 || *value >= 2);
    }

    // A field's rule on `text`; true when it accepted the count.
    bool rule(int field, const QString &text)
    {
        // A refused text stays in the field, marked red and with the focus back on it, while
        // counts and cells remain as they were. An accepted one rebuilds the grid even if the
        // count is the same, so confirming it again still wipes the cells to 0.
        state.fields[field] = text;
        if (!valid(field, text)) {
            state.marks[field] = true;
            focus = field;
            return false;
        }
        state.marks[field] = false;
        state.counts[std::size_t(field)] = std::int32_t(*parse(text));
        if (kind == Kind::Matrix)
            rebuild(state.counts[0], state.counts[0]);
        else if (kind == Kind::List)
            rebuild(state.counts[1], state.counts[0]);
        else
            rebuild(3, state.counts[0]);
        return true;
    }

    // A refused count changes the field's text and mark but makes no step, and neither does an
    // action that leaves the state equal, such as confirming 5 on a grid of zeros that already has
    // that count.
    void record(const State &before, bool isStep)
    {
        if (isStep && !(before == state))
            steps.push_back({before, state, action});
    }

    void confirm(int field, const QString &text)
    {
        const State before = state;
        record(before, rule(field, text));
    }

    // Moving the focus out of a count field confirms it.
    void focusGrid()
    {
        if (focus >= 0) {
            const int field = focus;
            // Cleared before confirm(), because rule() puts the focus back on the field when its
            // text is refused; clearing it afterwards would lose that.
            focus = -1;
            confirm(field, state.fields[field]);
        }
    }
    void focusField(int field)
    {
        if (focus >= 0 && focus != field)
            confirm(focus, state.fields[focus]);
        focus = field;
    }

    void edit(int col, int row, const QString &text)
    {
        // An edit that commits the text already there makes no step, unlike a paste or a Delete,
        // which counts even when it leaves the cells as they were.
        if (cell(col, row) != text) {
            const State before = state;
            cell(col, row) = text;
            record(before, true);
        }
    }

    void paste(int col, int row, QString text)
    {
        const State before = state;
        bool written = false;
        if (text.isEmpty()) // an empty clipboard pastes nothing
            return;
        // Just one closing newline is dropped: "1\n" is a single row, "1\n\n" has a second, empty
        // one. A bare "\n" becomes one empty field and empties the start cell.
        if (text.endsWith('\n'))
            text.chop(1);
        const QStringList lines = text.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split('\t');
            for (int j = 0; j < fields.size(); ++j) {
                // Fields beyond the grid's edge are skipped and the rest still lands: "1\t22\nx"
                // pasted at (5, 5) of a 5x5 grid writes just the 1.
                if (contains(col + j, row + i)) {
                    cell(col + j, row + i) = fields[j];
                    written = true;
                }
            }
        }
        if (written)
            steps.push_back({before, state, action});
    }

    void clear(const QList<QRect> &rects)
    {
        const State before = state;
        for (const QRect &rect : rects) {
            for (int row = rect.top(); row <= rect.bottom(); ++row)
                for (int col = rect.left(); col <= rect.right(); ++col)
                    cell(col, row) = QStringLiteral("0");
        }
        steps.push_back({before, state, action});
    }

    // A load of `tokens`: the counts, then the values row by row; "x" is a
    // token that is no number, and missing values read as 0.
    void load(const QStringList &tokens)
    {
        const State before = state;
        const int countTokens = kind == Kind::List ? 2 : 1;
        for (int k = 0; k < countTokens; ++k) {
            // A count that is no number stops the load before anything changes, so there is no
            // step. A missing count reads as 0 and the load carries on.
            if (tokens.value(k, "0") == QLatin1String("x"))
                return;
        }
        std::int64_t cols = 0;
        std::int64_t rows = 0;
        if (kind == Kind::Matrix) {
            // Set ahead of rule(), which leaves a count below 2 unstored. A loaded count of 1 is
            // thus in force with its field red and the old grid still standing, and the loop below
            // writes its single value into cell (1, 1) of that grid.
            state.counts[0] = tokens.value(0, "0").toInt();
            rule(0, QString::number(state.counts[0]));
            cols = rows = state.counts[0];
        } else if (kind == Kind::List) {
            state.counts = {tokens.value(0, "0").toInt(), tokens.value(1, "0").toInt()};
            // Field 0 takes the loaded text without its rule, so its mark stays as it was and a
            // row count of 0 or 1 passes. Field 1 accepts any number, and its rule rebuilds the
            // grid from both counts, which is why both are set first.
            state.fields[0] = QString::number(state.counts[0]);
            rule(1, QString::number(state.counts[1]));
            cols = state.counts[1];
            rows = state.counts[0];
        } else {
            state.counts[0] = tokens.value(0, "0").toInt();
            rule(0, QString::number(state.counts[0]));
            cols = 3;
            rows = state.counts[0];
        }
        int next = countTokens;
        for (int row = 1; row <= rows; ++row) {
            QStringList values;
            for (int col = 1; col <= cols; ++col) {
                const QString token = tokens.value(next++, "0");
                if (token == QLatin1String("x")) {
                    // What was read before the bad token stays, as one step. With tokens 2 7 8 x,
                    // a Matrix ends with rows 7 8 and 0 0, while Edges drops the unfinished row
                    // and shows two rows of zeros.
                    record(before, true);
                    return;
                }
                values << QString::number(token.toInt());
                // An edge's cells are set once its three values are read.
                if (kind != Kind::Edges)
                    cell(col, row) = values.last();
            }
            if (kind == Kind::Edges) {
                for (int col = 1; col <= 3; ++col)
                    cell(col, row) = values[col - 1];
            }
        }
        record(before, true);
    }
};

class Walk
{
public:
    Walk(Kind kind, unsigned seed, const QString &folder)
        : m_model(kind)
        , m_random(seed)
        , m_folder(folder)
    {
        resetCounts(5);
        if (kind == Kind::Matrix)
            m_window.reset(new TfmCsucsMatrix(TestSupport::counts()));
        else if (kind == Kind::List)
            m_window.reset(new TfmCsucsLista(TestSupport::counts()));
        else
            m_window.reset(new TfmElLista(TestSupport::counts()));
        answerFor(*window());
        const char *names[] = {"edPontSzam", "edMaxElSzam"};
        // m_fields must follow the model's field indexes: edPontSzam or edElSzam is 0, and
        // edMaxElSzam, for a List, is 1.
        if (kind == Kind::Edges)
            m_fields << control<QLineEdit>(window(), "edElSzam");
        else
            m_fields << control<QLineEdit>(window(), names[0]);
        if (kind == Kind::List)
            m_fields << control<QLineEdit>(window(), names[1]);
    }

    EditorWindow *window() const { return static_cast<EditorWindow *>(m_window.get()); }
    QTableView *view() const { return window()->gridView(); }

    // Reads the live editor into the same form as Model::state: cells row by row from the grid
    // model's zero-based indexes, and counts from the shared counts rather than the field texts,
    // so that a refused text can't pass for a stored count.
    State shown() const
    {
        State state;
        const GridModel &model = window()->model();
        state.cols = model.columnCount();
        state.rows = model.rowCount();
        for (int row = 0; row < state.rows; ++row)
            for (int col = 0; col < state.cols; ++col)
                state.cells << model.data(model.index(row, col)).toString();
        switch (m_model.kind) {
        case Kind::Matrix:
            state.counts = {TestSupport::counts().PontSzam};
            break;
        case Kind::List:
            state.counts = {TestSupport::counts().PontSzam, TestSupport::counts().MaxElSzam};
            break;
        case Kind::Edges:
            state.counts = {TestSupport::counts().ElSzam};
            break;
        }
        for (QLineEdit *field : m_fields) {
            state.fields << field->text();
            state.marks << isRed(field);
        }
        return state;
    }

    bool run(int actions, QString &failure)
    {
        if (!showActive(window())) {
            failure = QStringLiteral("window not shown");
            return false;
        }
        for (int i = 0; i < actions; ++i) {
            m_model.action = QString::number(i);
            const QString done = act();
            m_log << done;
            if (!matches(QStringLiteral("after action %1 (%2)").arg(i).arg(done), m_model.state, failure))
                return false;
            // The states alone wouldn't show a step too many or too few, such as one recorded for
            // an action that changed nothing.
            if (window()->history().undoableSteps() != int(m_model.steps.size())) {
                failure = QStringLiteral("after action %1 (%2): %3 steps, the model has %4")
                              .arg(i)
                              .arg(described(QString::number(i)))
                              .arg(window()->history().undoableSteps())
                              .arg(m_model.steps.size());
                return false;
            }
        }
        // Into the grid, where Ctrl+Z is; a field that must be put right first.
        m_model.action = QStringLiteral("into the grid");
        // validText() gives a count that the field's rule accepts, so one pass is enough. If the
        // focus is still in a field afterwards, focusGrid() confirms it once more and may add a
        // last step.
        while (needsValidCount())
            confirm(m_model.focus, validText(m_model.focus));
        focusGrid();
        if (!matches(QStringLiteral("into the grid"), m_model.state, failure))
            return false;

        const auto &steps = m_model.steps;
        // From the newest step back: after undoing step k exactly k steps are left, and the editor
        // shows the state from before it. The model itself isn't changed from here on.
        for (int k = int(steps.size()) - 1; k >= 0; --k) {
            QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
            if (window()->history().undoableSteps() != k) {
                failure = QStringLiteral("undoing step %1 left %2 steps").arg(k).arg(window()->history().undoableSteps());
                return false;
            }
            if (!matches(QStringLiteral("undoing step %1 of %2").arg(k).arg(described(steps[std::size_t(k)].action)),
                         steps[std::size_t(k)].before, failure))
                return false;
        }
        if (window()->history().canUndo()) {
            failure = QStringLiteral("undo still possible at the start");
            return false;
        }
        for (std::size_t k = 0; k < steps.size(); ++k) {
            // Both redo shortcuts get their turn: Ctrl+Shift+Z for steps 0, 2, 4 and Ctrl+Y for 1,
            // 3, 5.
            if (k % 2)
                QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            if (!matches(QStringLiteral("redoing step %1 of %2").arg(k).arg(described(steps[k].action)), steps[k].after,
                         failure))
                return false;
        }
        if (window()->history().canRedo()) {
            failure = QStringLiteral("redo still possible at the end");
            return false;
        }
        return true;
    }

private:
    QString described(const QString &action) const
    {
        bool isIndex = false;
        const int index = action.toInt(&isIndex);
        QStringList before;
        // Up to three earlier actions give the context: for action 5 these are 2, 3 and 4, for
        // action 1 just 0. An action text that is no number, such as "into the grid", is returned
        // as it is.
        for (int i = std::max(0, index - 3); isIndex && i < index; ++i)
            before << m_log.value(i);
        return isIndex ? QStringLiteral("action %1: %2 (after %3)").arg(index).arg(m_log.value(index), before.join("; "))
                       : action;
    }

    bool matches(const QString &where, const State &expected, QString &failure) const
    {
        QApplication::processEvents();
        const State actual = shown();
        if (actual == expected)
            return true;
        QWidget *focus = QApplication::focusWidget();
        failure = QStringLiteral("%1:\n  editor %2\n  model  %3\n  focus %4")
                      .arg(where, actual.describe(), expected.describe(),
                           focus ? focus->objectName() + "/" + focus->metaObject()->className() : "none");
        return false;
    }

    // Gives 0 to count - 1, so `count` must be at least 1. The walk's random choices all come
    // through here from the seeded generator, so a failing seed can be walked again.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    template <typename T>
    T pickOf(const QList<T> &list) { return list[pick(int(list.size()))]; }

    bool needsValidCount() const
    {
        return m_model.focus >= 0 && !m_model.valid(m_model.focus, m_model.state.fields[m_model.focus]);
    }
    QString validText(int field)
    {
        const bool anyInt = m_model.kind == Kind::Edges || field == 1;
        return anyInt ? pickOf<QString>({"-1", "0", "1", "2", "3", "4"}) : pickOf<QString>({"2", "3", "4"});
    }

    void focusGrid()
    {
        view()->setFocus(Qt::MouseFocusReason);
        m_model.focusGrid();
        QApplication::processEvents();
    }

    void confirm(int field, const QString &text)
    {
        QLineEdit *edit = m_fields[field];
        edit->setFocus(Qt::MouseFocusReason);
        m_model.focusField(field);
        QApplication::processEvents();
        type(edit, text);
        if (pick(2)) {
            QTest::keyClick(edit, Qt::Key_Return);
            m_model.confirm(field, text);
        } else {
            view()->setFocus(Qt::MouseFocusReason);
            m_model.focus = -1;
            m_model.confirm(field, text);
        }
        QApplication::processEvents();
    }

    QString randomText()
    {
        return pickOf<QString>({"", "0", "5", "-3", "12", "ab", "007"});
    }

    QString act()
    {
        // While a count is refused, leaving its field sends the focus straight back, so keys meant
        // for the grid wouldn't reach it. Putting the count right therefore comes before any other
        // action.
        if (needsValidCount()) {
            const QString text = validText(m_model.focus);
            confirm(m_model.focus, text);
            return QStringLiteral("count put right: %1").arg(text);
        }
        const bool cells = m_model.state.cols > 0 && m_model.state.rows > 0;
        // Edits, pastes and Deletes need a cell to work on, so an empty grid draws from 6 to 9:
        // counts and loads, half each. With cells the shares in ten are 3 edits, 1 paste, 2
        // Deletes, 2 counts and 2 loads.
        const int what = cells ? pick(10) : 6 + pick(4);
        if (what < 3) {
            const int col = 1 + pick(m_model.state.cols);
            const int row = 1 + pick(m_model.state.rows);
            const QString text = randomText();
            // Leaving a count field rebuilds the grid, but its text is then the count already in
            // force, so the size holds and the cell picked above still exists. This must come
            // before the edit, or the rebuild would wipe the new text.
            focusGrid();
            view()->setCurrentIndex(window()->model().index(row - 1, col - 1));
            QTest::keyClick(view(), Qt::Key_F2);
            // F2 opens the cell's editor, which takes the focus. Select-all and Delete empty it
            // first, so that an empty `text`, for which no key is pressed, still commits an empty
            // cell.
            QWidget *editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            m_model.edit(col, row, text);
            return QStringLiteral("edit (%1,%2) %3").arg(col).arg(row).arg(text);
        }
        if (what < 4) {
            const int col = 1 + pick(m_model.state.cols);
            const int row = 1 + pick(m_model.state.rows);
            // Now and then a text larger than the grid's memory, which the
            // paste keeps the grid for instead of the cells it covers.
            const bool large = pick(4) == 0;
            QStringList lines;
            // A large text has 60 to 119 lines of 6 to 15 fields, far beyond a grid of at most
            // 5x5, so most of it is clipped. A small one may be a single empty field without a
            // newline: an empty clipboard, and no step.
            for (int i = 0, n = large ? 60 + pick(60) : 1 + pick(3); i < n; ++i) {
                QStringList fields;
                for (int j = 0, m = large ? 6 + pick(10) : 1 + pick(3); j < m; ++j)
                    fields << pickOf<QString>({"1", "22", "x", "", "-4"});
                lines << fields.join('\t');
            }
            const QString text = lines.join('\n') + (pick(2) ? "\n" : "");
            focusGrid();
            QGuiApplication::clipboard()->setText(text);
            view()->setCurrentIndex(window()->model().index(row - 1, col - 1));
            QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
            m_model.paste(col, row, text);
            return QStringLiteral("paste at (%1,%2) %3").arg(col).arg(row).arg(large ? text.left(60) + "..." : text);
        }
        if (what < 6) {
            QList<QRect> rects;
            focusGrid();
            for (int i = 0, n = 1 + pick(2); i < n; ++i) {
                const int left = 1 + pick(m_model.state.cols);
                const int top = 1 + pick(m_model.state.rows);
                // The far corner is drawn from what is left of the grid: with 5 columns and left =
                // 3, pick(3) adds 0 to 2 and the right edge falls on 3 to 5.
                const QRect rect(QPoint(left, top), QPoint(left + pick(m_model.state.cols - left + 1),
                                                           top + pick(m_model.state.rows - top + 1)));
                rects << rect;
                const QItemSelection range(window()->model().index(rect.top() - 1, rect.left() - 1),
                                           window()->model().index(rect.bottom() - 1, rect.right() - 1));
                view()->selectionModel()->select(range, i == 0 ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::Select);
            }
            QTest::keyClick(view(), Qt::Key_Delete);
            m_model.clear(rects);
            return QStringLiteral("delete %1 pieces").arg(rects.size());
        }
        if (what < 8) {
            const int field = pick(int(m_fields.size()));
            const int choice = pick(4);
            const QString text = choice == 0   ? pickOf<QString>({"x", "", "1", "-2"})
                                 : choice == 1 ? m_model.state.fields[field]
                                               : validText(field);
            confirm(field, text);
            return QStringLiteral("confirm field %1 with '%2'").arg(field).arg(text);
        }
        return load();
    }

    QString load()
    {
        QStringList tokens;
        QList<std::int64_t> counts;
        if (m_model.kind == Kind::List)
            counts = {pickOf<std::int64_t>({0, 1, 2, 3, 4}), pickOf<std::int64_t>({-1, 0, 1, 2, 3})};
        else
            counts = {pickOf<std::int64_t>({-1, 0, 1, 2, 3, 4})};
        QByteArray file;
        for (std::int64_t count : counts)
            tokens << QString::number(count);
        const std::int64_t rows = counts[0];
        const std::int64_t cols = m_model.kind == Kind::Edges ? 3 : m_model.kind == Kind::List ? counts[1] : counts[0];
        QList<int> lineEnds;
        for (std::int64_t row = 0; row < rows; ++row) {
            for (std::int64_t col = 0; col < cols; ++col)
                tokens << QString::number(pick(200) - 50);
            // The number of tokens so far, after which the line breaks. A Matrix of 2 has line
            // ends 3 and 5, which gives "2", " 7 8" and " 1 4" as its lines.
            lineEnds << int(tokens.size());
        }
        if (pick(4) == 0)
            tokens[pick(int(tokens.size()))] = QStringLiteral("x");
        int keep = int(tokens.size());
        // One file in five is cut short by anything from no token to all of them; `keep` may reach
        // 0, an empty file. The model gets the same shortened list and reads the missing tokens as
        // 0.
        if (pick(5) == 0)
            keep -= pick(keep + 1);

        // Counts on the first line, each row on a line of its own that
        // begins with a blank, as the editors write them.
        const int countTokens = int(counts.size());
        for (int k = 0; k < keep; ++k) {
            if (k > 0)
                file += ' ';
            file += tokens[k].toLatin1();
            if (k == countTokens - 1 || lineEnds.contains(k + 1))
                file += "\r\n";
        }
        const QString path = m_folder + QStringLiteral("/walk.file");
        grafok::test::writeAll(path, file);
        // The button pressed from code leaves the focus where it is; the
        // handler confirms a count field that has it.
        if (m_model.focus >= 0)
            m_model.confirm(m_model.focus, m_model.state.fields[m_model.focus]);
        openFile(*window(), path);
        m_model.load(tokens.mid(0, keep));
        QApplication::processEvents();
        return QStringLiteral("load %1").arg(QString::fromLatin1(file).replace("\r\n", "|"));
    }

    Model m_model;
    std::mt19937 m_random;
    QString m_folder;
    std::unique_ptr<QWidget> m_window;
    QList<QLineEdit *> m_fields;
    QStringList m_log;
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestUndoWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walk_data();
    void walk();

private:
    QTemporaryDir m_dir;
};

void TestUndoWalk::initTestCase()
{
    // Each walk takes its window with it when it ends, and the application must not quit over that
    // while more walks are to come.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
}

void TestUndoWalk::walk_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("actions");
    // Unset or not a number gives 0, which means the short run: 3 seeds of 3 editors, 9 walks of
    // 40 actions. With 50 it is 150 walks of 400.
    const int hunt = qEnvironmentVariableIntValue("GRAFOK_UNDO_WALKS");
    const int seeds = hunt > 0 ? hunt : 3;
    const int actions = hunt > 0 ? 400 : 40;
    const QList<QPair<const char *, Kind>> kinds{
        {"matrix", Kind::Matrix}, {"list", Kind::List}, {"edges", Kind::Edges}};
    for (const auto &[name, kind] : kinds) {
        for (int seed = 1; seed <= seeds; ++seed)
            QTest::addRow("%s seed %d", name, seed) << kind << unsigned(seed) << actions;
    }
}

void TestUndoWalk::walk()
{
    QFETCH(Kind, kind);
    QFETCH(unsigned, seed);
    QFETCH(int, actions);
    clearErrors();
    Walk walk(kind, seed, m_dir.path());
    QString failure;
    QVERIFY2(walk.run(actions, failure), qPrintable(failure));
}

QTEST_MAIN(TestUndoWalk)
#include "tst_undowalk.moc"
