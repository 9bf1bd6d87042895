// Algorithms run by hand in the practice window, typed with real keys into
// the state table: a search, a priority queue, a round of the all-pairs
// matrix, Kruskal's edges and a whole result; the attempt saved as CSV.

#include "CoreTestSupport.h"
#include "ExerciseCode.h"
#include "GraphGenerator.h"
#include "HandRunPanel.h"
#include "PracticeWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using Kind = grafok::FileFormat::Kind;

namespace {

// 1 → 2 (4), 1 → 3 (1), 3 → 2 (2), 2 → 4 (5), 3 → 4 (8).
const QStringList kPaths = {"1|2|4", "1|3|1", "3|2|2", "2|4|5", "3|4|8"};
// 1 → 2, 1 → 3, 2 → 4, 3 → 4: the program's order 1, 2, 3, 4; 1, 3, 2, 4 is right too.
const QStringList kTie = {"1|2|2", "1|3|2", "2|4|1", "3|4|5"};

const QColor kRed(255, 150, 150);

} // namespace

class TestHandRunWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void searchStepByKeys();
    void priorityQueueStepNamesTheMistake();
    void roundOfTheMatrix();
    void kruskalDecision();
    void wholeResultAnotherRightOrder();
    void wholeTrailAnotherWayRound();
    void attemptSaved();
    void graphTooBigByHand();
    void generatedGivenAsItsExerciseGivesIt();

private:
    PracticeWindow *open(const QStringList &edges, const char *exercise);
    QTableWidget *table() const { return m_window->findChild<QTableWidget *>("twTablazat"); }
    // Types `text` into the table's cell as a person does: the cell chosen,
    // the old text replaced, Enter.
    void typeInto(int row, int col, const QString &text);
    void click(const char *button) { QTest::mouseClick(m_window->findChild<QPushButton *>(button), Qt::LeftButton); }
    QString verdict() const { return m_window->findChild<QLabel *>("lbEredmeny")->text(); }
    QStringList mistakes() const;
    bool red(int row, int col) const { return table()->item(row, col)->background().color() == kRed; }

    std::unique_ptr<PracticeWindow> m_window;
};

void TestHandRunWindow::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestHandRunWindow::cleanup()
{
    m_window.reset();
    QVERIFY(errors().isEmpty());
}

PracticeWindow *TestHandRunWindow::open(const QStringList &edges, const char *exercise)
{
    m_window = std::make_unique<PracticeWindow>(grafok::test::storeOf(edges), Kind::Edges, QStringLiteral("Éllista"));
    if (!showActive(m_window.get()))
        return nullptr;
    auto *choice = m_window->findChild<QComboBox *>("cbCel");
    const int at = choice->findText(QStringLiteral("Kézzel: ") + QString::fromUtf8(exercise));
    if (at < 0)
        return nullptr;
    choice->setCurrentIndex(at);
    return m_window->handExercise() ? m_window.get() : nullptr;
}

void TestHandRunWindow::typeInto(int row, int col, const QString &text)
{
    table()->setFocus();
    table()->setCurrentCell(row, col);
    // Letters beyond Latin-1 go as the text of a key a keyboard layout gives.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The item delegate commits and closes the editor through the event loop.
    QCoreApplication::processEvents();
}

QStringList TestHandRunWindow::mistakes() const
{
    QStringList lines;
    auto *list = m_window->findChild<QListWidget *>("lwHibak");
    for (int at = 0; at < list->count(); ++at)
        lines << list->item(at)->text();
    return lines;
}

void TestHandRunWindow::searchStepByKeys()
{
    QVERIFY(open(kPaths, "szélességi bejárás"));
    // The start: the point 1 at 0 in the queue.
    typeInto(0, 0, "0");
    typeInto(0, 2, "elérve");
    QCOMPARE(table()->item(0, 2)->text(), QStringLiteral("elérve"));
    click("btEllenorzes");
    QCOMPARE(verdict(), QStringLiteral("Helyes! 12 cellából 12 helyes"));
    // Taking the point 1: its neighbours 2 and 3 reached, but the 3 marked
    // only when it will be taken.
    click("btKovetkezo");
    auto *point = m_window->findChild<QSpinBox *>("sbPont");
    QVERIFY(point->isVisible());
    point->setFocus();
    QTest::keyClick(point, Qt::Key_Up);
    QCOMPARE(point->value(), 1);
    typeInto(0, 2, "kész");
    typeInto(1, 0, "1");
    typeInto(1, 1, "1");
    typeInto(1, 2, "elérve");
    typeInto(2, 0, "1");
    typeInto(2, 1, "1");
    click("btEllenorzes");
    QVERIFY2(mistakes().first().contains("a pont akkor lesz elérve, amikor bekerül a várakozók közé"),
             qPrintable(mistakes().join('\n')));
    QVERIFY(red(2, 2));
    QVERIFY(!red(2, 0));
    // The right step with its sentences.
    QVERIFY(mistakes().contains(QStringLiteral("A helyes lépés:")));
    QVERIFY(mistakes().contains(QStringLiteral("Az 1 → 3 él új pontot ér el: a 3. pont távolsága 1, a sorba kerül.")));
    QCOMPARE(verdict(), QStringLiteral("13 cellából 12 helyes"));
    typeInto(2, 2, "elérve");
    click("btEllenorzes");
    QVERIFY(verdict().startsWith(QStringLiteral("Helyes! ")));
    QVERIFY(!red(2, 2));
}

