#include "Application.h"

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installTranslations()
{
    // Qt's own texts (file dialogs, standard buttons) in Hungarian.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void createWindows()
{
    fmFoAblak = new TfmFoAblak;
    fmCsucsMatrix = new TfmCsucsMatrix;
    fmCsucsLista = new TfmCsucsLista;
    fmElLista = new TfmElLista;
    fmFoAblak->setEditors(fmCsucsMatrix, fmCsucsLista, fmElLista);
}

void showMainWindow()
{
    fmFoAblak->show();
}
