// grafok-bench: times the editors' own load, save, count confirmation and
// undo on generated files, each case in a child process so that its peak
// memory is its own, and sets each against what a user would use instead.
//
//   grafok-bench [--csv FILE] [--quick] [--only TEXT]
//
// A point or an edge added to or removed from a big graph (bench/EditCases.cpp)
// is set against one cell typed.  The drawing's cases (bench/DrawingCases.cpp) also time Graphviz's own
// command-line engines, from Debian's graphviz package.
//
// --only runs the cases whose name holds TEXT ("csm load", "n=10000").

#include "AlgorithmCases.h"
#include "FormatCases.h"
#include "Peers.h"
#include "Application.h"
#include "DrawingCases.h"
#include "EditCases.h"
#include "ExerciseCases.h"
#include "LayoutChild.h"
#include "PeakMemory.h"
#include "CsucsMatrixAblak.h"
#include "DesktopDialogs.h"
#include "EditHistory.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "GridFile.h"
#include "KernelChoice.h"
#include "SharedCounts.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

// ---- the child: one case, printed as "seconds peak_bytes extra_bytes" ----

struct Measured
{
    double seconds = 0;
    // The peak before the work began. The byte, fill and scan cases subtract it for their extra
    // bytes; the editor cases take a reading of their own instead.
    std::int64_t baseline = 0;
};

// Runs the work exactly once. Whatever a case needs but must not count has to be done before the
// call, and the baseline is read before the clock starts.
template <typename Work>
Measured measure(Work work)
{
    Measured m;
    m.baseline = peakBytes();
    QElapsedTimer timer;
    timer.start();
    work();
    m.seconds = double(timer.nsecsElapsed()) / 1e9;
    return m;
}

