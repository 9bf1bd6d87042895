// The grid model over the cell store, watched by QAbstractItemModelTester
// through rebuilds, edits, pastes and clears: the views must only ever see
// consistent resets and change signals, and the headers stay computed.
// Whoever follows the cells (the drawing, the algorithm window) hears of
// every change by cellsChanged alone.

#include "CellsMimeData.h"
#include "GridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using ModelChange = std::function<void(GridModel &)>;
// Lets the std::function travel through a QVariant, which the test table's addColumn and QFETCH
// rely on. The macro has to stand outside any namespace and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(ModelChange)

namespace {

// A grid of zeros and its span, as the history keeps a whole grid.
struct Zeros
{
    // Cells and span are sized together, so the span covers exactly the columns of the grid it
    // goes with.
    Zeros(int cols, int rows)
    {
        cells.resetZero(cols, rows);
        span.reset(cols);
    }
    grafok::CellStore cells;
    grafok::ColumnSpan span;
};

} // namespace

// Every test function gets its own model and its own tester from init(), so no signal or cell
// carries over. The tester is there before the test's first change and checks each signal in the
// background, even where a test compares only contents.
class TestGridModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rebuildsAreOneReset();
    void headers();
    void editsSignalTheirCells();
    void everyChangeTellsCellsChanged_data();
    void everyChangeTellsCellsChanged();
    void copyOfSeveralPieces();

private:
    // Leaves a grid of zeros with the reset already told. Counts are columns first, unlike the
    // row-first QModelIndex.
    void rebuild(int cols, int rows);

    // Declared before the tester, so the tester is destroyed first even where cleanup() has not
    // run.
    std::unique_ptr<GridModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestGridModel::init()
{
    m_model = std::make_unique<GridModel>();
    // In QtTest mode a broken model rule counts as a failure of the running test function, not
    // merely a logged warning.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestGridModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
}

void TestGridModel::rebuild(int cols, int rows)
{
    // The change ends with this function's scope, so the caller finds the new size as soon as
    // rebuild() returns.
    GridModel::BulkChange change(*m_model);
    change.cells().resetZero(cols, rows);
}

void TestGridModel::rebuildsAreOneReset()
{
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    {
        // The inner change dies before the outer one, and the two together may give one reset. The
        // block closes before the counts are read, as the reset belongs to the end of the
        // outermost change.
        GridModel::BulkChange outer(*m_model);
        outer.cells().resetZero(4, 3);
        GridModel::BulkChange inner(*m_model);
        inner.cells().setText(1, 1, "x");
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(m_model->columnCount(), 4);
    QCOMPARE(m_model->rowCount(), 3);
    // The store counts from 1 and the model from 0: the text set at (1, 1) is read at index(0, 0).
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("x"));

    // A negative or zero count is no error but an empty grid, with 0 rows and 0 columns.
    rebuild(-2, 0);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->columnCount(), 0);
}

