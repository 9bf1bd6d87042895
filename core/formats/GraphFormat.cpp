#include "GraphFormat.h"

#include "AllFormats.h"
#include "IntFile.h"

#include <cctype>
#include <memory>
#include <sys/stat.h>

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
    // Opened as the program's own files are: a FIFO or a folder refused, a
    // file being saved refused, other readers welcome.
    InputFile file(path);
    // Room for the whole file at once, where its size is known: no copy
    // each time the text outgrows its buffer.
    std::string text;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        text.reserve(std::size_t(info.st_size) + 1);
    const std::unique_ptr<char[]> buffer(new char[1 << 20]);
    while (const std::size_t got = file.read(buffer.get(), 1 << 20))
        text.append(buffer.get(), got);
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
