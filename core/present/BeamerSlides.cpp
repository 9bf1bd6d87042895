/*
 * Writes a recorded run as LaTeX text. slidesRefusal has to pass first, since preamble and
 * titleFrame read the run's trace unchecked. The preamble defines the colours, styles, pseudo-code
 * and drawing once as macros; beamerSlides then moves one Replay from frame to frame, and each
 * frame restyles the same drawing and adds its table, queue and sentence. A null Replay stands for
 * the finished run, which lets the result frame and resultTable share the table code with the
 * steps.
 */
#include "BeamerSlides.h"

#include "GrafokError.h"
#include "HungarianNumbers.h"
#include "IntFile.h"
#include "LatexText.h"
#include "PointNames.h"
#include "RunColours.h"
#include "StepMarks.h"
#include "TikzPicture.h"
#include "Trace.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace grafok::present {

using algo::Algorithm;
using algo::Replay;
using formats::latexText;

namespace {

// The pseudo-code's line (from 0) on which a round begins.
constexpr int kRoundLine = 1;
// The queue's first points on a frame; the rest counted.
constexpr std::size_t kShownWaiting = 12;
// The drawing's room on a 16:9 frame, in points: the left column.
constexpr double kDrawingWidth = 170;
constexpr double kDrawingHeight = 175;
// Added on each side in the layout's own units, so it is scaled together with the drawing.
constexpr double kMargin = 12;

// The steps of each frame, from 1: a step a frame, or a round a frame.
struct FrameSteps
{
    std::size_t first;
    std::size_t last;
};

std::vector<FrameSteps> frameSteps(const algo::Run &run, bool perRound)
{
    std::vector<FrameSteps> frames;
    if (!run.trace)
        return frames;
    const std::vector<algo::Step> &steps = run.trace->steps;
    const bool rounds = perRound && hasRounds(run.algorithm);
    for (std::size_t step = 1; step <= steps.size(); ++step) {
        if (!rounds || frames.empty() || steps[step - 1].line == kRoundLine)
            frames.push_back({step, step});
        else
            frames.back().last = step;
    }
    return frames;
}

// The window's colours under the names the styles and tables use: reached
// points pale blue, finished ones green, the point worked on ringed in
// orange, the tree or path in blue, the edge examined dashed orange; the
// current row of the table pale orange.
struct NamedColour
{
    const char *name;
    Rgb rgb;
};
// kStyles, pseudoCodeMacro, cellsRow and distanceMatrix spell these names out in their LaTeX text,
// so a name changed here must change there too. The colour grafoksor and the macro \grafoksor do
// not clash, as LaTeX keeps colour names apart from commands.
constexpr NamedColour kNamedColours[] = {
    {"grafoktinta", colours::kInk},
    {"grafokpont", colours::kPointFill},
    {"grafokelerve", colours::kReachedFill},
    {"grafokkesz", colours::kDoneFill},
    {"grafokaktualis", colours::kCurrent},
    {"grafokfa", colours::kTreeInk},
    {"grafoksor", colours::kCurrentRow},
};

std::string colourDefinitions()
{
    std::string out;
    for (const NamedColour &colour : kNamedColours) {
        // Six hex digits and the closing zero fit: 255, 128, 0 becomes FF8000.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", colour.rgb.red, colour.rgb.green, colour.rgb.blue);
        out += "\\definecolor{" + std::string(colour.name) + "}{HTML}{" + hex + "}\n";
    }
    return out;
}

// The styles of the picture and of a step's marks: the names the frames
// use and the test reads back.
const char kStyles[] =
    "\\tikzset{grafok/.style={x=1pt, y=1pt,\n"
    "    point/.style={circle, draw=grafoktinta, line width=1.2pt, fill=grafokpont, minimum size=18pt,\n"
    "                  inner sep=1pt, font=\\small},\n"
    "    length/.style={fill=white, inner sep=1pt, font=\\scriptsize},\n"
    "    line/.style={draw=grafoktinta, line width=1.2pt},\n"
    "    reached/.style={fill=grafokelerve},\n"
    "    done/.style={fill=grafokkesz},\n"
    "    current/.style={draw=grafokaktualis, line width=3pt},\n"
    "    tree/.style={draw=grafokfa, line width=2.4pt},\n"
    "    examined/.style={draw=grafokaktualis, line width=2.4pt, dashed},\n"
    "    value/.style={anchor=south west, inner sep=0pt, text=grafokfa, font=\\small}}}\n";

// \grafokkod stores its argument in \grafokjelolt, and each row compares its own number with that.
// Rows count from 1, so \grafokkod{3} marks lines[2] and \grafokkod{0} marks none. The inner
// braces keep the changed \fboxsep from leaking into the rest of the frame.
std::string pseudoCodeMacro(const std::vector<std::string> &lines)
{
    // \grafokkod{k}: the pseudo-code with line k (from 1) marked, every
    // line in a box of the same size so that nothing moves.
    std::string out = "\\newcommand\\grafoksor[2]{\\ifnum#1=\\grafokjelolt\\relax"
                      "\\colorbox{grafoksor}{\\strut#2}\\else\\colorbox{white}{\\strut#2}\\fi\\\\}\n"
                      "\\newcommand\\grafokkod[1]{\\def\\grafokjelolt{#1}{\\setlength{\\fboxsep}{0.5pt}%\n"
                      "  \\begin{tabular}{@{}l@{}}\n";
    for (std::size_t line = 0; line < lines.size(); ++line)
        out += "  \\grafoksor{" + std::to_string(line + 1) + "}{" + latexText(lines[line]) + "}\n";
    out += "  \\end{tabular}}}\n";
    return out;
}

// The same scale and the same bounds in every frame: the drawing stands
// still while its colours change.
std::string pictureFrameMacro(const GraphLayout &layout)
{
    const double width = layout.width + 2 * kMargin, height = layout.height + 2 * kMargin;
    // The tighter direction decides, and small graphs grow to 1.3 times at most. A layout of 316
    // by 176 is 340 by 200 with its margins, so the scale is min(1.3, 0.5, 0.875) = 0.5. The lower
    // bound of 1 keeps an empty layout from dividing by zero.
    const double scale = std::min({1.3, kDrawingWidth / std::max(width, 1.0), kDrawingHeight / std::max(height, 1.0)});
    char digits[32];
    // to_chars writes a decimal point whatever the locale, as TeX needs; 0.5 comes out as 0.500.
    const auto written = std::to_chars(digits, digits + sizeof digits, scale, std::chars_format::fixed, 3);
    return "\\newcommand\\grafokmeret{" + std::string(digits, written.ptr) + "}\n"
         + "\\newcommand\\grafokkeret{\\useasboundingbox " + formats::tikzAt({-kMargin, -kMargin}) + " rectangle "
         + formats::tikzAt({layout.width + kMargin, layout.height + kMargin}) + ";}\n";
}

// Needs run.trace. The drawing goes into \grafokrajz once, with style hooks on, so that picture
// can recolour single points and edges through the p and e styles without writing the drawing
// again.
std::string preamble(const Graph &graph, const GraphLayout &layout, const algo::Run &run, const SlideOptions &options)
{
    const algo::AlgorithmInfo &info = algo::info(run.algorithm);
    formats::TikzDrawingOptions drawing;
    drawing.styleHooks = true;
    std::string out = "% Gráfok: " + std::string(info.command) + ", " + std::to_string(run.trace->steps.size())
                    + " lépés; pdflatex-hel fordítható.\n"
                      "\\documentclass[aspectratio=169, xcolor=table]{beamer}\n"
                      "\\usepackage{tikz}\n"
                      "\\setbeamertemplate{navigation symbols}{}\n"
                      "\\setbeamertemplate{footline}[frame number]\n";
    out += colourDefinitions();
    out += kStyles;
    out += pseudoCodeMacro(algo::pseudoCode(run.algorithm, run.undirectedGraph));
    out += pictureFrameMacro(layout);
    out += "\\newcommand\\grafokrajz{%\n" + formats::tikzDrawing(graph, layout, drawing) + "}\n";
    out += "\\title{" + latexText(info.name) + "}\n";
    if (!options.caption.empty())
        out += "\\subtitle{" + latexText(options.caption) + "}\n";
    out += "\\date{}\n\\begin{document}\n";
    return out;
}

// The tikzpicture of one step: the marks as the points' and edges' styles,
// the labels beside the points.
std::string picture(const StepMarks &marks)
{
    std::string styles;
    for (std::size_t point = 1; point < marks.points.size(); ++point) {
        std::string style = marks.points[point] == algo::PointState::Done ? "done"
            : marks.points[point] == algo::PointState::Reached           ? "reached"
                                                                          : "";
        if (std::int32_t(point) == marks.currentPoint)
            style += style.empty() ? "current" : ", current";
        if (!style.empty())
            styles += ", p" + std::to_string(point) + "/.style={" + style + "}";
    }
    for (std::size_t edge = 0; edge < marks.tree.size(); ++edge) {
        // The examined edge outshines the tree, as in the window.
        if (std::int64_t(edge) == marks.examinedEdge)
            styles += ", e" + std::to_string(edge) + "/.style={examined}";
        else if (marks.tree[edge])
            styles += ", e" + std::to_string(edge) + "/.style={tree}";
    }
    // \grafokkeret must come before the drawing: once TikZ has its bounding box, later paths and
    // value labels no longer enlarge the picture. Otherwise a long label would shift the drawing
    // from one frame to the next.
    std::string out = "\\begin{tikzpicture}[grafok" + styles + "]\n\\grafokkeret\\grafokrajz\n";
    for (std::size_t point = 1; point < marks.labels.size(); ++point) {
        if (!marks.labels[point].empty())
            out += "\\node[value] at ([xshift=-2pt, yshift=-4pt]p" + std::to_string(point) + ".north east) {"
                 + latexText(marks.labels[point]) + "};\n";
    }
    out += "\\end{tikzpicture}";
    return "\\scalebox{\\grafokmeret}{" + out + "}";
}

// Cells arrive as plain text and are escaped here, so callers must not escape them first.
// \rowcolor has to be the first thing in its row. An empty cell gets no \textbf but still takes
// its place between the & signs, which keeps the columns aligned.
std::string cellsRow(const std::vector<std::string> &cells, bool marked)
{
    std::string out = marked ? "\\rowcolor{grafoksor}" : "";
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const std::string cell = latexText(cells[at]);
        out += (at == 0 ? "" : " & ") + (marked && !cell.empty() ? "\\textbf{" + cell + "}" : cell);
    }
    return out + " \\\\\n";
}

