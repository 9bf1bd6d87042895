// The grid's keys as in a spreadsheet, by real key and mouse events on each
// editor: a key right after a click goes into the clicked cell, Enter and
// Shift+Enter keep the value and move down and up, the arrows end an entry
// (a cell opened by typing) but stay with the text of an edit, Escape drops
// what was typed, and every kept value is one step of the history.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace TestSupport;

class TestGridKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyRightAfterAClick_data();
    void keyRightAfterAClick();
    void keys_data();
    void keys();
    void eachKeptValueIsOneStep();
    void symmetricEntry_data();
    void symmetricEntry();

private:
    void open(const QString &editor);
    QTableView *view() const { return m_window->gridView(); }
    QModelIndex cell(int col, int row) const { return m_window->model().index(row - 1, col - 1); }
    void press(QChar key);

    std::unique_ptr<QWidget> m_owner;
    EditorWindow *m_window = nullptr;
};

namespace {

const QStringList kEditors{"matrix", "list", "edges"};

} // namespace

void TestGridKeys::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestGridKeys::init()
{
    clearErrors();
    resetCounts(5);
}

void TestGridKeys::cleanup()
{
    QVERIFY(errors().isEmpty());
    m_owner.reset();
    m_window = nullptr;
}

void TestGridKeys::open(const QString &editor)
{
    if (editor == QLatin1String("matrix"))
        m_window = new TfmCsucsMatrix(counts());
    else if (editor == QLatin1String("list"))
        m_window = new TfmCsucsLista(counts());
    else
        m_window = new TfmElLista(counts());
    m_owner.reset(m_window);
    answerFor(*m_window);
    QVERIFY(showActive(m_window));
    clickIntoGrid(*m_window);
}

// One key of a little script, to whatever has the keyboard focus: digits and
// '-' are typed; '\n' is Enter, 'S' Shift+Enter, 'R', 'L', 'U', 'D' the
// arrows, 'E' Escape, 'F' F2, and 'C' a click inside the open cell.
void TestGridKeys::press(QChar key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    switch (key.unicode()) {
    case '\n': QTest::keyClick(focus, Qt::Key_Return); break;
    case 'S': QTest::keyClick(focus, Qt::Key_Return, Qt::ShiftModifier); break;
    case 'R': QTest::keyClick(focus, Qt::Key_Right); break;
    case 'L': QTest::keyClick(focus, Qt::Key_Left); break;
    case 'U': QTest::keyClick(focus, Qt::Key_Up); break;
    case 'D': QTest::keyClick(focus, Qt::Key_Down); break;
    case 'E': QTest::keyClick(focus, Qt::Key_Escape); break;
    case 'F': QTest::keyClick(focus, Qt::Key_F2); break;
    case 'C':
        QVERIFY(focus != view());
        QTest::mouseClick(focus, Qt::LeftButton, {}, QPoint(focus->width() - 2, focus->height() / 2));
        break;
    default: QTest::keyClick(focus, key.toLatin1()); break;
    }
}

void TestGridKeys::keyRightAfterAClick_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("current"); // the clicked cell was the current one already
    QTest::addColumn<int>("delay");    // ms from the click to the key

    for (const QString &editor : kEditors) {
        for (const bool current : {false, true}) {
            for (const int delay : {0, 50}) {
                QTest::addRow("%s, %s cell, %d ms", qPrintable(editor), current ? "current" : "other", delay)
                    << editor << current << delay;
            }
        }
    }
}

void TestGridKeys::keyRightAfterAClick()
{
    QFETCH(QString, editor);
    QFETCH(bool, current);
    QFETCH(int, delay);

    open(editor);
    view()->setCurrentIndex(current ? cell(2, 2) : cell(1, 1));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(cell(2, 2)).center());
    if (delay > 0)
        QTest::qWait(delay);
    press(QLatin1Char('7'));
    press(QLatin1Char('4'));
    press(QLatin1Char('\n'));
    QCOMPARE(m_window->model().cellText(2, 2), QStringLiteral("74"));
    QCOMPARE(view()->currentIndex(), cell(2, 3));
    // Nothing opens afterwards either.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCOMPARE(QApplication::focusWidget(), view());
}

void TestGridKeys::keys_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("cells");  // "col,row=text" after the keys
    QTest::addColumn<QPoint>("current");     // (col, row) after the keys

    struct Case
    {
        const char *name;
        QPoint start;
        const char *keys;
        QStringList cells;
        QPoint current;
    };
    const Case cases[] = {
        {"Enter moves down", {1, 1}, "7\n8\n9\n", {"1,1=7", "1,2=8", "1,3=9", "1,4=0"}, {1, 4}},
        {"Enter on the last row stays", {2, 5}, "4\n5\n", {"2,5=5", "2,4=0"}, {2, 5}},
        {"Enter without typing moves", {3, 1}, "\n\n", {"3,1=0"}, {3, 3}},
        {"Shift+Enter moves up and stays on the first row", {1, 2}, "3S4S5S", {"1,2=3", "1,1=5"}, {1, 1}},
        {"an entry's arrows keep the value and move", {1, 1}, "0R3R-5\n", {"1,1=0", "2,1=3", "3,1=-5"}, {3, 2}},
        {"an entry goes down and up", {2, 2}, "1D2U", {"2,2=1", "2,3=2"}, {2, 2}},
        {"an entry at the grid's edge keeps its cell", {1, 3}, "9L", {"1,3=9"}, {1, 3}},
        {"an edit keeps the arrows for its text", {1, 1}, "FL9\n", {"1,1=90"}, {1, 2}},
        {"a click inside an entry makes it an edit", {1, 1}, "5CR6\n", {"1,1=56", "2,1=0"}, {1, 2}},
        {"Escape drops an entry", {2, 2}, "7E", {"2,2=0"}, {2, 2}},
        {"Escape drops an edit", {2, 2}, "F5E", {"2,2=0"}, {2, 2}},
    };
    for (const QString &editor : kEditors) {
        for (const Case &c : cases) {
            QTest::addRow("%s: %s", qPrintable(editor), c.name)
                << editor << c.start << QString::fromLatin1(c.keys) << c.cells << c.current;
        }
    }
}

