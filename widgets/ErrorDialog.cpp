/*
 * Turns an exception that escapes a handler into a question whose answer decides whether the
 * program goes on. runHandler() catches it and passes its message to report(), which asks the
 * responder if one is set and a message box otherwise. OK returns to the caller; a refusal calls
 * the terminator if there is one, or ends the process.
 */
#include "ErrorDialog.h"

#include "GrafokError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <new>
#include <unistd.h>

namespace ErrorDialog {

namespace {

// An empty function means that none is set, and report() then falls back to askUser(). The static
// is made on first use, so it is ready however early it is called.
Responder &responder()
{
    static Responder instance;
    return instance;
}

std::function<void()> &terminator()
{
    static std::function<void()> instance;
    return instance;
}

bool askUser(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text);
    QPushButton *ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // Escape and the close box both answer with the escape button.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

} // namespace

QString text(const QString &message)
{
    QString shown = message;
    if (!shown.isEmpty() && !shown.endsWith(QLatin1Char('.')))
        shown += QLatin1Char('.');
    return shown + QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\nPress Cancel to kill the program.");
}

QString caption()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void report(const QString &message)
{
    const QString shownText = text(message);
    const bool goOn = responder() ? responder()(shownText, caption()) : askUser(shownText, caption());
    if (goOn)
        return;
    // A terminator that returns lets report() return too, so the caller carries on just as after
    // OK.
    if (terminator()) {
        terminator()();
        return;
    }
    // Cancel ends the program on the spot: nothing is saved, nothing more is shown.
    ::_exit(0);
}

void setResponder(Responder r)
{
    responder() = std::move(r);
}

void setTerminator(std::function<void()> t)
{
    terminator() = std::move(t);
}

} // namespace ErrorDialog

void runHandler(const std::function<void()> &body)
{
    QString message;
    try {
        body();
        return;
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so its handler must stand first to be reached.
        message = QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    ErrorDialog::report(message);
}
