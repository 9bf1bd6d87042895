// The token kernels of the block loops, each against a plain reading of
// random blocks: every length of token, blanks and tabs between, single
// digits and single separators, a block ending inside a token, and fewer
// tokens converted than the block holds (as a pasted line that reaches past
// the grid).

#include "Kernels.h"
#include "LineFeeds.h"

#include <QtTest>

#include <cstring>
#include <random>
#include <string>

using namespace grafok::blocks;

class TestKernels : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void lineFeeds_data() { convert_data(); }
    void lineFeeds();
};

void TestKernels::convert_data()
{
    QTest::addColumn<int>("kernel");
    for (const Kernel kernel : kKernels)
        QTest::addRow("%s", kernelName(kernel)) << int(kernel);
}

template <class K>
QString convertRandomBlocks()
{
    std::mt19937 random(20270102);
    for (int block = 0; block < 200000; ++block) {
        // 8 readable bytes after the block, as the loops leave.
        char bytes[kBlock + 8];
        std::memset(bytes, block % 2 ? ' ' : '\t', sizeof bytes);
        // One block in four a digit, a separator, a digit, ... as in a
        // matrix of 0s and 1s.
        const bool alternating = block % 4 == 0;
        const unsigned longest = alternating ? 1 : 1 + random() % 8;
        for (unsigned i = random() % 3; i < kBlock; i += alternating ? 1 : 1 + random() % 2) {
            for (unsigned digits = 1 + random() % longest; digits > 0 && i < kBlock; --digits)
                bytes[i++] = char('0' + random() % 10);
        }
        std::uint64_t digit = 0;
        for (unsigned i = 0; i < kBlock; ++i)
            digit |= std::uint64_t(bytes[i] != ' ' && bytes[i] != '\t') << i;
        std::uint64_t starts = runStarts(digit);
        std::uint64_t ends = runEnds(digit);
        if (digit >> 63) {
            starts &= ~(std::uint64_t(1) << highestBit(starts));
            ends &= ~(std::uint64_t(1) << 63);
        }
        const unsigned tokens = unsigned(__builtin_popcountll(starts));
        if (tokens == 0)
            continue;
        const unsigned count = 1 + random() % tokens;
        std::int32_t values[kBlock / 2 + 8];
        std::uint8_t lastBytes[kBlock];
        std::memset(values, 0x55, sizeof values);
        K::convert(bytes, starts, ends, count, values, lastBytes);
        for (unsigned k = 0; k < kBlock / 2 + 8; ++k) {
            // Past the tokens converted no bit is left to look at.
            const unsigned start = k < count ? lowestBit(starts) : 0;
            const unsigned last = k < count ? lowestBit(ends) : 0;
            const std::int32_t expected = k < count ? std::stoi(std::string(bytes + start, last + 1 - start)) : 0x55555555;
            if (values[k] != expected || (k < count && lastBytes[k] != last))
                return QStringLiteral("%1, token %2 of %3: %4 ending at %5, expected %6 ending at %7")
                    .arg(QString::fromLatin1(bytes, kBlock))
                    .arg(k)
                    .arg(count)
                    .arg(values[k])
                    .arg(k < count ? lastBytes[k] : 0)
                    .arg(expected)
                    .arg(last);
            if (k < count) {
                starts &= starts - 1;
                ends &= ends - 1;
            }
        }
    }
    return QString();
}

void TestKernels::convert()
{
    QFETCH(int, kernel);
    const auto chosen = Kernel(kernel);
    if (!processorHas(chosen))
        QSKIP(qPrintable(QStringLiteral("the processor lacks the %1 kernel's %2")
                             .arg(kernelName(chosen), QString::fromStdString(missingSets(chosen)))));
    QString wrong;
    switch (chosen) {
#if defined(GRAFOK_X86_KERNELS)
    case Kernel::Wide:
        wrong = convertRandomBlocks<WideKernel>();
        break;
    case Kernel::Avx2:
        wrong = convertRandomBlocks<Avx2Kernel>();
        break;
#endif
    default:
        wrong = convertRandomBlocks<PortableKernel>();
        break;
    }
    if (!wrong.isEmpty())
        QFAIL(qPrintable(wrong));
}

// The line feeds of every length of run from every place in a block, the
// bytes around them line feeds too, so that a count reaching past its run
// or stopping short shows.
void TestKernels::lineFeeds()
{
    QFETCH(int, kernel);
    const auto chosen = Kernel(kernel);
    if (!processorHas(chosen))
        QSKIP(qPrintable(QStringLiteral("the processor lacks the %1 kernel's %2")
                             .arg(kernelName(chosen), QString::fromStdString(missingSets(chosen)))));
    const CountLineFeeds count = lineFeedCounter(chosen);
    std::mt19937 random(20270102);
    std::string bytes(4 * kBlock + 16, '\n');
    for (int round = 0; round < 50; ++round) {
        for (std::size_t i = 8; i + 8 < bytes.size(); ++i)
            bytes[i] = random() % (1 + round % 4) == 0 ? '\n' : char('0' + random() % 10);
        for (std::size_t first = 8; first < 8 + kBlock; ++first) {
            for (std::size_t last = first; last + 8 <= bytes.size(); ++last) {
                const char *p = bytes.data();
                QCOMPARE(count(p + first, p + last), std::int64_t(std::count(p + first, p + last, '\n')));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestKernels)
#include "tst_kernels.moc"
