#include "ExerciseSheet.h"

#include "AllFormats.h"
#include "Conversion.h"
#include "GraphGenerator.h"
#include "HandRun.h"
#include "IntFile.h"
#include "HungarianWords.h"
#include "LatexText.h"
#include "ResultCheck.h"
#include "UndirectedView.h"

#include <algorithm>
#include <sstream>

namespace grafok::exercises {

namespace {

using Kind = FileFormat::Kind;
using formats::latexText;

// Above this many steps the answers list only the result, not each step.
constexpr std::size_t kListedSteps = 80;

std::string kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Matrix:
        return "csúcsmátrix";
    case Kind::List:
        return "csúcslista";
    case Kind::Edges:
        break;
    }
    return "éllista";
}

struct Table
{
    std::vector<std::string> headings; // without the row labels' column
    std::vector<std::string> rowLabels;
    TextTable rows;
};

// A column's width in centimetres: at least `least`, and room for its
// heading at about 0.2 cm a letter.
std::string columnWidth(const std::string &heading, double least)
{
    std::size_t letters = 0;
    for (const char c : heading)
        letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const int tenths = std::max(int(least * 10), int(letters) * 2 + 3);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "cm";
}

// A table with a rule around every cell; empty cells at least `least` cm
// wide and tall enough to write in.
std::string tabular(const Table &table, double least)
{
    const bool labels = !table.rowLabels.empty();
    std::string columns = labels ? "|r|" : "|";
    for (const std::string &heading : table.headings)
        columns += "p{" + columnWidth(heading, least) + "}|";
    std::string out = "\\begin{tabular}{" + columns + "}\n\\hline\n";
    std::string head = labels ? " " : "";
    bool named = false;
    for (std::size_t col = 0; col < table.headings.size(); ++col) {
        head += (col == 0 && !labels ? "" : " & ") + std::string("\\textbf{") + latexText(table.headings[col]) + "}";
        named |= !table.headings[col].empty();
    }
    // A list's slots have no names: no heading row.
    if (named)
        out += head + " \\\\\n\\hline\n";
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        std::string line = labels ? latexText(table.rowLabels[row]) : std::string();
        for (std::size_t col = 0; col < table.headings.size(); ++col) {
            const std::string cell = col < table.rows[row].size() ? table.rows[row][col] : std::string();
            line += (col == 0 && !labels ? "" : " & ") + latexText(cell);
        }
        out += "\\rule{0pt}{15pt}" + line + " \\\\\n\\hline\n";
    }
    return out + "\\end{tabular}\n";
}

std::vector<std::string> numbers(std::size_t count)
{
    std::vector<std::string> labels;
    for (std::size_t at = 1; at <= count; ++at)
        labels.push_back(std::to_string(at));
    return labels;
}

// Points 1 .. count by their names, or their numbers.
std::vector<std::string> pointNames(const Graph &graph, std::size_t count)
{
    std::vector<std::string> labels;
    for (std::size_t at = 1; at <= count; ++at)
        labels.push_back(pointName(graph, std::int32_t(at)));
    return labels;
}

// The graph's grid of `kind` as the editor shows it: the matrix's and the
// list's heads name the points, the cells keep their numbers as the files do.
Table gridTable(const Graph &graph, Kind kind, bool filled)
{
    const CellStore cells = gridOf(graph, kind).cells;
    Table table;
    if (kind == Kind::Edges)
        table.headings = {"tól", "ig", "hossz"};
    else if (kind == Kind::Matrix)
        table.headings = pointNames(graph, std::size_t(cells.cols()));
    else
        table.headings.assign(std::size_t(cells.cols()) + (filled ? 0 : 1), std::string());
    // An edge list's rows are edges, numbered.
    table.rowLabels = kind == Kind::Edges ? numbers(std::size_t(cells.rows()))
                                          : pointNames(graph, std::size_t(cells.rows()));
    for (int row = 1; row <= cells.rows(); ++row) {
        table.rows.emplace_back();
        for (std::size_t col = 1; col <= table.headings.size(); ++col)
            table.rows.back().push_back(filled && int(col) <= cells.cols() ? cells.text(int(col), row) : std::string());
    }
    return table;
}

