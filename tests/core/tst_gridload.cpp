// The load every editor runs and the count fields' bounds: which values a
// count's rule accepts beside the other counts, and what a load does to the
// grid with each kind's counts.

#include "CoreTestSupport.h"
#include "GridLoad.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <random>
#include <thread>

using namespace grafok;
using namespace grafok::test;

Q_DECLARE_METATYPE(grafok::FileFormat::Kind)

namespace {

using Kind = FileFormat::Kind;
using Counts = std::vector<std::int32_t>;

} // namespace

class TestGridLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GRAFOK_SKIP_WITHOUT_KERNEL(); }
    void countRange_data();
    void countRange();
    void load_data();
    void load();
    void spanOfValuesRead_data();
    void spanOfValuesRead();
    void backgroundRead_data();
    void backgroundRead();
    void spanOfWholeRows_data();
    void spanOfWholeRows();
};

void TestGridLoad::countRange_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<qint64>("lowest");
    QTest::addColumn<qint64>("largest");

    QTest::newRow("matrix points") << Kind::Matrix << 0 << Counts{5} << qint64(2) << qint64(10000);
    QTest::newRow("list points beside 5 slots") << Kind::List << 0 << Counts{5, 5} << qint64(2) << qint64(20000000);
    QTest::newRow("list points beside 3 slots") << Kind::List << 0 << Counts{5, 3} << qint64(2) << qint64(33333333);
    // No slots still leave one line of cells per point.
    QTest::newRow("list points beside no slots") << Kind::List << 0 << Counts{5, 0} << qint64(2) << qint64(100000000);
    QTest::newRow("list points beside negative slots")
        << Kind::List << 0 << Counts{5, INT_MIN} << qint64(2) << qint64(100000000);
    QTest::newRow("list slots beside 5 points")
        << Kind::List << 1 << Counts{5, 5} << qint64(INT_MIN) << qint64(20000000);
    // The header's width caps the slots however few the points.
    QTest::newRow("list slots beside 1 point") << Kind::List << 1 << Counts{1, 5} << qint64(INT_MIN) << qint64(50000000);
    QTest::newRow("list slots beside no points")
        << Kind::List << 1 << Counts{-4, 5} << qint64(INT_MIN) << qint64(50000000);
    QTest::newRow("edges") << Kind::Edges << 0 << Counts{5} << qint64(INT_MIN) << qint64(33333333);
}

void TestGridLoad::countRange()
{
    QFETCH(Kind, kind);
    QFETCH(int, index);
    QFETCH(Counts, counts);
    QFETCH(qint64, lowest);
    QFETCH(qint64, largest);

    const CountRange range = grafok::countRange(FileFormat{kind}, std::size_t(index), counts);
    QCOMPARE(range.lowest, lowest);
    QCOMPARE(range.largest, largest);
    // The bounds and the grid bound agree at the edge.
    Counts at = counts;
    at[std::size_t(index)] = std::int32_t(largest);
    CellBlock block = FileFormat{kind}.blockFor(at);
    QVERIFY(gridFits(block.cols, block.rows));
    at[std::size_t(index)] = std::int32_t(largest + 1);
    block = FileFormat{kind}.blockFor(at);
    QVERIFY(!gridFits(block.cols, block.rows));
}

