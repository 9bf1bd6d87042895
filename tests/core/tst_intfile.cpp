// The integer reader on byte fixtures: separators, line ends, the end of
// the file, long tokens and bad tokens.  Every fixture is also read from a
// source that hands out its bytes in pieces of 1, 2 and 7, so that tokens
// and CR LF pairs fall across refills.

#include "CoreTestSupport.h"
#include "GrafokError.h"
#include "IntFile.h"

#include <QtTest>

#include <climits>
#include <random>

using namespace grafok;
using namespace grafok::test;

namespace {

const std::size_t kChunks[] = {1, 2, 7, std::size_t(-1)};

// The same bytes followed by a Ctrl-Z and plenty of values behind it: they
// read exactly like the bytes alone, but with many bytes still ahead of
// every token, as in the middle of a large file.
QByteArray padded(const QByteArray &bytes)
{
    QByteArray tail("\x1a");
    for (int i = 0; i < 100; ++i)
        tail += "9 ";
    return bytes + tail;
}

// Runs a script over the bytes: 'i' reads an integer, 'l' ends the line.
QList<qint64> runScript(ByteSource &source, const QByteArray &script)
{
    IntReader reader(source);
    QList<qint64> values;
    for (const char op : script) {
        if (op == 'i')
            values << reader.readInt();
        else
            reader.endLine();
    }
    return values;
}

} // namespace

class TestIntFile : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void invalidToken_data();
    void invalidToken();
    void tokensAcrossBufferRefills();
    void invalidTokenPlace();
    void bytesConsumed();
    void blockScan_data();
    void blockScan();
};

void TestIntFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QList<qint64>>("values");

    using L = QList<qint64>;

    QTest::newRow("CR LF file") << QByteArray("3\r\n 1 2 3\r\n 4 5 6\r\n") << QByteArray("il iiil iiil")
                                << L{3, 1, 2, 3, 4, 5, 6};
    QTest::newRow("LF only") << QByteArray("2\n 1 2\n 3 4\n") << QByteArray("il iil iil") << L{2, 1, 2, 3, 4};
    QTest::newRow("CR only") << QByteArray("2\r 1 2\r 3 4\r") << QByteArray("il iil iil") << L{2, 1, 2, 3, 4};
    // CR LF is one line end: after ending the first line, the next endLine
    // skips "2 8", and the value read is the 3 on the third line.
    QTest::newRow("CR LF is one line end") << QByteArray("1\r\n2 8\r\n3\r\n") << QByteArray("illi") << L{1, 3};
    // Long runs of blanks make the reader fetch the line end byte by byte
    // from a source that hands out little at a time.
    QTest::newRow("CR LF after a long line") << QByteArray("1" + QByteArray(300, ' ') + "\r\n2 8\r\n3")
                                             << QByteArray("illi") << L{1, 3};
    QTest::newRow("CR after a long line") << QByteArray("1" + QByteArray(300, ' ') + "\r2 8\r\n3")
                                          << QByteArray("ili") << L{1, 2};
    QTest::newRow("mixed line ends") << QByteArray("1 9\r\n2 9\r3 9\n4") << QByteArray("ilililil")
                                     << L{1, 2, 3, 4};
    QTest::newRow("CR CR LF is two line ends") << QByteArray("1\r\r\n5\r\n6") << QByteArray("illi") << L{1, 5};
    QTest::newRow("row spread over lines")
        << QByteArray("2\r\n 1\r\n\r\n 2\r\n 3 4\r\n") << QByteArray("il iil iil") << L{2, 1, 2, 3, 4};
    QTest::newRow("row spread, rest of last line skipped")
        << QByteArray("2\r\n 1\r\n 2 9 9\r\n 3 4\r\n") << QByteArray("il iil iil") << L{2, 1, 2, 3, 4};
    QTest::newRow("extra values ignored")
        << QByteArray("2 99\r\n 1 2 9 9\r\n 3 4 x y\r\n 5") << QByteArray("il iil iil i") << L{2, 1, 2, 3, 4, 5};
    QTest::newRow("count line may hold junk") << QByteArray("2 abc !\r\n 1") << QByteArray("ili") << L{2, 1};
    QTest::newRow("values missing at end") << QByteArray("3\r\n 1 2") << QByteArray("il iiil ii")
                                            << L{3, 1, 2, 0, 0, 0};
    QTest::newRow("empty file") << QByteArray() << QByteArray("ilii") << L{0, 0, 0};
    QTest::newRow("separators only") << QByteArray(" \r\n\t \r\n") << QByteArray("iil") << L{0, 0};
    QTest::newRow("no line end at the end") << QByteArray("5") << QByteArray("ili") << L{5, 0};
    QTest::newRow("control bytes separate")
        << QByteArray("1\0002\0013\0374\t5\v6\f7\0108", 15) << QByteArray("iiiiiiii") << L{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("all number forms")
        << QByteArray("007 +7 $7 -2147483648 2147483647 0x10 %11 &17 $FFFFFFFF -0")
        << QByteArray("iiiiiiiiii") << L{7, 7, 7, INT_MIN, INT_MAX, 16, 3, 15, -1, 0};

    // Ctrl-Z counts as the end of the file, wherever it stands.
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("2\r\n 1 2\x1a 3\r\n 4 5\r\n")
                                          << QByteArray("il iil iil") << L{2, 1, 2, 0, 0};
    QTest::newRow("Ctrl-Z ends a token") << QByteArray("12\x1a" "34") << QByteArray("iii") << L{12, 0, 0};
    QTest::newRow("Ctrl-Z while ending a line") << QByteArray("1 x\x1a\r\n2") << QByteArray("ili") << L{1, 0};
    QTest::newRow("Ctrl-Z right after CR") << QByteArray("1\r\x1a\n2") << QByteArray("ili") << L{1, 0};
    QTest::newRow("Ctrl-Z first") << QByteArray("\x1a" "5 6") << QByteArray("iii") << L{0, 0, 0};

    // A run longer than 255 characters is cut; the rest is the next token.
    QTest::newRow("token cut at 255") << QByteArray(254, '0') + "12" << QByteArray("iii") << L{1, 2, 0};
    QTest::newRow("token of 255 is whole") << QByteArray(254, '0') + "1 2" << QByteArray("ii") << L{1, 2};
    QTest::newRow("token cut twice") << QByteArray(510, '0') + "5" << QByteArray("iiii") << L{0, 0, 5, 0};
    QTest::newRow("cut token ends on the line")
        << QByteArray(255, '0') + "7 8\r\n9" << QByteArray("iili") << L{0, 7, 9};
}

void TestIntFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, script);
    QFETCH(QList<qint64>, values);
    script.replace(" ", "");

    for (const QByteArray &input : {bytes, padded(bytes)}) {
        for (const std::size_t chunk : kChunks) {
            ChunkSource source(input, chunk);
            QCOMPARE(runScript(source, script), values);
        }
        MemorySource memory(std::string_view(input.constData(), std::size_t(input.size())));
        QCOMPARE(runScript(memory, script), values);
    }
}

void TestIntFile::invalidToken_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<qint64>>("before");

    using L = QList<qint64>;
    QTest::newRow("letters") << QByteArray("2\r\n 1 abc 3\r\n") << L{2, 1};
    QTest::newRow("digits then letters") << QByteArray("12abc") << L{};
    QTest::newRow("above max") << QByteArray("1 2147483648") << L{1};
    QTest::newRow("below min") << QByteArray("-2147483649") << L{};
    QTest::newRow("hex beyond 32 bits") << QByteArray("$100000000") << L{};
    QTest::newRow("decimal point") << QByteArray("1.5") << L{};
    QTest::newRow("sign alone") << QByteArray("- 1") << L{};
    QTest::newRow("prefix alone") << QByteArray("0x") << L{};
    QTest::newRow("DEL byte") << QByteArray("\x7f") << L{};
    QTest::newRow("non-ASCII") << QByteArray("7\xa0") << L{};
    QTest::newRow("long digits cut, too large") << QByteArray(256, '1') << L{};
    QTest::newRow("rest of a cut token") << QByteArray(255, '0') + "x" << L{0};
}