void TestHandRunWindow::priorityQueueStepNamesTheMistake()
{
    QVERIFY(open(kPaths, "Dijkstra-algoritmus"));
    QVERIFY(m_window->findChild<QLabel *>("lbSzabaly")->text().contains("a kisebb sorszámút veszi ki előbb"));
    click("btKovetkezo");
    click("btKovetkezo");
    // The point 3 leaves the queue; the 2's distance is 1 + 2, the student
    // adds the length to the 1's.
    m_window->findChild<QSpinBox *>("sbPont")->setValue(3);
    typeInto(1, 0, "2");
    typeInto(1, 1, "3");
    typeInto(2, 2, "kész");
    typeInto(3, 0, "9");
    typeInto(3, 1, "3");
    typeInto(3, 2, "elérve");
    click("btEllenorzes");
    QVERIFY2(mistakes().first().contains("a 3. pont távolságához kell adni, nem az 1. pontéhoz"),
             qPrintable(mistakes().join('\n')));
    QVERIFY(red(1, 0));
    click("btMegoldas");
    QCOMPARE(table()->item(1, 0)->text(), QStringLiteral("3"));
    click("btEllenorzes");
    QVERIFY(verdict().startsWith(QStringLiteral("Helyes! ")));
}

void TestHandRunWindow::roundOfTheMatrix()
{
    QVERIFY(open(kPaths, "Floyd–Warshall-algoritmus"));
    click("btKovetkezo");
    click("btKovetkezo");
    // Through the point 2: d(1, 4) = 9 and d(3, 4) = 7.
    QVERIFY(m_window->findChild<QLabel *>("lbKerdes")->text().contains("a 2. pont is lehet az utak belsejében"));
    typeInto(0, 3, "9");
    click("btEllenorzes");
    QCOMPARE(mistakes().first(), QStringLiteral("d(3, 4): helyesen 7, nem 8."));
    QVERIFY(red(2, 3));
    typeInto(2, 3, "7");
    click("btEllenorzes");
    QCOMPARE(verdict(), QStringLiteral("Helyes! 16 cellából 16 helyes"));
}

void TestHandRunWindow::kruskalDecision()
{
    QVERIFY(open(kPaths, "minimális feszítőfa (Kruskal)"));
    for (int step = 0; step < 3; ++step)
        click("btKovetkezo");
    // The edge 1 – 2 would close a cycle; taken, the mistake is named.
    auto *decision = m_window->findChild<QComboBox *>("cbDontes");
    QVERIFY(decision->isVisible());
    decision->setFocus();
    QTest::keyClick(decision, Qt::Key_Down);
    QCOMPARE(decision->currentText(), QStringLiteral("bekerül a fába"));
    click("btEllenorzes");
    QVERIFY2(mistakes().first().startsWith("Az 1 – 2 él kört zárna"), qPrintable(mistakes().join('\n')));
    QVERIFY(decision->styleSheet().contains("255, 150, 150"));
    QTest::keyClick(decision, Qt::Key_Down);
    click("btEllenorzes");
    QVERIFY(verdict().startsWith(QStringLiteral("Helyes! ")));
    QVERIFY(decision->styleSheet().isEmpty());
}

void TestHandRunWindow::wholeResultAnotherRightOrder()
{
    QVERIFY(open(kTie, "topologikus sorrend"));
    m_window->findChild<QComboBox *>("cbMod")->setCurrentIndex(1);
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), QStringLiteral("pont"));
    QCOMPARE(table()->item(3, 0)->text(), QStringLiteral("4"));
    const QStringList order = {"1", "3", "2", "4"};
    for (int row = 0; row < 4; ++row)
        typeInto(row, 1, order[row]);
    click("btEllenorzes");
    QCOMPARE(verdict(), QStringLiteral("Helyes! 8 cellából 8 helyes"));
    typeInto(1, 1, "4");
    typeInto(3, 1, "3");
    click("btEllenorzes");
    QVERIFY2(mistakes().join('\n').contains("a 2 → 4 él miatt a 2. pontnak előbb kell állnia"), qPrintable(mistakes().join('\n')));
    QVERIFY(red(1, 1));
}