int runChild(const QStringList &args)
{
    const QString what = args.value(0);
    const QString path = args.value(1);
    const QString out = args.value(2);

    if (what == QLatin1String("read-bytes")) {
        const Measured m = measure([&] {
            // Into a buffer at the same offset from a boundary of 64 bytes as
            // the bytes' place in the file, as the integer reader reads: the
            // system copies up to three times as fast so.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            constexpr std::size_t kChunk = 1 << 20;
            std::vector<char> storage(kChunk + 64);
            char *buffer = storage.data() + (64 - reinterpret_cast<std::uintptr_t>(storage.data()) % 64) % 64;
            std::uint64_t sum = 0;
            for (ssize_t n; (n = ::read(fd, buffer, kChunk)) > 0;)
                sum += std::uint8_t(buffer[std::size_t(n) - 1]);
            ::close(fd);
            if (sum == 1)
                std::puts("");
        });
        std::printf("%.6f %lld %lld\n", m.seconds, (long long)peakBytes(), (long long)(peakBytes() - m.baseline));
        return 0;
    }
    if (what == QLatin1String("fill-ints")) {
        const std::size_t count = path.toULongLong();
        const Measured m = measure([&] {
            std::vector<std::int32_t> cells(count, 0);
            if (cells[count / 2] != 0)
                std::puts("");
        });
        std::printf("%.6f %lld %lld\n", m.seconds, (long long)peakBytes(), (long long)(peakBytes() - m.baseline));
        return 0;
    }

    if (what == QLatin1String("csm-scan") || what == QLatin1String("el-scan")) {
        // The integer reader alone, on one core: every value of the file
        // into a row that is overwritten, the lines ended as a load does.
        std::uint64_t sum = 0;
        const Measured m = measure([&] {
            grafok::InputFile file(QFile::encodeName(path).toStdString());
            grafok::IntReader reader(file);
            const grafok::FileFormat format{what.startsWith(QLatin1String("csm")) ? grafok::FileFormat::Kind::Matrix
                                                                                   : grafok::FileFormat::Kind::Edges};
            const grafok::CellBlock block = format.blockFor(grafok::readCounts(reader, format));
            // An edge list's rows a piece at a time, as a load reads them.
            const std::int32_t perRow = std::max(block.cols, 1);
            const std::int32_t rowsAtOnce = std::max(1, 10000 / perRow);
            std::vector<std::int32_t> rows(std::size_t(perRow) * std::size_t(rowsAtOnce));
            for (std::int32_t i = 0; i < block.rows; i += rowsAtOnce) {
                grafok::IntReader::ValueRun run;
                run.out = rows.data();
                run.count = std::size_t(std::min(rowsAtOnce, block.rows - i)) * std::size_t(perRow);
                run.rowLength = std::size_t(perRow);
                reader.readValues(run);
                sum += std::uint32_t(rows[std::size_t(i) % rows.size()]);
            }
        });
        if (sum == 1)
            std::puts("");
        std::printf("%.6f %lld %lld\n", m.seconds, (long long)peakBytes(), (long long)(peakBytes() - m.baseline));
        return 0;
    }

    if (what == QLatin1String("startup")) {
        installTranslations();
        createWindows(DesktopDialogs::instance());
        showMainWindow();
        if (!QTest::qWaitForWindowExposed(fmFoAblak))
            return 1;
        std::printf("0 %lld 0\n", (long long)peakBytes());
        std::fflush(stdout);
        ::_exit(0);
    }

    const bool matrix = what.startsWith(QLatin1String("csm")) || what == QLatin1String("confirm")
                        || what == QLatin1String("scroll");
    // The counts the case's editors share, as the application's do.
    static SharedCounts counts;
    EditorWindow *editor = matrix ? static_cast<EditorWindow *>(new TfmCsucsMatrix(counts))
                                  : static_cast<EditorWindow *>(new TfmElLista(counts));
    const std::int64_t before = peakBytes();
    Measured m;
    if (what.endsWith(QLatin1String("-load"))) {
        m = measure([&] { editor->loadFrom(path); });
    } else if (what.endsWith(QLatin1String("-save"))) {
        editor->loadFrom(path);
        m = measure([&] { editor->saveTo(out); });
    } else if (what.endsWith(QLatin1String("-copy"))) {
        editor->loadFrom(path);
        editor->gridView()->selectAll();
        m = measure([&] { editor->copySelection(); });
    } else if (what.endsWith(QLatin1String("-paste")) || what.endsWith(QLatin1String("-paste-text"))) {
        // The copy goes into another editor of the same size: from the
        // program's own clipboard content, or as the text another program
        // would offer.
        editor->loadFrom(path);
        editor->gridView()->selectAll();
        editor->copySelection();
        if (what.endsWith(QLatin1String("-text"))) {
            auto *text = new QMimeData;
            text->setData(QStringLiteral("text/plain;charset=utf-8"),
                          QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")));
            QGuiApplication::clipboard()->setMimeData(text);
        }
        auto *target = new TfmCsucsMatrix(counts);
        target->findChild<QLineEdit *>(QStringLiteral("edPontSzam"))->setText(QString::number(editor->model().rowCount()));
        target->edPontSzamEditingDone();
        target->gridView()->setCurrentIndex(target->model().index(0, 0));
        m = measure([&] { target->pasteAtCurrentCell(); });
    } else if (what.endsWith(QLatin1String("-undo"))) {
        // The whole loaded grid wiped by confirming its count again, then
        // Ctrl+Z: the history hands the kept grid back.
        editor->loadFrom(path);
        QTest::keyClick(editor->findChild<QLineEdit *>(QStringLiteral("edPontSzam")), Qt::Key_Return);
        m = measure([&] { editor->undo(); });
        if (!editor->history().canRedo() || editor->model().cells().allZero()) {
            std::fprintf(stderr, "nothing was undone\n");
            return 1;
        }
    } else if (what == QLatin1String("scroll")) {
        // The grid's viewport drawn at 100 random places of a grid of
        // n x n points, the window shown as on screen.
        auto *window = static_cast<TfmCsucsMatrix *>(editor);
        window->findChild<QLineEdit *>(QStringLiteral("edPontSzam"))->setText(path);
        window->edPontSzamEditingDone();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return 1;
        QTableView *view = window->gridView();
        QPixmap pixmap(view->viewport()->size());
        std::mt19937 random(14);
        view->viewport()->render(&pixmap);
        m = measure([&] {
            for (int k = 0; k < 100; ++k) {
                for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
                    bar->setValue(std::uniform_int_distribution<int>(bar->minimum(), bar->maximum())(random));
                view->viewport()->render(&pixmap);
            }
        });
    } else if (what == QLatin1String("confirm")) {
        auto *window = static_cast<TfmCsucsMatrix *>(editor);
        window->findChild<QLineEdit *>(QStringLiteral("edPontSzam"))->setText(path);
        m = measure([&] { window->edPontSzamEditingDone(); });
    } else {
        std::fprintf(stderr, "unknown case %s\n", qPrintable(what));
        return 2;
    }
    std::printf("%.6f %lld %lld\n", m.seconds, (long long)peakBytes(), (long long)(peakBytes() - before));
    std::fflush(stdout);
    ::_exit(0); // the grid's memory goes with the process
}

// ---- the parent: inputs, cases, peers, the table ----

struct ChildResult
{
    // Stays -1 when the child failed or did not print its three fields.
    double seconds = -1;
    std::int64_t peak = 0;
    std::int64_t extra = 0;
};

// Runs a case in a child process; with `kernel`, on that kernel of the
// block loops.
ChildResult runCase(const QStringList &args, double *wallSeconds = nullptr, const char *kernel = nullptr)
{
    QProcess child;
    if (kernel) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GRAFOK_KERNELS"), QString::fromLatin1(kernel));
        child.setProcessEnvironment(environment);
    }
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    child.waitForFinished(-1);
    if (wallSeconds)
        *wallSeconds = double(timer.nsecsElapsed()) / 1e9;
    ChildResult r;
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    if (child.exitCode() != 0 || fields.size() < 3) {
        std::fprintf(stderr, "case %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return r;
    }
    r.seconds = fields[0].toDouble();
    r.peak = fields[1].toLongLong();
    r.extra = fields[2].trimmed().toLongLong();
    return r;
}

// A generated file goes to the disk before any case reads it, so that no
// case shares the processor with the system writing it back.
void settle(QFile &file)
{
    // Qt's own buffer must reach the system first, since fsync writes out only what the descriptor
    // has been given.
    file.flush();
    ::fsync(file.handle());
}

// Writes the count on a line of its own, then n lines of n values from 0 to largest, a space
// before each value. For n = 2 that could be "2", " 5 17", " 0 999", with CR LF after each line.
void writeMatrix(const QString &path, int n, std::mt19937 &random, int largest = 999)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::uniform_int_distribution<int> value(0, largest);
    QByteArray line = QByteArray::number(n) + "\r\n";
    file.write(line);
    for (int i = 0; i < n; ++i) {
        line.clear();
        for (int j = 0; j < n; ++j) {
            line += ' ';
            line += QByteArray::number(value(random));
        }
        line += "\r\n";
        file.write(line);
    }
    settle(file);
}

