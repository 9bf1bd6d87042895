#pragma once

#include "CoreTestSupport.h"

#include <QWidget>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class EditorWindow;
class QLineEdit;
struct SharedCounts;
class UserDialogs;

// What the widget tests share: answering the error dialog and the file
// dialogs in place of a user, and a fresh set of shared counts.  Files and
// folders are handled by the core tests' helpers (grafok::test).
namespace TestSupport {

// The user as the tests play it: records every error dialog's text and
// answers "&OK".  Cancel is never given by default; answerCancel() makes
// the next dialog answer Cancel, which then only sets terminated() instead
// of ending the test.  The file dialogs answer answerFileDialog()'s path
// without showing, unless useRealFileDialogs() is on.
UserDialogs &user();
// `window` asks user() instead of the real dialogs.
void answerFor(EditorWindow &window);
QStringList errors();
// The texts of the ordinary warnings shown since clearWarnings().
QStringList warnings();
void clearWarnings();
// The texts of the notes shown (how an import numbered the points), since
// clearWarnings() too.
QStringList notes();
QString lastError(); // the message alone, without the dialog's extra lines
void clearErrors();
void answerCancel();
bool terminated();

// The next file dialog returns `path` (empty: the user cancels).
void answerFileDialog(const QString &path);
// How often a file dialog was shown since the last call.
int fileDialogsShown();
// The real file dialogs, for a test to type into; errors are still recorded.
void useRealFileDialogs(bool real);

// The counts the tests' editors share, as the application's editors share
// its own; resetCounts() sets all three.
SharedCounts &counts();
void resetCounts(std::int32_t value = 5);

// Shows a window and waits until it is active, so key and focus events
// reach it as they would on a desktop.
bool showActive(QWidget *window);

// Runs `act` on the active modal widget once one is shown that `matches`
// accepts (polling from the event loop, so it works inside a dialog's
// exec()).  After `timeoutMs` without a match `act` gets nullptr.
void whenModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act,
               int timeoutMs = 5000);

// The named child control of a window; the test stops when there is none.
template <typename Widget = QWidget>
Widget *control(QWidget *window, const char *name)
{
    auto *widget = window->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// What the user sees of an editor's grid: the header column's and header
// row's texts and the data cells row by row.
struct GridShape
{
    QStringList rowHeaders;
    QStringList colHeaders;
    QStringList cells;
};
GridShape shapeOf(EditorWindow &window);
// The data cells row by row, each row's texts joined by '|'.
QStringList gridRows(EditorWindow &window);

// "1" .. "count".
QStringList numbers(int count);

bool isRed(const QLineEdit *edit);
// Replaces the field's text by typing, as the user would.
void type(QLineEdit *edit, const QString &text);
// Types `text` and confirms it with Enter (pressed and released).
void enter(QLineEdit *edit, const QString &text);

// Moves the focus into the grid by a click on its first cell and closes the
// cell editor that the click opens, so later model changes stand.
void clickIntoGrid(EditorWindow &window);
void setCell(EditorWindow &window, int col, int row, const QString &text);
// Press ">F" or "F>" from code, as a mnemonic would: the focus stays where
// it is, so the handler itself confirms a count field that has it.
void saveAs(EditorWindow &window, const QString &file);
void openFile(EditorWindow &window, const QString &file);

} // namespace TestSupport