void TestGridKeys::keys()
{
    QFETCH(QString, editor);
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, cells);
    QFETCH(QPoint, current);

    open(editor);
    view()->setCurrentIndex(cell(start.x(), start.y()));
    for (const QChar key : keys)
        press(key);
    QCoreApplication::processEvents();
    for (const QString &expected : cells) {
        const QStringList parts = expected.split(QLatin1Char('='));
        const QStringList at = parts.at(0).split(QLatin1Char(','));
        QCOMPARE(m_window->model().cellText(at.at(0).toInt(), at.at(1).toInt()), parts.at(1));
    }
    QCOMPARE(view()->currentIndex(), cell(current.x(), current.y()));
    QCOMPARE(QApplication::focusWidget(), view());
}

void TestGridKeys::eachKeptValueIsOneStep()
{
    open(QStringLiteral("matrix"));
    view()->setCurrentIndex(cell(1, 1));
    for (const QChar key : QStringLiteral("7\n8R9\n"))
        press(key);
    const auto cells = [this] {
        return QStringList{m_window->model().cellText(1, 1), m_window->model().cellText(1, 2),
                           m_window->model().cellText(2, 2)};
    };
    QCOMPARE(cells(), (QStringList{"7", "8", "9"}));
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cells(), (QStringList{"7", "8", "0"}));
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cells(), (QStringList{"7", "0", "0"}));
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cells(), (QStringList{"7", "8", "0"}));
}

void TestGridKeys::symmetricEntry_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("action"); // "type", "delete" or "paste"
    QTest::addColumn<QRect>("cells");    // (col, row) from 1: the typed cell, the selection, the paste's start
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");

    // The grid before: 5 at (2, 1), 6 at (3, 2), 8 at (1, 3).
    QTest::newRow("typed") << true << "type" << QRect(4, 1, 1, 1) << "7"
                           << QStringList{"0|5|0|7|0", "0|0|6|0|0", "8|0|0|0|0", "7|0|0|0|0", "0|0|0|0|0"};
    QTest::newRow("typed on the diagonal") << true << "type" << QRect(3, 3, 1, 1) << "9"
                                           << QStringList{"0|5|0|0|0", "0|0|6|0|0", "8|0|9|0|0", "0|0|0|0|0", "0|0|0|0|0"};
    QTest::newRow("typed, off") << false << "type" << QRect(4, 1, 1, 1) << "7"
                                << QStringList{"0|5|0|7|0", "0|0|6|0|0", "8|0|0|0|0", "0|0|0|0|0", "0|0|0|0|0"};
    QTest::newRow("deleted") << true << "delete" << QRect(2, 1, 2, 2) << ""
                             << QStringList{"0|0|0|0|0", "0|0|0|0|0", "0|0|0|0|0", "0|0|0|0|0", "0|0|0|0|0"};
    // Pasted cells keep their own values where the paste covers both
    // (i, j) and (j, i).
    QTest::newRow("pasted across the diagonal") << true << "paste" << QRect(2, 1, 1, 1) << "1 2\n3 4"
                                                << QStringList{"0|1|2|0|0", "1|3|4|0|0", "2|4|0|0|0", "0|0|0|0|0", "0|0|0|0|0"};
    QTest::newRow("pasted off the diagonal") << true << "paste" << QRect(4, 1, 1, 1) << "1 2\n3 4"
                                             << QStringList{"0|5|0|1|2", "0|0|6|3|4", "8|0|0|0|0", "1|3|0|0|0", "2|4|0|0|0"};
}

// While "Szimmetrikus bevitel" is checked, what is written at (i, j) is
// written at (j, i) too, in one step; switching it on changes no cell.
void TestGridKeys::symmetricEntry()
{
    QFETCH(bool, on);
    QFETCH(QString, action);
    QFETCH(QRect, cells);
    QFETCH(QString, text);
    QFETCH(QStringList, after);

    open(QStringLiteral("matrix"));
    setCell(*m_window, 2, 1, QStringLiteral("5"));
    setCell(*m_window, 3, 2, QStringLiteral("6"));
    setCell(*m_window, 1, 3, QStringLiteral("8"));
    const QStringList before = gridRows(*m_window);
    auto *symmetric = view()->findChild<QAction *>(QStringLiteral("symmetricEntry"));
    QVERIFY(symmetric && symmetric->isCheckable() && !symmetric->isChecked());
    QVERIFY(view()->actions().contains(symmetric));
    symmetric->setChecked(on);
    QCOMPARE(gridRows(*m_window), before);

    view()->setCurrentIndex(cell(cells.left(), cells.top()));
    if (action == QLatin1String("type")) {
        for (const QChar key : text + QLatin1Char('\n'))
            press(key);
    } else if (action == QLatin1String("delete")) {
        view()->selectionModel()->select(QItemSelection(cell(cells.left(), cells.top()),
                                                        cell(cells.right(), cells.bottom())),
                                         QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view(), Qt::Key_Delete);
    } else {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(gridRows(*m_window), after);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(gridRows(*m_window), before);
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gridRows(*m_window), after);
}

QTEST_MAIN(TestGridKeys)
#include "tst_gridkeys.moc"
