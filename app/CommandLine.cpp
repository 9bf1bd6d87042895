#include "CommandLine.h"

#include "Algorithms.h"
#include "AnswerCheck.h"
#include "Conversion.h"
#include "EditorFit.h"
#include "ExerciseCode.h"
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

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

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
                     "                                T a folyam nyelője (alapból az utolsó pont)\n"
                     "  grafok --run ALGORITMUS [--from P] [--to T] [--rounds] --beamer KI.tex BE\n"
                     "                                a futás Beamer-diái: lépésenként egy dia a\n"
                     "                                rajzzal, a pszeudokóddal, a táblázattal és a\n"
                     "                                lépés mondatával (--rounds: menetenként, a\n"
                     "                                bellman-ford és a floyd-warshall futásánál)\n"
                     "  grafok --check KULCS VÁLASZ   a VÁLASZ fájlt (.csm, .csl, .el) a KULCS gráfjával\n"
                     "                                veti össze: a KULCS ugyanannak a gráfnak egy fájlja\n"
                     "                                bármely fajtában, vagy egy feladatkód (például\n"
                     "                                1KRX-NT); a hibák a cellájukkal; kilépési kód 0,\n"
                     "                                ha a válasz helyes, 1, ha hibás\n"
                     "  grafok --check KULCS MAPPA/   a mappa minden .csm, .csl és .el fájlja, egy\n"
                     "                                sor fájlonként és egy összesítés\n"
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

// Another tool's format: the whole graph goes, whatever its size.
void convertToFormat(const std::string &in, const std::string &out, bool pictureOnly)
{
    const grafok::formats::GraphFormat *format = grafok::formats::formatOfPath(out);
    const grafok::Graph graph = readGraphFile(in);
    grafok::formats::WriteOptions options;
    options.pictureOnly = pictureOnly;
    try {
        grafok::formats::writeFormatFile(out, *format, graph, options);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(out) + " nem írható: " + error.what()};
    }
}

