#include "CommandLine.h"

#include "Algorithms.h"
#include "AnswerCheck.h"
#include "HandRun.h"
#include "ResultCheck.h"
#include "Conversion.h"
#include "EditorFit.h"
#include "ExerciseCode.h"
#include "ExerciseSheet.h"
#include "GraphGenerator.h"
#include "GraphFormat.h"
#include "GrafokError.h"
#include "Graph.h"
#include "GridFile.h"
#include "PointNames.h"
#include "HungarianNumbers.h"
#include "GraphLayout.h"
#include "LayoutProcess.h"
#include "GraphScene.h"
#include "BeamerSlides.h"
#include "Handout.h"
#include "TikzPicture.h"
#include "UndirectedView.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Exit codes that the help text promises, so scripts may rely on them: 1 for work that failed, 2
// for wrong parameters.
constexpr int kFailed = 1;
constexpr int kMisused = 2;

const char kHelp[] = "Használat:\n"
                     "  grafok                        a program ablakaival\n"
                     "  grafok FÁJL                   a program ablakaival, a FÁJL a szerkesztőjében\n"
                     "  grafok --convert BE KI        a BE fájl gráfját a KI fájlba írja, KI fajtája\n"
                     "                                szerint (.csm csúcsmátrix, .csl csúcslista,\n"
                     "                                .el éllista; más programoké: .graphml, .gexf,\n"
                     "                                .gml, .net, .gv, .dot, .csv; csak kimenet:\n"
                     "                                .tex TikZ-ábra önálló LaTeX-dokumentumként)\n"
                     "  grafok --convert --tikz-body BE KI.tex\n"
                     "                                csak a tikzpicture, dokumentumba illesztéshez\n"
                     "  grafok --draw BE KI.svg       a BE fájl gráfjának rajza SVG-képként\n"
                     "  grafok --draw BE KI.png       vagy PNG-képként\n"
                     "    --undirected                a --convert és a --draw mellett: a gráf\n"
                     "                                irányítatlan, páronként egy nyíl nélküli vonal\n"
                     "                                a rajzon, egy él más programok fájljában (egy\n"
                     "                                irányítatlan bemeneti fájl enélkül is az)\n"
                     "    --layout ELRENDEZÉS         a --convert és a --draw mellett: automatikus,\n"
                     "                                rétegzett, rugós, nagy vagy kör; a .graphml,\n"
                     "                                .gexf, .gml és .gv kimenet a pontok helyét is\n"
                     "                                viszi (enélkül a bemenet pontjainak helyét)\n"
                     "  grafok --run ALGORITMUS [--from P] [--to T] [--steps] BE\n"
                     "                                az algoritmus eredménye a BE fájl gráfján,\n"
                     "                                CSV-ként a szabványos kimenetre (--steps: a\n"
                     "                                lépései); ALGORITMUS: bfs, dfs, dijkstra,\n"
                     "                                bellman-ford, floyd-warshall, topo, scc, prim,\n"
                     "                                kruskal, bridges (hidak, elvágó pontok),\n"
                     "                                coloring, welsh-powell, dsatur (színezések),\n"
                     "                                matching (párosítás páros gráfban),\n"
                     "                                euler, euler-undirected (Euler-út),\n"
                     "                                maxflow (maximális folyam, minimális vágás);\n"
                     "                                P a kezdőpont, a folyam forrása (alapból 1),\n"
                     "                                T a folyam nyelője (alapból az utolsó pont);\n"
                     "                                --undirected: irányítatlan gráfon, az i → j és\n"
                     "                                j → i élpár egy él (az scc ekkor az összefüggő\n"
                     "                                komponenseket, az euler az irányítatlan utat adja)\n"
                     "  grafok --run ALGORITMUS [--from P] [--to T] [--rounds] --beamer KI.tex BE\n"
                     "                                a futás Beamer-diái: lépésenként egy dia a\n"
                     "                                rajzzal, a pszeudokóddal, a táblázattal és a\n"
                     "                                lépés mondatával (--rounds: menetenként, a\n"
                     "                                bellman-ford és a floyd-warshall futásánál)\n"
                     "  grafok --handout BE KI.tex [--run ALGORITMUS [--from P]]\n"
                     "                                egyoldalas kiosztó: a BE fájl gráfjának rajza,\n"
                     "                                csúcsmátrixa, csúcslistája és éllistája egymás\n"
                     "                                mellett (--run: az algoritmus eredménye is);\n"
                     "                                legfeljebb 24 pont és 72 él\n"
                     "  grafok --check KULCS VÁLASZ   a VÁLASZ fájlt (.csm, .csl, .el) a KULCS gráfjával\n"
                     "                                veti össze: a KULCS ugyanannak a gráfnak egy fájlja\n"
                     "                                bármely fajtában, vagy egy feladatkód (például\n"
                     "                                1KRX-NT); a hibák a cellájukkal; kilépési kód 0,\n"
                     "                                ha a válasz helyes, 1, ha hibás\n"
                     "  grafok --check KULCS MAPPA/   a mappa minden .csm, .csl és .el fájlja, egy\n"
                     "                                sor fájlonként és egy összesítés\n"
                     "  grafok --check [--algorithm ALGORITMUS] KULCS VÁLASZ.csv\n"
                     "                                egy algoritmus eredménye, ahogy a --run írja,\n"
                     "                                a KULCS gráfján az 1. pontból; minden helyes\n"
                     "                                választ elfogad (bármely legrövidebb utak fája,\n"
                     "                                topologikus sorrend, legkisebb feszítőfa,\n"
                     "                                színezés, maximális folyam, Euler-út,\n"
                     "                                legnagyobb párosítás); az\n"
                     "                                algoritmust a feladatkód, a --algorithm vagy a\n"
                     "                                fejléc adja (pont,távolság,előző: dijkstra)\n"
                     "  grafok --exercise FAJTA [--code KÓD | --count N] [--letters] KI.tex\n"
                     "                                feladatlap LaTeX-ben (rajz, az adott ábrázolás,\n"
                     "                                kitöltendő táblázatok, hely a névnek), mellette\n"
                     "                                KI-megoldas.tex a megoldásokkal; a KÓD feladata,\n"
                     "                                vagy N (alapból 1) véletlen feladat; --letters:\n"
                     "                                a pontok neve A, B, C, … (a táblázatok celláiban\n"
                     "                                a számuk marad); FAJTA:\n"
                     "                                csm-csl, csm-el, csl-csm, csl-el, el-csm, el-csl,\n"
                     "                                bfs, dfs, dijkstra, bellman-ford, floyd-warshall,\n"
                     "                                topo, scc, prim, kruskal, bridges, coloring,\n"
                     "                                welsh-powell, dsatur, maxflow, euler,\n"
                     "                                euler-undirected, matching\n"
                     "  grafok -h, --help             ez a leírás\n"
                     "\n"
                     "A fájlok fajtáját a kiterjesztésük adja.  Hiba esetén a kilépési kód 1,\n"
                     "hibás paraméterek esetén 2; siker esetén 0.\n";

