// The edge-list editor "Éllista": its edge count, the three fixed data
// columns "tól", "ig", "hossz", and ".el" files.  The count field is driven
// by real key and focus events on a shown, active window.

#include "ElListaAblak.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace {

// Neither count belongs to this window: a value no edge count could live
// beside shows any use of them.
constexpr std::int32_t kForeignPoints = 100'000'000;
constexpr std::int32_t kForeignSlots = -7;

const QStringList kTitles{QStringLiteral("tól"), QStringLiteral("ig"), QStringLiteral("hossz")};

// The grid after the count `edges` was accepted: the edge rows labelled
// under the fixed column titles, every data cell "0".
void verifyRebuilt(EditorWindow &window, int edges)
{
    const GridShape shape = shapeOf(window);
    QCOMPARE(shape.colHeaders, kTitles);
    QCOMPARE(shape.rowHeaders, numbers(edges));
    QCOMPARE(shape.cells, QStringList(3 * qMax(edges, 0), QStringLiteral("0")));
}

} // namespace

class TestEdgeEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countRule_data();
    void countRule();
    void tooLargeCountNamesTheLargest_data();
    void tooLargeCountNamesTheLargest();
    void firstClickIntoTheGridConfirms();
    void nonPositiveCount_data();
    void nonPositiveCount();

    void saveRightAfterShow();
    void threeEdgesSavedAndLoaded();
    void saveRefusesCellsThatAreNoIntegers_data();
    void saveRefusesCellsThatAreNoIntegers();

    void load_data();
    void load();
    void loadFailingAtTheCountChangesNothing_data();
    void loadFailingAtTheCountChangesNothing();
    void progressBarTakingTheFocusConfirmsNothing();

private:
    QLineEdit *countField() const { return control<QLineEdit>(m_window.get(), "edElSzam"); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<TfmElLista> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestEdgeEditor::init()
{
    resetCounts();
    counts().PontSzam = kForeignPoints;
    counts().MaxElSzam = kForeignSlots;
    clearErrors();
    answerFileDialog(QString());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<TfmElLista>(counts());
    answerFor(*m_window);
    QVERIFY(showActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), countField());
}

void TestEdgeEditor::cleanup()
{
    m_window.reset();
    m_dir.reset();
    // Whatever a test did, the other editors' counts were left alone.
    QCOMPARE(counts().PontSzam, kForeignPoints);
    QCOMPARE(counts().MaxElSzam, kForeignSlots);
}

// Every integer is a valid edge count, 0 and negative ones included; the
// grid keeps its three titled data columns whatever the count.  Anything
// else marks the field, which keeps the focus, and changes nothing.
void TestEdgeEditor::countRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("3") << "3" << true << 3;
    QTest::newRow("8") << "8" << true << 8;
    QTest::newRow("1") << "1" << true << 1;
    QTest::newRow("unchanged 5") << "5" << true << 5;
    QTest::newRow("$A") << "$A" << true << 10;
    QTest::newRow("leading blank") << " 4" << true << 4;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing blank") << "3 " << false << 0;
    QTest::newRow("sign alone") << "+" << false << 0;
    QTest::newRow("beyond int32") << "2147483648" << false << 0;
}

void TestEdgeEditor::countRule()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    enter(countField(), text);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), countField());
    QCOMPARE(countField()->text(), text);
    QCOMPARE(isRed(countField()), !valid);
    if (!valid) {
        QCOMPARE(counts().ElSzam, 5);
        const GridShape shape = shapeOf(*m_window);
        QCOMPARE(shape.colHeaders, kTitles);
        QCOMPARE(shape.rowHeaders, numbers(5));
        QCOMPARE(shape.cells, QStringList(15, QString()));
        return;
    }
    QCOMPARE(counts().ElSzam, value);
    verifyRebuilt(*m_window, value);
}

// 3 x edges may not exceed 10^8 cells: a larger count is refused like an
// invalid one, and the field's hint names the largest it takes.
void TestEdgeEditor::tooLargeCountNamesTheLargest_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("one beyond") << "33333334";
    QTest::newRow("int32 limit") << "2147483647";
}

