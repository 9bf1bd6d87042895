#pragma once

#include <QString>

#include <functional>

class UserDialogs;

// How an error that escapes a handler reaches the user: one modal message
// box with "&OK" (go on) and "Cancel" (end the program at once).
namespace ErrorDialog {

// The dialog's text for an error message: the message with a full stop,
// then the two lines about the buttons.
QString text(const QString &message);
// The executable's file name without folder and extension.
QString caption();

// Shows the dialog through `user`; returns normally only when the user
// chose "&OK", otherwise ends the program.
void report(UserDialogs &user, const QString &message);

} // namespace ErrorDialog

// Runs a handler's body; an exception leaving it is shown by the error
// dialog instead of travelling into Qt's event loop.
void runHandler(UserDialogs &user, const std::function<void()> &body);
