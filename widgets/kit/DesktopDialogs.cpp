/*
 * Answers the program's questions and messages with modal Qt boxes, each call returning once the
 * user has closed the box.
 */
#include "DesktopDialogs.h"

#include "GridFileDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <unistd.h>

QString DesktopDialogs::chooseFile(GridFileDialog &dialog)
{
    return dialog.runModal();
}

bool DesktopDialogs::goOnAfterError(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text);
    QPushButton *ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Enter therefore means going on.
    box.setDefaultButton(ok);
    // Escape and the close box both answer with the escape button.
    box.setEscapeButton(cancel);
    box.exec();
    // Anything but a click on OK, Escape included, counts as a refusal.
    return box.clickedButton() == ok;
}

// _exit ends the process without running destructors or exit handlers.
void DesktopDialogs::endProgram()
{
    // Nothing is saved, nothing more is shown.
    ::_exit(0);
}

void DesktopDialogs::warn(const QString &text, const QString &caption)
{
    QMessageBox::warning(QApplication::activeWindow(), caption, text);
}

DesktopDialogs &DesktopDialogs::instance()
{
    // Built on the first call and shared by every later caller.
    static DesktopDialogs dialogs;
    return dialogs;
}

void DesktopDialogs::inform(const QString &text, const QString &caption)
{
    QMessageBox::information(QApplication::activeWindow(), caption, text);
}
