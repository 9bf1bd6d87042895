/*
 * Reads a graph from lines of separated fields, one edge a line, and writes one back in the same
 * shape. read() splits each line that is not blank with fieldsOf(), lets header() look at the
 * first of them for the columns' places, and passes the names of the edge's ends to a PointIds,
 * which makes the graph at the end. The first error stops the reading with a FormatError that
 * tells line and column.
 */
#include "AllFormats.h"
#include "HungarianNumbers.h"
#include "PointIds.h"

#include <algorithm>
#include <cctype>

namespace grafok::formats {

namespace {

// One value of a line, without its quotes and the blanks around it; blanks inside quotes stay. The
// place is where the field starts, before any leading blanks, with columns counted in bytes from
// 1.
struct Field
{
    std::string text;
    TextPlace place;
};

// Lower case for ASCII and for the accented capitals of Latin-1 in UTF-8
// (Ó of "TÓL").
std::string lowered(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // In UTF-8 these capitals are C3 80 to C3 9E, and each small letter is 0x20 further: Ó, C3
        // 93, becomes C3 B3. C3 97 is the multiplication sign, which has no small form.
        if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                text[++i] = char(next + 0x20);
        } else {
            text[i] = char(std::tolower(c));
        }
    }
    return text;
}

// The columns a header may name, in English (NetworkX, Gephi, our own
// file) and as the edge-list editor titles them.
bool isSourceTitle(const std::string &name)
{
    // The names compared here are in small letters, so the title must have gone through lowered()
    // first.
    return name == "source" || name == "from" || name == "tól";
}

bool isTargetTitle(const std::string &name)
{
    return name == "target" || name == "to" || name == "ig";
}

bool isWeightTitle(const std::string &name)
{
    return name == "weight" || name == "length" || name == "hossz";
}