// The window's state table: a row a point, the current point's marked.
std::string stateTable(const Graph &graph, const algo::Run &run, const Replay *replay, std::int32_t maxRows)
{
    // Too many points do not stop the document: a sentence takes the table's place.
    if (graph.points > maxRows)
        return "(A táblázat " + std::to_string(maxRows) + " pontig fér el a dián.)";
    const std::string heading = pointValueHeading(run.algorithm);
    std::vector<std::string> head = {"pont"};
    if (!heading.empty())
        head.push_back(heading);
    head.push_back("előző");
    if (replay)
        head.push_back("állapot");
    // The last column is the state, set to the left, or with no replay the predecessor, set to the
    // right. Four headings give rrrl. The specification is built from head, so every row below
    // must push its cells under the same conditions as head did.
    std::string out = "\\begin{tabular}{" + std::string(head.size() - 1, 'r') + (replay ? "l" : "r") + "}\n"
                    + cellsRow(head, false) + "\\hline\n";
    for (std::int32_t point = 1; point <= graph.points; ++point) {
        std::vector<std::string> cells = {pointName(graph, point)};
        if (!heading.empty())
            cells.push_back(pointValue(run, replay, point, "∞"));
        // The result's predecessors are indexed by the point's number. A run that recorded none,
        // or too few, reads as 0, which leaves the cell empty.
        const std::int32_t before = replay ? replay->predecessor(point)
            : std::size_t(point) < run.result.predecessor.size() ? run.result.predecessor[std::size_t(point)]
                                                                 : 0;
        cells.push_back(before == 0 ? std::string() : pointName(graph, before));
        if (replay)
            cells.push_back(std::string(algo::stateName(replay->state(point))));
        out += cellsRow(cells, replay && replay->currentPoint() == point);
    }
    return out + "\\end{tabular}";
}