// A failure on the way, with the message for the user.
struct Failure
{
    int status;
    std::string message;
};

// Takes `option` out of `args` wherever it stands: whether it was there.
bool takeFlag(std::vector<std::string> &args, const char *option)
{
    const auto found = std::find(args.begin() + 1, args.end(), option);
    if (found == args.end())
        return false;
    args.erase(found);
    return true;
}

// "--undirected": the graph read is undirected, whatever its file says.
bool takeUndirected(std::vector<std::string> &args)
{
    return takeFlag(args, "--undirected");
}

// "--layout NAME", the drawing window's engines by their Hungarian names
// (also without accents); nothing when not given.
std::optional<grafok::LayoutEngine> takeLayout(std::vector<std::string> &args)
{
    const auto found = std::find(args.begin() + 1, args.end(), "--layout");
    if (found == args.end())
        return std::nullopt;
    if (found + 1 == args.end())
        throw Failure{kMisused, "--layout: az elrendezés neve hiányzik (automatikus, rétegzett, rugós, nagy vagy kör)"};
    static const std::pair<const char *, grafok::LayoutEngine> kNames[] = {
        {"automatikus", grafok::LayoutEngine::Automatic}, {"rétegzett", grafok::LayoutEngine::Layered},
        {"retegzett", grafok::LayoutEngine::Layered},     {"rugós", grafok::LayoutEngine::Spring},
        {"rugos", grafok::LayoutEngine::Spring},          {"nagy", grafok::LayoutEngine::Large},
        {"kör", grafok::LayoutEngine::Circular},          {"kor", grafok::LayoutEngine::Circular},
    };
    const std::string name = *(found + 1);
    args.erase(found, found + 2);
    for (const auto &[known, engine] : kNames)
        if (name == known)
            return engine;
    throw Failure{kMisused, "--layout: ismeretlen elrendezés: „" + name
                                + "”; lehet automatikus, rétegzett, rugós, nagy vagy kör"};
}

// What --convert and --draw were told of the graph beyond its file.
struct DrawingChoices
{
    bool undirected = false;
    std::optional<grafok::LayoutEngine> engine;

    grafok::LayoutEngine engineOr() const { return engine.value_or(grafok::LayoutEngine::Automatic); }
    // The nature told added to the file's, and a layout asked for in place
    // of the file's places.
    void apply(grafok::Graph &graph) const
    {
        graph.undirected = graph.undirected || undirected;
        if (engine)
            graph.places.clear();
    }
};

std::string quoted(const std::string &path)
{
    return "„" + path + "”";
}

grafok::FileFormat::Kind kindOf(const std::string &path)
{
    if (const auto kind = grafok::kindOfPath(path))
        return *kind;
    throw Failure{kMisused, quoted(path) + ": ismeretlen fájlfajta; a kiterjesztés .csm, .csl vagy .el legyen"};
}

