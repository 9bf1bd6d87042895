#include "Sentences.h"

#include "Trace.h"

namespace grafok::algo {

namespace {

// The number's last word as it is said, and its place value.
bool soundsBack(std::int64_t number)
{
    if (number < 0)
        number = -number;
    if (number == 0)
        return true; // nulla
    int place = 0;
    while (number % 10 == 0) {
        number /= 10;
        ++place;
    }
    const int digit = int(number % 10);
    if (place >= 6)
        return true; // millió, milliárd
    if (place >= 3)
        return false; // ezer
    if (place == 2)
        return true; // száz
    if (place == 1)
        return digit == 2 || digit == 3 || digit == 6 || digit == 8; // húsz, harminc, hatvan, nyolcvan
    return digit == 3 || digit == 6 || digit == 8; // három, hat, nyolc
}

// "az" before a number said with a vowel first: egy, öt, ezer, egymillió.
bool takesAz(std::int64_t number)
{
    if (number <= 0)
        return false;
    const std::string digits = std::to_string(number);
    if (digits[0] == '5')
        return true;
    return digits[0] == '1' && digits.size() % 3 == 1;
}

std::string capital(std::string text)
{
    if (text.rfind("a", 0) == 0)
        text[0] = 'A';
    return text;
}

// "az 1 → 2 él", "a 2 – 3 él".
std::string theEdge(const Graph &graph, std::int64_t edge, bool undirected, bool capitalized = false)
{
    const Edge &e = graph.edges[std::size_t(edge)];
    const std::string text = (takesAz(e.from) ? "az " : "a ") + std::to_string(e.from)
        + (undirected ? " – " : " → ") + std::to_string(e.to) + " él";
    return capitalized ? capital(text) : text;
}

// Where a point's edges are read.
std::string whereEdgesOf(const Graph &graph, std::int32_t point, bool undirected)
{
    const std::string row = std::to_string(point) + ". sorában";
    switch (graph.kind) {
    case FileFormat::Kind::Matrix:
        return undirected ? "a mátrix " + row + " és " + std::to_string(point) + ". oszlopában"
                          : "a mátrix " + row;
    case FileFormat::Kind::List:
        return undirected ? "a lista minden sorában" : "a lista " + row;
    case FileFormat::Kind::Edges:
        return undirected ? "az éllista minden sorának „tól” és „ig” cellájában"
                          : "az éllista minden sorának „tól” cellájában";
    }
    return {};
}

std::string containerOf(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Bfs:
    case Algorithm::TopologicalOrder:
        return "sor";
    case Algorithm::Dfs:
    case Algorithm::StrongComponents:
        return "verem";
    default:
        return "prioritási sor";
    }
}

std::string number(std::int64_t value)
{
    return value == kNoDistance ? "∞" : std::to_string(value);
}

// The first change of `field` the current step made.
const Change *changeOf(const Run &run, const Replay &replay, Field field)
{
    const Trace &trace = *run.trace;
    const std::size_t at = replay.step() - 1;
    for (std::size_t change = trace.steps[at].firstChange; change < trace.changesEnd(at); ++change)
        if (trace.changes[change].field == field)
            return &trace.changes[change];
    return nullptr;
}

} // namespace

std::string thePoint(std::int64_t point, bool capitalized)
{
    const std::string text = (takesAz(point) ? "az " : "a ") + std::to_string(point) + ". pont";
    return capitalized ? capital(text) : text;
}

std::string onto(std::int64_t value)
{
    return std::to_string(value) + (soundsBack(value) ? "-ra" : "-re");
}

std::string from(std::int64_t value)
{
    return std::to_string(value) + (soundsBack(value) ? "-ról" : "-ről");
}

std::string startSentence(const Run &run)
{
    if (!run.trace || run.trace->steps.empty())
        return std::string();
    return "Kezdés: " + std::string(info(run.algorithm).name) + ".";
}

std::string stepSentence(const Graph &graph, const Run &run, const Replay &replay)
{
    const Step &step = *currentStep(replay, run);
    const bool undirected = info(run.algorithm).undirected;
    const std::string point = thePoint(step.point, true);
    const std::string container = containerOf(run.algorithm);
    const std::int32_t target = step.edge >= 0 ? graph.edges[std::size_t(step.edge)].to : 0;
    switch (step.kind) {
    case StepKind::Start:
        return point + " a kezdőpont: távolsága 0, a " + container + "ba kerül.";
    case StepKind::NewTree:
        return point + " még nem látott: innen indul egy új " + (undirected ? "fa." : "bejárás.");
    case StepKind::Visit:
        if (run.algorithm == Algorithm::Dijkstra)
            return point + " a prioritási sor legkisebb távolságú pontja (" + number(replay.distance(step.point))
                + "): kikerül, távolsága végleges; éleit " + whereEdgesOf(graph, step.point, false) + " keressük.";
        return point + " kikerül a " + container + "ból; éleit " + whereEdgesOf(graph, step.point, undirected)
            + " keressük.";
    case StepKind::Discover:
        return theEdge(graph, step.edge, undirected, true) + " új pontot ér el: " + thePoint(target)
            + (run.algorithm == Algorithm::Bfs
                   ? " távolsága " + std::to_string(replay.distance(target)) + ", a sorba kerül."
                   : " a verembe kerül.");
    case StepKind::Seen:
        return theEdge(graph, step.edge, undirected, true) + " már látott pontba vezet.";
    case StepKind::Relax: {
        const Change *change = changeOf(run, replay, Field::Distance);
        const std::string along = " " + theEdge(graph, step.edge, false) + " mentén.";
        if (!change)
            return std::string();
        if (change->before == kNoDistance)
            return thePoint(target, true) + " először érhető el: távolsága " + std::to_string(change->after) + along;
        return thePoint(target, true) + " távolsága " + from(change->before) + " " + onto(change->after)
            + " csökken" + along;
    }
    case StepKind::NoRelax: {
        const Edge &edge = graph.edges[std::size_t(step.edge)];
        const std::int64_t through = replay.distance(step.point) + edge.length;
        return theEdge(graph, step.edge, false, true) + " nem rövidít: " + number(replay.distance(step.point))
            + " + " + std::to_string(edge.length) + " = " + std::to_string(through) + ", nem kevesebb, mint "
            + number(replay.distance(edge.to)) + ".";
    }
    case StepKind::Finish:
        return point + " kész: minden élét megvizsgáltuk.";
    case StepKind::Refused:
    case StepKind::NegativeCycle:
    case StepKind::Cycle:
        return run.warning;
    default:
        return std::string();
    }
}

} // namespace grafok::algo
