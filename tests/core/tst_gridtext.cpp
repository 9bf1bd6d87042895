// The grid's clipboard text: copying a rectangle of cells as tab-separated
// lines, pasting tab- or blank-separated text clipped to the grid, and
// clearing cells back to "0".

#include "CoreTestSupport.h"
#include "GridText.h"

#include <QtTest>

using namespace grafok;

// Qt Test calls a function whose name ends in _data first, then runs the slot of the same name
// once for each row of the table it filled. The rows hold clipboard text, a place in the grid and
// the result expected there; the slots build a fresh CellStore, call copyCells(), pasteCells() or
// clearCells() on it and compare the cells through test::dump() or text(). Rectangles and places
// count columns and rows from 1, the column first. Two further tests build texts of more than 8
// MiB in code, to take the paste through its work in halves.
Q_DECLARE_METATYPE(grafok::CellRect)

namespace {

// A 3 x 2 grid of ints, a typed text and an empty cell.
CellStore sampleGrid()
{
    // The bar parts the cells of a row, so the one that ends "x|-5|" makes the third cell of row 2
    // empty, not missing.
    return test::storeOf({"1|2|3", "x|-5|"});
}

} // namespace

class TestGridText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, and a skip raised here leaves them all out.
    void initTestCase() { GRAFOK_SKIP_WITHOUT_KERNEL(); }
    void copy_data();
    void copy();
    void paste_data();
    void paste();
    void pasteLongLines_data();
    void pasteLongLines();
    void pasteBigText();
    void pasteLeftOut_data();
    void pasteLeftOut();
    void pasteBigTextLeftOut_data();
    void pasteBigTextLeftOut();
    void copyThenPasteRestoresTheCells();
    void clear();
};

void TestGridText::copy_data()
{
    // The metatype declared at the top lets a CellRect travel through Qt Test's table; QFETCH must
    // name the same type again.
    QTest::addColumn<CellRect>("rect");
    QTest::addColumn<QByteArray>("text");

    // A CellRect is left, top, right, bottom: {2, 1, 2, 1} is column 2 of row 1 alone, and its
    // text still ends with a line feed.
    QTest::newRow("one cell") << CellRect{2, 1, 2, 1} << QByteArray("2\n");
    QTest::newRow("whole grid") << CellRect{1, 1, 3, 2} << QByteArray("1\t2\t3\nx\t-5\t\n");
    QTest::newRow("column") << CellRect{1, 1, 1, 2} << QByteArray("1\nx\n");
    // Left 2 lies beyond right 1, so the rectangle holds no cell and the text has not even a line
    // end.
    QTest::newRow("empty rect") << CellRect{2, 2, 1, 2} << QByteArray();
    // Copying does not clip: column 3 of row 2 is empty and column 4 does not exist, yet both give
    // an empty field, with one tab between them.
    QTest::newRow("beyond the grid is empty") << CellRect{3, 2, 4, 2} << QByteArray("\t\n");
}

void TestGridText::copy()
{
    QFETCH(CellRect, rect);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(copyCells(sampleGrid(), rect)), text);
}