// Where the grid file's cell (col, row) stands, read as the load read it,
// as " (a fájlban: 3. sor, 2. oszlop)"; empty when the file is gone since.
std::string placeInFile(const std::string &path, grafok::FileFormat::Kind kind, int col, int row)
{
    try {
        grafok::InputFile file(path);
        grafok::IntReader reader(file);
        return " (a fájlban: " + grafok::placeText(grafok::cellPlace(reader, grafok::FileFormat{kind}, col, row)) + ")";
    } catch (const grafok::GrafokError &) {
        return {};
    }
}

grafok::GridData readGridOrFail(const std::string &path)
{
    const grafok::FileFormat::Kind kind = kindOf(path);
    try {
        return grafok::readGridFile(path, kind);
    } catch (const grafok::InvalidInputError &error) {
        // The window's message, and for the command line where the token
        // stands.
        throw Failure{kFailed, quoted(path) + " nem olvasható: " + error.what() + " (" + grafok::placeText(error.place)
                                   + ")"};
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(path) + " nem olvasható: " + error.what()};
    }
}

grafok::Graph readGraphFile(const std::string &path)
{
    if (!grafok::kindOfPath(path)) {
        const grafok::formats::GraphFormat *format = grafok::formats::formatOfPath(path);
        if (!format || !format->reads())
            throw Failure{kMisused, quoted(path) + ": ismeretlen fájlfajta; a bemenet kiterjesztése .csm, .csl, .el, "
                                                   ".graphml, .gexf, .gml, .net, .gv, .dot vagy .csv legyen"};
        try {
            return grafok::formats::readFormatFile(path, *format);
        } catch (const grafok::GrafokError &error) {
            throw Failure{kFailed, quoted(path) + " nem olvasható: " + error.what()};
        }
    }
    const grafok::GridData grid = readGridOrFail(path);
    try {
        return grafok::readGraph(grid.cells, grid.kind);
    } catch (const grafok::GraphError &error) {
        throw Failure{kFailed, path + ": " + error.what() + placeInFile(path, grid.kind, error.col, error.row)};
    }
}

// Where a layout by `engine` puts the points, as a TikZ picture measures
// them; none for a graph too big to draw.
std::vector<grafok::Graph::Place> placesBy(const grafok::Graph &graph, grafok::LayoutEngine engine)
{
    std::vector<grafok::Graph::Place> places;
    if (graph.points == 0 || !grafok::drawingRefusal(graph).empty())
        return places;
    const grafok::GraphLayout layout = grafok::layOutApart(grafok::formats::tikzRequestFor(graph, engine));
    for (const grafok::PointPlace &point : layout.points)
        places.push_back({point.centre.x, point.centre.y});
    return places;
}

// Another tool's format: the whole graph goes, whatever its size.
void convertToFormat(const std::string &in, const std::string &out, bool pictureOnly, const DrawingChoices &choices)
{
    const grafok::formats::GraphFormat *format = grafok::formats::formatOfPath(out);
    grafok::Graph graph = readGraphFile(in);
    choices.apply(graph);
    grafok::formats::WriteOptions options;
    options.pictureOnly = pictureOnly;
    options.engine = choices.engineOr();
    // A layout asked for goes into the file as its places (a TikZ picture
    // lays itself out).
    if (choices.engine && format->reads())
        graph.places = placesBy(graph, *choices.engine);
    try {
        grafok::formats::writeFormatFile(out, *format, graph, options);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(out) + " nem írható: " + error.what()};
    }
}

// Into one of the program's own kinds, which keep numbers only: the names
// the points had are told on `err`, with their numbers.
void convert(const std::string &in, const std::string &out, bool pictureOnly, const DrawingChoices &choices,
             std::ostream &err)
{
    if (!grafok::kindOfPath(out) && grafok::formats::formatOfPath(out))
        return convertToFormat(in, out, pictureOnly, choices);
    if (pictureOnly)
        throw Failure{kMisused, "--tikz-body: csak .tex kimenethez való"};
    if (!grafok::kindOfPath(out))
        throw Failure{kMisused, quoted(out) + ": ismeretlen fájlfajta; a kimenet kiterjesztése .csm, .csl, .el, "
                                              ".graphml, .gexf, .gml, .net, .gv, .dot, .csv vagy .tex legyen"};
    const grafok::FileFormat::Kind target = kindOf(out);
    const grafok::Graph graph = readGraphFile(in);
    grafok::GridData grid;
    try {
        // Another tool's file has no cells: its edges are named instead.
        grid = grafok::kindOfPath(in) ? grafok::gridOf(graph, target) : grafok::formats::editorGridOf(graph, target);
    } catch (const grafok::GraphError &error) {
        // A cell of the input grid that the target cannot hold.
        throw Failure{kFailed, in + ": " + error.what() + placeInFile(in, kindOf(in), error.col, error.row)};
    } catch (const std::runtime_error &error) {
        // A cell the kind cannot hold, or a grid too large for it.
        throw Failure{kFailed, in + ": " + error.what()};
    }
    // No file its editor would refuse to open.
    if (const std::string refusal = grafok::formats::editorRefusal(grid); !refusal.empty())
        throw Failure{kFailed, in + ": " + refusal};
    try {
        grafok::writeGridFile(out, grid);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(out) + " nem írható: " + error.what()};
    }
    if (!graph.names.empty())
        err << "grafok: " << in << ": a pontok a fájlbeli sorrendjük szerint kaptak számot, mert nevük nem 1 és "
            << graph.points << " közötti egész szám: " << grafok::numberingNote(graph.names) << "\n";
}