void TestGridModel::headers()
{
    rebuild(3, 2);
    QCOMPARE(m_model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("3"));
    QCOMPARE(m_model->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    // Titles replace the column numbers only; the row headers go on being counted from 1.
    m_model->setColumnTitles({QStringLiteral("tól"), QStringLiteral("ig"), QStringLiteral("hossz")});
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("tól"));
    QCOMPARE(m_model->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
}

void TestGridModel::editsSignalTheirCells()
{
    rebuild(3, 3);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);

    // The text is kept as typed, with its leading space.
    QVERIFY(m_model->setData(m_model->index(0, 1), QStringLiteral(" 12")));
    QCOMPARE(m_model->index(0, 1).data(Qt::EditRole).toString(), QStringLiteral(" 12"));

    // Pasted from the middle of a 3 by 3 grid, only two columns and two rows fit: 5 6 and 8 9 are
    // written, while 7, 10 and the line of 11 fall outside. The returned selection covers the
    // written cells alone.
    const QItemSelection pasted = m_model->paste(m_model->index(1, 1), QStringLiteral("5 6 7\n8 9 10\n11\n"));
    QCOMPARE(pasted, QItemSelection(m_model->index(1, 1), m_model->index(2, 2)));
    QCOMPARE(m_model->index(2, 2).data().toString(), QStringLiteral("9"));

    m_model->clear(QItemSelection(m_model->index(1, 1), m_model->index(1, 2)));
    QCOMPARE(m_model->index(1, 2).data().toString(), QStringLiteral("0"));
    QCOMPARE(m_model->index(2, 1).data().toString(), QStringLiteral("8"));

    // One signal each for the edit, the paste and the clear. The paste is at(1), and its first two
    // arguments are the corners of the written block.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(1).at(0).toModelIndex(), m_model->index(1, 1));
    QCOMPARE(changed.at(1).at(1).toModelIndex(), m_model->index(2, 2));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->columnCount(), 3);

    // Nothing to write: no signal.
    QVERIFY(m_model->paste(m_model->index(0, 0), QString()).isEmpty());
    QCOMPARE(changed.count(), 3);
}

void TestGridModel::everyChangeTellsCellsChanged_data()
{
    QTest::addColumn<ModelChange>("change");
    // What the model says, in order: "data" a change of cells, "reset" of
    // the whole grid, "cells" the one signal for both.
    QTest::addColumn<QString>("told");
    // Takes (col, row) from 1 as the cell store does: at(model, 2, 1) is index(0, 1), which holds
    // 2 in the grid each row starts from.
    const auto at = [](GridModel &model, int col, int row) { return model.index(row - 1, col - 1); };
    const QString one = QStringLiteral("data cells");

    QTest::newRow("edit") << ModelChange([at](GridModel &m) { m.setData(at(m, 2, 1), QStringLiteral("9")); })
                          << one;
    QTest::newRow("edit to the same text")
        << ModelChange([at](GridModel &m) { m.setData(at(m, 2, 1), QStringLiteral("2")); }) << QString();
    QTest::newRow("paste of a text") << ModelChange([at](GridModel &m) { m.paste(at(m, 1, 2), QStringLiteral("7 8")); })
                                     << one;
    QTest::newRow("paste kept for the history") << ModelChange([at](GridModel &m) {
        std::vector<grafok::CellPatch> kept;
        m.paste(at(m, 1, 2), QStringLiteral("7 8"), &kept);
    }) << one;
    // 4000 values on one line against three columns: still a single pair of signals.
    QTest::newRow("paste bigger than the grid, kept") << ModelChange([at](GridModel &m) {
        std::vector<grafok::CellPatch> kept;
        m.paste(at(m, 1, 1), QString(QStringLiteral("1 ")).repeated(4000), &kept);
    }) << one;
    QTest::newRow("paste of copied cells") << ModelChange([at](GridModel &m) {
        // The caller owns what copy() returns, and paste() only reads it, hence get() and not
        // release().
        const std::unique_ptr<CellsMimeData> copied(m.copy(QItemSelection(at(m, 1, 1), at(m, 3, 1))));
        m.paste(at(m, 1, 2), copied.get());
    }) << one;
    QTest::newRow("paste of nothing") << ModelChange([at](GridModel &m) { m.paste(at(m, 1, 1), QString()); })
                                      << QString();
    // Two separate cells make two ranges, and each range tells its own pair of signals.
    QTest::newRow("delete of two pieces") << ModelChange([at](GridModel &m) {
        QItemSelection selection(at(m, 1, 1), at(m, 1, 1));
        selection.select(at(m, 3, 2), at(m, 3, 2));
        m.clear(selection);
    }) << QStringLiteral("data cells data cells");
    // The grid has only two rows, so the counterpart of (3, 1), which would be (1, 3), has no
    // cell.
    QTest::newRow("mirror") << ModelChange([at](GridModel &m) {
        std::vector<grafok::CellPatch> kept;
        m.mirror(QItemSelectionRange(at(m, 2, 1), at(m, 3, 1)), kept);
    }) << one;
    QTest::newRow("undo of cells") << ModelChange([](GridModel &m) {
        grafok::CellPatch patch(2, 2, "5");
        m.exchange(patch);
    }) << one;
    QTest::newRow("undo of a rebuild") << ModelChange([](GridModel &m) {
        Zeros zeros(5, 4);
        m.exchange(zeros.cells, zeros.span);
    }) << QStringLiteral("reset cells");
    // The grid is 3 by 2 already, so a change of data is enough and no reset may come; the 2 by 2
    // grid of the next case needs one.
    QTest::newRow("cells replaced at the same size") << ModelChange([](GridModel &m) {
        Zeros zeros(3, 2);
        m.replaceCells(zeros.cells, zeros.span);
    }) << one;
    QTest::newRow("cells replaced at another size") << ModelChange([](GridModel &m) {
        Zeros zeros(2, 2);
        m.replaceCells(zeros.cells, zeros.span);
    }) << QStringLiteral("reset cells");
    QTest::newRow("count rebuild or load") << ModelChange([](GridModel &m) {
        GridModel::BulkChange change(m);
        change.cells().resetZero(4, 4);
        change.span().reset(4);
    }) << QStringLiteral("reset cells");
    QTest::newRow("rebuilds one inside another") << ModelChange([](GridModel &m) {
        GridModel::BulkChange outer(m);
        outer.cells().resetZero(4, 4);
        GridModel::BulkChange inner(m);
        inner.cells().setText(1, 1, "x");
    }) << QStringLiteral("reset cells");
}