void TestEdgeEditor::tooLargeCountNamesTheLargest()
{
    QFETCH(QString, text);

    const QString hint = countField()->toolTip();
    enter(countField(), text);
    QCoreApplication::processEvents();
    QVERIFY(isRed(countField()));
    QCOMPARE(counts().ElSzam, 5);
    QCOMPARE(m_window->model().rowCount(), 5);
    QVERIFY2(countField()->toolTip().startsWith(hint) && countField()->toolTip().contains("33333333"),
             qPrintable(countField()->toolTip()));

    enter(countField(), QStringLiteral("2"));
    QVERIFY(!isRed(countField()));
    QCOMPARE(countField()->toolTip(), hint);
    verifyRebuilt(*m_window, 2);
}

// The count field has the focus when the window is shown: the first click
// into the grid confirms 5 and fills the fifteen empty cells with "0".  Any
// later confirmation, even of the unchanged count, resets typed edges.
void TestEdgeEditor::firstClickIntoTheGridConfirms()
{
    QCOMPARE(shapeOf(*m_window).cells, QStringList(15, QString()));
    clickIntoGrid(*m_window);
    QCOMPARE(counts().ElSzam, 5);
    verifyRebuilt(*m_window, 5);

    setCell(*m_window, 1, 1, QStringLiteral("4"));
    setCell(*m_window, 3, 5, QStringLiteral("x"));
    QTest::mouseClick(countField(), Qt::LeftButton);
    QTest::keyClick(countField(), Qt::Key_Return);
    verifyRebuilt(*m_window, 5);

    setCell(*m_window, 2, 2, QStringLiteral("4"));
    clickIntoGrid(*m_window);
    verifyRebuilt(*m_window, 5);
}

// 0 and negative counts are stored and saved as the count line alone; the
// grid keeps its header row with the column titles and shows no edge rows,
// and a later count of 0 or more rebuilds it normally.
void TestEdgeEditor::nonPositiveCount_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << "0";
    QTest::newRow("-2") << "-2";
    QTest::newRow("int32 minimum") << "-2147483648";
}