// Qt without a display, for the drawing window's fonts and scene.
class OffscreenApp
{
public:
    explicit OffscreenApp(char *program)
        : m_argv{program, nullptr}
        , m_app((prepare(), m_argc), m_argv)
    {
    }

private:
    static void prepare()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own notes (a missing runtime folder, fonts) are no concern
        // of a teacher drawing a file: standard error keeps only ours.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        });
    }

    int m_argc = 1;
    char *m_argv[2];
    QApplication m_app;
};

// The graph to draw: a grid's read only as far as a drawing goes.
grafok::Graph readDrawnGraph(const std::string &in)
{
    if (!grafok::kindOfPath(in))
        return readGraphFile(in);
    const grafok::GridData grid = readGridOrFail(in);
    try {
        return grafok::readGraph(grid.cells, grid.kind, grafok::kMaxDrawnEdges, grafok::kMaxDrawnPoints);
    } catch (const grafok::GraphError &error) {
        throw Failure{kFailed, in + ": " + error.what()};
    }
}

void draw(const std::string &in, const std::string &out, char *program, const DrawingChoices &choices)
{
    std::string suffix = out.substr(std::min(out.size(), out.find_last_of("./") + 1));
    for (char &c : suffix)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (suffix != "svg" && suffix != "png")
        throw Failure{kMisused, quoted(out) + ": a kép kiterjesztése .svg vagy .png legyen"};
    // Read first: an unknown input kind fails here, before anything uses it.
    grafok::Graph graph = readDrawnGraph(in);
    choices.apply(graph);
    // A graph without points is drawn as the window shows it: its message.
    const std::string refusal = grafok::drawingRefusal(graph);
    if (!refusal.empty() && graph.points != 0)
        throw Failure{kFailed, in + ": " + refusal};

    // The same scene as the drawing window's, painted without a display.
    const OffscreenApp app(program);
    GraphScene scene;
    if (refusal.empty()) {
        // As the drawing window draws an undirected graph: a line a pair.
        std::vector<std::uint8_t> undirected;
        if (graph.undirected) {
            grafok::UndirectedView view = grafok::undirectedView(graph);
            graph = std::move(view.graph);
            undirected = std::move(view.undirected);
        }
        scene.draw(graph, grafok::layOutApart(GraphScene::requestFor(graph, choices.engineOr())), undirected);
    } else
        scene.drawMessage(QString::fromStdString(refusal));
    const QString problem = scene.saveImage(QFile::decodeName(QByteArray::fromStdString(out)));
    if (!problem.isEmpty())
        throw Failure{kFailed, problem.toStdString()};
}

// "bfs, dfs, …, euler vagy euler-undirected"
std::string algorithmNames()
{
    std::vector<grafok::algo::AlgorithmInfo> all = grafok::algo::algorithms();
    const auto &more = grafok::algo::commandLineAlgorithms();
    all.insert(all.end(), more.begin(), more.end());
    std::string names;
    for (std::size_t at = 0; at < all.size(); ++at)
        names += (at == 0 ? "" : at + 1 == all.size() ? " vagy " : ", ") + std::string(all[at].command);
    return names;
}

// The point number given after `option`.
// The whole of `text` read as an integer, or nothing.
std::optional<long long> wholeInteger(const std::string &text)
{
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (used != text.size())
        return std::nullopt;
    return value;
}

std::int32_t pointArgument(const std::string &option, const std::string &text)
{
    const std::optional<long long> point = wholeInteger(text);
    if (!point || *point < 1 || *point > std::numeric_limits<std::int32_t>::max())
        throw Failure{kMisused, option + ": " + quoted(text) + " nem pont sorszáma"};
    return std::int32_t(*point);
}

grafok::algo::Algorithm algorithmArgument(const std::string &option, const std::string &name)
{
    const auto algorithm = grafok::algo::algorithmNamed(name);
    if (!algorithm)
        throw Failure{kMisused, option + ": ismeretlen algoritmus: " + quoted(name) + "; lehet " + algorithmNames()};
    return *algorithm;
}