void TestGridLoad::load_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("cells");

    // The grid before each load: 2 x 2 of "a".
    QTest::newRow("matrix rebuilt") << Kind::Matrix << QByteArray("3\r\n 1 2 3\r\n 4\r\n") << QString()
                                    << QStringList{"1|2|3", "4|0|0", "0|0|0"};
    // Below two points the rule refuses: the values go into the grid as it stands.
    QTest::newRow("matrix of one point") << Kind::Matrix << QByteArray("1\r\n 9\r\n") << QString()
                                         << QStringList{"9|a", "a|a"};
    QTest::newRow("matrix of no points") << Kind::Matrix << QByteArray("") << QString()
                                         << QStringList{"a|a", "a|a"};
    QTest::newRow("matrix of minus one") << Kind::Matrix << QByteArray("-1\r\n 9\r\n") << QString()
                                         << QStringList{"a|a", "a|a"};
    // The list's point count is taken as it stands: one point is a grid.
    QTest::newRow("list of one point") << Kind::List << QByteArray("1 3\r\n 4 5 6\r\n") << QString()
                                       << QStringList{"4|5|6"};
    QTest::newRow("list of no slots") << Kind::List << QByteArray("2 0\r\n") << QString()
                                      << QStringList{"", ""};
    QTest::newRow("edges") << Kind::Edges << QByteArray("1\r\n 1 2 3\r\n") << QString()
                           << QStringList{"1|2|3"};
    QTest::newRow("edges of no rows") << Kind::Edges << QByteArray("-3\r\n") << QString() << QStringList{};
    // Refused before anything changes.
    QTest::newRow("matrix too large") << Kind::Matrix << QByteArray("10001\r\n")
                                      << "A rács túl nagy: 10 001 × 10 001 cella (legfeljebb 100 000 000)"
                                      << QStringList{"a|a", "a|a"};
    QTest::newRow("count no number") << Kind::Edges << QByteArray("x\r\n") << "Invalid input"
                                     << QStringList{"a|a", "a|a"};
    QTest::newRow("matrix of one point, file ended")
        << Kind::Matrix << QByteArray("1\r\n") << QString() << QStringList{"0|a", "a|a"};
}

void TestGridLoad::load()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QStringList, cells);

    CellStore store = storeOf({"a|a", "a|a"});
    MemorySource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    IntReader reader(source);
    QCOMPARE(errorOf([&] {
                 GridLoad load(FileFormat{kind}, reader);
                 load.readInto(store);
             }),
             error);
    QCOMPARE(dump(store), cells);
}

void TestGridLoad::spanOfValuesRead_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("widths");

    // The grid before each load: 2 x 2 of "a", its span all "0".
    QTest::newRow("matrix rebuilt") << Kind::Matrix << QByteArray("3\r\n 2147483647 -2147483648 7\r\n 10 -1\r\n")
                                    << QList<int>{10, 11, 1};
    QTest::newRow("matrix of one point, into the grid")
        << Kind::Matrix << QByteArray("1\r\n -12345\r\n") << QList<int>{6, 1};
    QTest::newRow("edges") << Kind::Edges << QByteArray("2\r\n 1 2 1000000\r\n 2 1 -5\r\n") << QList<int>{1, 1, 7};
    // A load that fails part way leaves the values read so far: they are
    // noted too, those of the failing row included.
    QTest::newRow("matrix failing in a row") << Kind::Matrix << QByteArray("3\r\n 1 -2147483648 12345\r\n 99 x\r\n")
                                             << QList<int>{2, 11, 5};
    QTest::newRow("list failing in a row") << Kind::List << QByteArray("2 3\r\n 1 2 -300\r\n 4000 x\r\n")
                                           << QList<int>{4, 1, 4};
}

// The span a load leaves is as wide as every number it read into each
// column: the columns are sized from it.
void TestGridLoad::spanOfValuesRead()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, widths);

    CellStore store = storeOf({"a|a", "a|a"});
    ColumnSpan span;
    span.reset(store.cols());
    MemorySource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    IntReader reader(source);
    errorOf([&] {
        GridLoad load(FileFormat{kind}, reader);
        load.readInto(store, {}, {}, &span);
    });
    QList<int> noted;
    for (int col = 1; col <= store.cols(); ++col) {
        noted << span.widestText(col);
        for (int row = 1; row <= store.rows(); ++row) {
            std::int32_t value = 0;
            if (store.intValue(col, row, value))
                QVERIFY2(decimalLength(value) <= span.widestText(col), qPrintable(QString::number(value)));
        }
    }
    QCOMPARE(noted, widths);
}

