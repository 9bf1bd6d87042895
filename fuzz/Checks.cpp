#include "Checks.h"

#include "CellStore.h"
#include "GrafokError.h"
#include "GridLoad.h"
#include "IntFile.h"
#include "HungarianNumbers.h"
#include "NumberRule.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <vector>

namespace grafok::check {

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text.substr(0, 300)) {
        // Where char is signed, bytes from 128 up would be negative and print as ffffff.. instead
        // of two digits; through the cast, byte 0xE9 gives \xe9.
        const auto u = static_cast<unsigned char>(c);
        // The quote and the backslash take the \xNN form as well (\x22 and \x5c), so an escape in
        // a message cannot be mistaken for the text itself.
        if (u >= 32 && u < 127 && c != '"' && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        }
    }
    // The dots of a cut text stand after the closing quote, so they do not read as part of the
    // input.
    return out + (text.size() > 300 ? "\"..." : "\"");
}

std::string cellHolds(const CellStore &cells, int col, int row, const std::string &want)
{
    const std::string have = cells.text(col, row);
    if (have == want)
        return std::string();
    return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ") holds " + quoted(have)
           + ", expected " + quoted(want);
}

namespace {

using Kind = FileFormat::Kind;

std::string show(const std::optional<std::int32_t> &value)
{
    return value ? std::to_string(*value) : std::string("fails");
}

// ---------------------------------------------------------------------------
// The number rule, read a second time: the text is first checked for its
// shape, then its digits are handed to strtoull.

std::optional<std::int32_t> plainNumber(std::string_view text)
{
    // PlainReader ends a token at the same 255 bytes, so its tokens never fail here for their
    // length.
    if (text.size() > 255)
        return std::nullopt;
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(at);

    bool negative = false;
    // rest starts at a non-blank character, so front() has something to look at; after a sign is
    // removed it may be empty, which substr below allows.
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    // The prefix comes after the sign: "-$10" leaves the digits "10" in base 16 and ends as -16.
    if (rest.substr(0, 1) == "$") {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.substr(0, 2) == "0x" || rest.substr(0, 2) == "0X") {
        base = 16;
        rest.remove_prefix(2);
    } else if (rest.substr(0, 1) == "%") {
        base = 2;
        rest.remove_prefix(1);
    } else if (rest.substr(0, 1) == "&") {
        base = 8;
        rest.remove_prefix(1);
    }
    const std::string_view digits = base == 2    ? "01"
                                    : base == 8  ? "01234567"
                                    : base == 10 ? "0123456789"
                                                 : "0123456789abcdefABCDEF";
    // strtoull would itself skip blanks, take another sign and accept 0x in base 16, so "+-5" or
    // "$0x10" would slip through without this test. It also refuses a lone sign or prefix, and
    // blanks after the digits.
    if (rest.empty() || rest.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;

    // strtoull needs a terminating null, which a view into a larger text does not have.
    const std::string copy(rest);
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // look like a failure.
    errno = 0;
    const unsigned long long magnitude = std::strtoull(copy.c_str(), nullptr, base);
    if (errno == ERANGE)
        return std::nullopt;
    if (base == 10) {
        // The negative side reaches one further: "-2147483648" is taken, "2147483648" is not. The
        // sign is applied in 64 bits, where neither end overflows.
        if (magnitude > (negative ? 2147483648ULL : 2147483647ULL))
            return std::nullopt;
        return static_cast<std::int32_t>(negative ? -static_cast<long long>(magnitude)
                                                  : static_cast<long long>(magnitude));
    }
    // The other bases may fill all 32 bits, so "$FFFFFFFF" is accepted and becomes -1, while nine
    // significant hex digits are refused.
    if (magnitude > 0xFFFFFFFFULL)
        return std::nullopt;
    // The 32 bits as a signed value, then the sign, both modulo 2^32.
    long long value = magnitude >= 0x80000000ULL ? static_cast<long long>(magnitude) - 0x100000000LL
                                                 : static_cast<long long>(magnitude);
    if (negative)
        value = -value;
    // Only the negated lowest value gets here: "-$80000000" goes from -2147483648 to 2147483648
    // and wraps back to -2147483648.
    if (value > 2147483647LL)
        value -= 0x100000000LL;
    return static_cast<std::int32_t>(value);
}

// Blanks or tabs, an optional sign and decimal digits, nothing else.
bool isSignedDecimal(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return false;
    if (text[at] == '+' || text[at] == '-')
        ++at;
    // The first test refuses a sign with nothing after it, for which the search alone would find
    // no wrong character.
    return at < text.size() && text.find_first_not_of("0123456789", at) == std::string_view::npos;
}

// ---------------------------------------------------------------------------
// Integer text files read byte by byte, the way the conventions put it.

class PlainReader
{
public:
    explicit PlainReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    // False when the token is not a number.  After the end of the file or a
    // Ctrl-Z every read gives 0 and atEnd() holds.
    bool readInt(std::int32_t &value)
    {
        value = 0;
        if (m_ended)
            return true;
        while (m_pos < m_bytes.size() && static_cast<unsigned char>(m_bytes[m_pos]) <= 32) {
            if (m_bytes[m_pos] == 26) {
                m_ended = true;
                return true;
            }
            ++m_pos;
        }
        if (m_pos == m_bytes.size()) {
            m_ended = true;
            return true;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_bytes.size() && m_pos - start < 255
               && static_cast<unsigned char>(m_bytes[m_pos]) > 32)
            ++m_pos;
        const auto parsed = plainNumber(m_bytes.substr(start, m_pos - start));
        if (!parsed) {
            // Lines end at line feeds; columns count bytes.
            const std::string_view before = m_bytes.substr(0, start);
            const std::size_t lastEnd = before.rfind('\n');
            m_badToken.line = std::int64_t(std::count(before.begin(), before.end(), '\n')) + 1;
            m_badToken.column = std::int64_t(lastEnd == std::string_view::npos ? start + 1 : start - lastEnd);
            return false;
        }
        value = *parsed;
        return true;
    }

    // Drops the values left on the line. LF, CR and CR LF each end one line, and a Ctrl-Z on the
    // way ends the file.
    void endLine()
    {
        while (!m_ended && m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos];
            if (c == 26) {
                m_ended = true;
                return;
            }
            ++m_pos;
            if (c == '\n')
                return;
            if (c == '\r') {
                // If the LF stayed behind, atEnd() would still be false after a file's last CR LF.
                if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
                    ++m_pos;
                return;
            }
        }
    }

    bool atEnd() const { return m_ended || m_pos == m_bytes.size(); }
    // Where the token that readInt() last refused begins.
    FilePlace badToken() const { return m_badToken; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_ended = false;
    FilePlace m_badToken;
};

// ---------------------------------------------------------------------------
// The editors' grids before a load.

struct Prior
{
    const char *name;
    int cols;
    int rows;
    bool zeroed; // resetZero rather than resetEmpty
    // ((col, row), text) set after the reset.
    std::vector<std::pair<std::pair<int, int>, std::string>> texts;
};

std::vector<Prior> priorsFor(Kind kind)
{
    switch (kind) {
    case Kind::Matrix:
        // A count of 1 reads into the grid as it stands: its first state
        // (empty cells) and one rebuilt by a confirmation and then edited.
        return {{"first state", 5, 5, false, {}},
                {"rebuilt and edited", 3, 3, true, {{{1, 1}, "7"}, {{3, 2}, "-12"}}}};
    // List and edge loads rebuild the grid for any count that fits, so its earlier state shows
    // only when the load is refused before that.
    case Kind::List:
        return {{"first state", 5, 5, false, {}}};
    case Kind::Edges:
        break;
    }
    return {{"first state", 3, 5, false, {}}};
}

// Used for the grid under test and again in compare, which needs an untouched copy of it.
void make(const Prior &prior, CellStore &cells)
{
    if (prior.zeroed)
        cells.resetZero(prior.cols, prior.rows);
    else
        cells.resetEmpty(prior.cols, prior.rows);
    for (const auto &[at, text] : prior.texts)
        cells.setText(at.first, at.second, text);
}

// What a load must give, worked out with PlainReader.
struct Expected
{
    std::string error;
    FilePlace badToken; // with "Invalid input"
    bool unchanged = false; // failed before the grid was touched
    bool rebuilt = false;
    int cols = 0;
    int rows = 0;
    // Cells a load sets, in reading order; the rest hold 0 when the grid was
    // rebuilt, their former texts otherwise.
    std::vector<std::pair<std::pair<int, int>, std::int32_t>> sets;
};

Expected expectedLoad(Kind kind, std::string_view bytes, const Prior &prior)
{
    Expected e;
    PlainReader reader(bytes);
    std::vector<std::int32_t> counts(kind == Kind::List ? 2 : 1);
    for (std::int32_t &count : counts) {
        if (!reader.readInt(count)) {
            e.error = "Invalid input";
            e.badToken = reader.badToken();
            e.unchanged = true;
            return e;
        }
    }
    reader.endLine();

    const std::int64_t cols = kind == Kind::Matrix ? counts[0] : kind == Kind::List ? counts[1] : 3;
    const std::int64_t rows = counts[0];
    // At most 10^8 data cells, a count below 1 taken as one line; the column
    // header's width also caps a row at 5*10^7 cells.
    const std::int64_t c = std::max<std::int64_t>(cols, 1);
    const std::int64_t r = std::max<std::int64_t>(rows, 1);
    if (c * r > 100000000 || c > 50000000) {
        e.error = "A rács túl nagy: " + groupedNumber(cols) + " × " + groupedNumber(rows)
                  + " cella (legfeljebb 100 000 000)";
        e.unchanged = true;
        return e;
    }

    // The count rules: the matrix editor rebuilds only for a count of at
    // least 2; the other two accept any count that fits.
    e.rebuilt = kind != Kind::Matrix || counts[0] >= 2;
    e.cols = e.rebuilt ? int(std::max<std::int64_t>(cols, 0)) : prior.cols;
    e.rows = e.rebuilt ? int(std::max<std::int64_t>(rows, 0)) : prior.rows;

    const bool wholeRows = kind == Kind::Edges;
    std::vector<std::int32_t> row;
    // Once the file has ended every value is 0, which a rebuilt grid holds
    // already; a kept grid still gets its 0s.
    for (std::int64_t i = 1; i <= rows && !(e.rebuilt && reader.atEnd()); ++i) {
        row.clear();
        for (std::int64_t j = 1; j <= cols; ++j) {
            std::int32_t value = 0;
            if (!reader.readInt(value)) {
                e.error = "Invalid input";
                e.badToken = reader.badToken();
                return e;
            }
            if (wholeRows) {
                row.push_back(value);
            } else {
                if (j > e.cols || i > e.rows) {
                    e.error = "Index Out of range Cell[Col=" + std::to_string(j) + " Row=" + std::to_string(i) + "]";
                    return e;
                }
                e.sets.push_back({{int(j), int(i)}, value});
            }
            if (e.rebuilt && reader.atEnd() && !wholeRows)
                break;
        }
        reader.endLine();
        for (std::size_t j = 0; j < row.size(); ++j)
            e.sets.push_back({{int(j) + 1, int(i)}, row[j]});
    }
    return e;
}

// Hands out the bytes in pieces of changing sizes, so tokens and line ends
// fall across the reader's refills.
class PieceSource : public ByteSource
{
public:
    explicit PieceSource(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    std::size_t read(char *buffer, std::size_t size) override
    {
        static const std::size_t pieces[] = {1, 2, 3, 64, 5, 255, 7, 1000, 13, 256};
        // Takes the next size in the cycle, limited by the buffer and by what is left; once the
        // bytes are used up it returns 0, which tells the reader of the end.
        const std::size_t n = std::min({size, pieces[m_calls++ % 10], m_bytes.size()});
        std::memcpy(buffer, m_bytes.data(), n);
        m_bytes.remove_prefix(n);
        return n;
    }

private:
    std::string_view m_bytes;
    std::size_t m_calls = 0;
};

std::string compare(const CellStore &cells, const Prior &prior, const Expected &e)
{
    // The size comes first because the cell positions below are computed from e.cols.
    if (cells.cols() != e.cols || cells.rows() != e.rows) {
        return "grid is " + std::to_string(cells.cols()) + " x " + std::to_string(cells.rows()) + ", expected "
               + std::to_string(e.cols) + " x " + std::to_string(e.rows);
    }
    if (std::int64_t(cells.cols()) * cells.rows() > 100000000)
        return "grid beyond 10^8 cells";

    auto cellIs = [&](int col, int row, const std::string &want) { return cellHolds(cells, col, row, want); };
    for (const auto &[at, value] : e.sets) {
        // Cells hold the decimal form, not the file's spelling: "$10" in the file must stand as
        // 16.
        const std::string wrong = cellIs(at.first, at.second, formatInteger(value));
        if (!wrong.empty())
            return wrong;
    }

    // The cells no value reached: every one of a small grid, samples of a
    // big one (the cells after the last value, the last cell and two in
    // between: each look at an untouched page costs a page of memory).
    std::vector<std::pair<int, int>> others;
    const std::int64_t total = std::int64_t(e.cols) * e.rows;
    if (total <= 4096) {
        // One flag for each cell, row by row: in a grid 5 wide, column 2 of row 3 is index 2 * 5 +
        // 1 = 11, and the loop below turns 11 back into (2, 3).
        std::vector<bool> set(std::size_t(total), false);
        for (const auto &entry : e.sets)
            set[std::size_t(entry.first.second - 1) * std::size_t(e.cols) + std::size_t(entry.first.first - 1)] = true;
        // A grid without rows or columns has total 0, so the divisions by e.cols are not reached.
        for (std::int64_t k = 0; k < total; ++k)
            if (!set[std::size_t(k)])
                others.push_back({int(k % e.cols) + 1, int(k / e.cols) + 1});
    } else {
        // A big grid was rebuilt and its values were read in order from
        // its first cell on.
        const std::int64_t next = std::int64_t(e.sets.size());
        // Samples below next fall on cells already compared and are dropped: with 5000 cells and
        // 3000 values, 3000, 3001 and 4999 stay while 2500 and 1666 go.
        for (std::int64_t k : {next, next + 1, total - 1, total / 2, total / 3})
            if (k >= next && k < total)
                others.push_back({int(k % e.cols) + 1, int(k / e.cols) + 1});
    }
    // The loaded grid no longer shows what a kept cell held before, so the prior is built a second
    // time to compare with.
    CellStore former;
    if (!e.rebuilt)
        make(prior, former);
    for (const auto &[col, row] : others) {
        const std::string wrong = cellIs(col, row, e.rebuilt ? std::string("0") : former.text(col, row));
        if (!wrong.empty())
            return wrong;
    }
    return std::string();
}

std::string loadOnce(Kind kind, std::string_view bytes, const Prior &prior, bool inPieces)
{
    CellStore cells;
    make(prior, cells);
    const Expected expected = expectedLoad(kind, bytes, prior);

    std::string problem;
    std::string error;
    FilePlace badToken;
    MemorySource whole(bytes);
    PieceSource pieces(bytes);
    try {
                std::int64_t reported = 0;
        error = editorLoad(kind, inPieces ? static_cast<ByteSource &>(pieces) : whole, cells,
                           [&](std::int64_t done) {
                               if (done < reported || done > std::int64_t(expected.cols) * expected.rows)
                                   problem = "progress went from " + std::to_string(reported) + " to "
                                             + std::to_string(done);
                               reported = done;
                           },
                           &badToken);
    } catch (const std::exception &other) {
        return std::string("load threw ") + typeid(other).name() + ": " + other.what();
    } catch (...) {
        return "load threw something that is no std::exception";
    }
    if (problem.empty() && error != expected.error)
        problem = "load ended with " + quoted(error) + ", expected " + quoted(expected.error);
    if (problem.empty() && error == "Invalid input" && !(badToken == expected.badToken))
        problem = "the bad token is placed at " + placeText(badToken) + ", expected " + placeText(expected.badToken);
    if (problem.empty()) {
        if (expected.unchanged) {
            Expected before;
            before.cols = prior.cols;
            before.rows = prior.rows;
            problem = compare(cells, prior, before);
        } else {
            problem = compare(cells, prior, expected);
        }
    }
    if (problem.empty())
        return problem;
    return std::string(prior.name) + (inPieces ? ", read in pieces: " : ", read whole: ") + problem;
}

// The kernels of the block scan this processor has, each read whole and
// in pieces.
std::vector<std::pair<bool, blocks::Kernel>> kernelRuns()
{
    std::vector<std::pair<bool, blocks::Kernel>> runs;
    for (const blocks::Kernel kernel : blocks::kKernels) {
        if (blocks::processorHas(kernel)) {
            runs.emplace_back(false, kernel);
            runs.emplace_back(true, kernel);
        }
    }
    return runs;
}

} // namespace

std::string numberRule(std::string_view text)
{
    const std::optional<std::int32_t> value = parseInteger(text);
    const std::optional<std::int32_t> plain = plainNumber(text);
    const std::string what = "number rule on " + quoted(text) + ": ";
    // Two failures compare equal, so this also catches a text that only one of the readings
    // accepts.
    if (value != plain)
        return what + "gives " + show(value) + ", read plainly " + show(plain);

    // strtoll gives a third opinion on plain signed decimals. Longer texts are left out because
    // the rule refuses them by length, while strtoll would take 300 zeros as 0.
    if (isSignedDecimal(text) && text.size() <= 255) {
        const std::string copy(text);
        errno = 0;
        const long long wide = std::strtoll(copy.c_str(), nullptr, 10);
        const bool fits = errno != ERANGE && wide >= -2147483648LL && wide <= 2147483647LL;
        if (fits != bool(value) || (fits && wide != *value))
            return what + "gives " + show(value) + ", strtoll " + (fits ? std::to_string(wide) : "out of range");
    }

    std::int32_t kept = 0;
    // Only a text that formatInteger would print itself may count as a plain decimal: "007" has
    // the value 7 but prints as "7", so it must be refused.
    if (parsePlainDecimal(text, kept) && formatInteger(kept) != text)
        return what + "taken as the plain decimal " + std::to_string(kept);

    if (value) {
        const std::string decimal = formatInteger(*value);
        // The longest output, "-2147483648", takes 11 characters and the null.
        char printed[16];
        std::snprintf(printed, sizeof printed, "%d", int(*value));
        if (decimal != printed)
            return what + "formatInteger gives " + quoted(decimal) + ", printf " + printed;
        if (parseInteger(decimal) != value)
            return what + "the decimal form " + decimal + " reads back as " + show(parseInteger(decimal));
        if (!parsePlainDecimal(decimal, kept) || kept != *value)
            return what + "the decimal form " + decimal + " is not kept as a plain decimal";
        if (decimal == text && !parsePlainDecimal(text, kept))
            return what + "a plain decimal text is not kept as one";
    }
    return std::string();
}

std::string scan(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::string();
    const std::size_t rowLength = 1 + std::uint8_t(bytes[0]) % 8;
    const std::size_t piece = 1 + std::uint8_t(bytes[1]) % 32;
    bytes.remove_prefix(2);
    // More values than the bytes can hold, so that every read meets the end.
    const std::size_t total = bytes.size() / 2 + 2;

    PlainReader plain(bytes);
    std::vector<std::int32_t> expected;
    bool failed = false;
    for (std::size_t k = 0; k < total && !failed; ++k) {
        std::int32_t value = 0;
        failed = !plain.readInt(value);
        if (!failed) {
            expected.push_back(value);
            if ((k + 1) % rowLength == 0)
                plain.endLine();
        }
    }

    // Each kernel the processor has, read whole and in pieces: against the
    // plain reading, and so against each other.
    for (const auto &[inPieces, scan] : kernelRuns()) {
        MemorySource whole(bytes);
        PieceSource pieces(bytes);
        IntReader reader(inPieces ? static_cast<ByteSource &>(pieces) : whole, scan);
        std::vector<std::int32_t> values(total, -1);
        IntReader::ValueRun run;
        run.out = values.data();
        run.rowLength = rowLength;
        bool threw = false;
        bool ended = false;
        // Runs of `piece` values at a time, so that runs begin inside rows.
        try {
            while (run.done < total && !ended) {
                run.count = std::min(total, run.done + piece);
                ended = !reader.readValues(run);
            }
        } catch (const GrafokError &error) {
            if (std::string(error.what()) != "Invalid input")
                return std::string("scan threw ") + error.what();
            threw = true;
        }
        const std::string how = std::string(inPieces ? "read in pieces" : "read whole") + ", "
                                + blocks::kernelName(scan) + " kernel, rows of "
                                + std::to_string(rowLength) + ": ";
        if (threw != failed)
            return how + (threw ? "the scan failed" : "the scan did not fail") + " after "
                   + std::to_string(run.done) + " values";
        if (failed && run.done != expected.size())
            return how + "the scan failed after " + std::to_string(run.done) + " values, expected after "
                   + std::to_string(expected.size());
        if (!failed && !ended && run.done != total)
            return how + "the scan stopped at value " + std::to_string(run.done) + " without reporting the end";
        for (std::size_t k = 0; k < run.done; ++k) {
            if (values[k] != expected[k])
                return how + "value " + std::to_string(k) + " is " + std::to_string(values[k]) + ", expected "
                       + std::to_string(expected[k]);
        }
        // After the end every value is 0, which the scan need not write.
        for (std::size_t k = run.done; k < expected.size(); ++k) {
            if (expected[k] != 0)
                return how + "the scan reported the end at value " + std::to_string(run.done) + " but value "
                       + std::to_string(k) + " is " + std::to_string(expected[k]);
        }
    }
    return std::string();
}

void firstGrid(FileFormat::Kind kind, CellStore &cells)
{
    cells.resetEmpty(kind == Kind::Edges ? 3 : 5, 5);
}

std::string editorLoad(FileFormat::Kind kind, ByteSource &source, CellStore &cells, const Progress &progress,
                       FilePlace *badToken)
{
    IntReader reader(source);
    try {
        GridLoad load(FileFormat{kind}, reader);
        load.readInto(cells, progress);
    } catch (const InvalidInputError &error) {
        if (badToken)
            *badToken = error.place;
        return error.what();
    } catch (const GrafokError &error) {
        return error.what();
    }
    return std::string();
}

std::string load(FileFormat::Kind kind, std::string_view bytes)
{
    const std::vector<Prior> priors = priorsFor(kind);
    for (const Prior &prior : priors) {
        // The grid a load meets matters only when the load keeps it; each
        // run costs a reader buffer that the sanitizers make slow.
        if (&prior != &priors.front()) {
            // Neither flag depends on the prior, so the first one can answer for the rest. In
            // effect the second matrix grid is tried only for a readable count of 1 or less.
            const Expected e = expectedLoad(kind, bytes, priors.front());
            if (e.rebuilt || e.unchanged)
                break;
        }
        for (const bool inPieces : {false, true}) {
            const std::string problem = loadOnce(kind, bytes, prior, inPieces);
            if (!problem.empty())
                return problem;
        }
    }
    return std::string();
}

} // namespace grafok::check
