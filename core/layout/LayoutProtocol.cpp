/*
 * Turns layout requests and finished layouts into byte strings and back, and words a child's
 * failure for the user. Each message opens with a mark of its kind, then holds its fields in a
 * fixed order, vectors as a count followed by their elements. Values are copied as raw memory, so
 * both ends must share byte order and type layouts, and any change to an encoder needs the same
 * change in its decoder. Decoding gives no value for a message that is cut short, overlong or of
 * the wrong kind.
 */
#include "LayoutProtocol.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace grafok {

namespace {

constexpr std::uint32_t kRequestMark = 0x4c524731; // "1GRL"
constexpr std::uint32_t kLayoutMark = 0x4c594731;  // "1GYL"
// More than any drawing holds: a count beyond it is a broken message.
constexpr std::uint64_t kMostItems = std::uint64_t(1) << 28;

// Appends to one growing string. A vector of three 8-byte values takes 32 bytes: 8 for the count
// and 24 for the elements.
class Writer
{
public:
    template <typename T>
    void put(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    template <typename T>
    void putAll(const std::vector<T> &values)
    {
        put(std::uint64_t(values.size()));
        bytes.append(reinterpret_cast<const char *>(values.data()), values.size() * sizeof(T));
    }
    std::string bytes;
};

// Takes values off the front of a view, so the bytes must outlive it. After a failed read the
// position may already be past a count, and the decoders give up at once.
class Reader
{
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    template <typename T>
    bool get(T &value)
    {
        if (m_bytes.size() < sizeof value)
            return false;
        // Copied rather than read through a cast pointer, as the bytes may not be aligned for T.
        std::memcpy(&value, m_bytes.data(), sizeof value);
        m_bytes.remove_prefix(sizeof value);
        return true;
    }
    template <typename T>
    bool getAll(std::vector<T> &values)
    {
        std::uint64_t count = 0;
        // The limit is tested before the product is formed, so a huge count cannot wrap round to a
        // small size; the size is tested before resize(), so a false count allocates nothing. A
        // count of 3 for 16-byte elements needs 48 bytes left.
        if (!get(count) || count > kMostItems || m_bytes.size() < count * sizeof(T))
            return false;
        values.resize(std::size_t(count));
        // An empty vector may have no storage to copy into.
        if (count > 0)
            std::memcpy(values.data(), m_bytes.data(), std::size_t(count) * sizeof(T));
        m_bytes.remove_prefix(std::size_t(count) * sizeof(T));
        return true;
    }
    bool atEnd() const { return m_bytes.empty(); }

private:
    std::string_view m_bytes;
};

// An edge's fixed part on the wire; its curve follows it.
struct EdgeHead
{
    std::uint8_t arrow;
    std::uint8_t labelShown;
    LayoutPoint arrowTip;
    LayoutPoint label;
};

// Every pinned point has a place to keep.
bool pinsHavePlaces(const LayoutRequest &request)
{
    // No pins at all is valid, and the previous places then go unchecked.
    if (request.pinned.empty())
        return true;
    // The cast relies on the caller having refused a negative count.
    const auto points = std::size_t(request.points);
    // Both lengths must match before the loop indexes them by point.
    if (request.pinned.size() != points || request.previous.size() != points)
        return false;
    for (std::size_t i = 0; i < points; ++i)
        if (request.pinned[i] && !(std::isfinite(request.previous[i].x) && std::isfinite(request.previous[i].y)))
            return false;
    return true;
}

} // namespace

std::string layoutChildFailure(bool exited, int status, std::string_view said)
{
    // Trailing line ends go first, or the search for the last line would find an empty one:
    // "note\nreason\n" becomes "note\nreason", then "reason".
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' '))
        said.remove_suffix(1);
    // Graphviz's own notes may stand before the child's message.
    if (const auto line = said.find_last_of('\n'); line != std::string_view::npos)
        said.remove_prefix(line + 1);
    // The child's own words are passed on only when it exited with the refusal status and said
    // something; a signal, another status or silence gets the general message.
    if (!exited || status != kLayoutChildRefused || said.empty())
        return "A rajzoló folyamat váratlanul leállt.";
    return std::string(said);
}

std::string encodeRequest(const LayoutRequest &request)
{
    Writer out;
    out.put(kRequestMark);
    out.put(request.engine);
    out.put(request.points);
    out.putAll(request.diameters);
    out.putAll(request.edges);
    out.putAll(request.labels);
    out.putAll(request.previous);
    // Flags travel as bytes, so that the decoder can refuse values other than 0 and 1 before
    // making a bool of them.
    out.put(std::uint8_t(request.undirected));
    out.put(std::uint8_t(request.keepPrevious));
    out.putAll(request.pinned);
    return std::move(out.bytes);
}

std::optional<LayoutRequest> decodeRequest(std::string_view bytes)
{
    Reader in(bytes);
    std::uint32_t mark = 0;
    LayoutRequest request;
    std::uint8_t undirected = 0, keepPrevious = 0;
    // The tests stop at the first failure and run in the order encodeRequest() writes; atEnd()
    // refuses a message with bytes left over.
    if (!in.get(mark) || mark != kRequestMark || !in.get(request.engine) || !in.get(request.points)
        || !in.getAll(request.diameters) || !in.getAll(request.edges) || !in.getAll(request.labels)
        || !in.getAll(request.previous) || !in.get(undirected) || !in.get(keepPrevious) || !in.getAll(request.pinned)
        || !in.atEnd() || undirected > 1 || keepPrevious > 1)
        return std::nullopt;
    request.undirected = undirected != 0;
    request.keepPrevious = keepPrevious != 0;
    // An engine numbered above Circular is refused, so one added after it needs this bound moved.
    if (request.points < 0 || std::uint8_t(request.engine) > std::uint8_t(LayoutEngine::Circular))
        return std::nullopt;
    if (!pinsHavePlaces(request))
        return std::nullopt;
    return request;
}

std::string encodeLayout(const GraphLayout &layout)
{
    Writer out;
    out.put(kLayoutMark);
    out.put(layout.engine);
    out.put(layout.width);
    out.put(layout.height);
    out.put(layout.labelsLeftOut);
    out.putAll(layout.points);
    // Edges are written one by one because each owns a curve of its own length, which a raw copy
    // of the edge would not carry.
    out.put(std::uint64_t(layout.edges.size()));
    for (const EdgePath &edge : layout.edges) {
        out.put(EdgeHead{edge.arrow, edge.labelShown, edge.arrowTip, edge.label});
        out.putAll(edge.curve);
    }
    return std::move(out.bytes);
}

std::optional<GraphLayout> decodeLayout(std::string_view bytes)
{
    Reader in(bytes);
    std::uint32_t mark = 0;
    GraphLayout layout;
    std::uint64_t edges = 0;
    if (!in.get(mark) || mark != kLayoutMark || !in.get(layout.engine) || !in.get(layout.width)
        || !in.get(layout.height) || !in.get(layout.labelsLeftOut) || !in.getAll(layout.points) || !in.get(edges)
        || edges > kMostItems)
        return std::nullopt;
    layout.edges.resize(std::size_t(edges));
    for (EdgePath &edge : layout.edges) {
        EdgeHead head {};
        if (!in.get(head) || !in.getAll(edge.curve))
            return std::nullopt;
        // Any nonzero byte counts as true here, unlike the request's flags.
        edge.arrow = head.arrow != 0;
        edge.labelShown = head.labelShown != 0;
        edge.arrowTip = head.arrowTip;
        edge.label = head.label;
    }
    if (!in.atEnd())
        return std::nullopt;
    return layout;
}

} // namespace grafok
