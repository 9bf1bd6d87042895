/*
 * Cuts the trace of an algorithm run into the steps a student would do by hand, asks about each
 * step and marks what was typed. The constructor runs the algorithm on its own copy of the graph
 * and groups the trace's records into adjoining steps. Questions, prompts and right answers are
 * read from a step's first record, while tables and sentences come from moving a replay to a
 * position in the trace. check() compares the typed answer with the table after the step and uses
 * the state before it to explain mistakes. There is one replay per object and const calls move it,
 * so code must seek before reading it and call nothing that seeks in between.
 */
#include "HandRun.h"

#include "AnswerMistakes.h"
#include "HungarianNumbers.h"
#include "Partition.h"
#include "StepMarks.h"
#include "Trace.h"

#include <algorithm>
#include <charconv>

namespace grafok::exercises {

using algo::Algorithm;
using algo::StepKind;

namespace {

// One step of the student's: the run's records [first, end).
struct HandStep
{
    // Index into the trace's steps of the record that opens this step; questions, prompts and
    // right answers are taken from it.
    std::size_t first = 0;
    // One past the step's last record, and so the next step's first: the table after one step is
    // the table before the next.
    std::size_t end = 0;
};

// The records a student's step begins with; the others (an edge examined,
// a point finished, a search back at a point) belong to the step before.
bool leads(Algorithm algorithm, StepKind kind)
{
    // Under Dijkstra the records Start, Visit, Relax, Visit give the steps [0, 1), [1, 3) and [3,
    // 4), since Relax falls to the default and joins the Visit before it. A kind that leads here
    // also needs its case in question() and prompt(), or the student gets only the general prompt
    // and the table.
    switch (kind) {
    case StepKind::Start:
    case StepKind::NewTree:
        return true;
    // In these three searches a new point is asked for at Discover, so a Visit that led as well
    // would split one move into two steps.
    case StepKind::Visit:
        return algorithm != Algorithm::Dfs && algorithm != Algorithm::StrongComponents && algorithm != Algorithm::Bridges;
    case StepKind::Discover:
        return algorithm == Algorithm::Dfs || algorithm == Algorithm::StrongComponents || algorithm == Algorithm::Bridges
            || algorithm == Algorithm::Matching;
    case StepKind::ComponentFound:
        return algorithm == Algorithm::Dfs || algorithm == Algorithm::StrongComponents || algorithm == Algorithm::Bridges;
    // In a matching, swapping the pairs along the path is a step of its own, apart from the search
    // that found the path.
    case StepKind::Augment:
        return algorithm == Algorithm::Matching;
    // The Euler trail: where it starts, and each edge walked; a point put
    // at the trail's front changes nothing the table shows.
    case StepKind::Degrees:
    case StepKind::Walk:
    case StepKind::Detour:
        return true;
    // Only these two ask when a point is done; in the strong components a Finish stays inside the
    // step before it.
    case StepKind::Finish:
        return algorithm == Algorithm::Dfs || algorithm == Algorithm::Bridges;
    case StepKind::Coloured:
    case StepKind::Pass:
    case StepKind::Intermediate:
    case StepKind::InDegrees:
    case StepKind::TreeTaken:
    case StepKind::TreeRefused:
        return true;
    default:
        return false;
    }
}

// The text must begin with a one-byte lower-case "a": callers that open a sentence with it
// overwrite byte 0 with 'A'.
std::string thePoint(std::int32_t point)
{
    return theNumber(point) + ". pont";
}

// Names an empty cell in a message, where it would otherwise leave a gap after "helyesen" or
// "nem".
std::string cellOrEmpty(const std::string &text)
{
    return text.empty() ? std::string("üres") : text;
}

// Brings a cell to one spelling before it is compared or read as a number: "2. Komponens" becomes
// "2.komponens" and then "2". Both the typed and the right text must go through it, since the
// right one may hold the same words and capitals.
std::string withoutBlanks(const std::string &text)
{
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == ' ' || c == '\t')
            continue;
        // An arrow typed as two ASCII characters becomes the single one. The extra step over '>'
        // keeps it from being added again, and a minus before a digit stays as it is.
        if (c == '-' && at + 1 < text.size() && text[at + 1] == '>') {
            plain += "→";
            ++at;
            continue;
        }
        // Only the bytes A to Z are lowered here. The bytes of a UTF-8 accented letter lie above
        // them and pass unchanged, which is why those capitals are replaced as whole strings
        // further down.
        plain += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    // The word with its dot must be tried first: taking out "komponens" alone would leave "2."
    // from "2.komponens", which is neither equal to "2" nor a number.
    for (const std::string word : {".komponens", "komponens"})
        if (const auto at = plain.find(word); at != std::string::npos)
            plain.erase(at, word.size());
    // The capital accented letters the states may be typed with.
    for (const auto &[capital, small] : {std::pair{"É", "é"}, {"Á", "á"}, {"Ó", "ó"}})
        for (auto at = plain.find(capital); at != std::string::npos; at = plain.find(capital))
            plain.replace(at, std::string(capital).size(), small);
    return plain;
}

// Reads the cell as one whole number or not at all. "1 000" gives 1000 because the blanks go
// first; "12a", "∞", an empty cell and a value too big for 64 bits give nothing.
std::optional<std::int64_t> numberIn(const std::string &text)
{
    const std::string plain = withoutBlanks(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // must be compared too: "12a" would otherwise pass as 12.
    if (error != std::errc() || end != plain.data() + plain.size() || plain.empty())
        return std::nullopt;
    return value;
}

// The state cells of the tables are written with the same stateName(), so check() can compare them
// with these by plain equality.
const std::string kUnseen(algo::stateName(algo::PointState::Unseen));
const std::string kReached(algo::stateName(algo::PointState::Reached));
const std::string kDone(algo::stateName(algo::PointState::Done));

} // namespace

std::optional<Algorithm> algorithmOf(ExerciseKind kind)
{
    // A kind with a target asks for the graph in another representation, so there is no algorithm
    // to run.
    if (infoOf(kind).target)
        return std::nullopt;
    return algo::algorithmNamed(infoOf(kind).command);
}

// Compares text, not values: "7" and " 7 " agree, "07" and "7" do not.
bool sameCell(const std::string &typed, const std::string &right)
{
    // Three ways to write that there is no value yet: a cell left empty is right where the table
    // shows ∞, and the reverse. The test runs on the normalised text, so "Végtelen" counts as
    // well.
    const auto unknown = [](const std::string &text) { return text.empty() || text == "∞" || text == "végtelen"; };
    const std::string a = withoutBlanks(typed);
    const std::string b = withoutBlanks(right);
    return a == b || (unknown(a) && unknown(b));
}

struct HandRun::State
{
    // The parameter hides the member of the same name, so this-> matters: the run and the replay
    // must be built from the copy held here, not from the caller's graph, which may be gone before
    // this object is.
    State(const Graph &graph, Algorithm algorithm)
        : graph(graph)
        , run(algo::run(this->graph, algorithm, runOptions()))
        , replay(this->graph, run)
    {
    }

