#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

// What the widget tests share: answering the error dialog and the file
// dialogs in place of a user, and a fresh set of shared counts.
namespace TestSupport {

// Records every error dialog's text and answers "&OK".  Cancel is never
// given by default; answerCancel() makes the next dialog answer Cancel,
// which then only sets terminated() instead of ending the test.
void captureErrors();
QStringList errors();
QString lastError(); // the message alone, without the dialog's extra lines
void clearErrors();
void answerCancel();
bool terminated();

// The next file dialog returns `path` (empty: the user cancels).
void answerFileDialog(const QString &path);
// How often a file dialog was shown since the last call.
int fileDialogsShown();

void resetCounts(std::int32_t value = 5);

// Shows a window and waits until it is active, so key and focus events
// reach it as they would on a desktop.
bool showActive(QWidget *window);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// Runs `act` on the active modal widget once one is shown that `matches`
// accepts (polling from the event loop, so it works inside a dialog's
// exec()).  After `timeoutMs` without a match `act` gets nullptr.
void whenModal(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act,
               int timeoutMs = 5000);

} // namespace TestSupport
