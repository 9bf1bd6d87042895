#pragma once

#include <QString>

#include <functional>
#include <iosfwd>

// Writes a file through `write` whole or not at all: into a temporary file
// beside it that replaces it only once everything is written.  Returns ""
// or the Hungarian reason it failed.
QString saveCsv(const QString &path, const std::function<void(std::ostream &)> &write);
