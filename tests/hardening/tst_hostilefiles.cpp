// Hostile files through an editor's load from a real file: extreme counts,
// a first line of 100 MB, files of Ctrl-Z or NUL bytes, tokens at and past
// the 255-character cut, 10^7 blank lines, CR-only line ends, and counts
// that name the largest grids while the file holds a few values.  Each ends
// in its defined result.  Each load runs in a child process of its own, so
// a runaway one cannot take the test down, and its time and peak memory are
// printed (not checked: they depend on the machine).

#include "Checks.h"
#include "CoreTestSupport.h"
#include "IntFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <sys/resource.h>

using namespace grafok;
using Kind = FileFormat::Kind;

Q_DECLARE_METATYPE(grafok::FileFormat::Kind)

namespace {

// A literal's bytes, NULs included.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

bool writeFile(const QString &path, const QByteArray &head, const QByteArray &fill, qint64 repeat,
               const QByteArray &tail)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(head) != head.size())
        return false;
    if (repeat > 0) {
        const qint64 perChunk = std::max<qint64>(1, (1 << 20) / fill.size());
        const QByteArray chunk = fill.repeated(int(std::min(perChunk, repeat)));
        for (qint64 left = repeat; left > 0;) {
            const qint64 n = std::min(perChunk, left);
            const QByteArray piece = n == perChunk ? chunk : fill.repeated(int(n));
            if (file.write(piece) != piece.size())
                return false;
            left -= n;
        }
    }
    return file.write(tail) == tail.size();
}

// "loaded" or the error, the grid's size, and its first cells (up to 3 rows
// of 4), "_" for an empty one.
std::string describe(const std::string &error, const CellStore &cells)
{
    std::string out = error.empty() ? "loaded" : error;
    out += " | " + std::to_string(cells.cols()) + " x " + std::to_string(cells.rows()) + " |";
    for (int row = 1; row <= std::min(cells.rows(), 3) && cells.cols() > 0; ++row) {
        out += row == 1 ? " " : "/";
        for (int col = 1; col <= std::min(cells.cols(), 4); ++col) {
            const std::string text = cells.text(col, row);
            out += (col > 1 ? " " : "") + (text.empty() ? std::string("_") : text);
        }
    }
    return out;
}

long peakKilobytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Outcome
{
    QString result;
    QString figures;
};