// --handout IN OUT.tex [--run ALGORITHM [--from P]]: one page of the graph
// in its drawing and its three representations, the points where the
// drawing window puts them.  A run that ends on a warning (a negative
// cycle, a start that is no point) has it in place of its table, and on
// `err`.
void writeHandout(std::vector<std::string> args, std::ostream &err, char *program)
{
    args.erase(args.begin());
    std::optional<grafok::algo::Algorithm> algorithm;
    grafok::algo::RunOptions runOptions;
    runOptions.record = false;
    std::vector<std::string> files;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string &arg = args[at];
        if (arg == "--run" || arg == "--from") {
            if (at + 1 == args.size())
                throw Failure{kMisused, arg + (arg == "--run" ? ": az algoritmus neve hiányzik"
                                                              : ": a kezdőpont sorszáma hiányzik")};
            if (arg == "--run")
                algorithm = algorithmArgument(arg, args[++at]);
            else
                runOptions.start = pointArgument(arg, args[++at]);
        } else if (arg.rfind("--", 0) == 0) {
            throw Failure{kMisused, "--handout: ismeretlen kapcsoló: " + arg};
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        throw Failure{kMisused, "--handout: két fájlnév kell, a bemenet és a kiosztó .tex fájlja"};
    const std::string &in = files[0], &path = files[1];
    const grafok::Graph graph = readGraphFile(in);
    if (const std::string refusal = grafok::present::handoutRefusal(graph); !refusal.empty())
        throw Failure{kFailed, in + ": " + refusal};
    std::optional<grafok::algo::Run> run;
    if (algorithm)
        run = grafok::algo::run(graph, *algorithm, runOptions);
    const OffscreenApp app(program);
    const grafok::GraphLayout layout =
        grafok::layOutApart(GraphScene::requestFor(graph, grafok::LayoutEngine::Automatic));
    grafok::present::HandoutOptions options;
    options.layout = &layout;
    options.run = run ? &*run : nullptr;
    options.caption = in.substr(in.find_last_of('/') + 1);
    try {
        grafok::present::writeHandout(path, graph, options);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(path) + " nem írható: " + error.what()};
    }
    if (run && !run->warning.empty())
        err << "grafok: " << in << ": " << run->warning << "\n";
}

// The run's slides at `path`, the points where the drawing window puts
// them.  A run that ended on a warning (a negative cycle, a negative
// length for Dijkstra) is shown as far as it went, the warning on its last
// frame and on `err`.
void writeSlides(const std::string &in, const std::string &path, const grafok::Graph &graph,
                 const grafok::algo::Run &run, bool perRound, char *program, std::ostream &err)
{
    if (const std::string refusal = grafok::present::slidesRefusal(graph, run, perRound); !refusal.empty())
        throw Failure{kFailed, in + ": " + refusal};
    const OffscreenApp app(program);
    const grafok::GraphLayout layout =
        graph.points == 0 ? grafok::GraphLayout()
                          : grafok::layOutApart(GraphScene::requestFor(graph, grafok::LayoutEngine::Automatic));
    grafok::present::SlideOptions options;
    options.layout = &layout;
    options.perRound = perRound;
    options.caption = in.substr(in.find_last_of('/') + 1);
    try {
        grafok::present::writeBeamerSlides(path, graph, run, options);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(path) + " nem írható: " + error.what()};
    }
    if (!run.warning.empty())
        err << "grafok: " << in << ": " << run.warning << "\n";
}

