#pragma once

#include <QString>

class GridFileDialog;

// What an editor asks of the user beyond its own controls: a path from its
// open or save dialog, and whether to go on after an error.  The program
// runs the real dialogs (DesktopDialogs); a test answers in the user's place.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // Runs `dialog`: the path the user confirmed, or "" after a cancel.
    virtual QString chooseFile(GridFileDialog &dialog) = 0;
    // Shows the error dialog's text; true when the user goes on ("&OK").
    virtual bool goOnAfterError(const QString &text, const QString &caption) = 0;
    // The user chose to end the program after an error.
    virtual void endProgram() = 0;
    // An ordinary warning that only needs reading, such as a conversion
    // refused; unlike the error dialog it offers no way to end the program.
    virtual void warn(const QString &text, const QString &caption) = 0;
    // A note on what was just done, such as how an import numbered the
    // points; shown as a warning where nothing else is offered.
    virtual void inform(const QString &text, const QString &caption) { warn(text, caption); }
};