// Into one of the program's own kinds, which keep numbers only: the names
// the points had are told on `err`, with their numbers.
void convert(const std::string &in, const std::string &out, bool pictureOnly, std::ostream &err)
{
    if (!grafok::kindOfPath(out) && grafok::formats::formatOfPath(out))
        return convertToFormat(in, out, pictureOnly);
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

void draw(const std::string &in, const std::string &out, char *program)
{
    std::string suffix = out.substr(std::min(out.size(), out.find_last_of("./") + 1));
    for (char &c : suffix)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (suffix != "svg" && suffix != "png")
        throw Failure{kMisused, quoted(out) + ": a kép kiterjesztése .svg vagy .png legyen"};
    // Read first: an unknown input kind fails here, before anything uses it.
    const grafok::GridData grid = readGridOrFail(in);
    grafok::Graph graph;
    try {
        graph = grafok::readGraph(grid.cells, grid.kind, grafok::kMaxDrawnEdges, grafok::kMaxDrawnPoints);
    } catch (const grafok::GraphError &error) {
        throw Failure{kFailed, in + ": " + error.what()};
    }
    // A graph without points is drawn as the window shows it: its message.
    const std::string refusal = grafok::drawingRefusal(graph);
    if (!refusal.empty() && graph.points != 0)
        throw Failure{kFailed, in + ": " + refusal};

    // The same scene as the drawing window's, painted without a display.
    const OffscreenApp app(program);
    GraphScene scene;
    if (refusal.empty())
        scene.draw(graph, grafok::layOutApart(GraphScene::requestFor(graph, grafok::LayoutEngine::Automatic)));
    else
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
            std::size_t used = 0;
            long long point = 0;
            try {
                point = std::stoll(text, &used);
            } catch (const std::exception &) {
                used = 0;
            }
            if (used == 0 || used != text.size()) {
                // Perhaps a point's name, which the file tells.
                (arg == "--from" ? startName : endName) = {arg, text};
                continue;
            }
            if (point < 1 || point > std::numeric_limits<std::int32_t>::max())
                throw Failure{kMisused, arg + ": " + quoted(text) + " nem pont sorszáma"};
            (arg == "--from" ? options.start : options.end) = std::int32_t(point);
        } else if (!algorithm && files.empty() && arg.rfind("--", 0) != 0) {
            algorithm = grafok::algo::algorithmNamed(arg);
            if (!algorithm)
                throw Failure{kMisused, "--run: ismeretlen algoritmus: " + quoted(arg) + "; lehet " + algorithmNames()};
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
            run = grafok::algo::runOnCells(grid.cells, grid.kind, *algorithm, options);
        } catch (const grafok::GraphError &) {
            readGraphFile(in); // fails with the message that places the cell in the file
            throw;
        }
    } else {
        graph = readGraphFile(in);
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

// The key of --check: a graph file of any kind, or an exercise code (a file
// of that name comes first).
grafok::Graph readKey(const std::string &key)
{
    std::error_code error;
    if (!std::filesystem::exists(key, error))
        if (const auto exercise = grafok::exercises::parseExerciseCode(key))
            return grafok::exercises::generateGraph(*exercise);
    if (!grafok::kindOfPath(key) && !grafok::formats::formatOfPath(key))
        throw Failure{kMisused, "--check: " + quoted(key) + ": nem gráffájl, és feladatkód sem"};
    return readGraphFile(key);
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
grafok::exercises::CheckResult checkAnswerFile(const grafok::Graph &key, const std::string &keyName, const std::string &path)
{
    const grafok::GridData answer = readGridOrFail(path);
    try {
        return grafok::exercises::checkAnswer(key, answer.cells, answer.kind);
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

int checkOne(const grafok::Graph &key, const std::string &keyName, const std::string &path, std::ostream &out)
{
    const grafok::exercises::CheckResult result = checkAnswerFile(key, keyName, path);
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
int checkFolder(const grafok::Graph &key, const std::string &keyName, const std::string &folder, std::ostream &out)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code notSame;
        // The key kept among the answers is no answer.
        if (entry.is_regular_file(error) && grafok::kindOfPath(entry.path().string())
            && !std::filesystem::equivalent(entry.path(), keyName, notSame))
            files.push_back(entry.path());
    }
    if (error)
        throw Failure{kFailed, quoted(folder) + " nem olvasható: " + error.message()};
    if (files.empty())
        throw Failure{kFailed, quoted(folder) + ": a mappában nincs .csm, .csl vagy .el fájl"};
    std::sort(files.begin(), files.end());
    std::int64_t right = 0;
    for (const auto &file : files) {
        out << file.filename().string() << ": ";
        try {
            const grafok::exercises::CheckResult result = checkAnswerFile(key, keyName, file.string());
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

int checkAnswers(const std::vector<std::string> &args, std::ostream &out)
{
    if (args.size() != 3)
        throw Failure{kMisused, "--check: két paraméter kell, a kulcs (fájl vagy feladatkód) és a válasz (fájl vagy mappa)"};
    const std::string &answer = args[2];
    std::error_code error;
    const bool folder = std::filesystem::is_directory(answer, error);
    if (!folder)
        kindOf(answer); // an unknown kind is a wrong invocation, before the key is read
    const grafok::Graph key = readKey(args[1]);
    const int status = folder ? checkFolder(key, args[1], answer, out) : checkOne(key, args[1], answer, out);
    out.flush();
    if (!out)
        throw Failure{kFailed, "a kimenet nem írható"};
    return status;
}

void expectFiles(const std::vector<std::string> &args, const std::string &option)
{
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
        if (option == "--convert") {
            const auto body = std::find(args.begin() + 1, args.end(), "--tikz-body");
            const bool pictureOnly = body != args.end();
            if (pictureOnly)
                args.erase(body);
            expectFiles(args, option);
            convert(args[1], args[2], pictureOnly, err);
            return 0;
        }
        if (option == "--draw") {
            expectFiles(args, option);
            draw(args[1], args[2], argv[0]);
            return 0;
        }
        if (option == "--run") {
            runAlgorithm(args, out, err, argv[0]);
            return 0;
        }
        if (option == "--check")
            return checkAnswers(args, out);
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
