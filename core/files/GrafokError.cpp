/*
 * Builds the messages that load and save failures carry. The exception constructors hand a
 * finished text to GrafokError, while throwFileError gets its text from an errno value through
 * fileErrorMessage. That mapping looks at the operation and the disk only for ENOENT.
 */
#include "GrafokError.h"

#include "FilePath.h"
#include "HungarianNumbers.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace grafok {

namespace {

std::string cellMessage(CellError::Kind kind, int col, int row)
{
    // Two ints of up to 11 characters each keep the longest text under 60 bytes, so nothing is
    // cut.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s Cell[Col=%d Row=%d]",
                  kind == CellError::Kind::OutOfRange ? "Index Out of range" : "Invalid input", col, row);
    return buffer;
}

bool folderExists(const std::string &path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts; a stat that fails for whatever
    // reason reads as a missing folder.
    return ::stat(folderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

CellError::CellError(Kind kind, int col, int row)
    : GrafokError(cellMessage(kind, col, row))
    , kind(kind)
    , col(col)
    , row(row)
{
}

std::string placeText(FilePlace place)
{
    return groupedNumber(place.line) + ". sor, " + groupedNumber(place.column) + ". oszlop";
}

InvalidInputError::InvalidInputError(FilePlace place)
    : GrafokError("Invalid input")
    , place(place)
{
}

std::string fileErrorMessage(int error, FileOp op, const std::string &path)
{
    switch (error) {
    case ENOENT:
        // A missing file in an existing folder is "not found"; a path whose
        // folder is missing is not a valid name at all.
        if (op == FileOp::OpenRead && folderExists(path))
            return "File not found";
        // Operations other than OpenRead end here even when the folder exists.
        return "Invalid filename";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EWOULDBLOCK:
        return "Access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk Full";
    default: {
        char buffer[48];
        // The number is padded with zeros to three digits: 5 is shown as 005.
        std::snprintf(buffer, sizeof buffer, "Unknown Run-Time error : %3.3d", error);
        return buffer;
    }
    }
}

void throwFileError(int error, FileOp op, const std::string &path)
{
    throw GrafokError(fileErrorMessage(error, op, path));
}

} // namespace grafok
