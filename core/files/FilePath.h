#pragma once

#include <string>

namespace grafok {

// The folder part of a path: "." for a bare name, "/" for a file in the root.
std::string folderOf(const std::string &path);

// The part after the last slash.
std::string nameOf(const std::string &path);

} // namespace grafok