void TestGridText::paste_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<CellRect>("written");

    // The grid before each paste is 3 x 3 zeros.
    QTest::newRow("tabs") << 1 << 1 << QByteArray("1\t2\n3\t4\n") << QStringList{"1|2|0", "3|4|0", "0|0|0"} << CellRect{1, 1, 2, 2};
    // Without a tab, a run of blanks is one separator and blanks at either end of the line count
    // for nothing. The last line needs no line end.
    QTest::newRow("blanks") << 1 << 1 << QByteArray("  1   2 \n3 4") << QStringList{"1|2|0", "3|4|0", "0|0|0"} << CellRect{1, 1, 2, 2};
    QTest::newRow("CRLF lines") << 2 << 2 << QByteArray("7\t8\r\n9\r\n") << QStringList{"0|0|0", "0|7|8", "0|9|0"} << CellRect{2, 2, 3, 3};
    // From (2, 2) only two columns and two rows are left, so 3, 6 and the whole third line are
    // dropped and the written rectangle ends at (3, 3).
    QTest::newRow("clipped right and below")
        << 2 << 2 << QByteArray("1 2 3\n4 5 6\n7 8 9\n") << QStringList{"0|0|0", "0|1|2", "0|4|5"} << CellRect{2, 2, 3, 3};
    QTest::newRow("empty tab field empties the cell")
        << 1 << 1 << QByteArray("5\t\t6") << QStringList{"5||6", "0|0|0", "0|0|0"} << CellRect{1, 1, 3, 1};
    // The tab at the end opens a third, empty field, so column 3 is written too and loses its "0".
    QTest::newRow("blank fields around tabs are trimmed")
        << 1 << 1 << QByteArray(" 5 \t -6\t") << QStringList{"5|-6|", "0|0|0", "0|0|0"} << CellRect{1, 1, 3, 1};
    QTest::newRow("any text is kept as typed")
        << 3 << 1 << QByteArray("abc\n$1F") << QStringList{"0|0|abc", "0|0|$1F", "0|0|0"} << CellRect{3, 1, 3, 2};
    QTest::newRow("an empty line empties one cell") << 2 << 1 << QByteArray("1\n\n2") << QStringList{"0|1|0", "0||0", "0|2|0"} << CellRect{2, 1, 2, 3};
    QTest::newRow("empty clipboard") << 1 << 1 << QByteArray() << QStringList{"0|0|0", "0|0|0", "0|0|0"} << CellRect{};
    // A lone line end is one line with one empty field, which empties the start cell; no text at
    // all writes nothing.
    QTest::newRow("a single line end") << 1 << 1 << QByteArray("\n") << QStringList{"|0|0", "0|0|0", "0|0|0"} << CellRect{1, 1, 1, 1};
    QTest::newRow("start outside the grid") << 4 << 1 << QByteArray("1 2") << QStringList{"0|0|0", "0|0|0", "0|0|0"} << CellRect{};
    QTest::newRow("start below the grid") << 1 << 4 << QByteArray("1") << QStringList{"0|0|0", "0|0|0", "0|0|0"} << CellRect{};
}

void TestGridText::paste()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, grid);
    QFETCH(CellRect, written);

    CellStore cells;
    cells.resetZero(3, 3);
    // The view borrows the bytes of text, which must outlive both calls below. The size is passed
    // along, so nothing depends on a closing zero byte.
    const std::string_view pasted(text.constData(), std::size_t(text.size()));
    // The history keeps the cells a paste will write before it writes them.
    const CellRect extent = pasteExtent(cells, col, row, pasted);
    const CellRect result = pasteCells(cells, col, row, pasted);
    // Two empty rectangles may hold different numbers, so they count as equal here without
    // comparing their sides.
    QVERIFY(extent == result || (extent.isEmpty() && result.isEmpty()));
    QCOMPARE(test::dump(cells), grid);
    // A paste must not grow the grid, even when the text reaches past its edge.
    QCOMPARE(cells.cols(), 3);
    QCOMPARE(cells.rows(), 3);
    QCOMPARE(result.isEmpty(), written.isEmpty());
    if (!written.isEmpty())
        QVERIFY(result == written);
}

void TestGridText::pasteLongLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QStringList>("cells"); // those written in each row, from column 1

    // Lines of many fields, read many bytes at a time: fields of every
    // length from 1 to 8 digits, so that they meet the reading's block ends
    // at every place, then the fields of each case.
    const QByteArray tabs = QByteArray("1\t22\t333\t4444\t55555\t666666\t7777777\t88888888\t").repeated(2);
    // The same 16 fields with blanks for tabs: 88 bytes, ending in a separator, so a case's own
    // fields can follow directly.
    const QByteArray blanks = QByteArray(tabs).replace('\t', ' ');
    const QStringList start = QStringList{"1", "22", "333", "4444", "55555", "666666", "7777777", "88888888"} +
                              QStringList{"1", "22", "333", "4444", "55555", "666666", "7777777", "88888888"};
    // The expected row is the 16 leading fields and then the case's own, so "ints" with its five
    // fields fills 21 columns.
    const auto after = [&start](const QStringList &cells) { return start + cells; };

    QTest::newRow("ints") << tabs + "0\t5\t12345678\t123456789\t2147483647" << 21
                          << after({"0", "5", "12345678", "123456789", "2147483647"});
    QTest::newRow("nine digits") << tabs + "123456789\t5" << 18 << after({"123456789", "5"});
    QTest::newRow("negative ints") << tabs + "-6\t-123456789\t-2147483648" << 19
                                   << after({"-6", "-123456789", "-2147483648"});
    // The zeros must survive: a cell that took this for the number 7 would give back "7".
    QTest::newRow("a leading zero") << tabs + "007\t5" << 18 << after({"007", "5"});
    // These stay as typed: 2147483648 and -2147483649 lie one step outside the 32-bit range, and
    // the others are not the way an int is written back.
    QTest::newRow("texts that only look like ints")
        << tabs + "-0\t2147483648\t-2147483649\t+5\t1e3\t12a\t-\t5-" << 24
        << after({"-0", "2147483648", "-2147483649", "+5", "1e3", "12a", "-", "5-"});
    QTest::newRow("two tabs") << tabs + "1\t\t2" << 19 << after({"1", "", "2"});
    QTest::newRow("a trailing tab") << tabs + "1\t2\t" << 19 << after({"1", "2", ""});
    // The tab in front makes an empty first field and moves the rest one column on: 1 + 16 + 1
    // fields in 18 columns.
    QTest::newRow("an empty first field") << "\t" + tabs + "5" << 18 << QStringList{""} + start + QStringList{"5"};
    QTest::newRow("blanks around tab fields, CRLF") << tabs + " 5 \t -6 \r" << 18 << after({"5", "-6"});
    QTest::newRow("blank-separated") << blanks + "5  -6   7 \r" << 19 << after({"5", "-6", "7"});
    // With 17 columns only the first field after the 16 leading ones fits; 6 and 7 are dropped.
    QTest::newRow("clipped at the grid's edge") << tabs + "5\t6\t7" << 17 << after({"5"});
    // A tab anywhere splits the line at tabs only, also past the grid's edge.
    QTest::newRow("blanks, then a tab past the grid")
        << blanks + "5\t7" << 1 << QStringList{QString::fromLatin1(blanks + "5").trimmed()};
    // The tab after "5 6" keeps its blank inside the field, and the tab that ends the line adds an
    // empty one: 1 + 16 + 1 fields in 20 columns, so the last two keep their "0".
    QTest::newRow("blanks, then a tab") << "5 6\t" + tabs << 20 << QStringList{"5 6"} + start + QStringList{""};
}

