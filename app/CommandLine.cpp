#include "CommandLine.h"

#include "Conversion.h"
#include "GrafokError.h"
#include "Graph.h"
#include "GraphLayout.h"
#include "GraphScene.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

const char kHelp[] = "Használat:\n"
                     "  grafok                        a program ablakaival\n"
                     "  grafok --convert BE KI        a BE fájl gráfját a KI fájlba írja, KI fajtája\n"
                     "                                szerint (.csm csúcsmátrix, .csl csúcslista,\n"
                     "                                .el éllista)\n"
                     "  grafok --draw BE KI.svg       a BE fájl gráfjának rajza SVG-képként\n"
                     "  grafok --draw BE KI.png       vagy PNG-képként\n"
                     "  grafok --help                 ez a leírás\n"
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

grafok::GridData readGridOrFail(const std::string &path)
{
    const grafok::FileFormat::Kind kind = kindOf(path);
    try {
        return grafok::readGridFile(path, kind);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(path) + " nem olvasható: " + error.what()};
    }
}

grafok::Graph readGraphFile(const std::string &path)
{
    const grafok::GridData grid = readGridOrFail(path);
    try {
        return grafok::readGraph(grid.cells, grid.kind);
    } catch (const grafok::GraphError &error) {
        throw Failure{kFailed, path + ": " + error.what()};
    }
}

void convert(const std::string &in, const std::string &out)
{
    const grafok::FileFormat::Kind target = kindOf(out);
    const grafok::Graph graph = readGraphFile(in);
    grafok::GridData grid;
    try {
        grid = grafok::gridOf(graph, target);
    } catch (const std::runtime_error &error) {
        // A cell the kind cannot hold, or a grid too large for it.
        throw Failure{kFailed, in + ": " + error.what()};
    }
    try {
        grafok::writeGridFile(out, grid);
    } catch (const grafok::GrafokError &error) {
        throw Failure{kFailed, quoted(out) + " nem írható: " + error.what()};
    }
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder, fonts) are no concern of a
    // teacher drawing a file: standard error keeps only our messages.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    });
    int argc = 1;
    char *argv[] = {program, nullptr};
    QApplication app(argc, argv);
    GraphScene scene;
    if (refusal.empty())
        scene.draw(graph, grafok::layOut(GraphScene::requestFor(graph, grafok::LayoutEngine::Automatic)));
    else
        scene.drawMessage(QString::fromStdString(refusal));
    const QString problem = scene.saveImage(QFile::decodeName(QByteArray::fromStdString(out)));
    if (!problem.isEmpty())
        throw Failure{kFailed, problem.toStdString()};
}

void expectFiles(const std::vector<std::string> &args, const std::string &option)
{
    if (args.size() != 3)
        throw Failure{kMisused, option + ": két fájlnév kell, a bemenet és a kimenet"};
}

} // namespace

std::optional<int> runCommandLine(int argc, char *argv[], std::ostream &out, std::ostream &err)
{
    if (argc < 2 || std::string(argv[1]).rfind("--", 0) != 0)
        return std::nullopt;
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const std::string &option = args.front();
        if (option == "--help") {
            out << kHelp;
            return 0;
        }
        if (option == "--convert") {
            expectFiles(args, option);
            convert(args[1], args[2]);
            return 0;
        }
        if (option == "--draw") {
            expectFiles(args, option);
            draw(args[1], args[2], argv[0]);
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