// The algorithm's result or its steps as CSV on `out`, or its slides.
void runAlgorithm(std::vector<std::string> args, std::ostream &out, std::ostream &err, char *program)
{
    const bool undirected = takeUndirected(args);
    args.erase(args.begin());
    std::optional<grafok::algo::Algorithm> algorithm;
    grafok::algo::RunOptions options;
    // --from or --to given a point's name, looked up once the file is read.
    struct NamedPoint
    {
        std::string option;
        std::string name;
    };
    NamedPoint startName, endName;
    options.record = false;
    bool steps = false;
    bool perRound = false;
    std::optional<std::string> slides;
    std::vector<std::string> files;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string &arg = args[at];
        if (arg == "--steps") {
            steps = true;
        } else if (arg == "--rounds") {
            perRound = true;
        } else if (arg == "--beamer") {
            if (at + 1 == args.size())
                throw Failure{kMisused, "--beamer: a diák fájljának neve hiányzik"};
            slides = args[++at];
        } else if (arg == "--from" || arg == "--to") {
            if (at + 1 == args.size())
                throw Failure{kMisused, arg + (arg == "--from" ? ": a kezdőpont sorszáma hiányzik"
                                                               : ": a nyelő sorszáma hiányzik")};
            const std::string &text = args[++at];
            if (!wholeInteger(text)) {
                // Perhaps a point's name, which the file tells.
                (arg == "--from" ? startName : endName) = {arg, text};
                continue;
            }
            (arg == "--from" ? options.start : options.end) = pointArgument(arg, text);
        } else if (!algorithm && files.empty() && arg.rfind("--", 0) != 0) {
            algorithm = algorithmArgument("--run", arg);
        } else if (arg.rfind("--", 0) == 0) {
            throw Failure{kMisused, "--run: ismeretlen kapcsoló: " + arg};
        } else {
            files.push_back(arg);
        }
    }
    if (!algorithm)
        throw Failure{kMisused, "--run: az algoritmus neve hiányzik"};
    if (files.size() != 1)
        throw Failure{kMisused, "--run: egy bemeneti fájl kell"};
    if (slides && steps)
        throw Failure{kMisused, "--beamer: a --steps-szel együtt nem adható meg"};
    if (perRound && !slides)
        throw Failure{kMisused, "--rounds: csak a --beamer diáihoz való"};
    if (perRound && !grafok::present::hasRounds(*algorithm))
        throw Failure{kMisused, "--rounds: menetei csak a bellman-ford és a floyd-warshall futásának vannak"};
    options.record = steps || slides;
    const std::string &in = files.front();
    grafok::Graph graph;
    grafok::algo::Run run;
    const bool search =
        *algorithm == grafok::algo::Algorithm::Bfs || *algorithm == grafok::algo::Algorithm::Dijkstra;
    if (search && !options.record && grafok::kindOfPath(in) && startName.name.empty()) {
        // A big grid's search goes straight from its cells, without the
        // graph's list of edges: the result names no edges.
        const grafok::GridData grid = readGridOrFail(in);
        try {
            run = grafok::algo::runOnCells(grid.cells, grid.kind, *algorithm, options, undirected);
        } catch (const grafok::GraphError &) {
            readGraphFile(in); // fails with the message that places the cell in the file
            throw;
        }
    } else {
        graph = readGraphFile(in);
        graph.undirected = graph.undirected || undirected;
        const grafok::PointNaming naming{grafok::NameStyle::FileNames,
                                         std::make_shared<const std::vector<std::string>>(graph.names)};
        for (const auto &[option, name] : {startName, endName}) {
            if (name.empty())
                continue;
            const auto point = naming.pointNamed(name, graph.points);
            if (!point)
                throw Failure{kMisused, option + ": " + quoted(name) + " nem pont sorszáma"
                                            + (graph.names.empty() ? "" : ", és nem is neve")};
            (option == "--from" ? options.start : options.end) = *point;
        }
        run = grafok::algo::run(graph, *algorithm, options);
    }
    if (slides)
        return writeSlides(in, *slides, graph, run, perRound, program, err);
    if (!run.warning.empty())
        throw Failure{kFailed, in + ": " + run.warning};
    // A trace the window could not step through is not printed either.
    if (steps && !run.trace)
        throw Failure{kFailed, in + ": túl sok lépés (több mint "
                                   + grafok::groupedNumber(options.stepLimit) + "); a lépések nem írhatók ki"};
    if (steps)
        grafok::algo::writeTraceCsv(out, graph, run);
    else
        grafok::algo::writeResultCsv(out, graph, run);
    out.flush();
    if (!out)
        throw Failure{kFailed, "a kimenet nem írható"};
}

// What --check checks against: the key's graph and, for a result's CSV,
// the algorithm (from --algorithm or the exercise code).
struct CheckKey
{
    grafok::Graph graph;
    std::string name;
    std::optional<grafok::algo::Algorithm> algorithm;
};

// The key of --check: a graph file of any kind, or an exercise code (a file
// of that name comes first).
CheckKey readKey(const std::string &key, std::optional<grafok::algo::Algorithm> algorithm)
{
    std::error_code error;
    if (!std::filesystem::exists(key, error))
        if (const auto exercise = grafok::exercises::parseExerciseCode(key))
            return {grafok::exercises::generateGraph(*exercise), key,
                    algorithm ? algorithm : grafok::exercises::algorithmOf(exercise->kind)};
    if (!grafok::kindOfPath(key) && !grafok::formats::formatOfPath(key))
        throw Failure{kMisused, "--check: " + quoted(key) + ": nem gráffájl, és feladatkód sem"};
    return {readGraphFile(key), key, algorithm};
}

// An answer that is an algorithm's result as `grafok --run` writes it.
bool isResultCsv(const std::string &path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".csv";
}

// A result's CSV against the key's run: the algorithm named, or the one
// its table names; "pont,távolság,előző" is the shortest paths by
// the lengths (Bellman–Ford where a length is negative).
grafok::exercises::CheckResult checkResultFile(const CheckKey &key, const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file)
        throw Failure{kFailed, quoted(path) + " nem olvasható"};
    const grafok::exercises::TextTable table = grafok::exercises::readCsv(text.str());
    std::optional<grafok::algo::Algorithm> algorithm = key.algorithm;
    if (!algorithm)
        algorithm = grafok::exercises::algorithmOfTable(table);
    if (!algorithm) {
        const bool negative = std::any_of(key.graph.edges.begin(), key.graph.edges.end(),
                                          [](const grafok::Edge &edge) { return edge.length < 0; });
        algorithm = negative ? grafok::algo::Algorithm::BellmanFord : grafok::algo::Algorithm::Dijkstra;
    }
    if (!grafok::exercises::resultCheckable(*algorithm))
        throw Failure{kMisused, "--check: a(z) " + std::string(grafok::algo::info(*algorithm).command)
                                    + " eredménye nem ellenőrizhető"};
    return grafok::exercises::checkResult(key.graph, *algorithm, table);
}