void TestGridModel::everyChangeTellsCellsChanged()
{
    QFETCH(ModelChange, change);
    QFETCH(QString, told);
    // The grid is built and filled before anything is connected, so only the signals of the tested
    // change are heard.
    rebuild(3, 2);
    m_model->paste(m_model->index(0, 0), QStringLiteral("1 2 3\n4 5 6"));
    QStringList heard;
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this, [&heard] { heard << QStringLiteral("data"); });
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [&heard] { heard << QStringLiteral("reset"); });
    connect(m_model.get(), &GridModel::cellsChanged, this, [&heard] { heard << QStringLiteral("cells"); });
    change(*m_model);
    // The lambdas write into the local list, while the model lives on until cleanup(). Without
    // this, a later signal would reach a list that is gone.
    m_model->disconnect(this);
    QCOMPARE(heard.join(QLatin1Char(' ')), told);
}

void TestGridModel::copyOfSeveralPieces()
{
    rebuild(3, 2);
    m_model->paste(m_model->index(0, 0), QStringLiteral("1 2 3\n4 5 6"));
    QItemSelection selection(m_model->index(0, 0), m_model->index(0, 0));
    // Opposite corners of the grid: the copy takes the whole rectangle around the pieces, so all
    // six values come out though two cells are selected.
    selection.select(m_model->index(1, 2), m_model->index(1, 2));
    // What the clipboard gets.
    const auto copied = [this](const QItemSelection &cells) {
        const std::unique_ptr<CellsMimeData> data(m_model->copy(cells));
        // An empty selection gives a null pointer; the marker tells that apart from data with an
        // empty text.
        return data ? data->text() : QStringLiteral("<nothing>");
    };
    QCOMPARE(copied(selection), QStringLiteral("1\t2\t3\n4\t5\t6\n"));
    QCOMPARE(copied(QItemSelection(m_model->index(0, 1), m_model->index(1, 2))), QStringLiteral("2\t3\n5\t6\n"));
    QCOMPARE(copied(QItemSelection()), QStringLiteral("<nothing>"));
}

// Runs with a QCoreApplication, which is enough for a model without views. A test added here that
// needs a widget or the clipboard would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestGridModel)
#include "tst_gridmodel.moc"
