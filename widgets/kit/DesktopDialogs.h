#pragma once

#include "UserDialogs.h"

// The real dialogs: the modal file dialog, a message box with "&OK" and
// "Cancel", and an end on the spot.
class DesktopDialogs : public UserDialogs
{
public:
    QString chooseFile(GridFileDialog &dialog) override;
    bool goOnAfterError(const QString &text, const QString &caption) override;
    void endProgram() override;
    void warn(const QString &text, const QString &caption) override;
    void inform(const QString &text, const QString &caption) override;

    // The one the windows use unless they are given another.
    static DesktopDialogs &instance();
};
