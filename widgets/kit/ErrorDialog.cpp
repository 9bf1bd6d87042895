/*
 * Turns an exception from a handler's body into a question to the user, whose refusal ends the
 * program.
 */
#include "ErrorDialog.h"

#include "UserDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <new>

namespace ErrorDialog {

QString text(const QString &message)
{
    QString shown = message;
    // "Disk full" gains a full stop; an empty message stays empty.
    if (!shown.isEmpty() && !shown.endsWith(QLatin1Char('.')))
        shown += QLatin1Char('.');
    return shown + QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\nPress Cancel to kill the program.");
}

QString caption()
{
    // Only the last suffix is cut: "tool.v2.exe" gives "tool.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void report(UserDialogs &user, const QString &message)
{
    if (!user.goOnAfterError(text(message), caption()))
        user.endProgram();
}

} // namespace ErrorDialog

void runHandler(UserDialogs &user, const std::function<void()> &body)
{
    QString message;
    try {
        body();
        return;
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so its handler must come first.
        message = QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    // Reached only after a caught exception, since success returns above.
    ErrorDialog::report(user, message);
}
