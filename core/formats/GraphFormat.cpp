/*
 * Connects file paths to the graph formats. formatOfPath picks a format from the shared list by
 * extension, readFormatFile loads a whole file within the size limit and passes its text to the
 * format's reader, and writeFormatFile has the format produce its text before saving it. Failures
 * of a read reach the caller as exceptions.
 */
#include "GraphFormat.h"

#include "AllFormats.h"
#include "IntFile.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grafok::formats {

FormatError::FormatError(std::int64_t line, std::int64_t column, const std::string &problem)
    : GrafokError(line > 0 ? std::to_string(line) + ". sor, " + std::to_string(column) + ". oszlop: " + problem
                           : problem)
    , line(line)
    , column(column)
    , problem(problem)
{
}

const std::vector<const GraphFormat *> &graphFormats()
{
    static const std::vector<const GraphFormat *> all = {&graphmlFormat(), &gexfFormat(), &gmlFormat(),
                                                         &pajekFormat(),   &dotFormat(),  &csvFormat(),
                                                         &tikzFormat()};
    return all;
}

const GraphFormat *formatOfPath(const std::string &path)
{
    // Searching for the last dot or slash together keeps a dot in a directory name from counting:
    // "/a.b/file" stops at the slash and has no extension.
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return nullptr;
    std::string extension = path.substr(dot + 1);
    for (char &c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const GraphFormat *format : graphFormats())
        for (const std::string &known : format->extensions())
            if (known == extension)
                return format;
    return nullptr;
}

Graph readFormatFile(const std::string &path, const GraphFormat &format)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwFileError(errno, FileOp::OpenRead, path);
    // Closes the descriptor on each way out, including the throws below and those from the
    // format's reader.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // An early refusal for regular files only; if fstat fails, the loop's own check still holds
    // the limit, also for a file that grows while it is read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes)
        throw GrafokError("A fájl túl nagy: " + std::to_string(info.st_size) + " bájt, legfeljebb "
                          + std::to_string(kMaxFileBytes) + " olvasható.");
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR)
                continue;
            throwFileError(errno, FileOp::Read, path);
        }
        if (got == 0)
            break;
        // A pipe or a device tells no size beforehand.
        if (std::int64_t(text.size()) + got > kMaxFileBytes)
            throw GrafokError("A fájl túl nagy: legfeljebb " + std::to_string(kMaxFileBytes)
                              + " bájt olvasható.");
        text.append(buffer, std::size_t(got));
    }
    return format.read(text);
}

void writeFormatFile(const std::string &path, const GraphFormat &format, const Graph &graph,
                     const WriteOptions &options)
{
    // The text is complete before SaveFile is created, so an exception from the format leaves the
    // file at path untouched.
    const std::string text = format.write(graph, options);
    SaveFile file(path);
    file.write(text.data(), text.size());
    file.commit();
}

} // namespace grafok::formats
