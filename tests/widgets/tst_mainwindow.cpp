// Start-up and the main window "Gráfok": the four windows and their order,
// the choice of the representation to edit with the availability of the
// conversion targets (driven by real mouse clicks), the editors' lifetime,
// and how the program ends.

#include "Application.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QWindow>
#include <QtTest>

namespace {

// Records every widget as it is created, with PontSzam at that moment.
class CreationLog : public QObject
{
public:
    QList<QObject *> created;
    QList<std::int32_t> pontSzamAt;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Create) {
            created << watched;
            pontSzamAt << sharedCounts().PontSzam;
        }
        return false;
    }
};

QRadioButton *option(const QString &name)
{
    return fmFoAblak->findChild<QRadioButton *>(name);
}

EditorWindow *editorNamed(const QString &name)
{
    if (name == QLatin1String("fmCsucsMatrix"))
        return fmCsucsMatrix;
    if (name == QLatin1String("fmCsucsLista"))
        return fmCsucsLista;
    if (name == QLatin1String("fmElLista"))
        return fmElLista;
    return nullptr;
}

QStringList visibleEditors()
{
    QStringList names;
    for (const char *name : {"fmCsucsMatrix", "fmCsucsLista", "fmElLista"}) {
        if (editorNamed(name)->isVisible())
            names << name;
    }
    return names;
}

// "1" for an enabled target, "0" for a disabled one: Csúcsmátrixszá,
// Éllistává, Csúcslistává.
QString availability()
{
    QString flags;
    for (const char *name : {"rbCsMme", "rbELva", "rbCsLva"})
        flags += option(name)->isEnabled() ? '1' : '0';
    return flags;
}

QStringList checkedOptions()
{
    QStringList names;
    for (const char *name : {"rbCsM", "rbEL", "rbCsL", "rbCsMme", "rbELva", "rbCsLva"}) {
        if (option(name)->isChecked())
            names << name;
    }
    return names;
}

void click(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void startUp();
    void mainWindowSetsTheCounts();
    void initialChoice();
    void clickingOptions_data();
    void clickingOptions();
    void shownEditorIsActiveAndVisibleOneLeftAlone();
    void closingAnEditorOnlyHidesIt_data();
    void closingAnEditorOnlyHidesIt();
    void lateActivationOfAHiddenEditorKeepsItsGrid_data();
    void lateActivationOfAHiddenEditorKeepsItsGrid();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();

private:
    // The start-up of the program: four windows, then the main window shown.
    void startProgram();
};

void TestMainWindow::initTestCase()
{
    // As the program does: editors only hide, so the last window closed is
    // never what ends it.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindow::startProgram()
{
    deleteWindows();
    createWindows(TestSupport::user());
    showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(fmFoAblak));
}

void TestMainWindow::init()
{
    // startUp() runs the start-up itself, with its log in place.
    if (QByteArray(QTest::currentTestFunction()) != "startUp")
        startProgram();
}

void TestMainWindow::cleanupTestCase()
{
    deleteWindows();
}

void TestMainWindow::startUp()
{
    deleteWindows();
    CreationLog log;
    qApp->installEventFilter(&log);
    createWindows(TestSupport::user());
    qApp->removeEventFilter(&log);

    const QList<QWidget *> windows{fmFoAblak, fmCsucsMatrix, fmCsucsLista, fmElLista};
    QList<qsizetype> order;
    for (QWidget *window : windows) {
        QVERIFY(window);
        QVERIFY(window->isWindow());
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
        order << log.created.indexOf(window);
    }
    QVERIFY(order[0] >= 0);
    QVERIFY(order[0] < order[1] && order[1] < order[2] && order[2] < order[3]);
    // FormCreate ran while the main window was created, before any editor.
    QCOMPARE(log.pontSzamAt[order[1]], 5);
    QCOMPARE(sharedCounts().PontSzam, 5);
    QCOMPARE(sharedCounts().MaxElSzam, 5);
    QCOMPARE(sharedCounts().ElSzam, 5);

    showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(fmFoAblak));
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    QCOMPARE(shown, QList<QWidget *>{fmFoAblak});
    QCOMPARE(fmFoAblak->windowTitle(), QStringLiteral("Gráfok"));
    QCOMPARE(fmCsucsMatrix->windowTitle(), QStringLiteral("Csúcsmátrix"));
    QCOMPARE(fmCsucsLista->windowTitle(), QStringLiteral("Csúcslista"));
    QCOMPARE(fmElLista->windowTitle(), QStringLiteral("Éllista"));
}

// FormCreate sets the counts it is given to 5, whatever they held.
void TestMainWindow::mainWindowSetsTheCounts()
{
    SharedCounts counts{0, -1, 7};
    const TfmFoAblak window(counts);
    QCOMPARE(counts.PontSzam, 5);
    QCOMPARE(counts.MaxElSzam, 5);
    QCOMPARE(counts.ElSzam, 5);
}

