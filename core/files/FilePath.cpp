/*
 * Splits a path as text at its last slash, without asking the file system: "dir/" gives folder
 * "dir" and an empty name.
 */
#include "FilePath.h"

namespace grafok {

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace grafok
