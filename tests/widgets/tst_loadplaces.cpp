// A value that the number rule rejects is placed by the load itself: the
// editors' load and `--convert` name the same line and column, whatever
// byte makes the token bad.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "GridView.h"
#include "ProgramRun.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Writes a graph file with one bad value, loads it into the editor that the suffix picks, then
// runs the program on the same file. The expected place must appear in both the editor's note and
// the program's error output, and the grid's current cell must be the one the value was for.
// QtTest calls badTokenPlace() once for each row of badTokenPlace_data().
class TestLoadPlaces : public QObject
{
    Q_OBJECT

private slots:
    void badTokenPlace_data();
    void badTokenPlace();
};

void TestLoadPlaces::badTokenPlace_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QPoint>("cell"); // the cell the value was for, (0, 0) for a count

    const QByteArray overlong(300, '7');
    // The place is the token's first byte, not the offending one: in " 1 2x" the 2 is in column 4
    // and the x in column 5.
    QTest::newRow("letter after digits") << "csm" << QByteArray("2\r\n 1 2x\r\n 0 0\r\n") << "2. sor, 4. oszlop" << QPoint(2, 1);
    QTest::newRow("DEL after digits") << "csm" << QByteArray("2\r\n 1 2\x7f\r\n 0 0\r\n") << "2. sor, 4. oszlop" << QPoint(2, 1);
    QTest::newRow("DEL alone") << "el" << QByteArray("1\r\n 1 \x7f 3\r\n") << "2. sor, 4. oszlop" << QPoint(2, 1);
    // The length is explicit because the literal would otherwise end at its first NUL. Each NUL
    // takes a column, so the minus is in column 5.
    QTest::newRow("NUL separates, bad token behind")
        << "csm" << QByteArray("2\r\n 1\0\0-\r\n 0 0\r\n", 16) << "2. sor, 5. oszlop" << QPoint(2, 1);
    QTest::newRow("lone minus") << "csl" << QByteArray("2 2\r\n 2 0\r\n - 1\r\n") << "3. sor, 2. oszlop" << QPoint(1, 2);
    QTest::newRow("overlong number") << "el" << "1\r\n 1 2\r\n\r\n " + overlong + "\r\n" << "4. sor, 2. oszlop" << QPoint(3, 1);
    // A tab counts as one column. The values 1 and 2 fill row 1 across two lines, which makes 0x
    // the second value of row 2.
    QTest::newRow("row over several lines") << "csm" << QByteArray("2\r\n 1\r\n 2\r\n\t0 0x\r\n") << "4. sor, 4. oszlop" << QPoint(2, 2);
    // A count of 1 keeps the matrix editor's grid: its cell is read alone.
    QTest::newRow("into the grid a count of 1 keeps")
        << "csm" << QByteArray("1\r\n 0x\r\n") << "2. sor, 2. oszlop" << QPoint(1, 1);
    QTest::newRow("count line") << "el" << QByteArray("  3+\r\n") << "1. sor, 3. oszlop" << QPoint(0, 0);
    // A line of the place is ended by a line feed alone, as in an editor.
    QTest::newRow("lone carriage returns end rows, not lines")
        << "csm" << QByteArray("2\r\n 1\r2\r 0 %2\r\n") << "2. sor, 9. oszlop" << QPoint(2, 2);
    QTest::newRow("beyond 32 bits, after a megabyte of blanks")
        << "csm" << "2\r\n" + QByteArray(1 << 20, ' ') + "\n\n 0 0\r\n 0 4294967296\r\n" << "5. sor, 4. oszlop" << QPoint(2, 2);
    // A blank, the 0 and 1 048 576 more blanks put the x in column 1 048 579.
    QTest::newRow("a line longer than the reader's buffer")
        << "csm" << "2\r\n 0" + QByteArray(1 << 20, ' ') + "x\r\n" << "2. sor, 1 048 579. oszlop" << QPoint(2, 1);
}

void TestLoadPlaces::badTokenPlace()
{
    QFETCH(QString, suffix);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, place);
    QFETCH(QPoint, cell);

    QTemporaryDir dir;
    const QString name = "in." + suffix;
    QVERIFY(ProgramRun::write(dir.filePath(name), bytes));

    // Every data row builds its editor on the same counts, so they are reset first.
    TestSupport::resetCounts();
    std::unique_ptr<QWidget> window;
    EditorWindow *editor = nullptr;
    if (suffix == "csm")
        window.reset(editor = new TfmCsucsMatrix(TestSupport::counts()));
    else if (suffix == "csl")
        window.reset(editor = new TfmCsucsLista(TestSupport::counts()));
    else
        window.reset(editor = new TfmElLista(TestSupport::counts()));
    QCOMPARE(grafok::test::errorOf([&] { editor->loadFrom(dir.filePath(name)); }), QStringLiteral("Invalid input"));
    QCOMPARE(editor->gridView()->note()->text(), "A hibás érték helye a fájlban: " + place + ".");
    const QModelIndex current = editor->gridView()->currentIndex();
    // Without a current cell the index is invalid and its row and column are -1, which gives the
    // (0, 0) of a bad count.
    QCOMPARE(QPoint(current.column() + 1, current.row() + 1), cell);

    // Runs inside the temporary directory, so the bare file name is enough and is what the message
    // quotes.
    const ProgramRun::Result run = ProgramRun::run(QStringLiteral(GRAFOK_PROGRAM), {"--convert", name, "out.gml"},
                                                   dir.path());
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err), "grafok: „" + name + "” nem olvasható: Invalid input (" + place + ")\n");
}

QTEST_MAIN(TestLoadPlaces)
#include "tst_loadplaces.moc"