// The read that meets a bad token fails with "Invalid input" after the
// values before it were read normally.  Behind a first value and with many
// bytes ahead, the token is read as in the middle of a large file.
void TestIntFile::invalidToken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<qint64>, before);

    const QList<QPair<QByteArray, QList<qint64>>> variants{{bytes, before},
                                                           {"0 " + padded(bytes), QList<qint64>{0} + before}};
    for (const auto &[input, expected] : variants) {
        for (const std::size_t chunk : kChunks) {
            ChunkSource source(input, chunk);
            IntReader reader(source);
            QList<qint64> read;
            QString message;
            try {
                for (int i = 0; i < 10; ++i)
                    read << reader.readInt();
            } catch (const GrafokError &error) {
                message = QString::fromUtf8(error.what());
            }
            QCOMPARE(message, QStringLiteral("Invalid input"));
            QCOMPARE(read, expected);
        }
    }
}

// Several megabytes of tokens of every length from 1 to 12, so that tokens
// and line ends meet the reader's own buffer boundary in every position.
void TestIntFile::tokensAcrossBufferRefills()
{
    QByteArray bytes;
    QList<qint64> expected;
    const char *const pieces[] = {"7", "-3", "+41", "0x1F", "12345", "-654321", "2147483647", "-2147483648",
                                  "00000000042", "$7FFFFFFF", "%101", "&777777"};
    const qint64 values[] = {7, -3, 41, 31, 12345, -654321, INT_MAX, INT_MIN, 42, INT_MAX, 5, 262143};
    for (int i = 0; bytes.size() < 5 * 1024 * 1024; ++i) {
        const int k = (i * 7 + i / 13) % 12;
        bytes += pieces[k];
        expected << values[k];
        bytes += (i % 5 == 0) ? "\r\n" : (i % 3 == 0 ? "\t \n" : " ");
    }
    expected << 0;

    MemorySource source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    IntReader reader(source);
    QList<qint64> read;
    read.reserve(expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        read << reader.readInt();
    QCOMPARE(read.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (read[i] != expected[i])
            QFAIL(qPrintable(QStringLiteral("value %1: read %2, expected %3").arg(i).arg(read[i]).arg(expected[i])));
    }
    QCOMPARE(reader.bytesConsumed(), qint64(bytes.size()));
}

// A bad token's place behind megabytes of lines of every length, read from
// sources of every chunk size: lines counted by their line feeds (lone
// carriage returns among them), columns in bytes from the line's start.
void TestIntFile::invalidTokenPlace()
{
    QByteArray bytes;
    qint64 values = 0;
    for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i, ++values) {
        bytes += QByteArray(i % 23, ' ') + QByteArray::number(i % 1000);
        bytes += (i % 7 == 0) ? "\r" : (i % 3 == 0 ? "\r\n" : (i % 5 == 0 ? "\t" : "\n"));
    }
    bytes += QByteArray(2000, ' ') + "1 0x";
    const qsizetype bad = bytes.size() - 2;
    const FilePlace expected{bytes.left(bad).count('\n') + 1, bad - bytes.lastIndexOf('\n', bad)};
    QCOMPARE(expected.column, qint64(2003));
    for (const std::size_t chunk : {std::size_t(4093), std::size_t(-1)}) {
        ChunkSource source(bytes, chunk);
        IntReader reader(source);
        try {
            for (qint64 i = 0; i <= values + 1; ++i)
                reader.readInt();
            QFAIL("no failure");
        } catch (const InvalidInputError &error) {
            QCOMPARE(error.place.line, expected.line);
            QCOMPARE(error.place.column, expected.column);
        }
    }
}

void TestIntFile::bytesConsumed()
{
    const QByteArray bytes("12 34\r\n 56\r\n");
    for (const std::size_t chunk : kChunks) {
        ChunkSource source(bytes, chunk);
        IntReader reader(source);
        QCOMPARE(reader.bytesConsumed(), qint64(0));
        reader.readInt();
        QCOMPARE(reader.bytesConsumed(), qint64(2));
        reader.endLine();
        QCOMPARE(reader.bytesConsumed(), qint64(7));
        QCOMPARE(reader.readInt(), 56);
        reader.endLine();
        QCOMPARE(reader.bytesConsumed(), qint64(bytes.size()));
    }
}