void TestMainWindow::initialChoice()
{
    QCOMPARE(checkedOptions(), QStringList{"rbCsM"});
    QCOMPARE(availability(), QStringLiteral("011"));
    QVERIFY(visibleEditors().isEmpty());
}

void TestMainWindow::clickingOptions_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("Csúcsmátrix, already selected")
        << QStringList{"rbCsM"} << QStringList{"fmCsucsMatrix"} << "011" << QStringList{"rbCsM"};
    QTest::newRow("Éllista") << QStringList{"rbEL"} << QStringList{"fmElLista"} << "101" << QStringList{"rbEL"};
    QTest::newRow("Csúcslista") << QStringList{"rbCsL"} << QStringList{"fmCsucsLista"} << "110"
                                << QStringList{"rbCsL"};
    QTest::newRow("Éllista then Csúcslista: both stay visible")
        << QStringList{"rbEL", "rbCsL"} << QStringList{"fmCsucsLista", "fmElLista"} << "110"
        << QStringList{"rbCsL"};
    QTest::newRow("all three, back to Csúcsmátrix")
        << QStringList{"rbCsL", "rbEL", "rbCsM"} << QStringList{"fmCsucsMatrix", "fmCsucsLista", "fmElLista"}
        << "011" << QStringList{"rbCsM"};
    QTest::newRow("a target only marks itself")
        << QStringList{"rbELva"} << QStringList{} << "011" << QStringList{"rbCsM", "rbELva"};
    QTest::newRow("targets exclude each other")
        << QStringList{"rbELva", "rbCsLva"} << QStringList{} << "011" << QStringList{"rbCsM", "rbCsLva"};
    QTest::newRow("a disabled target takes no click")
        << QStringList{"rbCsMme"} << QStringList{} << "011" << QStringList{"rbCsM"};
    QTest::newRow("a selected target that becomes disabled keeps its mark")
        << QStringList{"rbELva", "rbEL"} << QStringList{"fmElLista"} << "101" << QStringList{"rbEL", "rbELva"};
    QTest::newRow("targets leave the editing choice alone")
        << QStringList{"rbCsL", "rbCsMme"} << QStringList{"fmCsucsLista"} << "110"
        << QStringList{"rbCsL", "rbCsMme"};
}

void TestMainWindow::clickingOptions()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, shown);
    QFETCH(QString, enabled);
    QFETCH(QStringList, checked);

    for (const QString &name : clicks) {
        QVERIFY2(option(name), qPrintable(name));
        click(option(name));
    }

    QCOMPARE(visibleEditors(), shown);
    QCOMPARE(availability(), enabled);
    QCOMPARE(checkedOptions(), checked);
    // The main window never touches the counts after its creation.
    QCOMPARE(sharedCounts().PontSzam, 5);
    QCOMPARE(sharedCounts().MaxElSzam, 5);
    QCOMPARE(sharedCounts().ElSzam, 5);
    QVERIFY(fmFoAblak->isVisible());
    QVERIFY(TestSupport::errors().isEmpty());
}

// A hidden editor that is shown becomes the active window with its count
// field focused; clicking its option while it is visible neither shows nor
// activates it again.
void TestMainWindow::shownEditorIsActiveAndVisibleOneLeftAlone()
{
    click(option("rbEL"));
    QVERIFY(QTest::qWaitForWindowActive(fmElLista));
    QCOMPARE(QApplication::focusWidget(), fmElLista->findChild<QLineEdit *>("edElSzam"));

    QVERIFY(TestSupport::showActive(fmFoAblak));
    click(option("rbCsM"));
    QVERIFY(QTest::qWaitForWindowActive(fmCsucsMatrix));

    QVERIFY(TestSupport::showActive(fmFoAblak));
    click(option("rbEL"));
    click(option("rbCsM"));
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), fmFoAblak);
    QCOMPARE(visibleEditors(), (QStringList{"fmCsucsMatrix", "fmElLista"}));
}

void TestMainWindow::closingAnEditorOnlyHidesIt_data()
{
    QTest::addColumn<QString>("editorName");
    QTest::addColumn<QString>("optionName");
    QTest::addColumn<QString>("countField");
    QTest::addColumn<bool>("byButton");

    QTest::newRow("Csúcsmátrix, &Vissza") << "fmCsucsMatrix" << "rbCsM" << "edPontSzam" << true;
    QTest::newRow("Csúcsmátrix, close box") << "fmCsucsMatrix" << "rbCsM" << "edPontSzam" << false;
    QTest::newRow("Csúcslista, &Vissza") << "fmCsucsLista" << "rbCsL" << "edPontSzam" << true;
    QTest::newRow("Éllista, close box") << "fmElLista" << "rbEL" << "edElSzam" << false;
}