// Floyd–Warshall's distance matrix, the cells this step changed marked.
std::string distanceMatrix(const Graph &graph, const algo::Run &run, const Replay *replay, std::int32_t maxPoints)
{
    const std::int32_t n = graph.points;
    if (n > maxPoints)
        return "(A távolságmátrix " + std::to_string(maxPoints) + " pontig fér el a dián.)";
    // The bound at 0 matters because a negative count turned into size_t would ask for a huge
    // string.
    std::string out = "\\begin{tabular}{r|" + std::string(std::size_t(std::max(n, 0)), 'r') + "}\n";
    for (std::int32_t to = 1; to <= n; ++to)
        out += " & " + latexText(pointName(graph, to));
    // Every column name was written with a & before it, so the corner above the row names stays
    // empty.
    out += " \\\\\n\\hline\n";
    for (std::int32_t from = 1; from <= n; ++from) {
        out += latexText(pointName(graph, from));
        for (std::int32_t to = 1; to <= n; ++to) {
            // Row by row from 0: with n = 4, from 2 to 3 is at 1 * 4 + 2 = 6. An index past the
            // end of allPairs shows as infinity.
            const std::size_t at = std::size_t(from - 1) * std::size_t(n) + std::size_t(to - 1);
            const std::int64_t length = replay ? replay->pathLength(from, to)
                : at < run.result.allPairs.size() ? run.result.allPairs[at]
                                                  : algo::kNoDistance;
            // The infinity sign is ready LaTeX and must not go through latexText, which is there
            // for plain text.
            const std::string text = length == algo::kNoDistance ? "$\\infty$" : latexText(std::to_string(length));
            out += replay && replay->changedByStep(from, to) ? " & \\cellcolor{grafoksor}\\textbf{" + text + "}"
                                                             : " & " + text;
        }
        out += " \\\\\n";
    }
    return out + "\\end{tabular}";
}

