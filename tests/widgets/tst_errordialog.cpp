// The application's error dialog: its text, its caption, the real message
// box with its buttons and keys, and runHandler() turning an exception that
// leaves a handler into one dialog.

#include "DesktopDialogs.h"
#include "ErrorDialog.h"
#include "GrafokError.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <new>

namespace {

// Checks the error dialog at three levels: the text alone, report() with a real QMessageBox
// answered from a callback, and runHandler() with the recording user of TestSupport. Each _data
// slot fills the rows that the slot of the same name fetches, and init() clears the recorded
// errors before every row, so a count covers one row. The last test starts a copy of this
// executable with an environment variable set; main() sees it and plays the application instead of
// running the tests.
const QString kTail = QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\nPress Cancel to kill the program.");

// Set in the environment of a copy of this test program that plays the
// application: it prints its caption, then answers Cancel.
const char kChildVariable[] = "GRAFOK_ERRORDIALOG_CHILD";

// The program's own dialogs, with Cancel given without showing the box.
class CancellingUser : public DesktopDialogs
{
public:
    // Returning false is the Cancel answer. endProgram() is not overridden here, so report()
    // reaches the inherited one, and that is what the child process is run for.
    bool goOnAfterError(const QString &, const QString &) override { return false; }
};

// The real message box; ending the program only sets `ended`.
class RealBoxUser : public DesktopDialogs
{
public:
    // Without this override a Cancel row would end the test process itself. With it report()
    // returns, and the slot can compare `ended`.
    void endProgram() override { ended = true; }
    bool ended = false;
};

int runAsChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("CAPTION=%s\n", qPrintable(ErrorDialog::caption()));
    // Standard output is a pipe to the parent and therefore buffered. The caption is pushed out
    // now because a process ending inside report() may not flush it.
    std::fflush(stdout);
    CancellingUser user;
    ErrorDialog::report(user, QStringLiteral("Disk Full"));
    // Reached only if report() returned. The parent looks for both signs of that: this text, and
    // an exit code of 3 where it expects 0.
    std::printf("STILL RUNNING\n");
    return 3;
}

// What the test saw of the real message box.
struct SeenBox
{
    // Stays false when the callback never met a box; the other members then hold just their
    // defaults, so this one is checked first.
    bool found = false;
    bool modal = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QPoint centreOffset; // of the box from the screen's centre
};

} // namespace

class TestErrorDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void text_data();
    void text();

    void realMessageBox_data();
    void realMessageBox();

    void runHandlerShowsOneDialog_data();
    void runHandlerShowsOneDialog();
    void answers_data();
    void answers();

    void captionAndCancelOfAnInstalledProgram();
};

void TestErrorDialog::init()
{
    TestSupport::clearErrors();
}

void TestErrorDialog::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("full stop added") << "Invalid input" << "Invalid input." + kTail;
    QTest::newRow("full stop kept") << "Disk Full." << "Disk Full." + kTail;
    // An empty message gets no full stop: the text begins directly with the two line breaks of
    // kTail.
    QTest::newRow("empty message") << "" << kTail;
    QTest::newRow("cell message") << "Index Out of range Cell[Col=6 Row=1]"
                                  << "Index Out of range Cell[Col=6 Row=1]." + kTail;
    // Only a full stop as the very last character counts. "Why?" still gets one, and so does
    // "Done. ", whose last character is a blank.
    QTest::newRow("other punctuation") << "Why?" << "Why?." + kTail;
    QTest::newRow("blank after stop") << "Done. " << "Done. ." + kTail;
}

void TestErrorDialog::text()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(ErrorDialog::text(message), expected);
}

void TestErrorDialog::realMessageBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");

    QTest::newRow("&OK clicked") << "ok" << true;
    QTest::newRow("Enter takes the default") << "enter" << true;
    QTest::newRow("Cancel clicked") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("close box") << "close" << false;
}