// The CSV's columns of points read by their names: each "X neve" column's
// names put in column X, and the name columns left out.
void namePoints(TextTable &csv)
{
    std::vector<std::string> &headings = csv.front();
    const std::size_t numbered = std::size_t(std::find_if(headings.begin(), headings.end(), [](const std::string &h) {
                                     return h.size() > 5 && h.compare(h.size() - 5, 5, " neve") == 0;
                                 }) - headings.begin());
    for (std::size_t named = numbered; named < headings.size(); ++named) {
        const std::string column = headings[named].substr(0, headings[named].size() - 5);
        const auto found = std::find(headings.begin(), headings.begin() + std::ptrdiff_t(numbered), column);
        for (std::vector<std::string> &row : csv)
            if (found != headings.begin() + std::ptrdiff_t(numbered) && named < row.size())
                row[std::size_t(found - headings.begin())] = row[named];
    }
    for (std::vector<std::string> &row : csv)
        row.resize(std::min(row.size(), numbered));
}

// The result's table as `grafok --run` writes it, or the table to fill;
// its points by their names where they have them (a Floyd–Warshall
// table's columns too).
Table resultTable(const Graph &graph, algo::Algorithm algorithm, const algo::Run *run)
{
    Table table;
    table.headings = resultHeadings(algorithm, graph.points);
    if (algorithm == algo::Algorithm::FloydWarshall)
        for (std::size_t col = 1; col < table.headings.size(); ++col)
            table.headings[col] = pointName(graph, std::int32_t(col));
    if (run) {
        std::ostringstream csv;
        algo::writeResultCsv(csv, graph, *run);
        table.rows = readCsv(csv.str());
        namePoints(table.rows);
        table.rows.erase(table.rows.begin());
        return table;
    }
    table.rows = blankResult(graph, algorithm);
    if (graph.names.empty())
        return table;
    // The given points of the rows: a point's row, a flow's edge.
    const bool pointRows = table.headings.front() == "pont";
    const std::size_t named = algorithm == algo::Algorithm::MaxFlow ? 2 : pointRows ? 1 : 0;
    for (std::vector<std::string> &row : table.rows)
        for (std::size_t col = 0; col < named && col < row.size(); ++col)
            row[col] = pointName(graph, std::stoi(row[col]));
    return table;
}

// The drawing, no wider than three quarters of the text, nor taller than 7 cm.
// An undirected exercise's graph drawn as its drawing window shows it: each
// pair of opposite edges one line without arrows.
std::string picture(const Graph &graph, bool undirected)
{
    formats::WriteOptions options;
    options.pictureOnly = true;
    std::string tikz = formats::tikzFormat().write(undirected ? undirectedView(graph).graph : graph, options);
    const std::string arrow = "\\draw[->]";
    if (undirected)
        for (auto at = tikz.find(arrow); at != std::string::npos; at = tikz.find(arrow, at))
            tikz.replace(at, arrow.size(), "\\draw");
    return "\\sbox0{%\n" + tikz + "}%\n"
           "\\ifdim\\wd0>0.75\\linewidth\\sbox0{\\resizebox{0.75\\linewidth}{!}{\\usebox0}}\\fi\n"
           "\\ifdim\\ht0>7cm\\sbox0{\\resizebox{!}{7cm}{\\usebox0}}\\fi\n"
           "\\begin{center}\\usebox0\\end{center}\n";
}

// An exercise's graph, its points named, and its drawing.
struct SheetGraph
{
    Graph graph;
    std::string drawing;
};

