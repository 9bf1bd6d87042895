#pragma once

#include <stdexcept>
#include <string>

namespace grafok {

// Every failure a load or save reports to the user; what() is the message
// shown by the application's error dialog.
class GrafokError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A failure tied to one grid cell, so the editor can make it the current one.
class CellError : public GrafokError
{
public:
    enum class Kind { OutOfRange, InvalidInput };
    CellError(Kind kind, int col, int row);

    Kind kind;
    int col;
    int row;
};

enum class FileOp { OpenRead, OpenWrite, Read, Write };

// The user's message for an operating-system error number met during `op`
// on `path` ("File not found", "Disk Full", ...).
std::string fileErrorMessage(int error, FileOp op, const std::string &path);

[[noreturn]] void throwFileError(int error, FileOp op, const std::string &path);

} // namespace grafok