// Each line is pasted twice, one under the other, so that the second meets
// the blocks at other places; the grid's third row keeps its "0".
void TestGridText::pasteLongLines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, cols);
    QFETCH(QStringList, cells);

    CellStore grid;
    grid.resetZero(cols, 3);
    const QByteArray text = line + '\n' + line + '\n';
    const std::string_view pasted(text.constData(), std::size_t(text.size()));
    // The rectangle covers the fields written, not the grid's width. The parentheses around
    // CellRect keep the commas in its braces from splitting the macro's argument.
    QVERIFY(pasteExtent(grid, 1, 1, pasted) == (CellRect{1, 1, int(cells.size()), 2}));
    QVERIFY(pasteCells(grid, 1, 1, pasted) == (CellRect{1, 1, int(cells.size()), 2}));
    // Columns to the right of the pasted fields must still hold the "0" of resetZero().
    QStringList row = cells;
    while (row.size() < cols)
        row << QStringLiteral("0");
    const QString zeros = QStringList(cols, QStringLiteral("0")).join('|');
    QCOMPARE(test::dump(grid), (QStringList{row.join('|'), row.join('|'), zeros}));
}

// A text of many megabytes, read in two halves at once: every line in its
// own row, the texts among the ints too, the rows past the text untouched.
void TestGridText::pasteBigText()
{
    const int cols = 1000;
    const int lines = 2000;
    // Gives the text of a field from its place alone, so the loop that writes the clipboard and
    // the checks after the paste agree without a stored copy.
    const auto field = [](int col, int row) -> std::string {
        if (col == 7 && row % 499 == 0)
            return "x" + std::to_string(row);
        if (col == 9 && row % 333 == 0)
            return std::string(); // an empty cell
        // The sign is applied before the remainder, which keeps it: field (1, 1) is -(7919 +
        // 104729) % 100000 = -12648. The largest sum, 120567000, still fits an int.
        return std::to_string((row % 2 ? -1 : 1) * (row * 7919 + col * 104729) % 100000);
    };
    std::string text;
    for (int row = 1; row <= lines; ++row) {
        for (int col = 1; col <= cols; ++col) {
            text += field(col, row);
            text += col == cols ? '\n' : '\t';
        }
    }
    // Guards the test itself: a shorter text might no longer be read in halves.
    QVERIFY(text.size() > std::size_t(8) << 20);

    CellStore grid;
    // One column more and two rows more than the text: pasted at (2, 2), it leaves column 1, row 1
    // and the last row untouched.
    grid.resetZero(cols + 1, lines + 2);
    ColumnSpan span;
    span.reset(cols + 1);
    QVERIFY(pasteCells(grid, 2, 2, text, &span) == (CellRect{2, 2, cols + 1, lines + 1}));
    for (int row = 1; row <= lines + 2; ++row) {
        for (int col = 1; col <= cols + 1; ++col) {
            // Field (col - 1, row - 1) belongs in the cells from (2, 2) on; outside them the "0"
            // must have stayed.
            const bool pasted = col >= 2 && row >= 2 && row <= lines + 1;
            const std::string want = pasted ? field(col - 1, row - 1) : "0";
            if (grid.text(col, row) != want)
                QFAIL(qPrintable(QStringLiteral("cell (%1, %2) holds \"%3\", not \"%4\"")
                                     .arg(col).arg(row).arg(QString::fromStdString(grid.text(col, row)),
                                                            QString::fromStdString(want))));
        }
    }
    // The span notes the numbers of every line, in their columns.
    for (const int col : {2, 8, cols + 1}) {
        // The width counts the minus sign, so "-12648" is 6 wide. Grid column 8 holds field 7,
        // whose texts such as "x499" are passed over, since the span notes numbers only.
        std::size_t widest = 1;
        for (int row = 1; row <= lines; ++row) {
            const std::string pasted = field(col - 1, row);
            if (pasted.find('x') == std::string::npos)
                widest = std::max(widest, pasted.size());
        }
        QCOMPARE(span.widestText(col), int(widest));
    }
}