// Serves step frames and the result frame alike, so both obey the same size limits.
std::string table(const Graph &graph, const algo::Run &run, const Replay *replay)
{
    return run.algorithm == Algorithm::FloydWarshall ? distanceMatrix(graph, run, replay, kMaxMatrixPoints)
                                                     : stateTable(graph, run, replay, kMaxTableRows);
}

// "prioritási sor: 3 (5), 2 (7), … (még 4)"; "" for a run without one.
std::string waitingLine(const Graph &graph, const Replay &replay)
{
    const std::string_view name = replay.waitingName();
    if (name.empty())
        return std::string();
    std::string out = std::string(name) + ":";
    const std::vector<Replay::Waiting> shown = replay.waiting(kShownWaiting);
    for (std::size_t at = 0; at < shown.size(); ++at) {
        out += (at == 0 ? " " : ", ") + pointName(graph, shown[at].point);
        // A point whose key is kNoDistance is listed by its name alone.
        if (shown[at].key != algo::kNoDistance)
            out += " (" + std::to_string(shown[at].key) + ")";
    }
    if (shown.empty())
        out += " üres";
    // The count is of the whole queue: with 16 waiting and 12 shown the line ends in "még 4".
    if (replay.waitingCount() > shown.size())
        out += ", … (még " + groupedNumber(std::int64_t(replay.waitingCount() - shown.size())) + ")";
    return out;
}

