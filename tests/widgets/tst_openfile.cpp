// `grafok FILE`: the file opened in its editor as the program starts, the
// program's own kinds by their editor's load, other tools' files by the
// edge-list editor's import; a file that cannot be read is told in a warning.
#include "Application.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "OpenFile.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

// Drives openFileArgument with hand-made argument lists and compares the editors' visibility,
// grids and recorded warnings with what is expected. The windows are globals shared by the tests,
// so init deletes and recreates them and clears the recorded messages before each test and each
// data row. The cases cover readable files of three kinds, a path that cannot be read, and
// argument lists that name no file.
class TestOpenFile : public QObject
{
    Q_OBJECT

private slots:
    // Windows are closed and rebuilt between tests; with Qt's default, closing the last visible
    // one could make the application quit midway.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        clearWarnings();
        clearErrors();
        resetCounts(5);
        deleteWindows();
        createWindows(user());
        showMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(fmFoAblak));
    }

    void cleanupTestCase() { deleteWindows(); }

    void opensInItsEditor_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("editor");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("matrix") << "graf.csm" << QByteArray("2\r\n 0 7\r\n 0 0\r\n") << 0
                                << QStringList{"0|7", "0|0"};
        QTest::newRow("list") << "graf.csl" << QByteArray("2 1\r\n 2\r\n 1\r\n") << 1 << QStringList{"2", "1"};
        // Nodes are numbered as they appear, a = 1 and b = 2, so the labelled edge gives "1|2|4";
        // the edge without a label gets weight 1, hence "2|1|1".
        QTest::newRow("another tool's file into the edge list")
            << "graf.gv" << QByteArray("digraph { a -> b [label=4]; b -> a }") << 2 << QStringList{"1|2|4", "2|1|1"};
    }

    void opensInItsEditor()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, editor);
        QFETCH(QStringList, rows);
        QTemporaryDir dir;
        QFile out(dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        // Closing flushes the buffered bytes, so the load by path below sees the whole file.
        out.close();

        openFileArgument({"grafok", dir.filePath(file)}, user());
        // The order must match the "editor" column: 0, 1, 2.
        EditorWindow *windows[] = {fmCsucsMatrix, fmCsucsLista, fmElLista};
        QVERIFY(windows[editor]->isVisible());
        QCOMPARE(warnings(), QStringList());
        QCOMPARE(gridRows(*windows[editor]), rows);
        QVERIFY(fmFoAblak->isVisible());
    }

    void unreadableFileWarns()
    {
        openFileArgument({"grafok", "/nincs/ilyen.graphml"}, user());
        QCOMPARE(warnings().size(), 1);
        QVERIFY2(warnings().front().startsWith("/nincs/ilyen.graphml\n"), qPrintable(warnings().front()));
        // The edge-list editor is shown even though its import failed.
        QVERIFY(fmElLista->isVisible());
    }

    void noFileOpensNothing()
    {
        const QStringList before = gridRows(*fmCsucsMatrix) + gridRows(*fmElLista);
        // Visibility is compared with its state before the calls, not assumed to be hidden.
        const bool shown[] = {fmCsucsMatrix->isVisible(), fmCsucsLista->isVisible(), fmElLista->isVisible()};
        openFileArgument({"grafok"}, user());
        // An argument with a leading dash is not taken for a file name.
        openFileArgument({"grafok", "-reverse"}, user());
        QCOMPARE(fmCsucsMatrix->isVisible(), shown[0]);
        QCOMPARE(fmCsucsLista->isVisible(), shown[1]);
        QCOMPARE(fmElLista->isVisible(), shown[2]);
        QCOMPARE(gridRows(*fmCsucsMatrix) + gridRows(*fmElLista), before);
        QCOMPARE(warnings(), QStringList());
    }
};

QTEST_MAIN(TestOpenFile)
#include "tst_openfile.moc"