std::string trimmed(const std::string &text)
{
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The fields of one line; a field in double quotes may hold the separator
// and "" for a quote, but no line break.
std::vector<Field> fieldsOf(std::string_view line, char separator, std::int64_t lineNumber)
{
    std::vector<Field> fields;
    std::size_t p = 0;
    for (;;) {
        Field field{{}, {lineNumber, std::int64_t(p) + 1}};
        const std::size_t start = line.find_first_not_of(" \t", p);
        // A quote opens a quoted field only as the first character after blanks; further on in a
        // plain field it is ordinary text. The line a,"b,""c""" gives the two fields a and b,"c".
        if (start != std::string_view::npos && line[start] == '"') {
            p = start + 1;
            for (;;) {
                if (p >= line.size())
                    throw FormatError(lineNumber, std::int64_t(start) + 1, "lezáratlan idézőjel");
                if (line[p] == '"') {
                    if (p + 1 < line.size() && line[p + 1] == '"') {
                        field.text += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field.text += line[p++];
                if (field.text.size() > kMaxIdBytes)
                    throw FormatError(lineNumber, std::int64_t(start) + 1, "túl hosszú mező");
            }
            const std::size_t after = line.find_first_not_of(" \t", p);
            p = after == std::string_view::npos ? line.size() : after;
            if (p < line.size() && line[p] != separator)
                throw FormatError(lineNumber, std::int64_t(p) + 1, "szöveg a záró idézőjel után");
        } else {
            const std::size_t end = std::min(line.find(separator, p), line.size());
            if (end - p > kMaxIdBytes)
                throw FormatError(lineNumber, std::int64_t(p) + 1, "túl hosszú mező");
            field.text = trimmed(std::string(line.substr(p, end - p)));
            p = end;
        }
        // Checked before the field is added, so a line with exactly the allowed number still
        // passes.
        if (fields.size() >= kMaxLineValues)
            throw FormatError(lineNumber, field.place.column,
                              "túl sok mező egy sorban: legfeljebb " + groupedNumber(kMaxLineValues));
        fields.push_back(std::move(field));
        // After a separator the loop runs once more even at the line's end, so "a,b," gives three
        // fields, the last one empty.
        if (p >= line.size())
            return fields;
        ++p; // the separator
    }
}

class CsvFormat : public GraphFormat
{
public:
    std::string name() const override { return "CSV éllista"; }
    std::vector<std::string> extensions() const override { return {"csv"}; }

    Graph read(std::string_view text) const override
    {
        PointIds ids;
        // A spreadsheet in a Hungarian locale separates with semicolons.
        const std::string_view firstLine = text.substr(0, text.find('\n'));
        // Semicolons count only when the first line has no comma: "a;b;3" is split at semicolons,
        // "a;b,c" at the comma. The choice holds for the whole text.
        const char separator =
            firstLine.find(';') != std::string_view::npos && firstLine.find(',') == std::string_view::npos ? ';' : ',';
        // The order used when no header names the columns.
        std::size_t source = 0, target = 1, weight = 2;
        bool first = true;
        std::int64_t lineNumber = 0;
        std::size_t p = 0;
        // A byte order mark left in place would become part of the first field, and a title such
        // as "source" would not be recognised.
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            p = 3;
        while (p < text.size()) {
            // Blank lines are counted too, so that the numbers in messages match the file.
            ++lineNumber;
            std::size_t end = text.find('\n', p);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(p, end - p);
            p = end + 1;
            // trimmed() takes off only blanks and tabs, so the CR of a CR LF line end has to go
            // here.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.find_first_not_of(" \t") == std::string_view::npos)
                continue;
            const std::vector<Field> fields = fieldsOf(line, separator, lineNumber);
            if (first) {
                first = false;
                if (header(fields, source, target, weight))
                    continue;
            }
            // The weight is left out because it may be missing. With the header "weight,from,to"
            // three fields are needed; the line "5,a" has two, which covers the source at index 1,
            // so the message names the missing end point.
            const std::size_t needed = std::max(source, target) + 1;
            if (fields.size() < needed)
                throw FormatError(lineNumber, std::int64_t(line.size()) + 1,
                                  "hiányzik az él " + std::string(fields.size() <= source ? "kezdőpontja" : "végpontja"));
            const Field &from = fields[source];
            const Field &to = fields[target];
            if (from.text.empty())
                throw FormatError(lineNumber, from.place.column, "üres kezdőpont");
            if (to.text.empty())
                throw FormatError(lineNumber, to.place.column, "üres végpont");
            std::int32_t length = 1;
            // A missing column, a short line and an empty field all leave the length at 1.
            if (weight < fields.size() && !fields[weight].text.empty())
                length = parseLength(fields[weight].text, fields[weight].place,
                                     std::to_string(lineNumber) + ". sor");
            const std::size_t a = ids.point(from.text, from.place);
            const std::size_t b = ids.point(to.text, to.place);
            ids.edge(a, b, length, from.place, false);
        }
        return ids.graph(false);
    }

    std::string write(const Graph &graph, const WriteOptions &) const override
    {
        // These titles are ones header() knows, so read() finds the columns again. The values are
        // all numbers and need no quotes; a point without edges appears nowhere in the text.
        std::string out = "source,target,weight\n";
        for (const Edge &edge : graph.edges)
            out += std::to_string(edge.from) + ',' + std::to_string(edge.to) + ',' + std::to_string(edge.length) + '\n';
        return out;
    }

private:
    // A first line naming its columns sets where the edge's values are.
    static bool header(const std::vector<Field> &fields, std::size_t &source, std::size_t &target, std::size_t &weight)
    {
        // An index equal to the number of fields means "not found". When a title occurs twice, the
        // later column wins.
        std::size_t found[3] = {fields.size(), fields.size(), fields.size()};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string name = lowered(fields[i].text);
            if (isSourceTitle(name))
                found[0] = i;
            else if (isTargetTitle(name))
                found[1] = i;
            else if (isWeightTitle(name))
                found[2] = i;
        }
        // One known title is enough to make the line a header, which must then name both ends.
        // Without any, as in "a,b,3", the line is read as an edge.
        if (found[0] == fields.size() && found[1] == fields.size() && found[2] == fields.size())
            return false;
        if (found[0] == fields.size() || found[1] == fields.size())
            throw FormatError(fields[0].place.line, 1, "a fejlécből hiányzik a source vagy a target oszlop");
        source = found[0];
        target = found[1];
        // The largest std::size_t is below no field count, so read() never looks for a weight.
        weight = found[2] == fields.size() ? std::size_t(-1) : found[2];
        return true;
    }
};

} // namespace

const GraphFormat &csvFormat()
{
    static const CsvFormat format;
    return format;
}

} // namespace grafok::formats