// Large texts read many values at a time, by either block scan, against
// readInt() and endLine() one value at a time: tokens of every length a
// short number has and longer ones, rows that end anywhere in a block,
// values after a row's last on its line, rows over several lines, and
// every kind of line end.
void TestIntFile::blockScan_data()
{
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<int>("rowLength");
    QTest::addColumn<int>("lineValues"); // values written on each line; -n: n, on one line in 8 more
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("negatives");
    QTest::addColumn<int>("kernel");

    struct Case
    {
        const char *name;
        int maxDigits, rowLength, lineValues;
        const char *lineEnd;
        bool negatives;
    };
    const Case cases[] = {
        {"a matrix: up to 3 digits, rows of 1000", 3, 1000, 1000, "\r\n", false},
        {"single digits, rows of 2", 1, 2, 2, "\n", false},
        {"an edge list: up to 8 digits, rows of 3", 8, 3, 3, "\r\n", false},
        {"4 to 5 digits, rows of 7", 5, 7, 7, "\r", false},
        {"up to 10 digits", 10, 5, 5, "\r\n", false},
        {"values after the row's last", 4, 3, 6, "\r\n", false},
        // Mostly rows of one line, so that a block of whole rows may end
        // with a row whose skipped values begin the next block.
        {"values after some rows' last", 3, 3, -3, "\r\n", false},
        {"rows over several lines", 3, 10, 4, "\n", false},
        {"one value a row, CR", 2, 1, 1, "\r", false},
        {"negatives", 6, 4, 4, "\r\n", true},
    };
    for (const blocks::Kernel kernel : blocks::kKernels) {
        for (const Case &c : cases) {
            QTest::addRow("%s, %s kernel", c.name, blocks::kernelName(kernel))
                << c.maxDigits << c.rowLength << c.lineValues << QByteArray(c.lineEnd) << c.negatives << int(kernel);
        }
    }
}

void TestIntFile::blockScan()
{
    QFETCH(int, maxDigits);
    QFETCH(int, rowLength);
    QFETCH(int, lineValues);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, negatives);
    QFETCH(int, kernel);
    const auto scan = blocks::Kernel(kernel);
    if (!blocks::processorHas(scan))
        QSKIP(qPrintable(QStringLiteral("the processor lacks the %1 kernel's %2")
                             .arg(blocks::kernelName(scan), QString::fromStdString(blocks::missingSets(scan)))));

    std::mt19937 random(20261215);
    auto below = [&random](int n) { return int(random() % unsigned(n)); };
    const char *const separators[] = {" ", " ", " ", "  ", "\t", " \t  "};
    QByteArray bytes;
    while (bytes.size() < 400 * 1024) {
        const int onLine = lineValues > 0 ? lineValues : -lineValues + (below(8) == 0 ? 1 + below(3) : 0);
        for (int k = 0; k < onLine; ++k) {
            if (k > 0)
                bytes += separators[below(6)];
            if (negatives && below(3) == 0)
                bytes += '-';
            // Ten digits stay below 2^31 with a leading 1.
            const int digits = 1 + below(maxDigits);
            for (int d = 0; d < digits; ++d)
                bytes += char(d == 0 && digits == 10 ? '1' : '0' + below(10));
        }
        bytes += lineEnd;
    }
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    const std::size_t total = std::size_t(bytes.size() / 2);

    MemorySource one(text);
    IntReader careful(one);
    std::vector<std::int32_t> expected(total);
    for (std::size_t k = 0; k < total; ++k) {
        expected[k] = careful.readInt();
        if ((k + 1) % std::size_t(rowLength) == 0)
            careful.endLine();
    }

    MemorySource many(text);
    IntReader reader(many, scan);
    std::vector<std::int32_t> values(total, -1);
    IntReader::ValueRun run;
    run.out = values.data();
    run.rowLength = std::size_t(rowLength);
    // Runs of changing lengths, so that a run ends anywhere in a block.
    while (run.done < total) {
        run.count = std::min(total, run.done + 1 + std::size_t(below(3000)));
        reader.readValues(run);
    }
    for (std::size_t k = 0; k < total; ++k) {
        if (values[k] != expected[k])
            QFAIL(qPrintable(QStringLiteral("value %1: %2, expected %3").arg(k).arg(values[k]).arg(expected[k])));
    }
}

QTEST_APPLESS_MAIN(TestIntFile)
#include "tst_intfile.moc"