// Writes the number of edges, then three values to a line. All three columns are drawn from 0 to
// 999 alike, whatever the number of edges.
void writeEdges(const QString &path, int edges, std::mt19937 &random)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::uniform_int_distribution<int> value(0, 999);
    QByteArray chunk = QByteArray::number(edges) + "\r\n";
    for (int i = 0; i < edges; ++i) {
        for (int j = 0; j < 3; ++j) {
            chunk += ' ';
            chunk += QByteArray::number(value(random));
        }
        chunk += "\r\n";
        // Rows are gathered to about 1 MiB before each write, so memory stays small for 10000000
        // edges without a write for every row.
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    // What is left below the limit; for the 1000 edges of --quick this is the whole file.
    file.write(chunk);
    settle(file);
}

struct Row
{
    QString name;
    ChildResult result;
    // Divides the extra bytes. 0 means that the case has no figure per cell, which is then shown
    // as 0.
    std::int64_t cells;
    // What the case is set against: a name and its seconds, -1 for one that failed.
    QList<QPair<QString, double>> peers;
    std::int64_t bytes = 0; // the input's size, for a rate
    QString note;           // what else a case measured
};

void print(const Row &row, QTextStream &out)
{
    // Extra bytes of 400000000 over 100000000 cells give 4.00 B/cell. MB and GB below are powers
    // of ten too, not of two.
    const double perCell = row.cells > 0 ? double(row.result.extra) / double(row.cells) : 0;
    out << QStringLiteral("%1 %2 s  peak %3 MB  %4 B/cell")
               .arg(row.name, -18)
               .arg(row.result.seconds, 9, 'f', 3)
               .arg(double(row.result.peak) / 1e6, 8, 'f', 1)
               .arg(perCell, 6, 'f', 2);
    if (row.bytes > 0)
        out << QStringLiteral("  %1 GB/s").arg(double(row.bytes) / 1e9 / row.result.seconds, 0, 'f', 2);
    // The ratio is the peer's time over ours, so above 1 the peer was slower: 2 s against our 0.5
    // s prints x4.00.
    for (const auto &[peer, seconds] : row.peers)
        out << QStringLiteral("  | %1 %2 s x%3").arg(peer).arg(seconds, 0, 'f', 3).arg(seconds / row.result.seconds, 0, 'f', 2);
    if (!row.note.isEmpty())
        out << QStringLiteral("  (%1)").arg(row.note);
    out << '\n';
    // Shows each row as soon as it is added, which matters in a run that goes on for long.
    out.flush();
}