void TestEdgeEditor::nonPositiveCount()
{
    QFETCH(QString, text);

    enter(countField(), text);
    QVERIFY(!isRed(countField()));
    QCOMPARE(counts().ElSzam, text.toInt());
    verifyRebuilt(*m_window, 0);

    const QString file = path(QStringLiteral("none.el"));
    saveAs(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(grafok::test::readAll(file), text.toLatin1() + "\r\n");

    enter(countField(), QStringLiteral("3"));
    verifyRebuilt(*m_window, 3);

    // The file's edge lines are never read for such a count.
    QVERIFY(grafok::test::writeAll(file, text.toLatin1() + "\r\n 1 2 3\r\n"));
    openFile(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(counts().ElSzam, text.toInt());
    QCOMPARE(countField()->text(), text);
    verifyRebuilt(*m_window, 0);

    enter(countField(), QStringLiteral("2"));
    verifyRebuilt(*m_window, 2);
}

// Pressing ">F" right after the window is shown takes the focus from the
// count field: 5 is confirmed first, so the file holds five zero edges.
void TestEdgeEditor::saveRightAfterShow()
{
    const QString file = path(QStringLiteral("five.el"));
    fileDialogsShown();
    answerFileDialog(file);
    QTest::mouseClick(control(m_window.get(), "btFajlba"), Qt::LeftButton);
    QCOMPARE(fileDialogsShown(), 1);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(grafok::test::readAll(file), QByteArray("5\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n 0 0 0\r\n"));
}

// The edges 1->2 of length 7, 2->3 of 4 and 3->1 of 5: the count line and
// one line per edge, each value after a blank; loaded back cell for cell.
void TestEdgeEditor::threeEdgesSavedAndLoaded()
{
    const QByteArray example("3\r\n 1 2 7\r\n 2 3 4\r\n 3 1 5\r\n");
    const QStringList cells{"1", "2", "7", "2", "3", "4", "3", "1", "5"};

    enter(countField(), QStringLiteral("3"));
    clickIntoGrid(*m_window);
    for (int i = 0; i < cells.size(); ++i)
        setCell(*m_window, i % 3 + 1, i / 3 + 1, cells.at(i));
    const QString file = path(QStringLiteral("three.el"));
    saveAs(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(grafok::test::readAll(file), example);

    enter(countField(), QStringLiteral("8"));
    verifyRebuilt(*m_window, 8);
    openFile(*m_window, file);
    QCOMPARE(errors(), QStringList());
    QCOMPARE(counts().ElSzam, 3);
    QCOMPARE(countField()->text(), QStringLiteral("3"));
    const GridShape shape = shapeOf(*m_window);
    QCOMPARE(shape.colHeaders, kTitles);
    QCOMPARE(shape.rowHeaders, numbers(3));
    QCOMPARE(shape.cells, cells);
}

// The save checks every cell in writing order before it creates anything:
// the first cell that is not one integer is named and made current, and
// the former file stays as it was.
void TestEdgeEditor::saveRefusesCellsThatAreNoIntegers_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("emptyAll");

    QTest::newRow("every cell emptied") << 1 << 1 << "" << true;
    QTest::newRow("empty cell mid-grid") << 3 << 2 << "" << false;
    QTest::newRow("letters") << 2 << 4 << "abc" << false;
    QTest::newRow("two numbers") << 1 << 5 << "1 2" << false;
}

void TestEdgeEditor::saveRefusesCellsThatAreNoIntegers()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, emptyAll);

    clickIntoGrid(*m_window);
    if (emptyAll) {
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 3; ++j)
                setCell(*m_window, j, i, QString());
    }
    setCell(*m_window, col, row, text);
    setCell(*m_window, 3, 5, QStringLiteral("later"));
    const QString file = path(QStringLiteral("kept.el"));
    QVERIFY(grafok::test::writeAll(file, "former"));

    saveAs(*m_window, file);
    QCOMPARE(errors().size(), 1);
    QCOMPARE(lastError(), QStringLiteral("Invalid input Cell[Col=%1 Row=%2].").arg(col).arg(row));
    QCOMPARE(grafok::test::readAll(file), QByteArray("former"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.el"});
    QCOMPARE(m_window->gridView()->currentIndex(), m_window->model().index(row - 1, col - 1));
}

// Values are found across blanks and line ends: an edge takes a missing
// value from the next line, values after its third are skipped, values
// missing at the end read as 0.  A failure inside an edge leaves that edge
// and every later one "0" in all three cells.
void TestEdgeEditor::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("saved"); // what a save writes right after

    QTest::newRow("two values on a line")
        << QByteArray("2\r\n 1 2\r\n 7 8 9\r\n 3 4 5\r\n") << 2 << QStringList{"1", "2", "7", "3", "4", "5"}
        << QString() << QByteArray("2\r\n 1 2 7\r\n 3 4 5\r\n");
    QTest::newRow("fourth value ignored")
        << QByteArray("2\r\n 1 2 7 99\r\n 3 4 5\r\n") << 2 << QStringList{"1", "2", "7", "3", "4", "5"}
        << QString() << QByteArray("2\r\n 1 2 7\r\n 3 4 5\r\n");
    QTest::newRow("count beyond the edge lines")
        << QByteArray("3\r\n 1 2 7\r\n 4") << 3 << QStringList{"1", "2", "7", "4", "0", "0", "0", "0", "0"}
        << QString() << QByteArray("3\r\n 1 2 7\r\n 4 0 0\r\n 0 0 0\r\n");
    QTest::newRow("rest of the count line skipped")
        << QByteArray("1 9 9\r\n 1 2 3\r\n") << 1 << QStringList{"1", "2", "3"} << QString()
        << QByteArray("1\r\n 1 2 3\r\n");
    QTest::newRow("prefixes and signs")
        << QByteArray("2\n 007 +7 $7\n -1 -2 -3\n") << 2 << QStringList{"7", "7", "7", "-1", "-2", "-3"}
        << QString() << QByteArray("2\r\n 7 7 7\r\n -1 -2 -3\r\n");
    QTest::newRow("count 0") << QByteArray("0\r\n") << 0 << QStringList() << QString() << QByteArray("0\r\n");
    QTest::newRow("empty file") << QByteArray() << 0 << QStringList() << QString() << QByteArray("0\r\n");
    QTest::newRow("negative count")
        << QByteArray("-2\r\n 1 2 3\r\n") << -2 << QStringList() << QString() << QByteArray("-2\r\n");
    QTest::newRow("letters in the second edge")
        << QByteArray("3\r\n 1 2 7\r\n 2 x 4\r\n 3 1 5\r\n") << 3
        << QStringList{"1", "2", "7", "0", "0", "0", "0", "0", "0"} << "Invalid input."
        << QByteArray("3\r\n 1 2 7\r\n 0 0 0\r\n 0 0 0\r\n");
    QTest::newRow("letters as the third value")
        << QByteArray("2\r\n 5 6 y\r\n 1 2 3\r\n") << 2 << QStringList(6, QStringLiteral("0"))
        << "Invalid input." << QByteArray("2\r\n 0 0 0\r\n 0 0 0\r\n");
}

