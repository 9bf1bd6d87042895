#pragma once

#include <QString>

#include <functional>

// How an error that escapes a handler reaches the user: one modal message
// box with "&OK" (go on) and "Cancel" (end the program at once).
namespace ErrorDialog {

// The dialog's text for an error message: the message with a full stop,
// then the two lines about the buttons.
QString text(const QString &message);
// The executable's file name without folder and extension.
QString caption();

// Shows the dialog; returns normally only when the user chose "&OK".
void report(const QString &message);

// Tests answer the dialog themselves: the responder gets the text and the
// caption and returns true for "&OK".  Cancel then calls `terminate`.
using Responder = std::function<bool(const QString &text, const QString &caption)>;
void setResponder(Responder responder);
void setTerminator(std::function<void()> terminate);

} // namespace ErrorDialog

// Runs a handler's body; an exception leaving it is shown by the error
// dialog instead of travelling into Qt's event loop.
void runHandler(const std::function<void()> &body);
