/*
 * Keeps the fixed table of graph algorithms, with their identifiers, command words, Hungarian
 * titles, flags and pseudocode, and answers lookups on it. The entries sit in three lists built on
 * first use: two are public, and a third holds a form reached only through another algorithm. A
 * command word is turned into an identifier, which may then be exchanged for the form that suits
 * an undirected graph, and that form's entry supplies the pseudocode. The tables stay unchanged
 * after they are built, so rewording for undirected graphs is done on a copy of the lines.
 */
#include "Algorithms.h"

#include <algorithm>

namespace grafok::algo {

// The order matters in one place: info() falls back on the first entry. The returned reference
// stays valid until the program ends, since the vector is a function-local static.
const std::vector<AlgorithmInfo> &algorithms()
{
    // The first flag is set where the steps start from an s taken as given. It is clear for both
    // Euler entries, which work out their own s from the degrees of the points. The second flag
    // marks entries already worded for edges read both ways, and pseudoCode() leaves their lines
    // as they are. The position of a line within its entry also counts: pseudoCode() replaces the
    // fourth line of the depth-first search by its index.
    static const std::vector<AlgorithmInfo> all = {
        {Algorithm::Bfs, "bfs", "szélességi bejárás", true, false,
         {"d[s] := 0; s a sorba",
          "amíg a sor nem üres:",
          "  u := a sor eleje (kivesszük)",
          "  u minden u → v élére:",
          "    ha v már látott: tovább",
          "    d[v] := d[u] + 1; előző[v] := u; v a sorba",
          "  u kész"}},
        {Algorithm::Dfs, "dfs", "mélységi bejárás", true, false,
         {"minden u pontra, s-sel kezdve: ha u nem látott: mély(u)",
          "mély(u): elérés[u] := idő++; u a verembe",
          "  u minden u → v élére:",
          "    ha v már látott: tovább",
          "    előző[v] := u; mély(v)",
          "  befejezés[u] := idő++; u ki a veremből"}},
        {Algorithm::Dijkstra, "dijkstra", "Dijkstra-algoritmus", true, false,
         {"d[s] := 0; s a prioritási sorba",
          "amíg a prioritási sor nem üres:",
          "  u := a legkisebb d-jű pont (kivesszük); d[u] végleges",
          "  u minden u → v élére (hossza w):",
          "    ha d[u] + w ≥ d[v]: tovább",
          "    d[v] := d[u] + w; előző[v] := u"}},
        {Algorithm::BellmanFord, "bellman-ford", "Bellman–Ford-algoritmus", true, false,
         {"d[s] := 0",
          "legfeljebb n − 1 menetben, amíg változik valami:",
          "  minden u → v élre (hossza w), sorban:",
          "    ha d[u] + w ≥ d[v]: tovább",
          "    d[v] := d[u] + w; előző[v] := u",
          "ha még egy menetben is csökken egy távolság: negatív kör"}},
        {Algorithm::FloydWarshall, "floyd-warshall", "Floyd–Warshall-algoritmus", false, false,
         {"d[i][j] := az i → j él hossza (d[i][i] := 0)",
          "minden k pontra:",
          "  minden i, j párra:",
          "    ha d[i][k] + d[k][j] < d[i][j]: d[i][j] := d[i][k] + d[k][j]",
          "ha valamely d[i][i] < 0: negatív kör"}},
        {Algorithm::TopologicalOrder, "topo", "topologikus sorrend", false, false,
         {"minden pontra: be[v] := a v-be vezető élek száma",
          "a be[v] = 0 pontok a sorba",
          "amíg a sor nem üres:",
          "  u := a sor eleje (kivesszük); u a sorrend végére",
          "  u minden u → v élére: be[v] := be[v] − 1",
          "    ha be[v] = 0: v a sorba",
          "ha maradt pont: a gráfban kör van"}},
        {Algorithm::StrongComponents, "scc", "erősen összefüggő komponensek", false, false,
         {"minden u pontra sorban: ha u nem látott: mély(u)",
          "mély(u): elérés[u] := legkorábbi[u] := idő++; u a verembe",
          "  u minden u → v élére:",
          "    ha v nem látott: mély(v); legkorábbi[u] := min(legkorábbi[u], legkorábbi[v])",
          "    ha v a veremben: legkorábbi[u] := min(legkorábbi[u], elérés[v])",
          "  ha legkorábbi[u] = elérés[u]: a veremből u-ig egy komponens"}},
        {Algorithm::Prim, "prim", "minimális feszítőfa (Prim)", true, true,
         {"kulcs[s] := 0; s a prioritási sorba",
          "amíg a prioritási sor nem üres:",
          "  u := a legkisebb kulcsú pont (kivesszük); az éle a fába",
          "  u minden u – v élére (hossza w):",
          "    ha v a fában van, vagy w ≥ kulcs[v]: tovább",
          "    kulcs[v] := w; előző[v] := u",
          "ha maradt pont: új fa a legkisebb ilyen pontból"}},
        {Algorithm::Kruskal, "kruskal", "minimális feszítőfa (Kruskal)", false, true,
         {"az élek hossz szerint sorba rendezve (egyenlőknél a rács sorrendjében)",
          "minden u – v élre ebben a sorrendben:",
          "  ha u és v már egy fában van: tovább",
          "  az él a fába; u és v fája egyesül"}},
        {Algorithm::Bridges, "bridges", "hidak és elvágó pontok", false, true,
         {"minden u pontra sorban: ha u nem látott: mély(u)",
          "mély(u): elérés[u] := legkorábbi[u] := idő++; u a verembe",
          "  u minden u – v élére:",
          "    ha ezen az élen jöttünk u-ba: tovább",
          "    ha v már látott: legkorábbi[u] := min(legkorábbi[u], elérés[v])",
          "    különben: mély(v); legkorábbi[u] := min(legkorábbi[u], legkorábbi[v])",
          "      ha legkorábbi[v] > elérés[u]: az u – v él híd",
          "      ha legkorábbi[v] ≥ elérés[u] és u nem gyökér: u elvágó pont",
          "  a gyökér elvágó pont, ha a fában legalább két gyereke van",
          "a hidak és az elvágó pontok: ezek nélkül a gráf több darabra esne"}},
        {Algorithm::Coloring, "coloring", "színezés (mohó, a pontok sorrendjében)", false, true,
         {"a pontok sorrendje: 1, 2, …, n",
          "minden u pontra ebben a sorrendben:",
          "  u színe := a legkisebb szín, amely egyik szomszédján sincs",
          "a felhasznált színek száma felső korlát a kromatikus számra"}},
        {Algorithm::WelshPowell, "welsh-powell", "színezés (Welsh–Powell)", false, true,
         {"a pontok fokszám szerint csökkenő sorrendben (egyenlőknél a kisebb sorszámú előbb)",
          "minden u pontra ebben a sorrendben:",
          "  u színe := a legkisebb szín, amely egyik szomszédján sincs",
          "a felhasznált színek száma felső korlát a kromatikus számra"}},
        {Algorithm::Dsatur, "dsatur", "színezés (DSatur)", false, true,
         {"amíg van színezetlen pont:",
          "  u := a legtöbb különböző színű szomszédú színezetlen pont (egyenlőknél a nagyobb fokú, majd a kisebb sorszámú)",
          "  u színe := a legkisebb szín, amely egyik szomszédján sincs",
          "a felhasznált színek száma felső korlát a kromatikus számra"}},
        {Algorithm::Matching, "matching", "legnagyobb párosítás páros gráfban (Kuhn)", false, true,
         {"a két oldal kétszínezéssel (ha egy él két végét azonos színűre kellene festeni: páratlan kör, nem páros)",
          "az A oldal minden u szabad pontjára sorban: javító út keresése u-ból",
          "  u minden u – v élére: ha v-t ebben a keresésben már néztük: tovább",
          "    ha v szabad: megvan a javító út",
          "    különben: v párjából keresünk tovább javító utat",
          "  a javító út mentén a párok cserélődnek: a párosítás eggyel nagyobb",
          "  ha nincs javító út: u szabad marad",
          "legkisebb lefogó ponthalmaz (Kőnig): ugyanannyi pont, mint a párosítás éle"}},
        {Algorithm::Euler, "euler", "Euler-út vagy -kör (Hierholzer)", false, false,
         {"fokok: mindenütt be = ki (kör), vagy egy pontban ki = be + 1, egyben be = ki + 1 (út); az élek összefüggők",
          "s := az út kezdőpontja (körnél az első pont, amelyből él indul); s a verembe",
          "amíg a verem nem üres:",
          "  u := a verem teteje",
          "  ha u-ból indul be nem járt u → v él: bejárjuk, v a verembe",
          "  különben: u ki a veremből, az út elejére",
          "az út: a pontok, ahogy az elejére kerültek, a bejárt élekkel"}},
        {Algorithm::EulerUndirected, "euler-undirected", "Euler-út vagy -kör (Hierholzer, irányítatlan)", false, true,
         {"fokok: minden pont foka páros (kör), vagy pontosan kettőé páratlan (út); az élek összefüggők",
          "s := a kisebbik páratlan fokú pont (körnél az első pont, amelynek éle van); s a verembe",
          "amíg a verem nem üres:",
          "  u := a verem teteje",
          "  ha u-nak van be nem járt u – v éle: bejárjuk, v a verembe",
          "  különben: u ki a veremből, az út elejére",
          "az út: a pontok, ahogy az elejére kerültek, a bejárt élekkel"}},
    };
    return all;
}

// Kept apart from algorithms(), so a caller that walks that list doesn't meet these entries, while
// algorithmNamed() and info() search both.
const std::vector<AlgorithmInfo> &commandLineAlgorithms()
{
    static const std::vector<AlgorithmInfo> all = {
        {Algorithm::MaxFlow, "maxflow", "maximális folyam és minimális vágás (Edmonds–Karp)", true, false,
         {"minden élen folyam := 0 (az él hossza a kapacitása)",
          "amíg a maradékhálóban van s-ből t-be vezető út:",
          "  szélességi bejárás s-ből a maradékhálóban (előre, ha folyam < kapacitás; vissza, ha folyam > 0)",
          "  a legrövidebb javító út szűk keresztmetszete: a legkisebb maradék kapacitás rajta",
          "  a folyam az úton ennyivel nő (a visszafelé bejárt élen ennyivel csökken)",
          "nincs több javító út: a folyam maximális",
          "minimális vágás: az s-ből a maradékhálóban elérhető pontok; a vágás élei innen kivezetnek"}},
    };
    return all;
}

namespace {

// The forms an algorithm listed takes on an undirected graph where the book
// gives another one: not listed themselves.
const std::vector<AlgorithmInfo> &undirectedForms()
{
    // Both flags are clear although the steps already write edges as u – v. pseudoCode() therefore
    // runs its arrow replacement over these lines too, and finds nothing to change.
    static const std::vector<AlgorithmInfo> all = {
        {Algorithm::ConnectedComponents, "components", "összefüggő komponensek", false, false,
         {"minden u pontra sorban: ha u nem látott: új komponens, bejár(u)",
          "bejár(u): u a komponensbe, a verembe",
          "  u minden u – v élére:",
          "    ha v már látott: tovább",
          "    v a komponensbe; bejár(v)",
          "  u kész, ki a veremből",
          "a bejárásban elért pontok: egy összefüggő komponens"}},
    };
    return all;
}

// Gathers the lists for info(), which must also find entries that can't be asked for by name. A
// new list has to be added here, or its identifiers would get the fallback entry.
const std::vector<const std::vector<AlgorithmInfo> *> &everyList()
{
    // Pointers rather than copies: the references info() hands out then point into the static
    // tables themselves. Each identifier stands in one list only, so the order of the lists
    // doesn't affect what is found.
    static const std::vector<const std::vector<AlgorithmInfo> *> lists = {&algorithms(), &commandLineAlgorithms(),
                                                                         &undirectedForms()};
    return lists;
}

} // namespace

// Searches the lists one after the other and returns the table's own entry, which the caller may
// keep by reference. There is no failure result.
const AlgorithmInfo &info(Algorithm algorithm)
{
    const auto named = [algorithm](const AlgorithmInfo &each) { return each.id == algorithm; };
    for (const auto *list : everyList()) {
        const auto found = std::find_if(list->begin(), list->end(), named);
        if (found != list->end())
            return *found;
    }
    // An identifier with no entry gets the breadth-first search's, so a caller can't tell from the
    // result that the lookup missed. A new enumerator needs its table entry before it is passed
    // here.
    return algorithms().front();
}

// Picks the algorithm that stands in for another on an undirected graph. Applying it twice is
// harmless: ConnectedComponents and EulerUndirected fall to the default case and come back
// unchanged.
Algorithm formOn(Algorithm algorithm, bool undirectedGraph)
{
    if (!undirectedGraph)
        return algorithm;
    switch (algorithm) {
    case Algorithm::StrongComponents:
        return Algorithm::ConnectedComponents;
    case Algorithm::Euler:
        return Algorithm::EulerUndirected;
    default:
        return algorithm;
    }
}

// Takes the algorithm as asked for, not its undirected form, and makes the exchange itself. The
// number of lines can differ with the graph: StrongComponents has six on a directed graph, but
// seven on an undirected one, where the lines of ConnectedComponents are returned.
std::vector<std::string> pseudoCode(Algorithm algorithm, bool undirectedGraph)
{
    const AlgorithmInfo &form = info(formOn(algorithm, undirectedGraph));
    // Copied into strings of their own, because the steps below edit them and the table is shared
    // by all callers.
    std::vector<std::string> lines(form.pseudoCode.begin(), form.pseudoCode.end());
    // Three cases need no rewording: a directed graph, a form already written for undirected
    // edges, and the maximum flow, whose steps speak of going forwards and backwards along an
    // edge. Otherwise "u → v" becomes "u – v" wherever it occurs. The length replaced is counted
    // in bytes, as std::string counts, not in characters.
    if (!undirectedGraph || form.undirected || algorithm == Algorithm::MaxFlow)
        return lines;
    // The searches and the shortest paths walk each edge both ways: their
    // lines name an edge u – v.
    for (std::string &line : lines)
        for (std::size_t at = line.find(" → "); at != std::string::npos; at = line.find(" → ", at))
            line.replace(at, std::string_view(" → ").size(), " – ");
    // Index 3 is the step that skips a point already seen. With edges walked both ways, the search
    // at u meets again the edge it arrived by, and its other end is already seen. The new text
    // therefore calls a seen v a back edge unless u was reached by that very edge. Inserting or
    // removing a line before it in the table entry would make this overwrite the wrong step.
    if (algorithm == Algorithm::Dfs)
        lines[3] = "    ha v már látott: tovább (visszaél, hacsak nem ezen az élen jöttünk u-ba)";
    return lines;
}

std::string_view stateName(PointState state)
{
    // Without a default case, compilers that check switches over enumerations can point out a
    // state added later but not named here.
    switch (state) {
    case PointState::Unseen:
        return "nem látott";
    case PointState::Reached:
        return "elérve";
    case PointState::Done:
        return "kész";
    }
    // Reached only by a value that matches none of the cases above.
    return "";
}

// Matches the whole command word exactly. "scc" gives StrongComponents whatever the graph, and
// formOn() makes the exchange later. "components" gives nothing, because the list holding it isn't
// searched, whereas "euler-undirected" is found, being an entry of algorithms().
std::optional<Algorithm> algorithmNamed(std::string_view command)
{
    // An undirected form is asked for by its algorithm's name.
    for (const auto *list : {&algorithms(), &commandLineAlgorithms()})
        for (const AlgorithmInfo &each : *list)
            if (each.command == command)
                return each.id;
    // An unknown word is reported as an empty optional, unlike in info(), so the caller can tell
    // it from a real algorithm.
    return std::nullopt;
}

} // namespace grafok::algo