    static algo::RunOptions runOptions()
    {
        algo::RunOptions options;
        // A hand run is short; a longer one is no exercise.
        options.stepLimit = 100'000;
        return options;
    }

    // Must stay declared before run, and run before replay: members are initialised in the order
    // of their declaration, and each of the later ones is built from those above it.
    Graph graph;
    algo::Run run;
    // Mutable because reading a table or a sentence from a const method means moving it. Its
    // position after such a call is whatever that call left, and two threads must not use one
    // HandRun at the same time.
    mutable algo::Replay replay;
    std::vector<HandStep> steps;
    std::vector<std::string> headings;
    // Whether the trace changes a predecessor anywhere; without such a change the tables have no
    // column for it. The flag below does the same for the points' states.
    bool predecessors = false;
    bool states = false;

    // Checks nothing: the step must be below stepCount(), which also ensures that there is a
    // trace.
    const algo::Step &lead(std::size_t step) const { return run.trace->steps[steps[step].first]; }
    TextTable tableAt(std::size_t at) const;
};

HandRun::HandRun(const Graph &graph, Algorithm algorithm)
    : m_state(std::make_unique<State>(graph, algorithm))
{
    State &s = *m_state;
    // Without a trace there are no steps and no headings, so stepCount() is 0 and the methods that
    // take a step must not be called with one, apart from the two tables.
    if (!s.run.trace)
        return;
    const auto &records = s.run.trace->steps;
    // The very first record opens a step even when its kind does not lead. This keeps back() from
    // being called on an empty vector and leaves no record outside the steps.
    for (std::size_t at = 0; at < records.size(); ++at)
        if (leads(algorithm, records[at].kind) || s.steps.empty())
            s.steps.push_back({at, at + 1});
        else
            s.steps.back().end = at + 1;
    // The columns are settled once for the whole run, not step by step, so the table keeps its
    // shape from the first step to the last.
    for (const algo::Change &change : s.run.trace->changes) {
        s.predecessors |= change.field == algo::Field::Predecessor;
        s.states |= change.field == algo::Field::State;
    }
    // The table here is a matrix of path lengths with one column for each point, so neither the
    // value heading nor the two optional ones apply.
    if (algorithm == Algorithm::FloydWarshall) {
        for (std::int32_t point = 1; point <= graph.points; ++point)
            s.headings.push_back(std::to_string(point));
        return;
    }
    // The order value, predecessor, state must match the order in which tableAt() fills a row;
    // check() relies on the value being first and the state last.
    s.headings.push_back(present::pointValueHeading(algorithm));
    if (s.predecessors)
        s.headings.push_back("előző");
    if (s.states)
        s.headings.push_back("állapot");
}

// Defined here, where State is complete, because unique_ptr needs the whole type to delete it.
HandRun::~HandRun() = default;

const Graph &HandRun::graph() const
{
    // The copy made at construction; the reference holds only as long as this object lives.
    return m_state->graph;
}

const algo::Run &HandRun::run() const
{
    return m_state->run;
}

Algorithm HandRun::algorithm() const
{
    return m_state->run.algorithm;
}

std::size_t HandRun::stepCount() const
{
    return m_state->steps.size();
}

std::vector<std::string> HandRun::headings() const
{
    return m_state->headings;
}

// `at` counts the records already applied: 0 is the state before the first one, and a step's `end`
// is the state after its last.
TextTable HandRun::State::tableAt(std::size_t at) const
{
    replay.seek(at);
    TextTable table;
    const std::int32_t n = graph.points;
    for (std::int32_t point = 1; point <= n; ++point) {
        std::vector<std::string> row;
        if (run.algorithm == Algorithm::FloydWarshall) {
            for (std::int32_t to = 1; to <= n; ++to) {
                // Row `point`, column `to`: the length of the best path known so far, with ∞ while
                // there is none.
                const std::int64_t length = replay.pathLength(point, to);
                row.push_back(length == algo::kNoDistance ? "∞" : std::to_string(length));
            }
        } else {
            row.push_back(present::pointValue(run, &replay, point, "∞"));
            if (predecessors) {
                // Points are numbered from 1, so 0 stands for no predecessor and becomes an empty
                // cell.
                const std::int32_t before = replay.predecessor(point);
                row.push_back(before == 0 ? std::string() : std::to_string(before));
            }
            if (states)
                row.push_back(std::string(algo::stateName(replay.state(point))));
        }
        table.push_back(std::move(row));
    }
    return table;
}

TextTable HandRun::tableBefore(std::size_t step) const
{
    // A step out of range gives the table before any record instead of reading past the steps, so
    // this works even for a run without a trace.
    return m_state->tableAt(step < stepCount() ? m_state->steps[step].first : 0);
}

TextTable HandRun::tableAfter(std::size_t step) const
{
    // Out of range falls back to position 0 too: the starting table, not the final one.
    return m_state->tableAt(step < stepCount() ? m_state->steps[step].end : 0);
}

HandQuestion HandRun::question(std::size_t step) const
{
    // What has to be answered besides the table: a point, whether an edge is taken, or nothing.
    // Kinds such as Pass, Intermediate or Augment fall to the default, where the table alone is
    // marked.
    switch (m_state->lead(step).kind) {
    case StepKind::NewTree:
    case StepKind::Visit:
    case StepKind::Discover:
    case StepKind::ComponentFound:
    case StepKind::Degrees:
    case StepKind::Walk:
    case StepKind::Detour:
        return HandQuestion::Point;
    case StepKind::Start:
        // Elsewhere the prompt itself names the starting point, so there is nothing to ask; in a
        // matching the free point the next search starts from is the question.
        return algorithm() == Algorithm::Matching ? HandQuestion::Point : HandQuestion::None;
    case StepKind::Finish:
        return algorithm() == Algorithm::Dfs || algorithm() == Algorithm::Bridges ? HandQuestion::Point
                                                                                 : HandQuestion::None;
    case StepKind::Coloured:
        return HandQuestion::Point;
    case StepKind::TreeTaken:
    case StepKind::TreeRefused:
        return HandQuestion::Decision;
    default:
        return HandQuestion::None;
    }
}

std::int32_t HandRun::point(std::size_t step) const
{
    const algo::Step &lead = m_state->lead(step);
    // The edge's other end: an edge read as undirected is met from either.
    if (lead.kind == StepKind::Discover || lead.kind == StepKind::Walk || lead.kind == StepKind::Detour) {
        const Edge &edge = m_state->graph.edges[std::size_t(lead.edge)];
        // For the edge 2 → 5 a record at point 2 gives 5, and one at point 5 gives 2. Taking
        // edge.to without the test would return the point the search already stands on in the
        // second case.
        return edge.from == lead.point ? edge.to : edge.from;
    }
    return lead.point;
}

std::int64_t HandRun::edge(std::size_t step) const
{
    // The -1 marks a step without a decision; callers use the result as an index into the edges,
    // so they must ask for it only at a Decision step.
    return question(step) == HandQuestion::Decision ? m_state->lead(step).edge : -1;
}

bool HandRun::taken(std::size_t step) const
{
    return m_state->lead(step).kind == StepKind::TreeTaken;
}

std::string HandRun::sentences(std::size_t step) const
{
    std::string text;
    for (std::size_t at = m_state->steps[step].first; at < m_state->steps[step].end; ++at) {
        // The replay tells the sentence of the record applied last, so record `at` needs the
        // position at + 1.
        m_state->replay.seek(at + 1);
        // A line break goes only between sentences, never at the end; the exercise sheet turns
        // these breaks into spaces.
        text += (text.empty() ? "" : "\n") + m_state->replay.sentence();
    }
    return text;
}

std::string HandRun::prompt(std::size_t step) const
{
    const algo::Step &lead = m_state->lead(step);
    const Algorithm algorithm = this->algorithm();
    switch (lead.kind) {
    case StepKind::Start:
        if (algorithm == Algorithm::Matching)
            return "Az A oldal melyik szabad pontjából keresünk javító utat következőnek?";
        return "A kezdőpont " + theNumber(lead.point) + ". Hogyan áll a táblázat a kezdéskor?";
    case StepKind::NewTree:
        return "A keresés nem ért el minden pontot. Melyik pontból indul újra?";
    case StepKind::Visit:
        // The same kind of record takes a point out of different containers, so the wording
        // follows the algorithm; the plain queue is the default.
        switch (algorithm) {
        case Algorithm::Dijkstra:
            return "Melyik pont kerül ki a prioritási sorból, és mely távolságok változnak?";
        case Algorithm::Prim:
            return "Melyik pont kerül ki a prioritási sorból a fába, és mely kulcsok változnak?";
        case Algorithm::TopologicalOrder:
            return "Melyik pont kerül a sorrendbe, és mely befokok csökkennek?";
        default:
            return "Melyik pont kerül ki a sorból, és mely pontokat éri el?";
        }
    case StepKind::Discover:
        return "Melyik pontot éri el a keresés következőnek?";
    case StepKind::Degrees:
        return "A fokszámok szerint van Euler-út vagy -kör. Melyik pontból indul?";
    case StepKind::Walk:
    case StepKind::Detour: {
        std::string top = thePoint(lead.point);
        // Turns the small article into a capital at the head of the sentence.
        top[0] = 'A';
        return top + " áll a verem tetején. Melyik pontba halad tovább az út, és hogyan áll a táblázat?";
    }
    case StepKind::Augment:
        return "Megvan a javító út: hogyan cserélődnek a párok?";
    case StepKind::ComponentFound:
        return "Melyik pontnál zárul le a következő komponens?";
    case StepKind::Finish:
        return "Melyik pont lesz kész következőnek?";
    case StepKind::Coloured:
        return "Melyik pont kap színt következőnek, és melyiket?";
    case StepKind::Pass:
        // The same record opens a round in some algorithms and only sets the table up in others.
        // For Bellman–Ford and the maximum flow its `other` field is the number of the round; the
        // rest ask for the starting table.
        if (algorithm == Algorithm::BellmanFord)
            return groupedNumber(lead.other) + ". menet: mely távolságok változnak?";
        if (algorithm == Algorithm::Kruskal)
            return "Az élek hossz szerint sorba rendezve; minden pont még külön fa. Hogyan áll a táblázat?";
        if (algorithm == Algorithm::MaxFlow)
            return groupedNumber(lead.other) + ". kör: javító utat keresünk a forrásból, szélességi kereséssel a "
                   "maradék kapacitású éleken. Hogyan áll a táblázat?";
        if (algorithm == Algorithm::Matching)
            return "A pontok kétszínezéssel két oldalra kerülnek (az 1. pont oldala az A); még nincs pár. Hogyan áll "
                   "a táblázat?";
        if (algorithm == Algorithm::Coloring || algorithm == Algorithm::WelshPowell || algorithm == Algorithm::Dsatur)
            return "A pontok sorba állnak a színezéshez; még egyiknek sincs színe. Hogyan áll a táblázat?";
        return "Mik a kezdő távolságok?";
    case StepKind::Intermediate:
        return "Mostantól " + thePoint(lead.point) + " is lehet az utak belsejében: mely cellák változnak?";
    case StepKind::InDegrees:
        return "Mennyi az egyes pontok befoka?";
    case StepKind::TreeTaken:
    case StepKind::TreeRefused: {
        // One prompt for both outcomes, so that the question does not give away whether the edge
        // is taken.
        const Edge &edge = m_state->graph.edges[std::size_t(lead.edge)];
        return "A következő él: " + theNumber(edge.from) + " – " + groupedNumber(edge.to) + " (hossza "
            + std::to_string(edge.length) + "). Bekerül a fába, vagy kört zárna?";
    }
    default:
        return "Mi történik a következő lépésben?";
    }
}

// Several answers can be right by the algorithm while a step is checked against the one this run
// took, so the student must know how ties are broken. The sentences therefore have to agree with
// the order the algorithms really use; a change there needs a change here.
std::string HandRun::rule() const
{
    switch (algorithm()) {
    case Algorithm::Dijkstra:
    case Algorithm::Prim:
        return "A program egyenlő kulcsú pontok közül a kisebb sorszámút veszi ki előbb a prioritási sorból.";
    case Algorithm::Kruskal:
        return "A program egyenlő hosszú élek közül azt veszi előbb, amelyik a rácsban előbb áll.";
    case Algorithm::BellmanFord:
        return "A program menetenként az éleket a rács sorrendjében veszi.";
    case Algorithm::FloydWarshall:
        return "A program a k. menetben a k. pontot engedi az utak belsejébe.";
    case Algorithm::MaxFlow:
        return "A program körönként a legkevesebb élű javító utat keresi (Edmonds–Karp): szélességi keresés a "
               "forrásból, a pontok szomszédait abban a sorrendben véve, ahogy a gráf tartalmazza őket.";
    case Algorithm::Coloring:
        return "A program a pontokat sorszámuk szerint színezi, mindet a legkisebb olyan színnel, amely egyik "
               "szomszédjáé sem.";
    case Algorithm::WelshPowell:
        return "A program a pontokat fokszám szerint csökkenő sorrendben színezi (egyenlő fokszámnál a kisebb "
               "sorszámút előbb), mindet a legkisebb olyan színnel, amely egyik szomszédjáé sem.";
    case Algorithm::Dsatur:
        return "A program mindig azt a pontot színezi, amelynek szomszédai a legtöbb különböző színt viselik; "
               "egyenlőségnél a nagyobb fokszámút, majd a kisebb sorszámút, a legkisebb olyan színnel, amely egyik "
               "szomszédjáé sem.";
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        // The last sentence separates two measures: the steps are compared with this run's own
        // trail, though another trail may be just as good as a whole result. The matching's rule
        // below makes the same distinction.
        return "A program a verem tetején álló pontból mindig az első be nem járt élén megy tovább, abban a sorrendben, "
               "ahogy az ábrázolása tartalmazza az éleit; ha nincs ilyen éle, a pont kikerül a veremből az út elejére. "
               "Egy körnél az első pontból indul, amelynek éle van; egy útnál a páratlan fokú (irányítva: a több kimenő "
               "élű) pontból. Az egész eredményként bármely Euler-út helyes.";
    case Algorithm::Matching:
        return "A program az A oldal szabad pontjaiból sorszám szerint keres javító utat mélységi kereséssel, a pontok "
               "éleit abban a sorrendben véve, ahogy az ábrázolásuk tartalmazza őket. Az egész eredményként bármely "
               "legnagyobb párosítás és bármely legkisebb lefogó ponthalmaz helyes.";
    case Algorithm::TopologicalOrder:
        return "A program a kész pontokat sorban tartja; a kezdéskor befok nélküli pontok a kisebb sorszámútól kerülnek "
               "a sorba, a pont szomszédai abban a sorrendben, ahogy az ábrázolása tartalmazza őket.";
    default:
        return "A program a pont szomszédait abban a sorrendben veszi, ahogy az ábrázolása tartalmazza őket; új keresés "
               "a legkisebb sorszámú nem látott pontból indul.";
    }
}

namespace {

// Whether, after walking one edge from `top` to `typed`, every edge not
// walked yet is still reached from `typed`, the edges read both ways.
bool restReachableAfter(const Graph &graph, const algo::Replay &before, bool undirected, std::int32_t top,
                        std::int32_t typed)
{
    // The edges that would still be open after the move. With 1–2, 1–3, 3–4 and 1–4 open, going
    // from 1 to 2 leaves the last three, none of which is reached from 2, so the answer is false.
    std::vector<std::pair<std::int32_t, std::int32_t>> left;
    bool skipped = false;
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        // In an Euler run the replay's tree marks stand for the edges already walked.
        if (before.inTree(std::int64_t(index)))
            continue;
        const bool walkedNow = (edge.from == top && edge.to == typed) || (undirected && edge.from == typed && edge.to == top);
        // Undirected twins both stand for the edge walked: both go.
        if (walkedNow && (!skipped || undirected)) {
            // In a directed graph only one matching edge is used up by the move, so a second
            // parallel one stays in the list. Read as undirected, the edge is stored in both
            // directions and both records must go, or its twin would seem to lead back.
            skipped = true;
            continue;
        }
        left.emplace_back(edge.from, edge.to);
    }
    return edgesReachedFrom(left, typed, graph.points);
}

// Why the student's point is not the one the run takes.
void namePointMistake(MistakeList &list, const HandRun &hand, std::size_t step, std::int32_t typed,
                      const algo::Replay &before)
{
    // `before` must stand at the step's first record, and it is the same replay that `hand` moves:
    // calling a table or sentence method of `hand` in here would change what is read from it
    // below. point() and question() do not seek.
    const std::int32_t right = hand.point(step);
    const std::string rightOne = "a helyes: " + thePoint(right);
    const auto waiting = before.waiting();
    const auto waits = std::find_if(waiting.begin(), waiting.end(),
                                    [typed](const algo::Replay::Waiting &each) { return each.point == typed; });
    const auto rightWaits = std::find_if(waiting.begin(), waiting.end(),
                                         [right](const algo::Replay::Waiting &each) { return each.point == right; });
    const Algorithm algorithm = hand.algorithm();
    const bool keyed = algorithm == Algorithm::Dijkstra || algorithm == Algorithm::Prim;
    std::string said = thePoint(typed) + " nem jó: ";
    said[0] = 'A';
    // The tie must be tested before the plain wrong key, which would match it too. If the right
    // point waits with key 4, a typed point with key 4 breaks only the tie rule, while one with
    // key 7 is not the smallest at all.
    if (keyed && waits != waiting.end() && rightWaits != waiting.end() && waits->key == rightWaits->key) {
        list.addUnplaced(MistakeKind::TieNotPreferred, [&] {
            return said + "egyenlő kulcs (" + std::to_string(waits->key) + ") esetén a kisebb sorszámú pont jön előbb, "
                + rightOne + ".";
        });
    } else if (keyed && waits != waiting.end()) {
        list.addUnplaced(MistakeKind::WrongPoint, [&] {
            return said + "a prioritási sorból a legkisebb kulcsú pont jön, " + rightOne + ".";
        });
    } else if (waits != waiting.end() && before.waitingName() == "sor") {
        list.addUnplaced(MistakeKind::WrongPoint,
                         [&] { return said + "a sorból az elején álló pont jön, " + rightOne + "."; });
    } else if (hand.question(step) == HandQuestion::Point && typed >= 1 && typed <= hand.graph().points
               && before.state(typed) == algo::PointState::Unseen
               && std::any_of(hand.graph().edges.begin(), hand.graph().edges.end(), [&](const Edge &edge) {
                      // The typed point is an unseen neighbour of the current one, so the move is
                      // possible but comes too early. The range test ahead of state() is needed
                      // because the student may have typed any number.
                      return edge.from == before.currentPoint() && edge.to == typed;
                  })) {
        list.addUnplaced(MistakeKind::NeighbourOrder, [&] {
            return said + "a szomszédok abban a sorrendben jönnek, ahogy az ábrázolás tartalmazza őket; "
                + rightOne + ".";
        });
    } else {
        list.addUnplaced(MistakeKind::WrongPoint, [&] { return said + rightOne + "."; });
    }
    // Table cells are placed by column and point from 1 up, so (0, 0) can only mean the question
    // above the table.
    list.mark(0, 0);
}

// Why the student's next point of an Euler trail is not the one the run
// walks to from `top`: no edge there, only walked ones, or an edge the
// rule does not take first; a bridge of the edges left, crossed while
// another edge was left, named as such.
void nameTrailMistake(MistakeList &list, const HandRun &hand, std::size_t step, std::int32_t top, std::int32_t typed,
                      const algo::Replay &before)
{
    const Graph &graph = hand.graph();
    const bool undirected = hand.algorithm() == Algorithm::EulerUndirected;
    const auto joins = [&](const Edge &edge, std::int32_t a, std::int32_t b) {
        return (edge.from == a && edge.to == b) || (undirected && edge.from == b && edge.to == a);
    };
    // `any`: an edge joins the two points; `open`: one of those is not walked yet; `other`: an
    // open edge leads from `top` to some point other than the typed one.
    bool any = false, open = false, other = false;
    for (std::size_t index = 0; index < graph.edges.size(); ++index) {
        const Edge &edge = graph.edges[index];
        const bool walked = before.inTree(std::int64_t(index));
        if (joins(edge, top, typed)) {
            any = true;
            open = open || !walked;
        } else if (!walked && (edge.from == top || (undirected && edge.to == top))) {
            other = true;
        }
    }
    const std::string edgeWords = theNumber(top) + (undirected ? " – " : " → ") + groupedNumber(typed) + " él";
    const std::string rightOne = "a helyes: " + thePoint(hand.point(step)) + ".";
    std::string said = thePoint(typed) + " nem jó: ";
    said[0] = 'A';
    // From the plainest reason to the finest: no such edge, an edge already walked, a bridge
    // crossed too early, and last a legal move that only the program's order rules out.
    if (!any) {
        list.addUnplaced(MistakeKind::WrongPoint, [&] { return said + "nincs ilyen él; " + rightOne; });
    } else if (!open) {
        list.addUnplaced(MistakeKind::Twice, [&] {
            return said + edgeWords + " már be van járva, egy élen az út csak egyszer halad át; " + rightOne;
        });
    } else if (other && !restReachableAfter(graph, before, undirected, top, typed)) {
        // Crossing a bridge is a mistake only while `top` has another open edge, hence the test of
        // `other` first: when the bridge is the one way on, the trail has to take it.
        list.addUnplaced(MistakeKind::BridgeCrossed, [&] {
            return said + edgeWords + " híd a még be nem járt élek között, pedig " + thePoint(top)
                + "nak más éle is maradt: a túloldalról az út nem térne vissza; " + rightOne;
        });
    } else {
        list.addUnplaced(MistakeKind::NeighbourOrder, [&] {
            return said + "a program a pont be nem járt élei közül azt veszi, amelyik az ábrázolásában előbb áll; "
                + rightOne;
        });
    }
    list.mark(0, 0);
}

void nameDecisionMistake(MistakeList &list, const HandRun &hand, std::size_t step)
{
    const Edge &edge = hand.graph().edges[std::size_t(hand.edge(step))];
    std::string named = theNumber(edge.from) + " – " + groupedNumber(edge.to) + " él";
    named[0] = 'A';
    // This is called only for a wrong decision, so the right answer alone tells what the student
    // did: if the edge is refused, they took it.
    if (!hand.taken(step))
        list.addUnplaced(MistakeKind::ClosesCycle, [&] {
            return named + " kört zárna: két pontja már egy fában van, ezért nem kerül be.";
        });
    else
        list.addUnplaced(MistakeKind::TreeEdgeRefused, [&] {
            return named + " két különböző fát köt össze, ezért bekerül a fába.";
        });
    list.mark(0, 0);
}

// Whether the partner typed in `row` is typed as another point's partner
// too, and not as this point's: two pairs sharing a point.
bool sharedPartner(const TextTable &typed, std::size_t row)
{
    const auto partnerOf = [&](std::size_t at) {
        return at < typed.size() && !typed[at].empty() ? numberIn(typed[at][0]) : std::nullopt;
    };
    const auto partner = partnerOf(row);
    // Without this return an empty cell would compare equal to the other empty ones, and the
    // missing partner would be read.
    if (!partner)
        return false;
    // If rows 1 and 3 both hold 4, point 4 is in two pairs and both rows count as shared. A row
    // that names its own point, such as 4 in row 4, is not counted as the second pair.
    for (std::size_t other = 0; other < typed.size(); ++other)
        if (other != row && partnerOf(other) == partner && std::int64_t(other + 1) != *partner)
            return true;
    return false;
}

// The step's relaxed edge into `point`: its source and length, when the
// step shortened the point's distance or key.
std::optional<std::pair<std::int32_t, std::int32_t>> relaxedInto(const HandRun &hand, std::size_t first, std::size_t end,
                                                               std::int32_t point)
{
    const auto &records = hand.run().trace->steps;
    // Backwards, because one pass may shorten a distance more than once: if point 5 drops to 9
    // through 2 and then to 7 through 4, the table shows 7, and the edge from 4 is the one that
    // explains it.
    for (std::size_t at = end; at > first; --at) {
        const algo::Step &record = records[at - 1];
        if (record.kind != StepKind::Relax || record.edge < 0)
            continue;
        const Edge &edge = hand.graph().edges[std::size_t(record.edge)];
        if (edge.to == point && edge.from != point)
            return std::pair{edge.from, edge.length};
        // Prim reads edges from either end, so the edge may reach the point against its stored
        // direction; the source is then its `to`.
        if (hand.algorithm() == Algorithm::Prim && edge.from == point)
            return std::pair{edge.to, edge.length};
    }
    return std::nullopt;
}

} // namespace