void TestEdgeEditor::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, edges);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QFETCH(QByteArray, saved);

    // The focus leaves the count field first: confirming it later would
    // reset what the load brought.
    clickIntoGrid(*m_window);
    const QString file = path(QStringLiteral("in.el"));
    QVERIFY(grafok::test::writeAll(file, bytes));
    openFile(*m_window, file);

    QCOMPARE(errors().size(), error.isEmpty() ? 0 : 1);
    QCOMPARE(lastError(), error);
    QCOMPARE(counts().ElSzam, edges);
    QCOMPARE(countField()->text(), QString::number(edges));
    QVERIFY(!isRed(countField()));
    const GridShape shape = shapeOf(*m_window);
    QCOMPARE(shape.colHeaders, kTitles);
    QCOMPARE(shape.rowHeaders, numbers(edges));
    QCOMPARE(shape.cells, cells);

    // ElSzam names the grid the load left, so a save writes just that.
    const QString out = path(QStringLiteral("out.el"));
    saveAs(*m_window, out);
    QCOMPARE(errors().size(), error.isEmpty() ? 0 : 1);
    QCOMPARE(grafok::test::readAll(out), saved);
}

// A count that cannot be read, or one beyond 10^8 cells, fails before
// anything changes: ElSzam, the field's text and colour, and the grid.
void TestEdgeEditor::loadFailingAtTheCountChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("letters") << QByteArray("x\r\n 1 2 3\r\n") << "Invalid input.";
    QTest::newRow("beyond int32") << QByteArray("2147483648\r\n") << "Invalid input.";
    QTest::newRow("beyond 10^8 cells")
        << QByteArray("33333334\r\n 1 2 3\r\n") << "A rács túl nagy: 3 × 33 333 334 cella (legfeljebb 100 000 000).";
}

void TestEdgeEditor::loadFailingAtTheCountChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    enter(countField(), QStringLiteral("2"));
    clickIntoGrid(*m_window);
    setCell(*m_window, 3, 2, QStringLiteral("typed"));
    // A red field with the focus keeps its text and colour too.
    QTest::mouseClick(countField(), Qt::LeftButton);
    enter(countField(), QStringLiteral("?"));
    QCoreApplication::processEvents();
    QVERIFY(isRed(countField()));

    const QString file = path(QStringLiteral("bad.el"));
    QVERIFY(grafok::test::writeAll(file, bytes));
    openFile(*m_window, file);

    QCOMPARE(errors().size(), 1);
    QCOMPARE(lastError(), error);
    QCOMPARE(counts().ElSzam, 2);
    QCOMPARE(countField()->text(), QStringLiteral("?"));
    QVERIFY(isRed(countField()));
    const GridShape shape = shapeOf(*m_window);
    QCOMPARE(shape.rowHeaders, numbers(2));
    QCOMPARE(shape.colHeaders, kTitles);
    QCOMPARE(shape.cells, (QStringList{"0", "0", "0", "0", "0", "typed"}));

    // The next save still reads the two edges the grid shows.
    saveAs(*m_window, path(QStringLiteral("out.el")));
    QCOMPARE(lastError(), QStringLiteral("Invalid input Cell[Col=3 Row=2]."));
}

// The progress bar of a long load takes the keyboard focus from the count
// field.  That is no confirmation: the count rule would rebuild the grid
// under the running load and lose the edges read so far.
void TestEdgeEditor::progressBarTakingTheFocusConfirmsNothing()
{
    QByteArray bytes = "3000\r\n";
    QStringList rows;
    for (int edge = 1; edge <= 3000; ++edge) {
        bytes += QByteArray(" ") + QByteArray::number(edge) + " 1 " + QByteArray::number(edge % 7) + "\r\n";
        rows << QStringLiteral("%1|1|%2").arg(edge).arg(edge % 7);
    }
    QVERIFY(grafok::test::writeAll(path("long.el"), bytes));
    EditorWindow::TestSeam seam;
    seam.progressDelayMs = 0;
    m_window->setTestSeam(seam);
    QCOMPARE(QApplication::focusWidget(), countField());

    m_window->loadFrom(path("long.el"));
    QCOMPARE(gridRows(*m_window), rows);
    QCOMPARE(counts().ElSzam, 3000);
    QVERIFY(errors().isEmpty());
}

QTEST_MAIN(TestEdgeEditor)
#include "tst_edgeeditor.moc"
