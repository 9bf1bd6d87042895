// What the drawing and its layout process say to each other: a request and
// a layout come through whole, and a cut or foreign message (a child that
// crashed half-way, some other program's output) is refused, never read
// past its end.

#include "GraphLayout.h"
#include "LayoutProtocol.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

using namespace grafok;

class TestLayoutProtocol : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips();
    void refusesCutAndForeignMessages();
    void cutMessageIsNotReadPastItsEnd();
};

namespace {

LayoutRequest sampleRequest()
{
    LayoutRequest request;
    request.engine = LayoutEngine::Spring;
    request.points = 3;
    request.diameters = {25, 25, 31.5};
    request.edges = {{1, 2}, {2, 1}, {3, 3}};
    request.labels = {{20, 14}, {12, 14}, {70, 14}};
    request.previous = {{1, 2}, {3, 4}, {NAN, NAN}};
    request.pinned = {0, 1, 0};
    return request;
}

GraphLayout sampleLayout()
{
    GraphLayout layout;
    layout.engine = LayoutEngine::Large;
    layout.width = 120;
    layout.height = 80.5;
    layout.labelsLeftOut = 1;
    layout.points = {{{10, 10}, 25, 25}, {{100, 70}, 25, 25}};
    EdgePath edge;
    edge.curve = {{10, 10}, {40, 30}, {70, 50}, {95, 65}};
    edge.arrow = true;
    edge.arrowTip = {98, 67};
    edge.labelShown = true;
    edge.label = {60, 30};
    layout.edges = {edge, EdgePath()};
    return layout;
}

// Bytes that end where readable memory ends: the page after them may not
// be read, so a read past their end stops the test at once, with or without
// a sanitizer.
class BytesBeforeGuard
{
public:
    explicit BytesBeforeGuard(std::size_t most)
        : m_page(std::size_t(::sysconf(_SC_PAGESIZE)))
        , m_length((most / m_page + 2) * m_page)
    {
        void *memory = ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_memory = memory == MAP_FAILED ? nullptr : static_cast<char *>(memory);
        if (m_memory && ::mprotect(m_memory + m_length - m_page, m_page, PROT_NONE) != 0) {
            ::munmap(m_memory, m_length);
            m_memory = nullptr;
        }
    }
    ~BytesBeforeGuard()
    {
        if (m_memory)
            ::munmap(m_memory, m_length);
    }
    BytesBeforeGuard(const BytesBeforeGuard &) = delete;
    BytesBeforeGuard &operator=(const BytesBeforeGuard &) = delete;

    bool ready() const { return m_memory != nullptr; }
    // `bytes` copied to end at the guard.
    std::string_view place(std::string_view bytes)
    {
        char *at = m_memory + m_length - m_page - bytes.size();
        std::memcpy(at, bytes.data(), bytes.size());
        return {at, bytes.size()};
    }

private:
    std::size_t m_page;
    std::size_t m_length;
    char *m_memory = nullptr;
};

} // namespace

void TestLayoutProtocol::roundTrips()
{
    const LayoutRequest sent = sampleRequest();
    const auto request = decodeRequest(encodeRequest(sent));
    QVERIFY(request);
    QCOMPARE(request->engine, sent.engine);
    QCOMPARE(request->points, sent.points);
    QCOMPARE(request->diameters, sent.diameters);
    QCOMPARE(request->edges.size(), sent.edges.size());
    QCOMPARE(request->edges[1].from, 2);
    QCOMPARE(request->labels[2].width, 70.0);
    QCOMPARE(request->previous[1].y, 4.0);
    QVERIFY(std::isnan(request->previous[2].x));
    QCOMPARE(request->pinned, sent.pinned);

    const GraphLayout drawn = sampleLayout();
    const auto layout = decodeLayout(encodeLayout(drawn));
    QVERIFY(layout);
    QCOMPARE(layout->engine, drawn.engine);
    QCOMPARE(layout->height, drawn.height);
    QCOMPARE(layout->labelsLeftOut, std::int64_t(1));
    QCOMPARE(layout->points.size(), std::size_t(2));
    QCOMPARE(layout->points[1].centre.x, 100.0);
    QCOMPARE(layout->edges.size(), std::size_t(2));
    QCOMPARE(layout->edges[0].curve.size(), std::size_t(4));
    QVERIFY(layout->edges[0].arrow && layout->edges[0].labelShown);
    QCOMPARE(layout->edges[0].label.x, 60.0);
    QVERIFY(layout->edges[1].curve.empty() && !layout->edges[1].labelShown);
}

void TestLayoutProtocol::refusesCutAndForeignMessages()
{
    const std::string request = encodeRequest(sampleRequest());
    const std::string layout = encodeLayout(sampleLayout());
    // Cut anywhere, or one byte too many: refused.
    for (std::size_t size = 0; size < request.size(); ++size)
        QVERIFY(!decodeRequest(std::string_view(request).substr(0, size)));
    for (std::size_t size = 0; size < layout.size(); ++size)
        QVERIFY(!decodeLayout(std::string_view(layout).substr(0, size)));
    QVERIFY(!decodeRequest(request + '\0'));
    QVERIFY(!decodeLayout(layout + '\0'));
    // One kind of message is not the other.
    QVERIFY(!decodeRequest(layout));
    QVERIFY(!decodeLayout(request));
    // A count far beyond what follows.
    std::string huge = layout;
    huge.replace(huge.find(std::string("\x02\0\0\0\0\0\0\0", 8)), 8, std::string("\xff\xff\xff\xff\xff\xff\x00\x00", 8));
    QVERIFY(!decodeLayout(huge));
    // An engine that does not exist.
    std::string engine = request;
    engine[4] = char(99);
    QVERIFY(!decodeRequest(engine));
    // A pinned point needs a place to keep, and pins go one per point.
    LayoutRequest pinned = sampleRequest();
    pinned.pinned = {0, 0, 1};
    QVERIFY(!decodeRequest(encodeRequest(pinned)));
    pinned.pinned = {0, 1};
    QVERIFY(!decodeRequest(encodeRequest(pinned)));
}

// A count whose items would reach past the message's end is refused before
// they are copied: a size checked in items instead of bytes reads on.
void TestLayoutProtocol::cutMessageIsNotReadPastItsEnd()
{
    const std::string request = encodeRequest(sampleRequest());
    const std::string layout = encodeLayout(sampleLayout());
    BytesBeforeGuard guard(std::max(request.size(), layout.size()));
    QVERIFY(guard.ready());
    for (std::size_t size = 0; size < request.size(); ++size)
        QVERIFY(!decodeRequest(guard.place(std::string_view(request).substr(0, size))));
    for (std::size_t size = 0; size < layout.size(); ++size)
        QVERIFY(!decodeLayout(guard.place(std::string_view(layout).substr(0, size))));
    QVERIFY(decodeLayout(guard.place(layout)));
}

QTEST_APPLESS_MAIN(TestLayoutProtocol)
#include "tst_layoutprotocol.moc"