void TestGridLoad::backgroundRead_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("matrix") << Kind::Matrix << QByteArray("3\r\n 2147483647 -2147483648 7\r\n 10 -1\r\n");
    QTest::newRow("list") << Kind::List << QByteArray("2 3\r\n 1 2 -300\r\n 4000 5 6\r\n");
    QTest::newRow("edges, file ended") << Kind::Edges << QByteArray("3\r\n 1 2 1000000\r\n 2 1\r\n");
    QTest::newRow("matrix failing in a row") << Kind::Matrix << QByteArray("3\r\n 1 -2 12345\r\n 99 x\r\n");
    // Long enough for the reading to report its progress many times.
    QByteArray big("600\r\n");
    for (int i = 0; i < 600 * 600; ++i)
        big += QByteArray::number(i % 1999 - 999) + (i % 600 == 599 ? "\r\n" : " ");
    QTest::newRow("big matrix") << Kind::Matrix << big;
    QTest::newRow("big matrix failing") << Kind::Matrix << big.left(big.size() * 2 / 3) + "? 1 2";
}

// Reading on another thread leaves the same grid, span and failure as
// reading into the grid itself, and reports progress on the waiting thread.
void TestGridLoad::backgroundRead()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));

    CellStore expected = storeOf({"a|a", "a|a"});
    ColumnSpan expectedSpan;
    MemorySource source(text);
    IntReader reader(source);
    const QString expectedError = errorOf([&] {
        GridLoad load(FileFormat{kind}, reader);
        load.readInto(expected, {}, {}, &expectedSpan);
    });

    MemorySource again(text);
    IntReader background(again);
    GridLoad load(FileFormat{kind}, background);
    BackgroundRead reading(load);
    const std::thread::id caller = std::this_thread::get_id();
    std::int64_t lastReport = 0;
    const std::exception_ptr failure = reading.finish([&](std::int64_t done) {
        QCOMPARE(std::this_thread::get_id(), caller);
        QVERIFY(done >= lastReport);
        lastReport = done;
    });
    QCOMPARE(errorOf([&] {
                 if (failure)
                     std::rethrow_exception(failure);
             }),
             expectedError);
    QVERIFY(reading.hasGrid());
    QCOMPARE(dump(reading.cells()), dump(expected));
    for (int col = 1; col <= expected.cols(); ++col)
        QCOMPARE(reading.span().widestText(col), expectedSpan.widestText(col));
}

void TestGridLoad::spanOfWholeRows_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");

    for (const int cols : {1, 3, 7, 15, 16, 40}) {
        for (const int rows : {5, 8, 61})
            QTest::addRow("%d columns, %d rows", cols, rows) << cols << rows;
    }
}

// Whole rows noted at once leave the span that noting each value does.
void TestGridLoad::spanOfWholeRows()
{
    QFETCH(int, cols);
    QFETCH(int, rows);

    std::mt19937 random(std::uint32_t(cols * 100 + rows));
    std::vector<std::int32_t> values(std::size_t(cols) * std::size_t(rows));
    for (std::int32_t &value : values) {
        // Lengths vary, so that a value noted in the wrong column shows.
        const int digits = int(random() % 9);
        value = std::int32_t(random() % 1000000000 / std::uint32_t(std::pow(10, digits)));
        if (random() % 3 == 0)
            value = -value;
    }
    ColumnSpan whole;
    whole.reset(cols);
    whole.noteRows(values.data(), std::size_t(rows));
    ColumnSpan each;
    each.reset(cols);
    for (std::size_t k = 0; k < values.size(); ++k)
        each.note(int(k % std::size_t(cols)) + 1, values[k]);
    for (int col = 1; col <= cols; ++col)
        QCOMPARE(whole.widestText(col), each.widestText(col));
}

QTEST_APPLESS_MAIN(TestGridLoad)

#include "tst_gridload.moc"
