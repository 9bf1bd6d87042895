/*
 * Builds and tears down the four windows around one SharedCounts object. createWindows passes it
 * by reference to each window, then hands the editors to the main window; deleteWindows takes all
 * of it down again. sharedCounts is valid only between those two calls.
 */
#include "Application.h"

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "SharedCounts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Made before the main window, which sets them, and gone after the editors.
std::unique_ptr<SharedCounts> g_counts;

} // namespace

// Needs a live QApplication: it becomes the translator's parent and so frees it at exit.
void installTranslations()
{
    // Qt's own texts (file dialogs, standard buttons) in Hungarian.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void createWindows(UserDialogs &user)
{
    if (!g_counts)
        g_counts = std::make_unique<SharedCounts>();
    fmFoAblak = new TfmFoAblak(*g_counts);
    fmCsucsMatrix = new TfmCsucsMatrix(*g_counts);
    fmCsucsLista = new TfmCsucsLista(*g_counts);
    fmElLista = new TfmElLista(*g_counts);
    for (EditorWindow *editor : std::initializer_list<EditorWindow *>{fmCsucsMatrix, fmCsucsLista, fmElLista})
        editor->setUserDialogs(user);
    // Only possible now, as the main window is constructed before the editors exist.
    fmFoAblak->setEditors(fmCsucsMatrix, fmCsucsLista, fmElLista);
}

SharedCounts &sharedCounts()
{
    return *g_counts;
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
    // With null pointers, a repeated call deletes nothing.
    fmElLista = nullptr;
    fmCsucsLista = nullptr;
    fmCsucsMatrix = nullptr;
    fmFoAblak = nullptr;
    g_counts.reset();
}
