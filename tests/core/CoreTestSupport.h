#pragma once

// Small helpers shared by the core library's tests: byte sources that hand
// out their data in small pieces, file fixtures, and running a piece of code
// in a forked child (another user, another mount namespace) whose outcome
// comes back as text.

#include "CellStore.h"
#include "GrafokError.h"
#include "GridFile.h"
#include "IntFile.h"
#include "KernelChoice.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace grafok::test {

// The cells row by row, each row's texts joined by '|'.
inline QStringList dump(const CellStore &cells)
{
    QStringList rows;
    for (int row = 1; row <= cells.rows(); ++row) {
        QStringList texts;
        for (int col = 1; col <= cells.cols(); ++col)
            texts << QString::fromStdString(cells.text(col, row));
        rows << texts.join('|');
    }
    return rows;
}

// A store whose rows are given as '|'-separated texts.
inline CellStore storeOf(const QStringList &rows)
{
    CellStore cells;
    const int cols = rows.isEmpty() ? 0 : int(rows.first().split('|').size());
    cells.resetEmpty(cols, int(rows.size()));
    for (int row = 1; row <= rows.size(); ++row) {
        const QStringList texts = rows[row - 1].split('|');
        for (int col = 1; col <= texts.size(); ++col)
            cells.setText(col, row, texts[col - 1].toStdString());
    }
    return cells;
}

// Hands out at most `chunk` bytes per read(), so that tokens and line ends
// fall across every possible refill of the reader's buffer.
class ChunkSource : public ByteSource
{
public:
    ChunkSource(const QByteArray &bytes, std::size_t chunk)
        : m_bytes(bytes)
        , m_chunk(chunk)
    {
    }
    std::size_t read(char *buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, m_chunk, std::size_t(m_bytes.size()) - m_pos});
        std::memcpy(buffer, m_bytes.constData() + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    QByteArray m_bytes;
    std::size_t m_chunk;
    std::size_t m_pos = 0;
};

inline std::string str(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every entry of a folder, hidden ones included, sorted.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Saves a grid the way an editor does: check, write, flush, commit.
inline void saveGrid(const QString &path, const FileFormat &format, const std::vector<std::int32_t> &counts,
                     const CellStore &cells)
{
    const CellBlock block = format.blockFor(counts);
    checkCells(cells, block);
    SaveFile file(str(path));
    IntWriter writer(file);
    writeGrid(writer, counts, cells, block);
    writer.flush();
    file.commit();
}

// The message of the GrafokError that `action` throws, or "" when it
// throws none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const GrafokError &error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}

// Runs `action` in a forked child and returns the text it produced.  The
// child never returns into the test framework; it ends with _exit.  A child
// that dies without a word yields "<child failed>".
inline QString inChild(const std::function<std::string()> &action)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("<pipe failed>");
    const pid_t pid = ::fork();
    if (pid < 0)
        return QStringLiteral("<fork failed>");
    if (pid == 0) {
        // A child that hangs (a fork from a threaded process may inherit a
        // lock held by another thread) must not hang the test run with it:
        // it dies after two minutes, and at once when the test dies.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::alarm(120);
        ::close(fds[0]);
        std::string out;
        try {
            out = action();
        } catch (const std::exception &error) {
            out = std::string("<exception> ") + error.what();
        }
        const char *p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("<child failed>");
    return QString::fromUtf8(out);
}

// Why a test run with GRAFOK_KERNELS naming a kernel of the block loops
// cannot run it: the instruction sets the processor lacks; "" when it can
// run (an unknown name fails at the kernel's choice).
inline QString missingKernel()
{
    const QByteArray asked = qgetenv("GRAFOK_KERNELS");
    for (const blocks::Kernel kernel : blocks::kKernels) {
        if (asked == blocks::kernelName(kernel) && !blocks::processorHas(kernel))
            return QStringLiteral("the processor lacks the %1 kernel's %2")
                .arg(blocks::kernelName(kernel), QString::fromStdString(blocks::missingSets(kernel)));
    }
    return QString();
}

// Skips the whole test run, with a line that says why, where the kernel
// asked for cannot run.
#define GRAFOK_SKIP_WITHOUT_KERNEL()                                                                       \
    do {                                                                                                   \
        if (const QString missing = grafok::test::missingKernel(); !missing.isEmpty())                     \
            QSKIP(qPrintable(missing));                                                                    \
    } while (false)

} // namespace grafok::test