void TestGridText::pasteLeftOut_data()
{
    QTest::addColumn<int>("gridCols");
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("rows"); // lines below the grid
    QTest::addColumn<qint64>("cols"); // most fields of a line past its right edge

    // The ll suffix is needed: a value must have its column's exact type, here qint64, and a plain
    // 0 is an int.
    QTest::newRow("fits") << 3 << 3 << 1 << 1 << QByteArray("1 2 3\n4 5 6\n7 8 9\n") << 0ll << 0ll;
    QTest::newRow("fits, CRLF and tabs") << 3 << 3 << 2 << 2 << QByteArray("1\t2\r\n3\t4\r\n") << 0ll << 0ll;
    QTest::newRow("a line too many") << 3 << 3 << 1 << 1 << QByteArray("1\n2\n3\n4\n") << 1ll << 0ll;
    // The text has three lines, the last one empty. Starting at row 2 they need rows 2 to 4, one
    // more than there are.
    QTest::newRow("an empty last line counts") << 3 << 3 << 1 << 2 << QByteArray("1\n2\n\n") << 1ll << 0ll;
    QTest::newRow("a field too many, blanks") << 3 << 3 << 1 << 1 << QByteArray("1 2 3 4") << 0ll << 1ll;
    // Four fields from column 2 on need columns 2 to 5; the grid ends at 3, so two are left out.
    QTest::newRow("fields too many, tabs") << 3 << 3 << 2 << 1 << QByteArray("1\t2\t3\t4") << 0ll << 2ll;
    QTest::newRow("a trailing tab is an empty field") << 3 << 3 << 1 << 1 << QByteArray("1\t2\t3\t") << 0ll << 1ll;
    QTest::newRow("trailing blanks are none") << 3 << 3 << 1 << 1 << QByteArray("1 2 3  \r\n") << 0ll << 0ll;
    QTest::newRow("negative numbers") << 3 << 3 << 1 << 1 << QByteArray("-1 -2 -3 -4 -5") << 0ll << 2ll;
    QTest::newRow("texts") << 3 << 3 << 1 << 1 << QByteArray("a b c d e\nf") << 0ll << 2ll;
    // The lines run over by 1, 3 and 0 fields; the count is the largest of these, not their sum of
    // 4.
    QTest::newRow("the widest line counts") << 3 << 3 << 1 << 1 << QByteArray("1 2 3 4\n1 2 3 4 5 6\n1") << 0ll << 3ll;
    QTest::newRow("rows and columns") << 3 << 3 << 1 << 1 << QByteArray("1 2 3 4\n5\n6\n7\n8") << 2ll << 1ll;

    // Long lines of short numbers are read a block at a time.
    QByteArray hundred;
    // 100 numbers from 37 to 3700, two to four digits long, parted by tabs and closed by a line
    // feed.
    for (int i = 1; i <= 100; ++i)
        hundred += QByteArray::number(i * 37) + (i == 100 ? "\n" : "\t");
    QTest::newRow("a long line, wide grid") << 100 << 2 << 1 << 1 << hundred << 0ll << 0ll;
    QTest::newRow("a long line, narrow grid") << 40 << 2 << 1 << 1 << hundred << 0ll << 60ll;
    // Both lines have one field too many, which still counts as 1. The 40-column grid above leaves
    // out 100 - 40 = 60.
    QTest::newRow("a long line, one too many") << 99 << 2 << 1 << 1 << hundred + hundred << 0ll << 1ll;
    // Five lines start at row 2 of a two-row grid: one fits, four are left out.
    QTest::newRow("long lines, rows too") << 100 << 2 << 1 << 2 << hundred.repeated(5) << 4ll << 0ll;
}

