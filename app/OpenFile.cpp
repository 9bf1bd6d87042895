/*
 * Opens the file named on the command line by driving the windows as a user would, so
 * createWindows must have run before. The extension selects both the editor and the main window's
 * button.
 */
#include "OpenFile.h"

#include "Conversion.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "FormatActions.h"
#include "UserDialogs.h"

#include <QFile>
#include <QRadioButton>

#include <stdexcept>

void openFileArgument(const QStringList &arguments, UserDialogs &user)
{
    QString path;
    // Starts at 1 to skip the program's name and stops at the first match: from grafok -x a.csm
    // b.el it takes a.csm.
    for (qsizetype i = 1; i < arguments.size() && path.isEmpty(); ++i)
        if (!arguments[i].startsWith(QLatin1Char('-')))
            path = arguments[i];
    if (path.isEmpty())
        return;
    const auto kind = grafok::kindOfPath(QFile::encodeName(path).toStdString());
    // The edge list is the default, so unknown extensions also end up there, with kind left empty.
    EditorWindow *editor = fmElLista;
    const char *button = "rbEL";
    if (kind == grafok::FileFormat::Kind::Matrix) {
        editor = fmCsucsMatrix;
        button = "rbCsM";
    } else if (kind == grafok::FileFormat::Kind::List) {
        editor = fmCsucsLista;
        button = "rbCsL";
    }
    // As the user would: the main window's button shows the editor.
    if (auto *choice = fmFoAblak->findChild<QRadioButton *>(QLatin1String(button)))
        choice->click();
    else
        editor->show();
    try {
        if (kind)
            editor->loadFrom(path);
        else
            editor->findChild<FormatActions *>()->importFrom(path);
    } catch (const std::runtime_error &error) {
        user.warn(QStringLiteral("%1\n%2").arg(path, QString::fromStdString(error.what())), QStringLiteral("Megnyitás"));
    }
}
