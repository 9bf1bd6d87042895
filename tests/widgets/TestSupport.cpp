/*
 * Stands in for the user in the widget tests and drives the editors' widgets as a user would.
 * Editors given user() by answerFor() send their dialogs to one TestUser, which records texts and
 * takes its answers from the file-level variables that the free functions set and read. Those
 * variables and the shared counts last for the whole process, so a test has to clear what an
 * earlier one left. The remaining helpers send key and mouse events, poll for modal dialogs, or
 * read the grid back as text for comparison.
 */
#include "TestSupport.h"

#include "DesktopDialogs.h"
#include "EditorWindow.h"
#include "GridFileDialog.h"
#include "SharedCounts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

namespace TestSupport {

namespace {

QStringList g_errors;
QStringList g_warnings;
QStringList g_notes;
bool g_cancelNext = false;
bool g_terminated = false;
QString g_nextPath;
int g_dialogs = 0;
bool g_realFileDialogs = false;

class TestUser : public UserDialogs
{
public:
    QString chooseFile(GridFileDialog &dialog) override
    {
        // Counted before the branch, so real dialogs and scripted answers both show up in
        // fileDialogsShown().
        ++g_dialogs;
        return g_realFileDialogs ? DesktopDialogs::instance().chooseFile(dialog) : g_nextPath;
    }

    bool goOnAfterError(const QString &text, const QString &) override
    {
        g_errors.append(text);
        // The exchange reads the flag and lowers it at once: after answerCancel() the first error
        // returns false, the next one true again.
        return !std::exchange(g_cancelNext, false);
    }

    void endProgram() override { g_terminated = true; }
    void warn(const QString &text, const QString &) override { g_warnings.append(text); }
    void inform(const QString &text, const QString &) override { g_notes.append(text); }
};

} // namespace

UserDialogs &user()
{
    static TestUser instance;
    return instance;
}

void answerFor(EditorWindow &window)
{
    window.setUserDialogs(user());
}

void useRealFileDialogs(bool real)
{
    g_realFileDialogs = real;
}

QStringList warnings()
{
    return g_warnings;
}

QStringList notes()
{
    return g_notes;
}

void clearWarnings()
{
    g_warnings.clear();
    g_notes.clear();
}

QStringList errors()
{
    return g_errors;
}

QString lastError()
{
    if (g_errors.isEmpty())
        return QString();
    // Section 0 is the text before the first line break: "a\nb" gives "a".
    return g_errors.last().section(QLatin1Char('\n'), 0, 0);
}

void clearErrors()
{
    // A pending answerCancel() is not withdrawn here; it stays set until an error dialog uses it.
    g_errors.clear();
    g_terminated = false;
}

void answerCancel()
{
    g_cancelNext = true;
}

bool terminated()
{
    return g_terminated;
}

void answerFileDialog(const QString &path)
{
    g_nextPath = path;
}

int fileDialogsShown()
{
    // Reading also resets the count, so a test can call this first to discard earlier dialogs.
    const int shown = g_dialogs;
    g_dialogs = 0;
    return shown;
}

SharedCounts &counts()
{
    static SharedCounts instance;
    return instance;
}

void resetCounts(std::int32_t value)
{
    counts() = {value, value, value};
}

bool showActive(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void whenModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act, int timeoutMs)
{
    auto *poll = new QTimer(qApp);
    // Shared, because the lambda still needs the clock after this function has returned.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, matches, act, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool found = modal && matches(modal);
        if (!found && clock->elapsed() < timeoutMs)
            return;
        // Stopped before act runs: act may enter an event loop of its own, where another tick
        // would call it a second time. The deletion is deferred because this lambda belongs to the
        // timer.
        poll->stop();
        poll->deleteLater();
        act(found ? modal : nullptr);
    });
    poll->start();
}

GridShape shapeOf(EditorWindow &window)
{
    GridShape shape;
    QTableView *view = window.gridView();
    QAbstractItemModel *model = view->model();
    for (int r = 0; r < view->verticalHeader()->count(); ++r)
        shape.rowHeaders << model->headerData(r, Qt::Vertical).toString();
    for (int c = 0; c < view->horizontalHeader()->count(); ++c)
        shape.colHeaders << model->headerData(c, Qt::Horizontal).toString();
    // The cells go into one flat list: with 3 columns, row 1, column 2 (from 0) lands at position
    // 5.
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            shape.cells << model->index(r, c).data().toString();
    return shape;
}

QStringList gridRows(EditorWindow &window)
{
    QStringList rows;
    const GridModel &model = window.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int col = 0; col < model.columnCount(); ++col)
            texts << model.data(model.index(row, col)).toString();
        rows << texts.join('|');
    }
    return rows;
}

QStringList numbers(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QString::number(i);
    return list;
}

bool isRed(const QLineEdit *edit)
{
    return edit->palette().color(QPalette::Base) == QColor(Qt::red);
}

void type(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Deleting explicitly means an empty text leaves the field empty, since keyClicks() then types
    // nothing.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void enter(QLineEdit *edit, const QString &text)
{
    type(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void clickIntoGrid(EditorWindow &window)
{
    QTableView *view = window.gridView();
    const QModelIndex first = view->model()->index(0, 0);
    // A grid without cells has no valid first index, so the click goes near the viewport's corner
    // instead.
    const QPoint at = first.isValid() ? view->visualRect(first).center() : QPoint(2, 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != view && view->isAncestorOf(focus))
        QTest::keyClick(focus, Qt::Key_Escape);
    // On a timeout the macro fails the test but returns only from this helper; the caller runs on.
    QTRY_COMPARE(QApplication::focusWidget(), view);
}

void setCell(EditorWindow &window, int col, int row, const QString &text)
{
    QAbstractItemModel *model = window.gridView()->model();
    // Takes column then row, from 1, while index() wants row then column, from 0: col 2, row 1
    // becomes index(0, 1).
    QVERIFY(model->setData(model->index(row - 1, col - 1), text));
}

void saveAs(EditorWindow &window, const QString &file)
{
    answerFileDialog(file);
    control<QPushButton>(&window, "btFajlba")->click();
    // Back to the empty path, so a later, unexpected file dialog counts as cancelled rather than
    // reusing this file.
    answerFileDialog(QString());
}

void openFile(EditorWindow &window, const QString &file)
{
    answerFileDialog(file);
    control<QPushButton>(&window, "btFajlbol")->click();
    answerFileDialog(QString());
}

} // namespace TestSupport
