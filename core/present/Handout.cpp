#include "Handout.h"

#include "BeamerSlides.h"
#include "Conversion.h"
#include "GrafokError.h"
#include "HungarianNumbers.h"
#include "IntFile.h"
#include "LatexText.h"
#include "PointNames.h"
#include "TikzPicture.h"

#include <algorithm>
#include <vector>

namespace grafok::present {

using formats::latexText;

namespace {

// Past this many rows the edge list goes on in a second column.
constexpr int kEdgeRowsAColumn = 36;

// \grafokilleszt{height}{box}: the box as it is, or shrunk to the column's
// width and to `height`, so that nothing spills past the page.
const char kPreamble[] =
    "\\documentclass[10pt]{article}\n"
    "\\usepackage[a4paper, landscape, margin=12mm]{geometry}\n"
    "\\usepackage{tikz}\n"
    "\\pagestyle{empty}\n"
    "\\setlength{\\parindent}{0pt}\n"
    "\\setlength{\\tabcolsep}{2.5pt}\n"
    "\\newsavebox\\grafokdoboz\n"
    "\\newdimen\\grafokmagas\n"
    "\\newcommand\\grafokilleszt[2]{\\sbox\\grafokdoboz{#2}%\n"
    "  \\ifdim\\wd\\grafokdoboz>\\linewidth\\sbox\\grafokdoboz{\\resizebox{\\linewidth}{!}{\\usebox\\grafokdoboz}}\\fi\n"
    "  \\grafokmagas=\\ht\\grafokdoboz\\advance\\grafokmagas by \\dp\\grafokdoboz\n"
    "  \\ifdim\\grafokmagas>#1\\sbox\\grafokdoboz{\\resizebox*{!}{#1}{\\usebox\\grafokdoboz}}\\fi\n"
    "  \\usebox\\grafokdoboz}\n";

using Cells = std::vector<std::vector<std::string>>;

// A tabular: the head row, then the rows each headed by its point's name
// (or number) when `rowHeads` is given.
std::string tabular(const std::vector<std::string> &head, const Cells &rows, const Graph *rowHeads)
{
    const bool numbered = rowHeads != nullptr;
    const std::size_t columns = head.size() + (numbered ? 1 : 0);
    // The column alignments: the row numbers apart from the cells.
    std::string alignments = numbered ? "r|" : "";
    alignments += std::string(head.size(), 'r');
    std::string out = "\\begin{tabular}[t]{" + alignments + "}\n";
    for (std::size_t at = 0; at < head.size(); ++at)
        out += (at == 0 && !numbered ? "" : " & ") + std::string("\\textbf{") + latexText(head[at]) + "}";
    out += " \\\\\n\\hline\n";
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (numbered)
            out += "\\textbf{" + latexText(pointName(*rowHeads, std::int32_t(row + 1))) + "}";
        for (std::size_t at = 0; at < rows[row].size() && at + (numbered ? 1 : 0) < columns; ++at)
            out += (at == 0 && !numbered ? "" : " & ") + latexText(rows[row][at]);
        out += " \\\\\n";
    }
    return out + "\\end{tabular}";
}

Cells cellsOf(const GridData &grid)
{
    const CellBlock block = grid.block();
    Cells rows(std::size_t(std::max(block.rows, 0)));
    for (int row = 1; row <= block.rows; ++row)
        for (int col = 1; col <= block.cols; ++col)
            rows[std::size_t(row - 1)].push_back(grid.cells.text(col, row));
    return rows;
}

std::vector<std::string> numbers(int count)
{
    std::vector<std::string> head;
    for (int at = 1; at <= count; ++at)
        head.push_back(std::to_string(at));
    return head;
}

// The points' names (or numbers) over the matrix's columns.
std::vector<std::string> pointNames(const Graph &graph)
{
    std::vector<std::string> head;
    for (std::int32_t point = 1; point <= graph.points; ++point)
        head.push_back(pointName(graph, point));
    return head;
}

// The points' names head the rows and columns; the cells keep the numbers
// the grids hold.
std::string matrixTable(const Graph &graph)
{
    return tabular(pointNames(graph), cellsOf(gridOf(graph, FileFormat::Kind::Matrix)), &graph);
}

// The slots are numbered, the rows headed by their points.
std::string listTable(const Graph &graph)
{
    const GridData grid = gridOf(graph, FileFormat::Kind::List);
    return tabular(numbers(grid.block().cols), cellsOf(grid), &graph);
}

// The edge list's rows, in two columns side by side when they are many.
std::string edgeTable(const Graph &graph)
{
    const Cells rows = cellsOf(gridOf(graph, FileFormat::Kind::Edges));
    const std::vector<std::string> head = {"tól", "ig", "hossz"};
    if (rows.size() <= std::size_t(kEdgeRowsAColumn))
        return tabular(head, rows, nullptr);
    const std::size_t half = (rows.size() + 1) / 2;
    const Cells first(rows.begin(), rows.begin() + std::ptrdiff_t(half));
    const Cells second(rows.begin() + std::ptrdiff_t(half), rows.end());
    return tabular(head, first, nullptr) + "\\quad " + tabular(head, second, nullptr);
}

// The tables' type: as large as the graph lets them be.
std::string fontFor(const Graph &graph)
{
    return graph.points <= 8 && graph.edges.size() <= 16 ? "\\normalsize" : graph.points <= 14 ? "\\small" : "\\scriptsize";
}

std::string fitted(const std::string &height, const std::string &font, const std::string &body)
{
    return "\\grafokilleszt{" + height + "\\textheight}{" + font + "\n" + body + "}\n";
}

std::string column(const std::string &width, const std::string &heading, const std::string &fittedBody)
{
    const std::string head = heading.empty() ? "" : "\\textbf{" + latexText(heading) + "}\\par\\smallskip\n";
    return "\\begin{minipage}[t]{" + width + "\\linewidth}\n" + head + fittedBody + "\\end{minipage}";
}

} // namespace

