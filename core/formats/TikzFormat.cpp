#include "AllFormats.h"
#include "GraphLayout.h"
#include "TikzPicture.h"
#include "UndirectedView.h"

namespace grafok::formats {

namespace {

class TikzFormat : public GraphFormat
{
public:
    std::string name() const override { return "TikZ (LaTeX)"; }
    std::vector<std::string> extensions() const override { return {"tex"}; }
    bool reads() const override { return false; }

    Graph read(std::string_view) const override { throw FormatError(0, 0, "TikZ-ábra nem olvasható be"); }

    // An undirected graph is drawn as the drawing window shows it: each
    // pair one line without an arrow.  A layout given is of that drawing.
    std::string write(const Graph &given, const WriteOptions &options) const override
    {
        if (const std::string refusal = tikzRefusal(given); !refusal.empty())
            throw GrafokError(refusal);
        TikzDrawingOptions drawing;
        Graph graph = given;
        if (given.undirected) {
            UndirectedView view = undirectedView(given);
            graph = std::move(view.graph);
            drawing.undirected = std::move(view.undirected);
        }
        const std::string body = tikzPicture(graph, tikzLayout(graph, options.layout, options.engine), drawing);
        if (options.pictureOnly)
            return "% Gráfok: " + std::to_string(graph.points) + " pont, " + std::to_string(graph.edges.size())
                 + " él; a \\usepackage{tikz} után illeszthető be.\n" + body;
        // A page of the picture's own size with a small border, measured by
        // pdfTeX itself: no package beyond TikZ (the standalone class is an
        // extra of TeX Live).
        return "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n\\setbox0=\\hbox{%\n" + body
             + "}%\n\\pdfpagewidth=\\dimexpr\\wd0+12pt\\relax\n\\pdfpageheight=\\dimexpr\\ht0+\\dp0+12pt\\relax\n"
               "\\shipout\\vbox{\\kern-1in\\kern6pt\\hbox{\\kern-1in\\kern6pt\\box0}}\n\\end{document}\n";
    }
};

} // namespace

const GraphFormat &tikzFormat()
{
    static const TikzFormat format;
    return format;
}

} // namespace grafok::formats