// Title, queue and sentence are plain text and are escaped here; `drawing` and `tableText` are
// finished LaTeX and go in as they are. A negative codeLine leaves the pseudo-code out, and an
// empty `waiting` leaves out the queue. The two column widths add up to the full text width, so
// widening one means narrowing the other.
std::string frame(const std::string &title, const std::string &drawing, int codeLine, const std::string &tableText,
                  const std::string &waiting, const std::string &sentence)
{
    std::string out = "\\begin{frame}[t]{" + latexText(title) + "}\n\\begin{columns}[T]\n"
                      "\\begin{column}{0.44\\textwidth}\\centering\n" + drawing + "\n\\end{column}\n"
                      "\\begin{column}{0.56\\textwidth}\n";
    if (codeLine >= 0)
        out += "{\\scriptsize\\grafokkod{" + std::to_string(codeLine) + "}}\\par\\smallskip\n";
    out += "{\\tiny " + tableText + "}\\par\\smallskip\n";
    if (!waiting.empty())
        out += "{\\scriptsize " + latexText(waiting) + "}\n";
    out += "\\end{column}\n\\end{columns}\n\\vfill\n{\\small " + latexText(sentence) + "}\n\\end{frame}\n";
    return out;
}

// Steps 5 to 8 of 20 read "5–8. lépés (20-ből)", a single step "5. lépés (20-ből)".
std::string stepsText(const FrameSteps &steps, std::size_t total)
{
    const std::string range = steps.first == steps.last
        ? std::to_string(steps.first) + ". lépés"
        : std::to_string(steps.first) + "–" + std::to_string(steps.last) + ". lépés";
    return range + " (" + groupedNumber(std::int64_t(total)) + "-ből)";
}

// Facts are put in front one after the other, so the sink comes before the start and the counts
// stand last. An `end` of 0 means the graph's last point. The line travels in \author, which
// \titlepage prints.
std::string titleFrame(const Graph &graph, const algo::Run &run)
{
    std::string facts = groupedNumber(graph.points) + " pont, " + groupedNumber(std::int64_t(graph.edges.size()))
                      + " él; " + groupedNumber(std::int64_t(run.trace->steps.size())) + " lépés";
    if (algo::info(run.algorithm).needsStart)
        facts = "kezdőpont: " + pointName(graph, run.start) + "; " + facts;
    if (run.algorithm == Algorithm::MaxFlow)
        facts = "nyelő: " + pointName(graph, run.end == 0 ? graph.points : run.end) + "; " + facts;
    return "\\author{" + latexText(facts) + "}\n\\begin{frame}\n\\titlepage\n\\end{frame}\n";
}

// A warning takes the place of the closing sentence and also suppresses the order. The order stops
// after 40 points, with an ellipsis if more follow. The null replay asks for the final marks and
// values, and -1 leaves out the pseudo-code, as no step is current.
std::string resultFrame(const Graph &graph, const algo::Run &run)
{
    std::string sentence = run.warning.empty() ? "A futás véget ért." : run.warning;
    if (!run.result.order.empty() && run.warning.empty()) {
        sentence += " Sorrend:";
        for (std::size_t at = 0; at < run.result.order.size() && at < 40; ++at)
            sentence += (at == 0 ? " " : ", ") + pointName(graph, run.result.order[at]);
        if (run.result.order.size() > 40)
            sentence += ", …";
    }
    return frame("Eredmény", picture(stepMarks(graph, run, nullptr)), -1, table(graph, run, nullptr), std::string(),
                 sentence);
}

// Offered only where it would change something: the algorithm has rounds and the caller has not
// asked for them yet.
std::string roundsHint(Algorithm algorithm, bool perRound)
{
    return hasRounds(algorithm) && !perRound ? " A lépések menetenként is írhatók." : "";
}

} // namespace

// An algorithm added here must begin each round on pseudo-code line kRoundLine, as frameSteps
// splits there.
bool hasRounds(Algorithm algorithm)
{
    return algorithm == Algorithm::BellmanFord || algorithm == Algorithm::FloydWarshall;
}