const char *kindName(grafok::FileFormat::Kind kind)
{
    switch (kind) {
    case grafok::FileFormat::Kind::Matrix:
        return "csúcsmátrixként";
    case grafok::FileFormat::Kind::List:
        return "csúcslistaként";
    case grafok::FileFormat::Kind::Edges:
        break;
    }
    return "éllistaként";
}

// One answer file against the key; a file that cannot be read, or a key
// that its kind cannot hold, fails with the message.
grafok::exercises::CheckResult checkAnswerFile(const CheckKey &key, const std::string &path)
{
    if (isResultCsv(path))
        return checkResultFile(key, path);
    const std::string &keyName = key.name;
    const grafok::GridData answer = readGridOrFail(path);
    try {
        return grafok::exercises::checkAnswer(key.graph, answer.cells, answer.kind);
    } catch (const std::runtime_error &error) {
        // Two edges between the same points, a length 0, or a matrix too
        // large for the grids.
        throw Failure{kFailed, keyName + ": a kulcs gráfja nem írható " + std::string(kindName(answer.kind)) + ": "
                                   + error.what()};
    }
}

// The most mistakes listed for one file: a grid typed all wrong would
// bury the first ones.
constexpr std::size_t kListedMistakes = 100;

int checkOne(const CheckKey &key, const std::string &path, std::ostream &out)
{
    const grafok::exercises::CheckResult result = checkAnswerFile(key, path);
    for (std::size_t at = 0; at < std::min(result.mistakes.size(), kListedMistakes); ++at)
        out << result.mistakes[at].text << "\n";
    const std::int64_t listed = std::int64_t(std::min(result.mistakes.size(), kListedMistakes));
    if (result.mistakeCount() > listed)
        out << "… és még " << grafok::groupedNumber(result.mistakeCount() - listed) << " hiba.\n";
    out << (result.right() ? "Helyes: " : "Hibás: ") << result.score() << ".\n";
    return result.right() ? 0 : kFailed;
}

// A class's answers: one line a file, in the order of their names, and the
// counts at the end.
int checkFolder(const CheckKey &key, const std::string &folder, std::ostream &out)
{
    const std::string &keyName = key.name;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code notSame;
        // The key kept among the answers is no answer.
        if (entry.is_regular_file(error)
            && (grafok::kindOfPath(entry.path().string()) || isResultCsv(entry.path().string()))
            && !std::filesystem::equivalent(entry.path(), keyName, notSame))
            files.push_back(entry.path());
    }
    if (error)
        throw Failure{kFailed, quoted(folder) + " nem olvasható: " + error.message()};
    if (files.empty())
        throw Failure{kFailed, quoted(folder) + ": a mappában nincs .csm, .csl, .el vagy .csv fájl"};
    std::sort(files.begin(), files.end());
    std::int64_t right = 0;
    for (const auto &file : files) {
        out << file.filename().string() << ": ";
        try {
            const grafok::exercises::CheckResult result = checkAnswerFile(key, file.string());
            right += result.right();
            out << (result.right() ? std::string("helyes")
                                   : grafok::groupedNumber(result.mistakeCount()) + " hiba")
                << " (" << result.score() << ")\n";
        } catch (const Failure &failure) {
            out << failure.message << "\n";
        }
    }
    const std::int64_t count = std::int64_t(files.size());
    out << "Összesen " << grafok::groupedNumber(count) << " válasz: " << grafok::groupedNumber(right) << " helyes, "
        << grafok::groupedNumber(count - right) << " hibás.\n";
    return right == count ? 0 : kFailed;
}

int checkAnswers(std::vector<std::string> args, std::ostream &out)
{
    std::optional<grafok::algo::Algorithm> algorithm;
    if (const auto named = std::find(args.begin(), args.end(), "--algorithm"); named != args.end()) {
        if (named + 1 == args.end())
            throw Failure{kMisused, "--algorithm: az algoritmus neve hiányzik"};
        algorithm = grafok::algo::algorithmNamed(*(named + 1));
        if (!algorithm)
            throw Failure{kMisused, "--algorithm: ismeretlen algoritmus: " + *(named + 1)};
        args.erase(named, named + 2);
    }
    if (args.size() != 3)
        throw Failure{kMisused, "--check: két paraméter kell, a kulcs (fájl vagy feladatkód) és a válasz (fájl vagy mappa)"};
    const std::string &answer = args[2];
    std::error_code error;
    const bool folder = std::filesystem::is_directory(answer, error);
    if (!folder && !isResultCsv(answer))
        kindOf(answer); // an unknown kind is a wrong invocation, before the key is read
    const CheckKey key = readKey(args[1], algorithm);
    const int status = folder ? checkFolder(key, answer, out) : checkOne(key, answer, out);
    out.flush();
    if (!out)
        throw Failure{kFailed, "a kimenet nem írható"};
    return status;
}

// "csm-csl, csm-el, …, prim vagy kruskal"
std::string exerciseKindNames()
{
    const auto &kinds = grafok::exercises::exerciseKinds();
    std::string names;
    for (std::size_t at = 0; at < kinds.size(); ++at)
        names += (at == 0 ? "" : at + 1 == kinds.size() ? " vagy " : ", ") + std::string(kinds[at].command);
    return names;
}