void TestMainWindow::closingAnEditorOnlyHidesIt()
{
    QFETCH(QString, editorName);
    QFETCH(QString, optionName);
    QFETCH(QString, countField);
    QFETCH(bool, byButton);

    QPointer<EditorWindow> editor = editorNamed(editorName);
    click(option(optionName));
    QVERIFY(QTest::qWaitForWindowActive(editor));
    auto *field = editor->findChild<QLineEdit *>(countField);
    QCOMPARE(QApplication::focusWidget(), field);

    // State to keep: a typed cell, an invalid count marked red, a place.
    QTest::mouseClick(editor->gridView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    editor->model().setData(editor->model().index(1, 0), QStringLiteral("x"));
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("q"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::red));
    editor->move(420, 260);
    const QRect place = editor->geometry();

    if (byButton)
        QTest::mouseClick(editor->findChild<QPushButton *>("bbVissza"), Qt::LeftButton);
    else
        editor->windowHandle()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);

    QVERIFY(editor);
    QVERIFY(!editor->isVisible());
    QVERIFY(fmFoAblak->isVisible());

    click(option(optionName));
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QCOMPARE(editor->geometry(), place);
    QCOMPARE(field->text(), QStringLiteral("q"));
    QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(editor->model().data(editor->model().index(1, 0)).toString(), QStringLiteral("x"));
}

void TestMainWindow::lateActivationOfAHiddenEditorKeepsItsGrid_data()
{
    QTest::addColumn<QString>("optionName");
    QTest::addColumn<QString>("editorName");
    QTest::newRow("Csúcsmátrix") << "rbCsM" << "fmCsucsMatrix";
    QTest::newRow("Csúcslista") << "rbCsL" << "fmCsucsLista";
    QTest::newRow("Éllista") << "rbEL" << "fmElLista";
}

// Without a window manager the system may activate an editor only after a
// click on "&Vissza" has hidden it; Qt then hands the keyboard focus to a
// control of the hidden window, often a count field, which loses it again
// when another window takes over.  That focus was never the user's: neither
// losing it nor the next click after the editor is shown again may confirm
// the count and wipe the grid.
void TestMainWindow::lateActivationOfAHiddenEditorKeepsItsGrid()
{
    QFETCH(QString, optionName);
    QFETCH(QString, editorName);

    QPointer<EditorWindow> editor = editorNamed(editorName);
    click(option(optionName));
    QVERIFY(QTest::qWaitForWindowActive(editor));
    TestSupport::clickIntoGrid(*editor);
    editor->model().setData(editor->model().index(0, 0), QStringLiteral("9"));
    QTest::mouseClick(editor->findChild<QPushButton *>("bbVissza"), Qt::LeftButton);
    QVERIFY(!editor->isVisible());

    QApplication::setActiveWindow(editor);
    for (QLineEdit *field : editor->findChildren<QLineEdit *>()) {
        if (field->window() == editor)
            field->setFocus(Qt::ActiveWindowFocusReason);
    }
    QApplication::setActiveWindow(fmFoAblak);
    QTest::qWait(20);

    click(option(optionName));
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QCOMPARE(QApplication::focusWidget(), editor->findChild<QPushButton *>("bbVissza"));
    TestSupport::clickIntoGrid(*editor);
    QCOMPARE(editor->model().data(editor->model().index(0, 0)).toString(), QStringLiteral("9"));
}

void TestMainWindow::closingTheMainWindowEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("editorsShown");
    QTest::addColumn<bool>("byButton");

    QTest::newRow("&Vége, no editor") << QStringList{} << true;
    QTest::newRow("&Vége, editors visible") << QStringList{"rbCsM", "rbEL", "rbCsL"} << true;
    QTest::newRow("close box, no editor") << QStringList{} << false;
    QTest::newRow("close box, editors visible") << QStringList{"rbCsM", "rbCsL"} << false;
}

// Runs the real message loop: it must end, with exit code 0, on the main
// window's close alone.
void TestMainWindow::closingTheMainWindowEndsTheProgram()
{
    QFETCH(QStringList, editorsShown);
    QFETCH(bool, byButton);

    for (const QString &name : editorsShown)
        click(option(name));
    QCOMPARE(visibleEditors().size(), editorsShown.size());

    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    QTimer::singleShot(0, fmFoAblak, [byButton] {
        if (byButton)
            QTest::mouseClick(fmFoAblak->findChild<QPushButton *>("bbVege"), Qt::LeftButton);
        else
            fmFoAblak->windowHandle()->close();
    });
    // Should the loop not end, this ends it with a code the test rejects.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(17); });
    watchdog.start(3000);

    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(quitting.count(), 1);
    QVERIFY(fmFoAblak);
    QVERIFY(TestSupport::errors().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