std::string handoutRefusal(const Graph &graph)
{
    const std::string bounds = "\nEgy oldalon legfeljebb " + std::to_string(kMaxHandoutPoints) + " pont és "
                             + std::to_string(kMaxHandoutEdges) + " él fér el olvashatóan.";
    if (graph.points < 1)
        return "A gráfnak nincs pontja: kiosztó nem készül róla.";
    if (graph.points > kMaxHandoutPoints || graph.edges.size() > kMaxHandoutEdges)
        return "A gráf túl nagy a kiosztóhoz: " + groupedNumber(graph.points) + " pont, "
             + groupedNumber(std::int64_t(graph.edges.size())) + " él." + bounds;
    try {
        gridOf(graph, FileFormat::Kind::Matrix);
    } catch (const std::exception &error) {
        return std::string("A gráf nem írható csúcsmátrixként, így kiosztó sem készül róla: ") + error.what();
    }
    return std::string();
}

std::string handout(const Graph &graph, const HandoutOptions &options)
{
    if (const std::string refusal = handoutRefusal(graph); !refusal.empty())
        throw GrafokError(refusal);
    const GraphLayout layout = formats::tikzLayout(graph, options.layout);
    std::string out = "% Gráfok: kiosztó, " + std::to_string(graph.points) + " pont, "
                    + std::to_string(graph.edges.size()) + " él; pdflatex-hel fordítható.\n" + kPreamble
                    + "\\begin{document}\n";
    const std::string facts =
        groupedNumber(graph.points) + " pont, " + groupedNumber(std::int64_t(graph.edges.size())) + " él";
    out += "{\\large\\textbf{" + latexText(options.caption.empty() ? "Gráf" : options.caption) + "}}\\hfill "
         + latexText(facts) + "\\par\\medskip\n";
    const std::string font = fontFor(graph);
    std::string left = fitted(options.run ? "0.45" : "0.8", "", formats::tikzPicture(graph, layout));
    if (options.run) {
        const algo::AlgorithmInfo &info = algo::info(options.run->algorithm);
        std::string heading = std::string(info.name) + ": eredmény";
        if (info.needsStart)
            heading += " (kezdőpont: " + pointName(graph, options.run->start) + ")";
        const std::string table = options.run->warning.empty() ? resultTable(graph, *options.run, kMaxHandoutPoints)
                                                               : latexText(options.run->warning);
        left += "\\par\\medskip\n\\textbf{" + latexText(heading) + "}\\par\\smallskip\n" + fitted("0.35", font, table);
    }
    // The drawing and the result on the left; on the right the matrix,
    // and under it the list and the edge list side by side.
    const std::string right = column("1", "Csúcsmátrix", fitted("0.42", font, matrixTable(graph)))
                            + "\\par\\medskip\n" + column("0.3", "Csúcslista", fitted("0.42", font, listTable(graph)))
                            + "\\hfill\n" + column("0.66", "Éllista", fitted("0.42", font, edgeTable(graph))) + "\n";
    out += column("0.44", "Rajz", left) + "\\hfill\n" + column("0.53", "", right) + "\n\\end{document}\n";
    return out;
}

void writeHandout(const std::string &path, const Graph &graph, const HandoutOptions &options)
{
    const std::string text = handout(graph, options);
    SaveFile file(path);
    file.write(text.data(), text.size());
    file.commit();
}

} // namespace grafok::present