// The most exercises on one sheet: each is a page for pdflatex to set.
constexpr long kMaxSheetExercises = 100;

// grafok --exercise KIND [--code CODE | --count N] [--letters] OUT.tex: the
// sheet and beside it its answers; with a code that exercise, otherwise N
// (1) drawn at random, each with its code on the sheet; with --letters the
// points named A, B, C, … as a textbook names them.
void writeSheets(std::vector<std::string> given)
{
    using grafok::exercises::Exercise;
    grafok::PointNaming naming;
    if (takeFlag(given, "--letters"))
        naming.style = grafok::NameStyle::Letters;
    const std::vector<std::string> &args = given;
    if (args.size() != 3 && args.size() != 5)
        throw Failure{kMisused, "--exercise: a feladat fajtája és a kimenet kell (FAJTA [--code KÓD | --count N] KI.tex)"};
    const auto kind = grafok::exercises::exerciseNamed(args[1]);
    if (!kind)
        throw Failure{kMisused, "--exercise: ismeretlen feladatfajta: " + args[1] + "; lehet: " + exerciseKindNames()};
    const std::string &out = args.back();
    if (out.size() <= 4 || out.compare(out.size() - 4, 4, ".tex") != 0)
        throw Failure{kMisused, "--exercise: " + quoted(out) + ": a kimenet kiterjesztése .tex legyen"};
    std::vector<Exercise> exercises;
    long count = 1;
    if (args.size() == 5 && args[2] == "--code") {
        const auto exercise = grafok::exercises::parseExerciseCode(args[3]);
        if (!exercise)
            throw Failure{kMisused, "--code: " + quoted(args[3]) + ": nem feladatkód"};
        if (exercise->kind != *kind)
            throw Failure{kMisused, "--code: " + quoted(args[3]) + " egy " + grafok::exercises::infoOf(exercise->kind).command
                                        + " feladat kódja, nem " + args[1] + " feladaté"};
        exercises.push_back(*exercise);
    } else if (args.size() == 5 && args[2] == "--count") {
        char *end = nullptr;
        count = std::strtol(args[3].c_str(), &end, 10);
        if (args[3].empty() || *end != '\0' || count < 1 || count > kMaxSheetExercises)
            throw Failure{kMisused, "--count: 1 és " + std::to_string(kMaxSheetExercises) + " közti szám kell, nem "
                                        + quoted(args[3])};
    } else if (args.size() == 5) {
        throw Failure{kMisused, "--exercise: ismeretlen kapcsoló: " + args[2]};
    }
    if (exercises.empty()) {
        std::random_device device;
        std::uniform_int_distribution<std::uint32_t> numbers(0, grafok::exercises::kMaxExerciseNumber);
        for (long at = 0; at < count; ++at)
            exercises.push_back({*kind, numbers(device)});
    }
    try {
        grafok::exercises::writeExerciseSheets(out, grafok::exercises::exerciseSheets(exercises, naming));
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(out) + " nem írható: " + error.what()};
    }
}

void expectFiles(const std::vector<std::string> &args, const std::string &option)
{
    // The three are the option itself, the input and the output; convert's --tikz-body has been
    // taken out by then.
    if (args.size() != 3)
        throw Failure{kMisused, option + ": két fájlnév kell, a bemenet és a kimenet"};
}

} // namespace

std::optional<int> runCommandLine(int argc, char *argv[], std::ostream &out, std::ostream &err)
{
    if (argc < 2 || (std::string(argv[1]).rfind("--", 0) != 0 && std::string(argv[1]) != "-h"))
        return std::nullopt;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const std::string &option = args.front();
        if (option == "--help" || option == "-h") {
            out << kHelp;
            return 0;
        }
        if (option == "--convert" || option == "--draw") {
            const bool pictureOnly = option == "--convert" && takeFlag(args, "--tikz-body");
            DrawingChoices choices;
            choices.undirected = takeUndirected(args);
            choices.engine = takeLayout(args);
            expectFiles(args, option);
            if (option == "--convert")
                convert(args[1], args[2], pictureOnly, choices, err);
            else
                draw(args[1], args[2], argv[0], choices);
            return 0;
        }
        if (option == "--run") {
            runAlgorithm(args, out, err, argv[0]);
            return 0;
        }
        if (option == "--handout") {
            writeHandout(args, err, argv[0]);
            return 0;
        }
        if (option == "--check")
            return checkAnswers(args, out);
        if (option == "--exercise") {
            writeSheets(args);
            return 0;
        }
        throw Failure{kMisused, "ismeretlen kapcsoló: " + option};
    } catch (const Failure &failure) {
        err << "grafok: " << failure.message << "\n";
        if (failure.status == kMisused)
            err << "Segítség: grafok --help\n";
        return failure.status;
    } catch (const std::exception &error) {
        // Graphviz failing to lay a graph out, or memory running out.
        err << "grafok: " << error.what() << "\n";
        return kFailed;
    }
}
