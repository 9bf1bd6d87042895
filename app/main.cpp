/*
 * Tries the ways to run in order: a refused kernel choice ends with status 2, then the layout
 * child and the command line may each take the arguments, and only if both decline are the windows
 * built.
 */
#include "Application.h"
#include "CommandLine.h"
#include "LayoutChild.h"

#include "DesktopDialogs.h"
#include "KernelChoice.h"
#include "OpenFile.h"

#include <QApplication>

#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    if (const std::string refusal = grafok::blocks::kernelChoiceError(); !refusal.empty()) {
        std::cerr << "grafok: " << refusal << "\n";
        return 2;
    }
    if (const auto status = runLayoutChild(argc, argv))
        return *status;
    if (const auto status = runCommandLine(argc, argv, std::cout, std::cerr))
        return *status;
    QApplication app(argc, argv);
    // Editors only hide when closed; the main window's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installTranslations();
    createWindows(DesktopDialogs::instance());
    showMainWindow();
    openFileArgument(QApplication::arguments(), DesktopDialogs::instance());
    const int result = QApplication::exec();
    // Widgets must be gone before app, which is destroyed as main returns.
    deleteWindows();
    return result;
}