// Loads `path` in a forked child, which sends back its result and figures.
Outcome loadInChild(Kind kind, const QString &path)
{
    const QString text = test::inChild([&] {
        const long before = peakKilobytes();
        const auto start = std::chrono::steady_clock::now();
        CellStore cells;
        check::firstGrid(kind, cells);
        std::string error;
        {
            InputFile file(QFile::encodeName(path).toStdString());
            error = check::editorLoad(kind, file, cells);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long peak = peakKilobytes();
        char figures[128];
        std::snprintf(figures, sizeof figures, "%.3f s, peak %ld MB (%ld MB at the start)", seconds, peak / 1024,
                      before / 1024);
        return describe(error, cells) + '\n' + figures;
    });
    return {text.section(QLatin1Char('\n'), 0, 0), text.section(QLatin1Char('\n'), 1, 1)};
}

const char *const kFirstMatrix = " | 5 x 5 | _ _ _ _/_ _ _ _/_ _ _ _";
const char *const kFirstEdges = " | 3 x 5 | _ _ _/_ _ _/_ _ _";

QString tooLarge(const char *size)
{
    return QStringLiteral("A rács túl nagy: %1 cella (legfeljebb 100 000 000)").arg(QString::fromUtf8(size));
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
};

void TestHostileFiles::load_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("fill");
    QTest::addColumn<qint64>("repeat");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("expected");

    const Kind csm = Kind::Matrix;
    const Kind csl = Kind::List;
    const Kind el = Kind::Edges;
    auto add = [](const char *name, Kind kind, const QByteArray &head, const QByteArray &fill, qint64 repeat,
                  const QByteArray &tail, const QString &expected) {
        QTest::newRow(name) << kind << head << fill << repeat << tail << expected;
    };
    auto plain = [&](const char *name, Kind kind, const QByteArray &file, const QString &expected) {
        add(name, kind, file, QByteArray(), 0, QByteArray(), expected);
    };

    // The largest and smallest 32-bit counts: refused by the grid bound
    // with nothing changed, or taken as no cells.
    plain("csm count 2147483647", csm, "2147483647\r\n 1 2\r\n", tooLarge("2 147 483 647 × 2 147 483 647") + kFirstMatrix);
    plain("csl counts 2147483647", csl, "2147483647 2147483647\r\n", tooLarge("2 147 483 647 × 2 147 483 647") + kFirstMatrix);
    plain("csl slots 2147483647", csl, "2 2147483647\r\n 1 2\r\n", tooLarge("2 147 483 647 × 2") + kFirstMatrix);
    plain("csl points 2147483647, no slots", csl, "2147483647 0\r\n", tooLarge("0 × 2 147 483 647") + kFirstMatrix);
    plain("el count 2147483647", el, "2147483647\r\n 1 2 3\r\n", tooLarge("3 × 2 147 483 647") + kFirstEdges);
    plain("csm count -2147483648", csm, "-2147483648\r\n 1 2\r\n", "loaded" + QString(kFirstMatrix));
    plain("csl counts -2147483648", csl, "-2147483648 -2147483648\r\n 1 2\r\n", "loaded | 0 x 0 |");
    plain("csl slots -2147483648", csl, "3 -2147483648\r\n 1 2\r\n", "loaded | 0 x 3 |");
    plain("csl points -2147483648", csl, "-2147483648 3\r\n 1 2 3\r\n", "loaded | 3 x 0 |");
    plain("el count -2147483648", el, "-2147483648\r\n 1 2 3\r\n", "loaded | 3 x 0 |");

    // A first line of 100 MB without a line end: skipped after the counts,
    // cut at 255 characters as a token, skipped as blanks before a count.
    add("csm 100 MB after the count", csm, "2 ", "x", 100'000'000, "", "loaded | 2 x 2 | 0 0/0 0");
    add("csl 100 MB after the counts", csl, "2 3", " junk", 20'000'000, "", "loaded | 3 x 2 | 0 0 0/0 0 0");
    add("el 100 MB after the count", el, "1 ", "9", 100'000'000, "", "loaded | 3 x 1 | 0 0 0");
    add("csm count of 100 MB of digits", csm, "", "7", 100'000'000, "", "Invalid input" + QString(kFirstMatrix));
    add("el 100 MB of blanks before the count", el, "", " ", 100'000'000, "2\r\n 1 2 3\r\n",
        "loaded | 3 x 2 | 1 2 3/0 0 0");

    // Ctrl-Z alone ends the file at once: every count is 0.
    plain("csm only Ctrl-Z", csm, "\x1a", "loaded" + QString(kFirstMatrix));
    plain("csl only Ctrl-Z", csl, "\x1a", "loaded | 0 x 0 |");
    add("el 1 MB of Ctrl-Z", el, "", "\x1a", 1'000'000, "", "loaded | 3 x 0 |");

    // NUL bytes are separators like blanks.
    add("csm 1 MB of NUL bytes", csm, "", bytes("\0"), 1'000'000, "", "loaded" + QString(kFirstMatrix));
    plain("csm NUL bytes between and in values", csm, bytes("2\0\r\n1\0" "2 9\r\n\0\0 3 4\r\n"),
          "loaded | 2 x 2 | 1 2/3 4");
    add("el NUL bytes only", el, "", bytes("\0"), 4096, "", "loaded | 3 x 0 |");

    // 255 characters make one token; the 256th begins the next one.
    add("csm 255-character value", csm, "2\r\n ", "0", 254, "7 1\r\n 2 3\r\n", "loaded | 2 x 2 | 7 1/2 3");
    add("csm 256-character value", csm, "2\r\n ", "0", 255, "7 1\r\n 2 3\r\n", "loaded | 2 x 2 | 0 7/2 3");
    add("el 255-character count", el, "", "0", 254, "2\r\n 1 2 3\r\n 4 5 6\r\n", "loaded | 3 x 2 | 1 2 3/4 5 6");
    add("el 256-character count", el, "", "0", 255, "2\r\n 1 2 3\r\n", "loaded | 3 x 0 |");
    add("csl 256 letters", csl, "2 2\r\n ", "a", 256, "\r\n", "Invalid input | 2 x 2 | 0 0/0 0");

    // 10^7 blank lines: skipped between values, or ending 10^7 empty rows.
    add("csm blank lines before the count", csm, "", "\r\n", 10'000'000, "2\r\n 1 2\r\n 3 4\r\n",
        "loaded | 2 x 2 | 1 2/3 4");
    add("csm blank lines before the values", csm, "2\r\n", "\r\n", 10'000'000, " 1 2 3 4\r\n",
        "loaded | 2 x 2 | 1 2/0 0");
    add("csl blank lines for points without slots", csl, "10000000 0\r\n", "\r\n", 10'000'000, "",
        "loaded | 0 x 10000000 |");
    add("el LF-only blank lines after the count", el, "3\r\n", "\n", 10'000'000, "",
        "loaded | 3 x 3 | 0 0 0/0 0 0/0 0 0");

    // CR alone ends a line.
    plain("csm CR-only line ends", csm, "3\r 1 2 3 9\r 4 5 6\r 7 8 9\r", "loaded | 3 x 3 | 1 2 3/4 5 6/7 8 9");
    plain("csl CR-only line ends", csl, "2 2 9\r 1 2 3\r 4 5\r", "loaded | 2 x 2 | 1 2/4 5");
    plain("el CR-only line ends", el, "2\r 1 2\r 3 4\r 5 6 7\r", "loaded | 3 x 2 | 1 2 3/5 6 7");

    // Counts that name the largest grids while the file holds a few values.
    plain("csm largest grid", csm, "10000\r\n 1 2 3\r\n", "loaded | 10000 x 10000 | 1 2 3 0/0 0 0 0/0 0 0 0");
    plain("csm one point more", csm, "10001\r\n", tooLarge("10 001 × 10 001") + kFirstMatrix);
    plain("csl widest grid", csl, "2 50000000\r\n 5\r\n 6\r\n", "loaded | 50000000 x 2 | 5 6 0 0/0 0 0 0");
    plain("csl 10^8 points of one slot", csl, "100000000 1\r\n 4\r\n", "loaded | 1 x 100000000 | 4/0/0");
    plain("csl 10^8 points without slots", csl, "100000000 0\r\n", "loaded | 0 x 100000000 |");
    plain("el largest grid", el, "33333333\r\n 1 2 3\r\n", "loaded | 3 x 33333333 | 1 2 3/0 0 0/0 0 0");
    plain("el one edge more", el, "33333334\r\n", tooLarge("3 × 33 333 334") + kFirstEdges);
}

void TestHostileFiles::load()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, fill);
    QFETCH(qint64, repeat);
    QFETCH(QByteArray, tail);
    QFETCH(QString, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hostile"));
    QVERIFY(writeFile(path, head, fill, repeat, tail));

    const Outcome outcome = loadInChild(kind, path);
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(outcome.figures));
    QCOMPARE(outcome.result, expected);
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