std::string exerciseText(const Exercise &exercise, const SheetGraph &sheetGraph, std::size_t number, bool withAnswers)
{
    const ExerciseInfo &info = infoOf(exercise.kind);
    const Graph &graph = sheetGraph.graph;
    std::string out = "\\subsection*{" + std::to_string(number) + ". feladat: " + latexText(info.name)
                    + " \\hfill{\\normalsize\\texttt{" + exerciseCode(exercise) + "}}}\n";
    out += sheetGraph.drawing;
    out += "\\textbf{" + latexText("A gráf " + kindWord(info.given) + "ként:") + "}\\par\\smallskip\n"
         + tabular(gridTable(graph, info.given, true), 0.5) + "\\par\\bigskip\n";
    if (info.target) {
        out += latexText("Írd fel a gráfot " + kindWord(*info.target) + "ként!") + "\\par\\smallskip\n";
        return out + tabular(gridTable(graph, *info.target, withAnswers), 0.5);
    }
    const algo::Algorithm algorithm = *algorithmOf(exercise.kind);
    const HandRun hand(graph, algorithm);
    // The trail and the matching start where the graph says, not at a point given.
    const bool fromOne = algorithm != algo::Algorithm::Euler && algorithm != algo::Algorithm::EulerUndirected
        && algorithm != algo::Algorithm::Matching;
    out += latexText(std::string("Futtasd kézzel az algoritmust") + (fromOne ? " " + algo::thePoint(graph, 1) + "ból" : "")
                     + ", és írd be az eredményt! " + hand.rule())
         + "\\par\\smallskip\n";
    out += tabular(resultTable(graph, algorithm, withAnswers ? &hand.run() : nullptr), 1.1);
    if (!withAnswers || hand.stepCount() > kListedSteps)
        return out;
    out += "\\par\\medskip\\textbf{" + latexText("A lépések:") + "}\n{\\small\\begin{enumerate}\n";
    for (std::size_t step = 0; step < hand.stepCount(); ++step) {
        std::string sentences = hand.sentences(step);
        for (std::size_t at = sentences.find('\n'); at != std::string::npos; at = sentences.find('\n', at))
            sentences.replace(at, 1, " ");
        out += "\\item " + latexText(sentences) + "\n";
    }
    return out + "\\end{enumerate}}\n";
}

std::string document(const std::vector<Exercise> &exercises, const std::vector<SheetGraph> &graphs, bool withAnswers)
{
    const std::string kinds = exercises.empty() ? std::string() : infoOf(exercises.front().kind).command;
    std::string out = "% Gráfok: " + std::to_string(exercises.size()) + " feladat (" + kinds + ")"
                    + (withAnswers ? ", megoldással" : "") + "; pdflatex-hel fordítható.\n"
                      "\\documentclass[a4paper,11pt]{article}\n"
                      "\\usepackage{tikz}\n"
                      "\\usepackage{graphicx}\n"
                      "\\setlength{\\parindent}{0pt}\n"
                      "\\begin{document}\n";
    out += "\\section*{" + latexText(withAnswers ? "Gráfok — megoldások" : "Gráfok — feladatok") + "}\n";
    if (!withAnswers)
        out += latexText("Név:") + " \\rule{9cm}{0.4pt}\\par\\bigskip\n";
    for (std::size_t at = 0; at < exercises.size(); ++at) {
        if (at > 0)
            out += "\\clearpage\n";
        out += exerciseText(exercises[at], graphs[at], at + 1, withAnswers);
    }
    return out + "\\end{document}\n";
}

void writeWhole(const std::string &path, const std::string &text)
{
    SaveFile file(path);
    file.write(text.data(), text.size());
    file.commit();
}

} // namespace

ExerciseSheets exerciseSheets(const std::vector<Exercise> &exercises, const PointNaming &naming)
{
    // Each graph laid out once, the same drawing on both.
    std::vector<SheetGraph> graphs;
    for (const Exercise &exercise : exercises) {
        Graph graph = generateGraph(exercise);
        graph.names = naming.namesFor(graph.points);
        std::string drawing = picture(graph, !recipeOf(exercise.kind).directed);
        graphs.push_back({std::move(graph), std::move(drawing)});
    }
    return {document(exercises, graphs, false), document(exercises, graphs, true)};
}

std::string answersPath(const std::string &sheetPath)
{
    const std::string stem = sheetPath.size() > 4 && sheetPath.compare(sheetPath.size() - 4, 4, ".tex") == 0
        ? sheetPath.substr(0, sheetPath.size() - 4)
        : sheetPath;
    return stem + "-megoldas.tex";
}

void writeExerciseSheets(const std::string &sheetPath, const ExerciseSheets &sheets)
{
    writeWhole(answersPath(sheetPath), sheets.answers);
    writeWhole(sheetPath, sheets.sheet);
}

} // namespace grafok::exercises
