/*
 * Builds, wires and tears down the four windows held in process-wide pointers. The three editors
 * get their dialogs first and are then handed to the main window, which shows them on demand; no
 * editor is shown from here.
 */
#include "Application.h"

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installTranslations()
{
    // Qt's own texts (file dialogs, standard buttons) in Hungarian.
    auto *translator = new QTranslator(qApp);
    // The translator belongs to the application object, so QApplication must exist before this
    // runs, and a loaded one lives as long as it does.
    if (translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void createWindows(UserDialogs &user)
{
    fmFoAblak = new TfmFoAblak;
    fmCsucsMatrix = new TfmCsucsMatrix;
    fmCsucsLista = new TfmCsucsLista;
    fmElLista = new TfmElLista;
    for (EditorWindow *editor : std::initializer_list<EditorWindow *>{fmCsucsMatrix, fmCsucsLista, fmElLista})
        editor->setUserDialogs(user);
    fmFoAblak->setEditors(fmCsucsMatrix, fmCsucsLista, fmElLista);
}

void showMainWindow()
{
    fmFoAblak->show();
}

void deleteWindows()
{
    delete fmElLista;
    delete fmCsucsLista;
    delete fmCsucsMatrix;
    delete fmFoAblak;
    fmElLista = nullptr;
    fmCsucsLista = nullptr;
    fmCsucsMatrix = nullptr;
    fmFoAblak = nullptr;
}