// Shows the real QMessageBox and answers it as a user would.
void TestErrorDialog::realMessageBox()
{
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);

    RealBoxUser user;
    SeenBox seen;
    // The answer has to be arranged before report() is called, because report() does not return
    // until the box is closed.
    TestSupport::whenModal([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                           [&seen, answer](QWidget *w) {
                               auto *box = qobject_cast<QMessageBox *>(w);
                               if (!box)
                                   return;
                               seen.found = true;
                               seen.modal = box->isModal();
                               seen.icon = box->icon();
                               seen.title = box->windowTitle();
                               seen.text = box->text();
                               for (QAbstractButton *b : box->buttons())
                                   seen.buttons << b->text();
                               // A box without a default button gives an empty string, so the
                               // comparison with "&OK" fails instead of the test crashing on a
                               // null pointer.
                               seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
                               // frameGeometry() includes the title bar and borders, so it is the
                               // whole window that has to be centred.
                               seen.centreOffset = box->frameGeometry().center() - box->screen()->geometry().center();
                               QAbstractButton *ok = nullptr;
                               QAbstractButton *cancel = nullptr;
                               // The button reading "&OK" goes to `ok` and any other one to
                               // `cancel`. That sorts them fully only for two buttons, which the
                               // size check after report() demands.
                               for (QAbstractButton *b : box->buttons())
                                   (b->text() == QLatin1String("&OK") ? ok : cancel) = b;
                               // Keys are sent to the box, not to a button, so its own default and
                               // escape handling picks the answer. If the box is still visible
                               // afterwards, a timer closes it after two seconds; with the box as
                               // its context, the timer does nothing once the box is gone.
                               if (answer == QLatin1String("ok") && ok)
                                   QTest::mouseClick(ok, Qt::LeftButton);
                               else if (answer == QLatin1String("cancel") && cancel)
                                   QTest::mouseClick(cancel, Qt::LeftButton);
                               else if (answer == QLatin1String("enter"))
                                   QTest::keyClick(box, Qt::Key_Return);
                               else if (answer == QLatin1String("escape"))
                                   QTest::keyClick(box, Qt::Key_Escape);
                               else if (answer == QLatin1String("close"))
                                   box->windowHandle()->close();
                               // Whatever happens, never leave the test waiting on the box.
                               if (box->isVisible())
                                   QTimer::singleShot(2000, box, [box] { box->done(-1); });
                           });

    ErrorDialog::report(user, QStringLiteral("Invalid input"));

    QVERIFY(seen.found);
    QVERIFY(seen.modal);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, ErrorDialog::caption());
    // The explicit QString gives both sides of QCOMPARE the same type, even where + on strings
    // yields a builder expression.
    QCOMPARE(seen.text, QString("Invalid input." + kTail));
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains("&OK"));
    QVERIFY(seen.buttons.contains("Cancel"));
    QCOMPARE(seen.defaultButton, QStringLiteral("&OK"));
    // manhattanLength() is |x| + |y|, which leaves room for rounding in the two centres: an offset
    // of (1, 1) gives 2 and passes, (2, 1) gives 3 and fails.
    QVERIFY2(seen.centreOffset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(seen.centreOffset.x()).arg(seen.centreOffset.y())));
    QCOMPARE(user.ended, !goesOn);
}

void TestErrorDialog::runHandlerShowsOneDialog_data()
{
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("nothing thrown") << "" << QStringList();
    QTest::newRow("file error") << "grafok" << QStringList{"File not found." + kTail};
    QTest::newRow("cell error") << "cell" << QStringList{"Invalid input Cell[Col=2 Row=3]." + kTail};
    // The thrown text already ends in a full stop, and the dialog must not add a second one.
    QTest::newRow("standard exception") << "std" << QStringList{"Grid too large." + kTail};
    QTest::newRow("out of memory") << "alloc" << QStringList{"Out of memory." + kTail};
}

void TestErrorDialog::runHandlerShowsOneDialog()
{
    QFETCH(QString, thrown);
    QFETCH(QStringList, shown);

    int stepsDone = 0;
    bool after = false;
    runHandler(TestSupport::user(), [&] {
        ++stepsDone;
        if (thrown == QLatin1String("grafok"))
            throw grafok::GrafokError("File not found");
        // The column comes before the row: 2, 3 has to appear as "Cell[Col=2 Row=3]".
        if (thrown == QLatin1String("cell"))
            throw grafok::CellError(grafok::CellError::Kind::InvalidInput, 2, 3);
        if (thrown == QLatin1String("std"))
            throw std::runtime_error("Grid too large.");
        if (thrown == QLatin1String("alloc"))
            throw std::bad_alloc();
        after = true;
    });

    QCOMPARE(TestSupport::errors(), shown);
    // The handler ends where it failed; what it had done stays done.
    QCOMPARE(stepsDone, 1);
    // `after` is set behind all the throws, so it may be true only in the row with an empty
    // `thrown`.
    QCOMPARE(after, thrown.isEmpty());
    QVERIFY(!TestSupport::terminated());
}

void TestErrorDialog::answers_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("&OK goes on") << false;
    QTest::newRow("Cancel ends the program") << true;
}

void TestErrorDialog::answers()
{
    QFETCH(bool, cancel);
    if (cancel)
        TestSupport::answerCancel();
    runHandler(TestSupport::user(), [] { throw grafok::GrafokError("Disk Full"); });
    QCOMPARE(TestSupport::terminated(), cancel);
    // One error is recorded whichever answer is given; the answer decides only whether the program
    // ends.
    QCOMPARE(TestSupport::errors().size(), 1);
}

// A copy of this program stored as "abc.exe" in a folder with a dot in its
// name: the caption drops folder and extension, and Cancel through the
// program's own dialogs ends the process at once with exit code 0.
void TestErrorDialog::captionAndCancelOfAnInstalledProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("bin.d"));
    const QString program = dir.filePath("bin.d/abc.exe");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

    QProcess child;
    // The child gets the whole environment plus one variable, as it still needs settings such as
    // library paths and the Qt platform to start.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    child.setProcessEnvironment(env);
    child.start(program, {});
    QVERIFY(child.waitForFinished(20000));
    const QByteArray out = child.readAllStandardOutput();
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(out.contains("CAPTION=abc\n"), out.constData());
    QVERIFY2(!out.contains("STILL RUNNING"), out.constData());
}

int main(int argc, char **argv)
{
    // Decided before any QApplication exists: runAsChild() creates its own, and a process may have
    // just one at a time.
    if (qEnvironmentVariableIsSet(kChildVariable))
        return runAsChild(argc, argv);
    QApplication app(argc, argv);
    TestErrorDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errordialog.moc"
