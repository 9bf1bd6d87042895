#pragma once

#include <iosfwd>
#include <optional>

// The options for teachers preparing files, run without a window:
//   grafok --convert IN OUT         a graph file into another kind
//   grafok --draw IN OUT.svg        the graph's drawing as an SVG or PNG picture
//   grafok --draw IN OUT.png
//     both with [--undirected] [--layout automatikus|rétegzett|rugós|nagy|kör]:
//     the graph written or drawn undirected, and laid out by that engine
//     (other tools' files then carry the places)
//   grafok --run ALGORITHM [--from P] [--steps] IN
//                                   an algorithm's result (or its steps) as CSV
//   grafok --check KEY ANSWER       a student's file checked against the key
//   grafok --check KEY FOLDER/      (a graph file or an exercise code), or a
//                                   class's files, one line each
//   grafok --help
// Returns the exit status, or nothing when the arguments hold none of the
// options: the program then starts its windows as always (Qt's own
// single-dash options stay Qt's).  Messages are Hungarian: the help on
// `out`, failures on `err`.
std::optional<int> runCommandLine(int argc, char *argv[], std::ostream &out, std::ostream &err);
