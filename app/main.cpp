#include "Application.h"

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Editors only hide when closed; the main window's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installTranslations();
    createWindows();
    showMainWindow();
    const int result = QApplication::exec();
    delete fmElLista;
    delete fmCsucsLista;
    delete fmCsucsMatrix;
    delete fmFoAblak;
    return result;
}
