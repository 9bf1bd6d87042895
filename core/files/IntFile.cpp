#include "IntFile.h"

#include "FilePath.h"
#include "GrafokError.h"
#include "NumberRule.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grafok {

namespace {

constexpr std::size_t kReadChunk = 1 << 20;
// Each byte of the buffer lies as far from a boundary of this many bytes
// as from one in the file: the system copies a file's bytes up to three
// times as fast so on some processors (AMD's, to memory 8 bytes off).
constexpr std::size_t kReadAlign = 64;

// Locks `fd` without waiting, shared (LOCK_SH) for a read or exclusive
// (LOCK_EX) for a save; a lock held elsewhere against it is reported like
// any other refused access.
void lockOrThrow(int fd, int kind, FileOp op, const std::string &path)
{
    while (::flock(fd, kind | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int error = errno;
        ::close(fd);
        throwFileError(error == EWOULDBLOCK ? EACCES : error, op, path);
    }
}

} // namespace

std::size_t MemorySource::read(char *buffer, std::size_t size)
{
    const std::size_t n = std::min(size, m_bytes.size());
    std::memcpy(buffer, m_bytes.data(), n);
    m_bytes.remove_prefix(n);
    return n;
}

InputFile::InputFile(const std::string &path)
    : m_path(path)
{
    // Non-blocking open so that a FIFO cannot hang us; it is refused below.
    do {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throwFileError(errno, FileOp::OpenRead, path);

    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        ::close(m_fd);
        throwFileError(error, FileOp::OpenRead, path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(m_fd);
        throwFileError(S_ISDIR(info.st_mode) ? EISDIR : EACCES, FileOp::OpenRead, path);
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    // Readers share the file: two reads never fail each other, a read fails
    // only while a save holds it.
    lockOrThrow(m_fd, LOCK_SH, FileOp::OpenRead, path);
}

InputFile::~InputFile()
{
    ::close(m_fd);
}

std::size_t InputFile::read(char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n >= 0)
            return std::size_t(n);
        if (errno != EINTR)
            throwFileError(errno, FileOp::Read, m_path);
    }
}

IntReader::IntReader(ByteSource &source, blocks::Kernel kernel)
    : m_source(source)
    , m_buffer(new char[kReadChunk + 2 * kMaxNumberLength + 2 * kReadAlign])
    , m_capacity(kReadChunk + 2 * kMaxNumberLength)
    , m_scanBlocks(blocks::blockScanner(kernel))
    , m_countLineFeeds(blocks::lineFeedCounter(kernel))
{
    m_begin = m_pos = m_end = m_buffer.get();
}

std::size_t IntReader::ensure(std::size_t want)
{
    std::size_t available = std::size_t(m_end - m_pos);
    if (available >= want || m_sourceDone)
        return available;
    noteLinesDropped();
    m_consumed += m_pos - m_begin;
    const auto start = reinterpret_cast<std::uintptr_t>(m_buffer.get());
    char *base = m_buffer.get() + (kReadAlign - start % kReadAlign) % kReadAlign
                 + std::size_t(m_consumed) % kReadAlign;
    std::memmove(base, m_pos, available);
    m_begin = m_pos = base;
    m_end = base + available;
    while (available < want && !m_sourceDone) {
        const std::size_t n = m_source.read(base + available, m_capacity - available);
        if (n == 0)
            m_sourceDone = true;
        available += n;
        m_end = base + available;
    }
    return available;
}

std::int32_t IntReader::readIntSlow()
{
    if (m_ended)
        return 0;
    for (;;) {
        if (m_pos == m_end && ensure(1) == 0)
            return 0;
        const unsigned char c = static_cast<unsigned char>(*m_pos);
        if (c == kCtrlZ) {
            m_ended = true;
            return 0;
        }
        if (!isSeparator(c))
            break;
        ++m_pos;
    }

    const std::size_t available = ensure(kMaxNumberLength);
    const char *limit = m_pos + std::min(available, kMaxNumberLength);
    const char *token = m_pos;
    const char *stop = token;
    while (stop != limit && !isSeparator(static_cast<unsigned char>(*stop)))
        ++stop;
    m_pos = stop;

    // Plain decimal tokens are by far the most common: take them directly.
    std::int32_t value = 0;
    if (*token != '+' && *token != '0') {
        const auto result = std::from_chars(token, stop, value);
        if (result.ec == std::errc() && result.ptr == stop)
            return value;
    }
    const auto parsed = parseInteger(std::string_view(token, std::size_t(stop - token)));
    if (!parsed)
        throw InvalidInputError(placeOf(token));
    return *parsed;
}

bool IntReader::readValues(ValueRun &run)
{
    while (run.done < run.count) {
        scanBlocks(run);
        if (run.done == run.count)
            break;
        // One value the careful way: an unusual token, a Ctrl-Z, or the last
        // bytes of the buffer, which this read refills.
        run.out[run.done] = readInt();
        ++run.done;
        if (++run.column == run.rowLength) {
            run.column = 0;
            endLine();
        }
        if (atEnd())
            return run.done == run.count;
    }
    return true;
}

void IntReader::endLine()
{
    if (m_ended)
        return;
    for (;;) {
        if (m_pos == m_end && ensure(1) == 0)
            return;
        const char c = *m_pos;
        if (c == kCtrlZ) {
            m_ended = true;
            return;
        }
        ++m_pos;
        if (c == '\n')
            return;
        if (c == '\r') {
            if ((m_pos != m_end || ensure(1) > 0) && *m_pos == '\n')
                ++m_pos;
            return;
        }
    }
}

SaveFile::SaveFile(const std::string &path)
    : m_path(path)
{
    // Saving through a link replaces the file it points to, not the link.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            m_path = real;
            std::free(real);
        }
    }

    const bool exists = ::stat(m_path.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            throwFileError(EISDIR, FileOp::OpenWrite, path);
        if (::faccessat(AT_FDCWD, m_path.c_str(), W_OK, AT_EACCESS) != 0)
            throwFileError(errno, FileOp::OpenWrite, path);
        m_lockFd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (m_lockFd >= 0) {
            lockOrThrow(m_lockFd, LOCK_EX, FileOp::OpenWrite, path);
        } else if (errno == EMFILE || errno == ENFILE) {
            throwFileError(errno, FileOp::OpenWrite, path);
        }
    } else if (errno != ENOENT) {
        throwFileError(errno, FileOp::OpenWrite, path);
    }

    // The temporary name must fit the 255-byte name limit too, so a long
    // chosen name is cut for it; the file itself keeps its whole name.
    std::string pattern = folderOf(m_path) + "/." + nameOf(m_path).substr(0, 200) + ".XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        if (m_lockFd >= 0)
            ::close(m_lockFd);
        m_lockFd = -1;
        throwFileError(error, FileOp::OpenWrite, path);
    }
    m_tempPath = pattern;

    if (exists) {
        ::fchmod(m_fd, info.st_mode & 07777);
        if (::geteuid() == 0)
            (void)!::fchown(m_fd, info.st_uid, info.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
}

SaveFile::~SaveFile()
{
    discard();
}

void SaveFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

void SaveFile::write(const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwFileError(errno, FileOp::Write, m_path);
        }
        if (n == 0)
            throwFileError(ENOSPC, FileOp::Write, m_path);
        data += n;
        size -= std::size_t(n);
    }
}

void SaveFile::commit()
{
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        throwFileError(errno, FileOp::Write, m_path);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throwFileError(errno, FileOp::Write, m_path);
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        throwFileError(errno, FileOp::OpenWrite, m_path);
    m_tempPath.clear();
    discard();
}

IntWriter::IntWriter(SaveFile &file)
    : m_file(file)
    , m_buffer(kChunk)
{
}

void IntWriter::writeInt(std::int32_t value)
{
    if (kChunk - m_length < 16)
        flush();
    char *at = m_buffer.data() + m_length;
    m_length = std::size_t(std::to_chars(at, at + 16, value).ptr - m_buffer.data());
}

void IntWriter::writeBytes(std::string_view text)
{
    if (kChunk - m_length < text.size())
        flush();
    if (text.size() >= kChunk) {
        m_file.write(text.data(), text.size());
        return;
    }
    std::memcpy(m_buffer.data() + m_length, text.data(), text.size());
    m_length += text.size();
}

void IntWriter::flush()
{
    m_file.write(m_buffer.data(), m_length);
    m_length = 0;
}

} // namespace grafok