void TestGridText::pasteLeftOut()
{
    QFETCH(int, gridCols);
    QFETCH(int, gridRows);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(qint64, rows);
    QFETCH(qint64, cols);

    CellStore cells;
    cells.resetZero(gridCols, gridRows);
    PasteLeftOut leftOut;
    // The null pointer stands where pasteBigText() passes its span: no widths are noted here.
    pasteCells(cells, col, row, std::string_view(text.constData(), std::size_t(text.size())), nullptr, &leftOut);
    QCOMPARE(leftOut.rows, rows);
    QCOMPARE(leftOut.cols, cols);
}

// A text of many megabytes is pasted on two threads, each half of its lines
// on its own: what either half leaves out is told.
void TestGridText::pasteBigTextLeftOut_data()
{
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<int>("wideLine"); // the line with one field too many (0: none)
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("cols");

    QTest::newRow("the first half reaches past the grid") << 500 << 0 << 1000ll << 0ll;
    QTest::newRow("a wide line in the first half") << 1500 << 3 << 0ll << 1ll;
    QTest::newRow("a wide line in the second half, lines too many") << 1497 << 1400 << 3ll << 1ll;
}

void TestGridText::pasteBigTextLeftOut()
{
    QFETCH(int, gridRows);
    QFETCH(int, wideLine);
    QFETCH(qint64, rows);
    QFETCH(qint64, cols);

    constexpr int kCols = 1000;
    // The numbers 10001 to 11000 have five digits and a separator, so a line is 6000 bytes and
    // 1500 lines are 9000000, above the 8388608 checked below.
    const std::string line = [] {
        std::string text;
        for (int col = 1; col <= kCols; ++col)
            text += std::to_string(10000 + col) + (col == kCols ? "\n" : "\t");
        return text;
    }();
    std::string text;
    // The wide line swaps its line feed for a tab, a 7 and a new line feed, which gives it 1001
    // fields. Counting starts at 1, so a wideLine of 0 matches none.
    for (int number = 1; number <= 1500; ++number)
        text += number == wideLine ? line.substr(0, line.size() - 1) + "\t7\n" : line;
    QVERIFY(text.size() > std::size_t(8) << 20);

    CellStore cells;
    cells.resetZero(kCols, gridRows);
    PasteLeftOut leftOut;
    pasteCells(cells, 1, 1, text, nullptr, &leftOut);
    QCOMPARE(leftOut.rows, rows);
    QCOMPARE(leftOut.cols, cols);
}

void TestGridText::copyThenPasteRestoresTheCells()
{
    // The whole grid, and its last column alone, whose empty cell makes an
    // empty line.
    const CellStore source = sampleGrid();
    // The second rectangle copies as "3", a line feed and one more line feed; the paste must read
    // that last one as a line with an empty cell.
    for (const CellRect &rect : {CellRect{1, 1, 3, 2}, CellRect{3, 1, 3, 2}}) {
        CellStore target;
        target.resetZero(3, 2);
        // The copied string is a temporary, but it lives until the whole comparison is done.
        QVERIFY(pasteCells(target, rect.left, rect.top, copyCells(source, rect)) == rect);
        for (int row = rect.top; row <= rect.bottom; ++row) {
            for (int col = rect.left; col <= rect.right; ++col)
                QCOMPARE(target.text(col, row), source.text(col, row));
        }
    }
}

void TestGridText::clear()
{
    CellStore cells = sampleGrid();
    clearCells(cells, {2, 1, 5, 2}); // reaches past the grid: clipped
    // Clearing writes "0" also into the cell at (3, 2) that was empty before.
    QCOMPARE(test::dump(cells), (QStringList{"1|0|0", "x|0|0"}));
    // Starts at a value the cell cannot give, so the 0 checked below must come from intValue().
    std::int32_t value = -1;
    QVERIFY(cells.intValue(3, 2, value));
    QCOMPARE(value, 0);
    QVERIFY(cells.allInts() == false); // "x" is still text
}

// Creates no application object. The .moc include after it is needed because a class with Q_OBJECT
// is defined in a .cpp file; without it the class would lack its meta-object code.
QTEST_APPLESS_MAIN(TestGridText)
#include "tst_gridtext.moc"
