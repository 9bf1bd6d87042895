#include "Application.h"

#include "UserDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Editors only hide when closed; the main window's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installTranslations();
    createWindows(DesktopDialogs::instance());
    showMainWindow();
    const int result = QApplication::exec();
    deleteWindows();
    return result;
}