// The step must be below stepCount(). A missing or wrong answer to the question does not end the
// check: the table is still compared cell by cell.
CheckResult HandRun::check(std::size_t step, const StepAnswer &answer) const
{
    MistakeList list;
    const State &s = *m_state;
    const TextTable before = tableBefore(step);
    const TextTable after = tableAfter(step);
    // Has to come after the two tables, which move the same replay; the functions that explain a
    // wrong point read the waiting points, states and walked edges from this position.
    s.replay.seek(s.steps[step].first);
    // Counts what could be marked, right or wrong: the question, if there is one, and each cell of
    // the table.
    std::int64_t cells = 0;
    switch (question(step)) {
    case HandQuestion::Point:
        ++cells;
        if (!answer.point)
            list.addUnplaced(MistakeKind::WrongPoint,
                             [&] { return "Nincs megadva a pont; a helyes: " + thePoint(point(step)) + "."; });
        else if (*answer.point != point(step) && (s.lead(step).kind == StepKind::Walk || s.lead(step).kind == StepKind::Detour))
            nameTrailMistake(list, *this, step, s.lead(step).point, *answer.point, s.replay);
        else if (*answer.point != point(step))
            namePointMistake(list, *this, step, *answer.point, s.replay);
        // The functions that explain a wrong point set this mark themselves; only the missing
        // point needs it here.
        if (!answer.point)
            list.mark(0, 0);
        break;
    case HandQuestion::Decision:
        ++cells;
        if (answer.taken != taken(step))
            nameDecisionMistake(list, *this, step);
        break;
    case HandQuestion::None:
        break;
    }
    const Algorithm algorithm = this->algorithm();
    const bool distances = algorithm == Algorithm::Dijkstra || algorithm == Algorithm::BellmanFord
        || algorithm == Algorithm::Prim;
    // -1 when the run has no states; stateOf() then returns an empty text and no cell is taken for
    // a finished point's.
    const int stateColumn = s.states ? int(s.headings.size()) - 1 : -1;
    const auto stateOf = [&](const TextTable &table, std::size_t row) {
        return stateColumn < 0 ? std::string() : table[row][std::size_t(stateColumn)];
    };
    // Kruskal's labels only say which points share a tree, so they are collected here and compared
    // as a partition after the loop. That needs one cell per row, as the place in these vectors is
    // taken for the point.
    std::vector<std::int32_t> expectedParts, typedParts;
    const bool partitioned = algorithm == Algorithm::Kruskal;
    for (std::size_t row = 0; row < after.size(); ++row)
        for (std::size_t col = 0; col < after[row].size(); ++col) {
            ++cells;
            // The typed table may have fewer rows or cells than the right one; what is absent
            // counts as empty, and so is accepted where the right cell is ∞ or empty.
            const std::string typed = row < answer.table.size() && col < answer.table[row].size()
                ? answer.table[row][col]
                : std::string();
            const std::string &right = after[row][col];
            const std::int32_t point = std::int32_t(row + 1);
            if (partitioned) {
                // A cell that is no number is wrong on its own, and joins no
                // other point's tree.
                const auto label = numberIn(typed);
                expectedParts.push_back(std::int32_t(numberIn(right).value_or(0)));
                // A label of its own for each unreadable cell: points 2 and 5 get -2 and -5, so
                // two such cells do not look like one tree.
                typedParts.push_back(label ? std::int32_t(*label) : -point);
                if (!label)
                    list.addAt(MistakeKind::WrongValue, 1, int(point), [&] {
                        std::string where = thePoint(point);
                        where[0] = 'A';
                        return where + ", " + s.headings[col] + ": egy szám kell (helyesen " + cellOrEmpty(right) + ").";
                    });
                continue;
            }
            if (sameCell(typed, right))
                continue;
            const int c = int(col) + 1;
            std::string where = algorithm == Algorithm::FloydWarshall
                ? "d(" + std::to_string(point) + ", " + s.headings[col] + ")"
                : thePoint(point) + ", " + s.headings[col];
            // A sentence's capital; "d(i, j)" stays as written.
            if (where[0] == 'a')
                where[0] = 'A';
            // Holds references to this cell's variables, so it may be used only within the same
            // turn of the loop.
            const auto generic = [&] { return where + ": helyesen " + cellOrEmpty(right) + ", nem " + cellOrEmpty(typed) + "."; };
            if (int(col) == stateColumn && right == kReached && before[row][col] == kUnseen
                && withoutBlanks(typed) == withoutBlanks(kUnseen)) {
                // The student left the point unseen although this step reached it.
                list.addAt(MistakeKind::ReachedWhenTaken, c, int(point), [&] {
                    return where + ": a pont akkor lesz elérve, amikor bekerül a várakozók közé, nem amikor kivesszük.";
                });
            } else if (distances && col == 0 && stateOf(before, row) == kDone && !sameCell(typed, before[row][col])) {
                // Comes before the search for a wrong addition: once the point was finished before
                // the step, what matters is that its value was touched, not how the typed number
                // arose.
                list.addAt(MistakeKind::FinishedChanged, c, int(point), [&] {
                    return where + ": a pont már kész, az értéke nem változik többé (" + before[row][col] + ").";
                });
            } else if (distances && col == 0 && !sameCell(right, before[row][col])) {
                // The value should have changed in this step, so the edge that changed it is
                // looked up and the typed number is tested against the usual slips with that edge.
                const auto relaxed = relaxedInto(*this, s.steps[step].first, s.steps[step].end, point);
                const auto value = numberIn(typed);
                // Values from the table before the step; an ∞ there is no number and rules the
                // guess out. A distance changed earlier within the same pass is not considered.
                const auto beforeOf = [&](std::int32_t other) { return numberIn(before[std::size_t(other - 1)][0]); };
                bool named = false;
                if (relaxed && value && algorithm == Algorithm::Prim && beforeOf(relaxed->first)
                    && *value == *beforeOf(relaxed->first) + relaxed->second) {
                    // If the source's key was 3 and the edge is 4 long, the right key is 4; a
                    // typed 7 is 3 + 4, the sum Dijkstra would take.
                    list.addAt(MistakeKind::KeyIsPathLength, c, int(point), [&] {
                        return where + ": Prim kulcsa az él hossza (" + right + "), nem az odáig vezető út hossza.";
                    });
                    named = true;
                }
                for (std::int32_t other = 1; !named && relaxed && value && algorithm != Algorithm::Prim
                     && other <= s.graph.points;
                     ++other)
                    if (other != relaxed->first && beforeOf(other) && *value == *beforeOf(other) + relaxed->second) {
                        // With d(2) = 4, d(3) = 6 and the edge 2 → 5 of length 3, the right value
                        // is 7; a typed 9 is 6 + 3, so the length was added to point 3's distance.
                        // The smallest such point is named and the loop stops there.
                        list.addAt(MistakeKind::WrongPointDistance, c, int(point), [&] {
                            return where + ": az él hosszát (" + std::to_string(relaxed->second) + ") "
                                + theNumber(relaxed->first) + ". pont távolságához kell adni, nem "
                                + (takesAz(other) ? "az " : "a ") + std::to_string(other) + ". pontéhoz; helyesen "
                                + right + ".";
                        });
                        named = true;
                    }
                if (!named)
                    list.addAt(MistakeKind::WrongValue, c, int(point), generic);
            } else if (algorithm == Algorithm::Matching && col == 0 && sharedPartner(answer.table, row)) {
                list.addAt(MistakeKind::SharedPoint, c, int(point), [&] {
                    return where + ": " + typed + " egy másik pont párja is; egy pont legfeljebb egy pár tagja (helyesen "
                        + cellOrEmpty(right) + ").";
                });
            } else {
                list.addAt(MistakeKind::WrongValue, c, int(point), generic);
            }
        }
    // Only now are both lists of labels full; a tree can be judged from its members together, not
    // from one row.
    if (partitioned)
        for (const PartMistake &wrong : partitionMistakes(expectedParts, typedParts)) {
            list.addAt(wrong.kind, 1, wrong.point, [&] {
                std::string where = thePoint(wrong.point);
                where[0] = 'A';
                // The mistake's point counts from 1, the table's rows from 0.
                return where + ", " + s.headings[0] + ": " + wrong.text + " (helyesen "
                    + cellOrEmpty(after[std::size_t(wrong.point - 1)][0]) + ").";
            });
        }
    return list.finish(cells);
}

} // namespace grafok::exercises
