// The grid model over the cell store, watched by QAbstractItemModelTester
// through rebuilds, edits, pastes and clears: the views must only ever see
// consistent resets and change signals, and the headers stay computed.

#include "CellsMimeData.h"
#include "GridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Drives a GridModel without any view and checks what a view would get from it: data, headers and
// signals. Each test starts with its own model and a consistency tester attached, fills the model
// through a bulk change or a paste, and reads it back by index while spies count the signals.
// Indexes count from 0 with the row first, but sizes are given as columns, then rows. The tester
// keeps a plain pointer to the model, so it is created after the model and destroyed before it.
class TestGridModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rebuildsAreOneReset();
    void headers();
    void editsSignalTheirCells();
    void copyOfSeveralPieces();

private:
    void rebuild(int cols, int rows);

    std::unique_ptr<GridModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestGridModel::init()
{
    m_model = std::make_unique<GridModel>();
    // In QtTest mode a broken model rule becomes a failure of the running test.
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
    // The change lasts until the end of this scope, so callers find the new size in place once
    // this returns.
    GridModel::BulkChange change(*m_model);
    change.cells().resetZero(cols, rows);
}

void TestGridModel::rebuildsAreOneReset()
{
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    {
        GridModel::BulkChange outer(*m_model);
        outer.cells().resetZero(4, 3);
        // A nested change must not reset on its own. Both end at the closing brace, the inner one
        // first, and only then is the single reset counted.
        GridModel::BulkChange inner(*m_model);
        inner.cells().setText(1, 1, "x");
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(m_model->columnCount(), 4);
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("x"));

    // A negative count ends as an empty grid, not as a negative size.
    rebuild(-2, 0);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->columnCount(), 0);
}

void TestGridModel::headers()
{
    rebuild(3, 2);
    QCOMPARE(m_model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("3"));
    QCOMPARE(m_model->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    m_model->setColumnTitles({QStringLiteral("tól"), QStringLiteral("ig"), QStringLiteral("hossz")});
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("tól"));
    QCOMPARE(m_model->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
}

void TestGridModel::editsSignalTheirCells()
{
    rebuild(3, 3);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);

    QVERIFY(m_model->setData(m_model->index(0, 1), QStringLiteral(" 12")));
    QCOMPARE(m_model->index(0, 1).data(Qt::EditRole).toString(), QStringLiteral(" 12"));

    // The grid does not grow: from row 1, column 1 of a 3 by 3 grid only 5, 6, 8 and 9 fit, while
    // 7, 10 and the line with 11 are dropped.
    const QItemSelection pasted = m_model->paste(m_model->index(1, 1), QStringLiteral("5 6 7\n8 9 10\n11\n"));
    QCOMPARE(pasted, QItemSelection(m_model->index(1, 1), m_model->index(2, 2)));
    QCOMPARE(m_model->index(2, 2).data().toString(), QStringLiteral("9"));

    m_model->clear(QItemSelection(m_model->index(1, 1), m_model->index(1, 2)));
    QCOMPARE(m_model->index(1, 2).data().toString(), QStringLiteral("0"));
    QCOMPARE(m_model->index(2, 1).data().toString(), QStringLiteral("8"));

    // One signal each for the edit, the paste and the clear, however many cells they wrote.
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

void TestGridModel::copyOfSeveralPieces()
{
    rebuild(3, 2);
    m_model->paste(m_model->index(0, 0), QStringLiteral("1 2 3\n4 5 6"));
    // Two single cells at opposite corners: the copy takes the whole rectangle around them,
    // unselected cells included.
    QItemSelection selection(m_model->index(0, 0), m_model->index(0, 0));
    selection.select(m_model->index(1, 2), m_model->index(1, 2));
    // What the clipboard gets.
    const auto copied = [this](const QItemSelection &cells) {
        // The caller owns the copy, and an empty selection gives null, which the marker text tells
        // apart from an empty copy.
        const std::unique_ptr<CellsMimeData> data(m_model->copy(cells));
        return data ? data->text() : QStringLiteral("<nothing>");
    };
    QCOMPARE(copied(selection), QStringLiteral("1\t2\t3\n4\t5\t6\n"));
    QCOMPARE(copied(QItemSelection(m_model->index(0, 1), m_model->index(1, 2))), QStringLiteral("2\t3\n5\t6\n"));
    QCOMPARE(copied(QItemSelection()), QStringLiteral("<nothing>"));
}

QTEST_GUILESS_MAIN(TestGridModel)
#include "tst_gridmodel.moc"