// The triangle walked the other way round than the program walks it: right,
// and the rule the program's own trail follows stated.
void TestHandRunWindow::wholeTrailAnotherWayRound()
{
    QVERIFY(open({"1|2|1", "2|3|1", "3|1|1"}, "Euler-út vagy -kör irányítatlan gráfban (Hierholzer)"));
    QVERIFY(m_window->findChild<QLabel *>("lbSzabaly")->text().contains(QStringLiteral("bármely Euler-út helyes")));
    m_window->findChild<QComboBox *>("cbMod")->setCurrentIndex(1);
    QCOMPARE(table()->horizontalHeaderItem(2)->text(), QStringLiteral("tól"));
    const QStringList trail[] = {{"1", "1", "3"}, {"3", "3", "2"}, {"2", "2", "1"}, {"1", "", ""}};
    for (int row = 0; row < 4; ++row)
        for (int col = 1; col <= 3; ++col)
            typeInto(row, col, trail[row][col - 1]);
    click("btEllenorzes");
    QVERIFY2(verdict().startsWith(QStringLiteral("Helyes! ")), qPrintable(verdict() + mistakes().join('\n')));
    typeInto(1, 3, "1");
    click("btEllenorzes");
    QVERIFY2(mistakes().join('\n').contains("a következő sor pontjába (2) vezet"), qPrintable(mistakes().join('\n')));
    QVERIFY(red(1, 2));
}

void TestHandRunWindow::attemptSaved()
{
    QVERIFY(open(kPaths, "Dijkstra-algoritmus"));
    typeInto(0, 0, "0");
    click("btEllenorzes");
    QTemporaryDir folder;
    const QString path = folder.filePath("kiserlet.csv");
    QCOMPARE(m_window->saveAttempt(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("fajta,sor,oszlop,érték"));
    QVERIFY(lines.contains(QStringLiteral("feladat,,,Kézzel: Dijkstra-algoritmus")));
    QVERIFY(lines.contains(QStringLiteral("kód,,,a szerkesztő gráfja")));
    QVERIFY(lines.contains(QStringLiteral("rész,,,1. lépés / 5")));
    QVERIFY(lines.contains(QStringLiteral("válasz,1,1,0")));
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith("hiba,1,3,") && line.contains("elérve");
    }));
    QCOMPARE(lines.last(), QStringLiteral("eredmény,,,12 cellából 11 helyes"));
    // A folder that is not there: nothing written, the reason said.
    const QString nowhere = folder.filePath("nincs/kiserlet.csv");
    QVERIFY(!m_window->saveAttempt(nowhere).isEmpty());
    QVERIFY(!QFile::exists(nowhere));
}

// The editor's graph of 201 points: no table of that many rows to fill.
void TestHandRunWindow::graphTooBigByHand()
{
    QVERIFY(open({"1|201|1"}, "szélességi bejárás"));
    QCOMPARE(table()->rowCount(), 0);
    click("btEllenorzes");
    QVERIFY2(verdict().startsWith(QStringLiteral("A gráfnak 201 pontja van")), qPrintable(verdict()));
    click("btMegoldas");
    QVERIFY(verdict().startsWith(QStringLiteral("A gráfnak 201 pontja van")));
    // A generated exercise is small enough.
    click("btUjFeladat");
    QVERIFY(table()->rowCount() > 0);
}

// Dijkstra's exercise from a list's editor: given as an edge list, with the
// lengths a list would lose, the graph its code names; back to a
// representation, the editor's list again.
void TestHandRunWindow::generatedGivenAsItsExerciseGivesIt()
{
    m_window = std::make_unique<PracticeWindow>(grafok::test::storeOf({"2|0", "0|0"}), Kind::List, QStringLiteral("Csúcslista"));
    auto *choice = m_window->findChild<QComboBox *>("cbCel");
    choice->setCurrentIndex(choice->findText(QStringLiteral("Kézzel: Dijkstra-algoritmus")));
    m_window->startExercise(5);
    const grafok::exercises::Exercise exercise{grafok::exercises::ExerciseKind::Dijkstra, 5};
    QCOMPARE(m_window->findChild<QLabel *>("lbKod")->text(),
             QStringLiteral("Kód: ") + QString::fromStdString(grafok::exercises::exerciseCode(exercise)));
    const QAbstractItemModel *given = m_window->findChild<QTableView *>("tvAdott")->model();
    QCOMPARE(given->headerData(2, Qt::Horizontal).toString(), QStringLiteral("hossz"));
    const grafok::Graph graph = grafok::exercises::generateGraph(exercise);
    QCOMPARE(given->rowCount(), int(graph.edges.size()));
    choice->setCurrentIndex(0);
    QCOMPARE(m_window->target(), Kind::Matrix);
    // The code names Dijkstra's exercise, not this one.
    QCOMPARE(m_window->findChild<QLabel *>("lbKod")->text(),
             QStringLiteral("A %1 kódú feladat gráfja").arg(QString::fromStdString(grafok::exercises::exerciseCode(exercise))));
    QCOMPARE(given->rowCount(), graph.points);
    QVERIFY(given->headerData(0, Qt::Horizontal).toString() != QStringLiteral("tól"));
}

QTEST_MAIN(TestHandRunWindow)
#include "tst_handrunwindow.moc"
