/*
 * Turns an exercise into a short typed code and back, and holds the table of exercise kinds that
 * both directions depend on. The number is multiplied by an odd constant modulo 2^20 and cut into
 * four 5-bit symbols, with the kind in front and a weighted checksum behind. Parsing runs the same
 * steps backwards, multiplying by the inverse, after the length, the kind and the checksum have
 * passed.
 */
#include "ExerciseCode.h"

#include <algorithm>
#include <cctype>

namespace grafok::exercises {

namespace {

using Kind = FileFormat::Kind;

// A symbol's position is its value, so changing the order would change the meaning of codes
// already handed out.
constexpr char kSymbols[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kSymbolCount = 32;
constexpr int kDataSymbols = 5;
constexpr std::uint32_t kNumberMask = kMaxExerciseNumber;
// Odd, so that multiplying by it modulo 2^20 is a bijection: neighbouring
// numbers give codes that look unrelated.
constexpr std::uint32_t kScramble = 0x9E3B5;

std::uint32_t inverseOfScramble()
{
    // Newton's iteration for the inverse modulo 2^32; each step doubles the
    // bits that are right.
    std::uint32_t inverse = kScramble;
    // An odd number is its own inverse modulo 8, so the start has 3 right bits; the steps raise
    // them to 6, 12, 24 and 48, past the 32 needed.
    for (int step = 0; step < 5; ++step)
        inverse *= 2u - kScramble * inverse;
    return inverse;
}

// Gives the symbol's value, 0 to 31, or -1 for a character outside the alphabet, such as U or a
// misplaced dash.
int symbolValue(char c)
{
    // toupper() is undefined for negative values, which a plain char may hold for non-ASCII input;
    // the cast prevents that.
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'O')
        return 0;
    if (c == 'I' || c == 'L')
        return 1;
    for (int value = 0; value < kSymbolCount; ++value)
        if (kSymbols[value] == c)
            return value;
    return -1;
}

// Odd weights: a single wrong symbol always changes the sum modulo 32.
int checkSymbol(const int (&symbols)[kDataSymbols])
{
    // The weights are 1, 3, 5, 7 and 9, so the sum is at most 31 * 25 = 775.
    int sum = 0;
    for (int at = 0; at < kDataSymbols; ++at)
        sum += symbols[at] * (2 * at + 1);
    return sum % kSymbolCount;
}

} // namespace

const std::vector<ExerciseInfo> &exerciseKinds()
{
    // The rows must stand in the order of the enum, because infoOf() uses the kind as an index and
    // parseExerciseCode() takes the row count as the limit of valid kinds. The kind fills a single
    // symbol, so a code has room for 32 rows at most.
    static const std::vector<ExerciseInfo> kinds = {
        {ExerciseKind::MatrixToList, "csm-csl", "csúcsmátrixból csúcslista", Kind::Matrix, Kind::List},
        {ExerciseKind::MatrixToEdges, "csm-el", "csúcsmátrixból éllista", Kind::Matrix, Kind::Edges},
        {ExerciseKind::ListToMatrix, "csl-csm", "csúcslistából csúcsmátrix", Kind::List, Kind::Matrix},
        {ExerciseKind::ListToEdges, "csl-el", "csúcslistából éllista", Kind::List, Kind::Edges},
        {ExerciseKind::EdgesToMatrix, "el-csm", "éllistából csúcsmátrix", Kind::Edges, Kind::Matrix},
        {ExerciseKind::EdgesToList, "el-csl", "éllistából csúcslista", Kind::Edges, Kind::List},
        {ExerciseKind::Bfs, "bfs", "szélességi bejárás", Kind::List, std::nullopt},
        {ExerciseKind::Dfs, "dfs", "mélységi bejárás", Kind::List, std::nullopt},
        {ExerciseKind::Dijkstra, "dijkstra", "Dijkstra-algoritmus", Kind::Edges, std::nullopt},
        {ExerciseKind::BellmanFord, "bellman-ford", "Bellman–Ford-algoritmus", Kind::Edges, std::nullopt},
        {ExerciseKind::FloydWarshall, "floyd-warshall", "Floyd–Warshall-algoritmus", Kind::Matrix, std::nullopt},
        {ExerciseKind::TopologicalOrder, "topo", "topologikus sorrend", Kind::List, std::nullopt},
        {ExerciseKind::StrongComponents, "scc", "erősen összefüggő komponensek", Kind::List, std::nullopt},
        {ExerciseKind::Prim, "prim", "minimális feszítőfa (Prim)", Kind::Matrix, std::nullopt},
        {ExerciseKind::Kruskal, "kruskal", "minimális feszítőfa (Kruskal)", Kind::Edges, std::nullopt},
        {ExerciseKind::Bridges, "bridges", "hidak és elvágó pontok", Kind::List, std::nullopt},
        {ExerciseKind::Coloring, "coloring", "mohó színezés", Kind::List, std::nullopt},
        {ExerciseKind::WelshPowell, "welsh-powell", "Welsh–Powell-színezés", Kind::List, std::nullopt},
        {ExerciseKind::Dsatur, "dsatur", "DSatur-színezés", Kind::List, std::nullopt},
        {ExerciseKind::MaxFlow, "maxflow", "maximális folyam (Edmonds–Karp)", Kind::Edges, std::nullopt},
        {ExerciseKind::Euler, "euler", "Euler-út vagy -kör (Hierholzer)", Kind::Edges, std::nullopt},
        {ExerciseKind::EulerUndirected, "euler-undirected", "Euler-út vagy -kör irányítatlan gráfban (Hierholzer)",
         Kind::List, std::nullopt},
        {ExerciseKind::Matching, "matching", "legnagyobb párosítás páros gráfban (Kuhn)", Kind::List, std::nullopt},
    };
    return kinds;
}

const ExerciseInfo &infoOf(ExerciseKind kind)
{
    // at() throws std::out_of_range for a value that has no row.
    return exerciseKinds().at(std::size_t(kind));
}

std::optional<ExerciseKind> exerciseNamed(std::string_view command)
{
    for (const ExerciseInfo &info : exerciseKinds())
        if (command == info.command)
            return info.kind;
    return std::nullopt;
}

// For Bfs (6) and number 1, scrambled is 0x9E3B5, whose 5-bit groups are 19, 24, 29 and 21, that
// is K, R, X and N. The checksum is 6 + 57 + 120 + 203 + 189 = 575, and 575 % 32 = 31 gives Z, so
// the code is "6KRX-NZ".
std::string exerciseCode(const Exercise &exercise)
{
    // The product may wrap at 2^32, which leaves the low 20 bits intact.
    const std::uint32_t scrambled = ((exercise.number & kNumberMask) * kScramble) & kNumberMask;
    int symbols[kDataSymbols] = {int(exercise.kind) % kSymbolCount};
    // The highest five bits go first: the shifts are 15, 10, 5 and 0.
    for (int at = 1; at < kDataSymbols; ++at)
        symbols[at] = int(scrambled >> (5 * (kDataSymbols - 1 - at))) & (kSymbolCount - 1);
    std::string code;
    for (int at = 0; at < kDataSymbols; ++at) {
        if (at == 4)
            code += '-';
        code += kSymbols[symbols[at]];
    }
    code += kSymbols[checkSymbol(symbols)];
    return code;
}

std::optional<Exercise> parseExerciseCode(std::string_view text)
{
    int symbols[kDataSymbols + 1];
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A dash is skipped only after the fourth symbol; anywhere else symbolValue() refuses it.
        if (c == '-' && count == 4)
            continue;
        const int value = symbolValue(c);
        // The count is tested before the store, so a seventh symbol is refused instead of written
        // past the array.
        if (value < 0 || count == kDataSymbols + 1)
            return std::nullopt;
        symbols[count++] = value;
    }
    // The length is tested first, as symbols[0] is unset for an empty text.
    if (count != kDataSymbols + 1 || std::size_t(symbols[0]) >= exerciseKinds().size())
        return std::nullopt;
    int data[kDataSymbols];
    std::copy(symbols, symbols + kDataSymbols, data);
    if (checkSymbol(data) != symbols[kDataSymbols])
        return std::nullopt;
    std::uint32_t scrambled = 0;
    for (int at = 1; at < kDataSymbols; ++at)
        scrambled = (scrambled << 5) | std::uint32_t(data[at]);
    // An inverse modulo 2^32 is also one modulo 2^20, so masking the product gives back the
    // number.
    return Exercise {ExerciseKind(data[0]), (scrambled * inverseOfScramble()) & kNumberMask};
}

} // namespace grafok::exercises
