#pragma once

#include <cstdint>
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

// Where a byte of a file stands: lines (ended by a line feed) and columns,
// in bytes, both counted from 1.
struct FilePlace
{
    std::int64_t line = 1;
    std::int64_t column = 1;

    bool operator==(const FilePlace &other) const { return line == other.line && column == other.column; }
};

// "2. sor, 4. oszlop", the way the user is told of a place in a file.
std::string placeText(FilePlace place);

// A token that the number rule rejects: what() is the user's message,
// "Invalid input", and `place` is where the token begins.  A grid's load
// adds the cell the value was meant for; col and row stay 0 for a count.
class InvalidInputError : public GrafokError
{
public:
    explicit InvalidInputError(FilePlace place);
    void setCell(int cellCol, int cellRow)
    {
        col = cellCol;
        row = cellRow;
    }

    FilePlace place;
    int col = 0;
    int row = 0;
};

enum class FileOp { OpenRead, OpenWrite, Read, Write };

// The user's message for an operating-system error number met during `op`
// on `path` ("File not found", "Disk Full", ...).
std::string fileErrorMessage(int error, FileOp op, const std::string &path);

[[noreturn]] void throwFileError(int error, FileOp op, const std::string &path);

} // namespace grafok