// A scan of `args`'s file on one core (on `kernel`, when given), its rate
// beside reading the bytes alone.
Row scanRow(const QString &name, const QStringList &args, std::int64_t cells, double readBytes, const char *kernel)
{
    Row row{name, runCase(args, nullptr, kernel), cells, {{QStringLiteral("read bytes"), readBytes}}};
    row.bytes = QFileInfo(args.value(1)).size();
    return row;
}

int runParent(const QStringList &args)
{
    const bool quick = args.contains(QLatin1String("--quick"));
    const int csvAt = int(args.indexOf(QLatin1String("--csv")));
    const QString csvPath = csvAt >= 0 ? args.value(csvAt + 1) : QString();
    const int onlyAt = int(args.indexOf(QLatin1String("--only")));
    const QString only = onlyAt >= 0 ? args.value(onlyAt + 1) : QString();
    const auto wanted = [&only](const QString &name) { return only.isEmpty() || name.contains(only); };

    QTemporaryDir folder;
    const QList<int> points = quick ? QList<int>{50, 100} : QList<int>{1000, 2000, 5000, 10000};
    const QList<int> edgeCounts = quick ? QList<int>{1000} : QList<int>{1000000, 10000000};
    const int confirmCount = quick ? 100 : 10000;

    QTextStream out(stdout);
    // The children choose as this process does: the same processor, the
    // same GRAFOK_KERNELS.
    out << "kernel: " << grafok::blocks::kernelName(grafok::blocks::chosenKernel()) << '\n';
    out.flush();
    QList<Row> rows;
    auto add = [&](Row row) {
        print(row, out);
        rows.append(row);
    };
    // Each file comes from a seed of its own, so that --only makes the same
    // files as a whole run.
    auto matrixFile = [&](int n, int largest) {
        const QString file = folder.filePath(QStringLiteral("m%1-%2.csm").arg(n).arg(largest));
        if (!QFile::exists(file)) {
            std::mt19937 random(20261215 + n + largest);
            writeMatrix(file, n, random, largest);
        }
        return file;
    };

    // One load and one save of a generated file, each against its peers.
    auto loadAndSave = [&](const QString &kind, const QString &size, const QString &file, std::int64_t cells) {
        const QString load = QStringLiteral("%1 load %2").arg(kind, size);
        if (wanted(load)) {
            const double bytes = runCase({QStringLiteral("read-bytes"), file}).seconds;
            add({load, runCase({kind + QStringLiteral("-load"), file}), cells,
                 {{QStringLiteral("numpy.loadtxt"), runPeer({QStringLiteral("loadtxt"), file})},
                  {QStringLiteral("read bytes"), bytes}}});
        }
        const QString save = QStringLiteral("%1 save %2").arg(kind, size);
        if (wanted(save)) {
            const QString saved = folder.filePath(QStringLiteral("out.") + kind);
            add({save, runCase({kind + QStringLiteral("-save"), file, saved}), cells,
                 {{QStringLiteral("numpy.savetxt"), runPeer({QStringLiteral("savetxt"), file, saved})}}});
        }
    };
    for (int n : points) {
        const QString size = QStringLiteral("n=%1").arg(n);
        if (wanted(QStringLiteral("csm load ") + size) || wanted(QStringLiteral("csm save ") + size))
            loadAndSave(QStringLiteral("csm"), size, matrixFile(n, 999), std::int64_t(n) * n);
    }
    const int n = points.last();
    const std::int64_t cells = std::int64_t(n) * n;
    // A matrix of 0s and 1s, an unweighted graph.
    const QString zeroOne = QStringLiteral("n=%1 0/1").arg(n);
    if (wanted(QStringLiteral("csm load ") + zeroOne))
        loadAndSave(QStringLiteral("csm"), zeroOne, matrixFile(n, 1), cells);
    // The integer reader alone on the largest matrix, with the kernel chosen
    // and with each kernel the processor has, side by side.
    const QString scan = QStringLiteral("csm scan n=%1").arg(n);
    if (wanted(scan)) {
        const QString file = matrixFile(n, 999);
        const double bytes = runCase({QStringLiteral("read-bytes"), file}).seconds;
        add(scanRow(scan, {QStringLiteral("csm-scan"), file}, cells, bytes, nullptr));
        for (const grafok::blocks::Kernel kernel : grafok::blocks::kKernels) {
            if (grafok::blocks::processorHas(kernel)) {
                const char *name = grafok::blocks::kernelName(kernel);
                add(scanRow(scan + QStringLiteral(" ") + QLatin1String(name), {QStringLiteral("csm-scan"), file},
                            cells, bytes, name));
            }
        }
    }
    // The whole largest matrix through the clipboard, beside loading it.
    for (const QString &what :
         {QStringLiteral("copy"), QStringLiteral("paste"), QStringLiteral("paste-text"), QStringLiteral("undo")}) {
        const QString name = QStringLiteral("csm %1 n=%2").arg(what).arg(n);
        if (!wanted(name))
            continue;
        const QString file = matrixFile(n, 999);
        const double load = runCase({QStringLiteral("csm-load"), file}).seconds;
        add({name, runCase({QStringLiteral("csm-") + what, file}), cells, {{QStringLiteral("load"), load}}});
    }
    for (int edges : edgeCounts) {
        const QString size = QStringLiteral("m=%1").arg(edges);
        if (!wanted(QStringLiteral("el load ") + size) && !wanted(QStringLiteral("el save ") + size)
            && !wanted(QStringLiteral("el scan ") + size))
            continue;
        const QString file = folder.filePath(QStringLiteral("e%1.el").arg(edges));
        std::mt19937 random(20261215 + edges);
        writeEdges(file, edges, random);
        loadAndSave(QStringLiteral("el"), size, file, std::int64_t(edges) * 3);
        // The reader alone on the largest edge list, on each kernel.
        const QString elScan = QStringLiteral("el scan ") + size;
        if (edges == edgeCounts.last() && wanted(elScan)) {
            const double bytes = runCase({QStringLiteral("read-bytes"), file}).seconds;
            for (const grafok::blocks::Kernel kernel : grafok::blocks::kKernels) {
                if (grafok::blocks::processorHas(kernel)) {
                    const char *name = grafok::blocks::kernelName(kernel);
                    add(scanRow(elScan + QStringLiteral(" ") + QLatin1String(name), {QStringLiteral("el-scan"), file},
                                std::int64_t(edges) * 3, bytes, name));
                }
            }
        }
    }
    const std::int64_t confirmCells = std::int64_t(confirmCount) * confirmCount;
    const QString confirm = QStringLiteral("confirm n=%1").arg(confirmCount);
    if (wanted(confirm)) {
        add({confirm, runCase({QStringLiteral("confirm"), QString::number(confirmCount)}), confirmCells,
             {{QStringLiteral("fill int32"),
               runCase({QStringLiteral("fill-ints"), QString::number(confirmCells)}).seconds}}});
    }

    // Scrolling must not depend on the grid's size: the largest grid against
    // one of 10 x 10 cells.
    const QString scroll = QStringLiteral("scroll n=%1").arg(confirmCount);
    if (wanted(scroll)) {
        add({scroll, runCase({QStringLiteral("scroll"), QString::number(confirmCount)}), 0,
             {{QStringLiteral("10 x 10 grid"), runCase({QStringLiteral("scroll"), QStringLiteral("10")}).seconds}}});
    }

    for (const DrawingRow &drawn : runDrawingCases(folder.path(), quick, wanted)) {
        Row row{drawn.name, ChildResult{drawn.seconds, drawn.peak, 0}, 0, {}};
        if (!drawn.peer.isEmpty())
            row.peers.append({drawn.peer, drawn.peerSeconds});
        row.note = drawn.note;
        add(row);
    }

    for (const AlgorithmRow &edit : runEditCases(quick, wanted)) {
        Row row{edit.name, ChildResult{edit.seconds, edit.peak, 0}, 0, edit.peers};
        row.note = edit.note;
        add(row);
    }

    for (const AlgorithmRow &ran : runFormatCases(folder.path(), quick, wanted)) {
        Row row{ran.name, ChildResult{ran.seconds, ran.peak, 0}, 0, ran.peers};
        row.note = ran.note;
        add(row);
    }

    for (const AlgorithmRow &ran : runAlgorithmCases(folder.path(), quick, wanted)) {
        Row row{ran.name, ChildResult{ran.seconds, ran.peak, 0}, 0, ran.peers};
        row.note = ran.note;
        add(row);
    }

    for (const AlgorithmRow &ran : runExerciseCases(quick, wanted)) {
        Row row{ran.name, ChildResult{ran.seconds, ran.peak, 0}, 0, ran.peers};
        row.note = ran.note;
        add(row);
    }

    if (wanted(QStringLiteral("start-up"))) {
        double wall = 0;
        ChildResult startup = runCase({QStringLiteral("startup")}, &wall);
        startup.seconds = wall;
        add({QStringLiteral("start-up"), startup, 0, {}});
    }

    if (!csvPath.isEmpty()) {
        QFile csv(csvPath);
        if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(csvPath));
            return 1;
        }
        QTextStream table(&csv);
        table << "case,seconds,peak_bytes,bytes_per_cell,peer,peer_seconds,ratio,gb_per_s,note\n";
        for (const Row &row : rows) {
            const double perCell = row.cells > 0 ? double(row.result.extra) / double(row.cells) : 0;
            const QString head = QStringLiteral("%1,%2,%3,%4")
                                     .arg(row.name)
                                     .arg(row.result.seconds, 0, 'f', 6)
                                     .arg(row.result.peak)
                                     .arg(perCell, 0, 'f', 3);
            const QString rate = row.bytes > 0 ? QString::number(double(row.bytes) / 1e9 / row.result.seconds, 'f', 3)
                                               : QString();
            if (row.peers.isEmpty())
                table << head << ",,,," << rate << ',' << row.note << '\n';
            for (const auto &[peer, seconds] : row.peers)
                table << head << ',' << peer << ',' << QString::number(seconds, 'f', 6) << ','
                      << QString::number(seconds / row.result.seconds, 'f', 3) << ',' << rate << ',' << row.note
                      << '\n';
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::string refusal = grafok::blocks::kernelChoiceError(); !refusal.empty()) {
        std::fprintf(stderr, "grafok-bench: %s\n", refusal.c_str());
        return 2;
    }
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The drawing's layouts run in a child of the program that draws.
    if (const auto status = runLayoutChild(argc, argv))
        return *status;
    if (args.value(0) == QLatin1String("--child")) {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        QApplication app(argc, argv);
        if (const auto status = runDrawingChild(args.mid(1)))
            return *status;
        if (const auto status = runAlgorithmChild(args.mid(1)))
            return *status;
        if (const auto status = runFormatChild(args.mid(1)))
            return *status;
        if (const auto status = runExerciseChild(args.mid(1)))
            return *status;
        if (const auto status = runEditChild(args.mid(1)))
            return *status;
        return runChild(args.mid(1));
    }
    QCoreApplication app(argc, argv);
    return runParent(args);
}