std::string resultTable(const Graph &graph, const algo::Run &run, std::int32_t maxPoints)
{
    return run.algorithm == Algorithm::FloydWarshall ? distanceMatrix(graph, run, nullptr, maxPoints)
                                                     : stateTable(graph, run, nullptr, maxPoints);
}

// Counts the very list beamerSlides walks through, so the limits are checked against the frames
// really written.
std::size_t slideFrameCount(const algo::Run &run, bool perRound)
{
    return frameSteps(run, perRound).size();
}

// The checks build on each other: without a trace the frame count would be 0 and pass, and once it
// is at most kMaxSlideFrames the product below stays well within 64 bits.
std::string slidesRefusal(const Graph &graph, const algo::Run &run, bool perRound)
{
    if (!run.trace)
        return "A futás lépései nincsenek meg (túl sok lépés): diák nem készíthetők róla.";
    const std::size_t frames = slideFrameCount(run, perRound);
    if (frames > kMaxSlideFrames) {
        std::string message = "A futás túl hosszú a diákhoz: " + groupedNumber(std::int64_t(frames))
            + (perRound && hasRounds(run.algorithm) ? " menet" : " lépés") + ".\nLegfeljebb "
            + groupedNumber(std::int64_t(kMaxSlideFrames)) + " dia készül egy dokumentumba.";
        return message + roundsHint(run.algorithm, perRound);
    }
    const std::int64_t items = std::int64_t(graph.points) + std::int64_t(graph.edges.size());
    // 20 points and 40 edges make 60 items, so 500 frames give exactly 30 000 and pass, while 501
    // are refused.
    if (items * std::int64_t(frames) > kMaxDrawnItemFrames)
        return "A futás túl hosszú a diákhoz ekkora gráfon: " + groupedNumber(std::int64_t(frames)) + " dia, "
             + "mindegyiken " + groupedNumber(items) + " pont és él.\nA diák száma és a rajz pontjainak és "
             + "éleinek száma együtt (szorzatuk) legfeljebb " + groupedNumber(kMaxDrawnItemFrames)
             + " lehet: a pdflatex különben percekig fordítaná." + roundsHint(run.algorithm, perRound);
    return formats::tikzRefusal(graph);
}

// One layout serves all frames, which keeps the points in place throughout.
std::string beamerSlides(const Graph &graph, const algo::Run &run, const SlideOptions &options)
{
    if (const std::string refusal = slidesRefusal(graph, run, options.perRound); !refusal.empty())
        throw GrafokError(refusal);
    const GraphLayout layout = formats::tikzLayout(graph, options.layout);
    const algo::AlgorithmInfo &info = algo::info(run.algorithm);
    std::string out = preamble(graph, layout, run, options) + titleFrame(graph, run);
    Replay replay(graph, run);
    const std::size_t total = replay.stepCount();
    for (const FrameSteps &steps : frameSteps(run, options.perRound)) {
        // Seeking to the frame's last step makes a round's frame show the state at the end of that
        // round. The marks, table, queue, code line and sentence are all read from this replay, so
        // the seek must come before them.
        replay.seek(steps.last);
        // pseudoLine counts from 0 and \grafokkod from 1.
        out += frame(std::string(info.name) + ": " + stepsText(steps, total), picture(stepMarks(graph, run, &replay)),
                     replay.pseudoLine() + 1, table(graph, run, &replay), waitingLine(graph, replay), replay.sentence());
    }
    return out + resultFrame(graph, run) + "\\end{document}\n";
}

void writeBeamerSlides(const std::string &path, const Graph &graph, const algo::Run &run, const SlideOptions &options)
{
    // The text is complete before the file is opened, so a refusal throws without touching `path`;
    // commit comes last, after all of it has been written.
    const std::string text = beamerSlides(graph, run, options);
    SaveFile file(path);
    file.write(text.data(), text.size());
    file.commit();
}

} // namespace grafok::present
