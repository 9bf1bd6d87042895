// Other tools' graph files: every format written and read back over a
// table of small graphs, files as other tools write them, and the errors a
// bad or hostile file meets.

#include "GraphFormat.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTest>

#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <unistd.h>

using namespace grafok;
using namespace grafok::formats;

// Lets a Graph be a column of a test table, for addColumn<Graph> and QFETCH. It has to stand
// outside any namespace and before its first use.
Q_DECLARE_METATYPE(grafok::Graph)

namespace {

// Finds a format by extension alone, through a made-up path. An unknown extension is a mistake in
// the test itself, so qFatal ends the whole run instead of failing one row.
const GraphFormat &formatNamed(const QString &extension)
{
    const GraphFormat *format = formatOfPath("x." + extension.toStdString());
    if (!format)
        qFatal("no format %s", qPrintable(extension));
    return *format;
}

// Builds a graph from {from, to, length} triples with points numbered from 1. The count of points
// is given apart from the edges, so that graphOf(4, {{2, 1, 1}}) has two points without an edge.
// Whether the ends lie within the count is not checked.
Graph graphOf(std::int32_t points, std::vector<std::array<std::int32_t, 3>> edges)
{
    Graph graph;
    graph.kind = FileFormat::Kind::Edges;
    graph.points = points;
    int row = 0;
    // The rows are numbered from 1 in the order given, as ++row adds before it is stored.
    for (const auto &[from, to, length] : edges)
        graph.edges.push_back({from, to, length, 1, ++row});
    // Kept equal to the number of edges stored; a test that adds edges by hand must set it too.
    graph.edgeCount = std::int64_t(graph.edges.size());
    return graph;
}

// "points: from>to:length ..." for comparing.
QString shown(const Graph &graph)
{
    // Keeps the edges in their stored order, so comparing two such texts checks the order as well.
    // Where a format may change the order, sortedEdges is the one to use.
    QString text = QString::number(graph.points) + ":";
    for (const Edge &edge : graph.edges)
        text += QStringLiteral(" %1>%2:%3").arg(edge.from).arg(edge.to).arg(edge.length);
    return text;
}

// The edges as a sorted list: an undirected pair comes back as two edges
// side by side, whatever order it was written in.
QString sortedEdges(const Graph &graph)
{
    QStringList edges;
    for (const Edge &edge : graph.edges)
        edges << QStringLiteral("%1>%2:%3").arg(edge.from).arg(edge.to).arg(edge.length);
    // The sort is by text, so "10>1:1" comes before "2>1:1". That does no harm, since both sides
    // of a comparison are sorted alike. Equal edges all stay in the list, so a doubled edge still
    // shows.
    edges.sort();
    return QString::number(graph.points) + ": " + edges.join(' ');
}

// "(x,y) ..." to a hundredth, or "none".
QString placesOf(const Graph &graph)
{
    // A graph either has places or has none at all; "none" tells an empty list from a point at
    // (0.00,0.00).
    if (graph.places.empty())
        return QStringLiteral("none");
    QStringList places;
    for (const Graph::Place &at : graph.places)
        places << QStringLiteral("(%1,%2)").arg(at.x, 0, 'f', 2).arg(at.y, 0, 'f', 2);
    return places.join(' ');
}

} // namespace

// Most tests are pairs: QtTest runs the function ending in _data first, to fill a table, and then
// the function of the same name for each row. The columns are fetched by name, so a name or type
// changed in one must be changed in the other. Most texts are read straight from memory; only the
// large file and the locking test go through a file on disk.
class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Graph>("graph");
        // The two ends of the 32-bit range, -2147483648 and 2147483647, go out and back as
        // lengths. A format that passed them through a narrower number would show it here.
        constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
        // Small graphs that each hold one thing a format could lose: the sign or size of a length,
        // a loop, opposite edges, parallel edges, points without edges, and a graph with nothing
        // in it.
        const std::vector<std::pair<const char *, Graph>> graphs = {
            {"weights", graphOf(3, {{1, 2, 5}, {2, 3, -7}, {3, 1, kMax}, {1, 3, kMin}, {2, 1, 0}})},
            {"loop and two ways", graphOf(2, {{1, 1, 3}, {1, 2, 4}, {2, 1, 4}})},
            {"parallel edges", graphOf(2, {{1, 2, 1}, {1, 2, 9}})},
            {"isolated points", graphOf(4, {{2, 1, 1}})},
            {"one point", graphOf(1, {})},
            {"no points", graphOf(0, {})},
        };
        // Seven extensions times six graphs make 42 rows. addRow builds the name as printf does,
        // while newRow takes it as it stands.
        for (const char *extension : {"graphml", "gexf", "gml", "net", "gv", "dot", "csv"})
            for (const auto &[name, graph] : graphs)
                QTest::addRow("%s %s", extension, name) << QString(extension) << graph;
    }

    void roundTrip()
    {
        QFETCH(QString, extension);
        QFETCH(Graph, graph);
        const GraphFormat &format = formatNamed(extension);
        // The reader gets exactly what the writer gave, with no file between them.
        const Graph back = format.read(format.write(graph));
        Graph expected = graph;
        // A CSV edge list names only the points its edges use.
        if (extension == "csv") {
            // The largest end of an edge becomes the count. "isolated points" has 4 points and the
            // edge 2>1, so 2 are expected back; a graph without edges comes back with 0.
            expected.points = 0;
            for (const Edge &edge : graph.edges)
                expected.points = std::max({expected.points, edge.from, edge.to});
        }
        // Compared in order: these graphs are not marked undirected, so each edge must come back
        // in its own place, with its own direction and length.
        QCOMPARE(shown(back), shown(expected));
    }

    void otherTools_data()
    {
        // The expected text is in the form shown gives. An undirected edge is expected as two
        // edges side by side, and a loop as one.
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");

        // Neither id is a number, so the points are numbered as they are declared: b is 1 and a is
        // 2. The edge a-b therefore reads as 2>1 and 1>2, and the loop on b as 1>1 once. With no
        // key for a length, each is 1.
        QTest::newRow("graphml undirected, string ids, no keys")
            << "graphml"
            << QByteArray("<?xml version='1.0'?><graphml xmlns='http://graphml.graphdrawing.org/xmlns'>"
                          "<graph edgedefault='undirected'><node id='b'/><node id='a'/>"
                          "<edge source='a' target='b'/><edge source='b' target='b'/></graph></graphml>")
            << "2: 2>1:1 1>2:1 1>1:1";
        // The key is found by its name and by being for edges, not by its id: d0 is also called
        // weight but belongs to nodes. The first edge has no d1 and takes the default 2.0 as 2.
        // The second says directed='false' in a directed graph, so its -3.0 counts both ways.
        QTest::newRow("graphml weight key by another id, default, extra data")
            << "graphml"
            << QByteArray("<graphml><key id='d0' for='node' attr.name='weight'/>"
                          "<key id='d1' for='edge' attr.name='weight' attr.type='double'><default>2.0</default></key>"
                          "<key id='d2' for='edge' attr.name='color'/>"
                          "<graph edgedefault='directed'><node id='n0'><data key='d0'>9</data></node><node id='n1'/>"
                          "<edge source='n0' target='n1'><data key='d2'>red</data></edge>"
                          "<edge source='n1' target='n0' directed='false'><data key='d1'>-3.0</data></edge>"
                          "</graph></graphml>")
            << "2: 1>2:2 2>1:-3 1>2:-3";
        // The ids are exactly 1 .. 2, so they are the numbers whatever their order; counting by
        // declaration would give 1>2 instead.
        QTest::newRow("graphml ids 1..n out of order keep their numbers")
            << "graphml"
            << QByteArray("<graphml><graph edgedefault='directed'><node id='2'/><node id='1'/>"
                          "<edge source='2' target='1'/></graph></graphml>")
            << "2: 2>1:1";
        // An edge may name points declared after it, and its <data> stands
        // for a key's default that is no length.
        QTest::newRow("graphml edge before its points, data over a bad default")
            << "graphml"
            << QByteArray("<graphml><key id='w' for='edge' attr.name='weight'><default>x</default></key>"
                          "<graph edgedefault='directed'><node id='a'/><edge source='b' target='a'><data key='w'>5</data></edge>"
                          "<edge source='a' target='c'><data key='w'>-2</data></edge><node id='c'/><node id='b'/></graph></graphml>")
            << "3: 3>1:5 1>2:-2";
        // The weight 1.0 is a whole number and reads as 1. The mutual edge from y to x becomes 2>1
        // and 1>2, although the graph's default is directed.
        QTest::newRow("gexf from Gephi: floats, mutual")
            << "gexf"
            << QByteArray("<?xml version='1.0' encoding='UTF-8'?><gexf xmlns='http://gexf.net/1.3' version='1.3'>"
                          "<graph defaultedgetype='directed'><attributes class='node'/><nodes>"
                          "<node id='x' label='X'><viz:position xmlns:viz='v' x='1' y='2'/></node>"
                          "<node id='y' label='Y'/></nodes><edges><edge id='0' source='x' target='y' weight='1.0'/>"
                          "<edge id='1' source='y' target='x' type='mutual'/></edges></graph></gexf>")
            << "2: 1>2:1 2>1:1 1>2:1";
        // The older namespace and the <meta> block before the graph must not disturb the reading.
        // The edge without a weight has length 1.
        QTest::newRow("gexf 1.2draft from NetworkX")
            << "gexf"
            << QByteArray("<?xml version='1.0' encoding='utf-8'?>\n<gexf xmlns=\"http://www.gexf.net/1.2draft\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://www.gexf.net/1.2draft "
                          "http://www.gexf.net/1.2draft/gexf.xsd\" version=\"1.2\">\n  <meta><creator>NetworkX 2.8.8</creator></meta>\n"
                          "  <graph defaultedgetype=\"directed\" mode=\"static\" name=\"\">\n    <nodes>\n"
                          "      <node id=\"a\" label=\"a\" />\n      <node id=\"b\" label=\"b\" />\n      <node id=\"c\" label=\"c\" />\n"
                          "    </nodes>\n    <edges>\n      <edge source=\"a\" target=\"b\" id=\"0\" weight=\"3\" />\n"
                          "      <edge source=\"b\" target=\"c\" id=\"1\" />\n    </edges>\n  </graph>\n</gexf>\n")
            << "3: 1>2:3 2>3:1";
        // Ids 0, 1, 2 are not 1 .. n, so the points are numbered in the file's order and id 0
        // becomes 1. The edge from 0 to 2 with weight 4 reads as 1>3 and 3>1. The numbers inside
        // graphics are no ids and no lengths.
        QTest::newRow("gml from igraph: undirected, ids from 0, graphics")
            << "gml"
            << QByteArray("Creator \"igraph\"\ngraph\n[\n  directed 0\n  node [ id 0 graphics [ x 1 y 2 ] ]\n"
                          "  node [ id 1 ]\n  node [ id 2 ]\n  edge [ source 0 target 2 weight 4 ]\n"
                          "  edge [ source 1 target 1 ]\n]\n")
            << "3: 1>3:4 3>1:4 2>2:1";
        // Here value stands for the length in place of weight, and a line starting with # is
        // skipped.
        QTest::newRow("gml value as weight, comment")
            << "gml"
            << QByteArray("# made by hand\ngraph [ directed 1 node [ id 1 ] node [ id 2 ] edge [ source 2 target 1 value 6 ] ]")
            << "2: 2>1:6";
        // An edge may come before its points and before "directed": its
        // points are looked up, and its direction settled, at the end.
        QTest::newRow("gml edge before its points and the direction")
            << "gml"
            << QByteArray("graph [ node [ id 7 ] edge [ source 7 target 9 weight 5 ] edge [ source 9 target 7 ]\n"
                          "node [ id 9 ] directed 0 ]")
            << "2: 1>2:5 2>1:5 2>1:1 1>2:1";
        // The same two or three numbers mean different things by section: "1 2 3" under *Edges is
        // one edge both ways with length 3, while "3 1 2" under *Arcslist is the two edges 3>1 and
        // 3>2. The arc "2 3" has no third number and gets length 1. The lines end in CR LF.
        QTest::newRow("pajek edges, arcslist, comments, no weight")
            << "net"
            << QByteArray("% from Pajek\r\n*Network test\r\n*Vertices 3\r\n1 \"a b\" 0.1 0.2\r\n*Edges\r\n1 2 3\r\n"
                          "*Arcslist\r\n3 1 2\r\n*Arcs\r\n2 3\r\n")
            << "3: 1>2:3 2>1:3 3>1:1 3>2:1 2>3:1";
        // A list's second number is a point, not a length as under *Edges.
        QTest::newRow("pajek edgeslist: each listed point an edge both ways")
            << "net" << QByteArray("*Vertices 3\n*Edgeslist\n1 2 3\n*Arcs\n3 3 5\n")
            << "3: 1>2:1 2>1:1 1>3:1 3>1:1 3>3:5";
        // The quoted "c d" is one point, the third. The label "x" is no number, so that edge has
        // length 1 and is not refused.
        QTest::newRow("dot undirected, strings, weight from pydot")
            << "dot"
            << QByteArray("graph {\n  a -- b [weight=3];\n  \"c d\";\n  b -- \"c d\" [label=\"x\"];\n}\n")
            << "3: 1>2:3 2>1:3 2>3:1 3>2:1";
        // The attributes of a chain hold for each of its edges, so both get -2; the label's 8
        // yields to grafok_length. Points named in a subgraph are points of the whole graph.
        QTest::newRow("dot subgraph, edge chain, our own attribute over label")
            << "gv"
            << QByteArray("digraph { subgraph cluster0 { 1; 2 } 1 -> 2 -> 3 [label=8, grafok_length=-2] }")
            << "3: 1>2:-2 2>3:-2";
        // Names are numbered as they first appear, Anna 1 and Béla 2. The separator is found to be
        // a semicolon, and an empty weight gives length 1.
        QTest::newRow("csv semicolons, names, empty weight")
            << "csv" << QByteArray("Source;Target;Weight\nAnna;Béla;4\nBéla;Anna;\n") << "2: 1>2:4 2>1:1";
        // A header in Hungarian, from, to and length, is known as a header and not read as an edge
        // between two named points.
        QTest::newRow("csv the edge-list editor's own header")
            << "csv" << QByteArray("tól,ig,hossz\n2,1,5\n1,3,-2\n") << "3: 2>1:5 1>3:-2";
        // The header's words are matched whatever their case, beyond ASCII too (TÓL for tól). The
        // columns follow the header: in "7;1;2" the length is 7, the end 1 and the start 2, which
        // gives 2>1:7.
        QTest::newRow("csv capitals, columns in another order")
            << "csv" << QByteArray("HOSSZ;IG;TÓL\n7;1;2\n") << "2: 2>1:7";
        // Here the length comes first, so a reader that went by position would take 4 for a point.
        QTest::newRow("csv from, to, length")
            << "csv" << QByteArray("length,from,to\n4,1,2\n") << "2: 1>2:4";
        // The first line holds numbers, so it is an edge and not a header. The byte order mark
        // before it is no part of the 3, and the quoted "1" is the same point as a bare 1.
        QTest::newRow("csv without header keeps numbers")
            << "csv" << QByteArray("\xEF\xBB\xBF" "3,1\n\"1\",2,7\n") << "3: 3>1:1 1>2:7";
        // A large number met first is looked up apart from the small ones,
        // and found again.
        QTest::newRow("csv large and small numbers")
            << "csv" << QByteArray("1000040,1\n1,1000040\n2,1\n1000040,2\n") << "1000040: 1000040>1:1 1>1000040:1 2>1:1 1000040>2:1";
        // The count of points is the largest number used, not the number of different ids: one
        // edge with two ends gives 1000010 points.
        QTest::newRow("csv keeps the largest point number")
            << "csv" << QByteArray("1,1000010\n") << "1000010: 1>1000010:1";
    }

    void otherTools()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        // The bytes go to the reader as they are, line ends and byte order mark included.
        QCOMPARE(shown(formatNamed(extension).read(text.toStdString())), expected);
    }

    // Where a file names its points apart from its ids (labels, Pajek's
    // names), the names choose the numbers when they are 1 .. n; other
    // names number the points in the file's order and are kept.
    void namesAndNumbers_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        // The names are joined with '|' in the order of the points' numbers. An empty text means
        // that the graph keeps no names, because its points go by number alone.
        QTest::addColumn<QString>("names");

        // As NetworkX 3 writes a graph whose points were added as 1, 3, 2.
        QTest::newRow("NetworkX gml: ids 0 .. n-1, the numbers in the labels")
            << "gml"
            << QByteArray("graph [\n  node [\n    id 0\n    label \"1\"\n  ]\n  node [\n    id 1\n    label \"3\"\n  ]\n"
                          "  node [\n    id 2\n    label \"2\"\n  ]\n  edge [\n    source 0\n    target 1\n"
                          "    weight 7\n  ]\n  edge [\n    source 0\n    target 2\n    weight 14\n  ]\n]\n")
            << "3: 1>3:7 3>1:7 1>2:14 2>1:14" << "";
        // The names are 1, 3, 2, so vertex 2 becomes point 3 and vertex 3 becomes point 2. The
        // edge line "1 2 7" therefore reads as 1>3:7 and 3>1:7. What follows the name on a vertex
        // line is not part of it.
        QTest::newRow("NetworkX pajek: vertices 1 .. n, the numbers as names")
            << "net"
            << QByteArray("*vertices 3\n1 1 0.0 0.0 ellipse\n2 3 0.0 0.0 ellipse\n3 2 0.0 0.0 ellipse\n*edges\n"
                          "1 2 7\n1 3 14\n")
            << "3: 1>3:7 3>1:7 1>2:14 2>1:14" << "";
        // A name may stand bare or in quotes, and a vertex line may end after it. As the names are
        // not 1 .. n, the vertex numbers stay and the names are kept beside them.
        QTest::newRow("NetworkX pajek: town names")
            << "net"
            << QByteArray("*vertices 3\n1 Budapest 0.0 0.0 ellipse\n2 \"Győr\" 0.0 0.0 ellipse\n3 Pécs\n*arcs\n"
                          "3 1 5\n")
            << "3: 3>1:5" << "Budapest|Győr|Pécs";
        // The names are whole numbers but start from 0. Taken as numbers they would turn the edge
        // round or lose a point, so the vertex numbers hold and "0" and "1" remain names.
        QTest::newRow("pajek: names 0 .. n-1 are names, not numbers")
            << "net" << QByteArray("*Vertices 2\n1 \"0\"\n2 \"1\"\n*Arcs\n2 1\n") << "2: 2>1:1" << "0|1";
        // Vertex lines may be left out altogether: the count alone makes the three points.
        QTest::newRow("pajek: no names, the vertex numbers")
            << "net" << QByteArray("*Vertices 3\n*Arcs\n3 1\n") << "3: 3>1:1" << "";
        // An empty name and the unnamed vertices go by their own numbers.
        QTest::newRow("pajek: an empty name among numbers")
            << "net" << QByteArray("*Vertices 3\n1 \"\"\n3 \"2\"\n2 \"3\"\n*Arcs\n1 2\n")
            << "3: 1>3:1" << "";
        // The name is taken from name where there is no label. Ids 0 and 1 become points 1 and 2,
        // so the edge from 1 to 0 is 2>1. The brackets stand on lines of their own.
        QTest::newRow("igraph gml: ids 0 .. n-1, the names in name")
            << "gml"
            << QByteArray("Creator \"igraph version 0.10.4\"\nVersion 1\ngraph\n[\n  directed 1\n  node\n  [\n    id 0\n"
                          "    name \"s\"\n  ]\n  node\n  [\n    id 1\n    name \"t\"\n  ]\n  edge\n  [\n    source 1\n"
                          "    target 0\n  ]\n]\n")
            << "2: 2>1:1" << "s|t";
        // Decimal and hexadecimal character references and the named ones are turned into letters:
        // &#337; is ő and &#x50; is P. What names no character, &#0; or &bogus;, stays in the name
        // as written instead of refusing the file.
        QTest::newRow("NetworkX gml: letters beyond ASCII as entities")
            << "gml"
            << QByteArray("graph [\n  directed 1\n  node [\n    id 0\n    label \"Gy&#337;r\"\n  ]\n  node [\n    id 1\n"
                          "    label \"&#x50;&#233;cs &amp; &quot;B&quot; &#0; &bogus;\"\n  ]\n  edge [\n    source 0\n    target 1\n  ]\n]\n")
            << "2: 1>2:1" << "Győr|Pécs & \"B\" &#0; &bogus;";
        // Two points cannot both be number 2, so labels that repeat are never numbers. The ids 1
        // and 2 give the numbers here.
        QTest::newRow("gml: a label twice is a name, not a number")
            << "gml"
            << QByteArray("graph [ directed 1 node [ id 1 label \"2\" ] node [ id 2 label \"2\" ] "
                          "edge [ source 1 target 2 ] ]")
            << "2: 1>2:1" << "2|2";
        // Neither the labels nor the ids 7 and 3 are 1 .. n, so the file's order decides: id 7 is
        // point 1 and id 3 is point 2. The names come in the same order, B before A.
        QTest::newRow("gml: letters as labels, ids out of order")
            << "gml"
            << QByteArray("graph [ directed 1 node [ id 7 label \"B\" ] node [ id 3 label \"A\" ] "
                          "edge [ source 3 target 7 ] ]")
            << "2: 2>1:1" << "B|A";
        // With no label key the ids themselves are the names, as they are not numbers.
        QTest::newRow("graphml: town names as ids")
            << "graphml"
            << QByteArray("<graphml><graph edgedefault='directed'><node id='Budapest'/><node id='Győr'/>"
                          "<edge source='Győr' target='Budapest'/></graph></graphml>")
            << "2: 2>1:1" << "Budapest|Győr";
        // The labels 2 and 1 make up 1 .. n and win over the ids: n0 is point 2 and n1 is point 1.
        // Once they have become the numbers, no names are left to keep.
        QTest::newRow("graphml: yEd's label key, numbers in it")
            << "graphml"
            << QByteArray("<graphml><key id='d3' for='node' attr.name='label'/><graph edgedefault='directed'>"
                          "<node id='n0'><data key='d3'>2</data></node><node id='n1'><data key='d3'>1</data></node>"
                          "<edge source='n0' target='n1'/></graph></graphml>")
            << "2: 2>1:1" << "";
        // The label's point ended inside its <data>: the label belongs to
        // no point and is left out.
        QTest::newRow("graphml: a node inside a label's data")
            << "graphml"
            << QByteArray("<graphml><key id='l' for='node' attr.name='label'/><graph edgedefault='directed'>"
                          "<node id='1'><data key='l'>x<node id='2'/>y</data></node>"
                          "<edge source='1' target='2'/></graph></graphml>")
            << "2: 1>2:1" << "";
        // A label is preferred to the id as the name; the ids 0 and 1 only join the edges to their
        // points.
        QTest::newRow("gexf: labels are the names")
            << "gexf"
            << QByteArray("<gexf><graph defaultedgetype='directed'><nodes><node id='0' label='s'/>"
                          "<node id='1' label='t'/></nodes><edges><edge id='0' source='0' target='1'/></edges>"
                          "</graph></gexf>")
            << "2: 1>2:1" << "s|t";
        // The ends of the edges are the only list of points a CSV file has, so the names are
        // collected from them, each kept once.
        QTest::newRow("csv: words are names")
            << "csv" << QByteArray("Eger,Tata\nTata,Eger\n") << "2: 1>2:1 2>1:1" << "Eger|Tata";
    }

    void namesAndNumbers()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QFETCH(QString, names);
        const Graph graph = formatNamed(extension).read(text.toStdString());
        // The numbers and the names are checked on the same graph, since a name is only right
        // beside the number it belongs to.
        QCOMPARE(shown(graph), expected);
        QStringList read;
        for (const std::string &name : graph.names)
            read << QString::fromStdString(name);
        QCOMPARE(read.join('|'), names);
    }

    // A graph's names written as labels come back as its names, with the
    // same numbers.
    void namesWritten_data()
    {
        QTest::addColumn<QString>("extension");
        // The row's name is for the test's output; formatNamed gets the extension, which is why
        // pajek goes with net.
        QTest::newRow("graphml") << "graphml";
        QTest::newRow("gexf") << "gexf";
        QTest::newRow("gml") << "gml";
        QTest::newRow("pajek") << "net";
    }

    void namesWritten()
    {
        QFETCH(QString, extension);
        Graph graph = graphOf(3, {{3, 1, 4}, {1, 2, 7}});
        // Letters beyond ASCII, and the characters &, < and > that need escaping in XML, have to
        // survive both ways. The first edge starts at point 3, so numbering the points as the
        // edges name them would change the numbers.
        graph.names = {"Győr", "A & <B>", "Budapest"};
        // Places beside the names: the points numbered anew keep them.
        graph.places = {{1, 2}, {3, 4}, {5, 6}};
        const GraphFormat &format = formatNamed(extension);
        const Graph read = format.read(format.write(graph));
        QCOMPARE(shown(read), shown(graph));
        QCOMPARE(read.names, graph.names);
        // Pajek's rows check only the numbers and the names.
        if (extension != "net")
            QCOMPARE(placesOf(read), placesOf(graph));
    }

    // The nature and the places out and back.  Pajek's file keeps no
    // places here (formats_places has Graphviz read DOT's too).
    void natureAndPlaces_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<Graph>("graph");
        QTest::addColumn<bool>("placesBack");
        // The twins of the pairs do not stand side by side: 1>2 is first and 2>1 third. The writer
        // has to find them by their ends and length, and the loop 3>3 has no twin to look for.
        Graph pairs = graphOf(3, {{1, 2, 5}, {2, 3, -7}, {2, 1, 5}, {3, 2, -7}, {3, 3, 4}});
        pairs.undirected = true;
        // The last place is (0, 0), which must come back as a place and not as a missing one.
        pairs.places = {{10.5, 20}, {-30, 40.25}, {0, 0}};
        // The edges are the same as an undirected pair would give. Only the graph's own mark tells
        // the two apart, and it must come back as directed.
        Graph directed = graphOf(2, {{1, 2, 5}, {2, 1, 5}});
        directed.places = {{1, 2}, {3, 4}};
        // Two pairs between the same points: a multigraph of undirected edges.
        Graph parallel = graphOf(2, {{1, 2, 1}, {2, 1, 1}, {1, 2, 9}, {2, 1, 9}});
        parallel.undirected = true;
        // With no edges, the nature can come back only from what the file says of the whole graph.
        Graph edgeless = graphOf(2, {});
        edgeless.undirected = true;
        // Written out in full: 301 digits.
        Graph far = graphOf(2, {{1, 2, 1}});
        far.places = {{1e300, -1e300}, {12.25, 0}};
        const std::vector<std::pair<const char *, Graph>> graphs = {
            {"undirected pairs, a loop, places", pairs},
            {"directed opposite edges, places", directed},
            {"undirected parallel pairs", parallel},
            {"undirected without edges", edgeless},
            {"places far out", far},
        };
        // Five extensions times five graphs make 25 rows. The last column is false for net alone.
        for (const char *extension : {"graphml", "gexf", "gml", "net", "gv"})
            for (const auto &[name, graph] : graphs)
                QTest::addRow("%s %s", extension, name)
                    << QString(extension) << graph << (QString(extension) != "net");
    }

    void natureAndPlaces()
    {
        QFETCH(QString, extension);
        QFETCH(Graph, graph);
        QFETCH(bool, placesBack);
        const GraphFormat &format = formatNamed(extension);
        const std::string text = format.write(graph);
        const Graph back = format.read(text);
        // Compared as sorted lists because the twins return next to each other: 1>2, 2>3, 2>1 is
        // read back as 1>2, 2>1, 2>3.
        QCOMPARE(sortedEdges(back), sortedEdges(graph));
        // A Pajek file without edges has no section to tell its nature by;
        // DOT's reader takes its nature from the edges.
        if (!graph.edges.empty() || (extension != "net" && extension != "gv"))
            QCOMPARE(back.undirected, graph.undirected);
        if (placesBack)
            QCOMPARE(placesOf(back), placesOf(graph));
        // Each undirected pair once (a loop is one edge): a reader that took
        // the pair as two edges would double them.
        if (graph.undirected) {
            // Counts the edges in the written text itself, by the spacing and line layout each
            // writer uses; a change in a writer's layout has to be followed here. The space in
            // "<edge " keeps GEXF's <edges> out of the count. For Pajek every line after *Edges is
            // an edge, and without that section the count is 0.
            const QString written = QString::fromStdString(text);
            const int count = extension == "gml" ? written.count("  edge [")
                : extension == "gv"              ? written.count(" -- ")
                : extension == "net"             ? written.section("*Edges\n", 1).count('\n')
                                                 : written.count("<edge ");
            const auto loops = std::count_if(graph.edges.begin(), graph.edges.end(),
                                             [](const Edge &edge) { return edge.from == edge.to; });
            // A loop is stored once and a pair twice, so adding the loops makes each written edge
            // count two. The first graph has 5 edges with 1 loop: (5 + 1) / 2 = 3 written edges.
            QCOMPARE(count, int(graph.edges.size() + loops) / 2);
        }
    }

    // An undirected graph whose grid has an edge without its twin: written
    // directed, every edge as it is, so that nothing is gained on the way
    // back.
    void aLonelyEdgeKeepsTheFileDirected_data()
    {
        QTest::addColumn<QString>("extension");
        for (const char *extension : {"graphml", "gexf", "gml", "net", "gv"})
            QTest::newRow(extension) << QString(extension);
    }

    void aLonelyEdgeKeepsTheFileDirected()
    {
        QFETCH(QString, extension);
        // The edge 2>3 has no 3>2 beside it. Written as undirected, the file would give four edges
        // back instead of three.
        Graph graph = graphOf(3, {{1, 2, 5}, {2, 1, 5}, {2, 3, 1}});
        graph.undirected = true;
        const GraphFormat &format = formatNamed(extension);
        const Graph back = format.read(format.write(graph));
        // Compared in order and not sorted: a directed file keeps each edge by itself, so there
        // are no twins to bring together.
        QCOMPARE(shown(back), shown(graph));
        QVERIFY(!back.undirected);
    }

    // Places as Gephi, yEd and NetworkX write them: Gephi's y upwards,
    // yEd's box by its corner; a point without a place leaves the graph
    // without places.
    void placesOfOtherTools_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("places");
        // The place is the middle of the box, its corner plus half its size: 10 + 40/2 = 30 and 20
        // + 30/2 = 35. For the second point -15 + 30/2 = 0 and 0 + 30/2 = 15.
        QTest::newRow("yEd's geometry") << "graphml"
            << QByteArray("<graphml xmlns='http://graphml.graphdrawing.org/xmlns' xmlns:y='http://www.yworks.com/xml/graphml'>"
                          "<key for='node' id='d6' yfiles.type='nodegraphics'/><graph edgedefault='directed'>"
                          "<node id='n0'><data key='d6'><y:ShapeNode><y:Geometry height='30.0' width='40.0' x='10.0' "
                          "y='20.0'/><y:Fill color='#FFCC00'/></y:ShapeNode></data></node>"
                          "<node id='n1'><data key='d6'><y:ShapeNode><y:Geometry height='30' width='30' x='-15' y='0'/>"
                          "</y:ShapeNode></data></node><edge source='n0' target='n1'/></graph></graphml>")
            << "(30.00,35.00) (0.00,15.00)";
        // The first node gives y before x, so each value goes by its key and not by its position.
        // A number may have an exponent: -1e2 is -100.
        QTest::newRow("x and y data") << "graphml"
            << QByteArray("<graphml><key id='d0' for='node' attr.name='x' attr.type='double'/>"
                          "<key id='d1' for='node' attr.name='y' attr.type='float'/><graph edgedefault='undirected'>"
                          "<node id='a'><data key='d1'>2.5</data><data key='d0'>-1e2</data></node>"
                          "<node id='b'><data key='d0'>3</data><data key='d1'>4</data></node></graph></graphml>")
            << "(-100.00,2.50) (3.00,4.00)";
        // The first point has both numbers and the second lacks its y. Places are kept for all
        // points or for none, so the first one's is dropped too.
        QTest::newRow("a point without a place") << "graphml"
            << QByteArray("<graphml><key id='d0' for='node' attr.name='x'/><key id='d1' for='node' attr.name='y'/>"
                          "<graph><node id='a'><data key='d0'>1</data><data key='d1'>2</data></node>"
                          "<node id='b'><data key='d0'>3</data></node></graph></graphml>")
            << "none";
        // A bad length refuses the file, but a bad coordinate such as "nan" only costs the graph
        // its places: the file is still read.
        QTest::newRow("a place that is no number") << "graphml"
            << QByteArray("<graphml><key id='d0' for='node' attr.name='x'/><key id='d1' for='node' attr.name='y'/>"
                          "<graph><node id='a'><data key='d0'>1</data><data key='d1'>nan</data></node></graph></graphml>")
            << "none";
        // The sign of y is turned, since Gephi counts upwards and the graph downwards: 33.25
        // becomes -33.25 and -8 becomes 8. The z is left out.
        QTest::newRow("Gephi's position") << "gexf"
            << QByteArray("<gexf xmlns='http://gexf.net/1.3' xmlns:viz='http://gexf.net/1.3/viz' version='1.3'>"
                          "<graph defaultedgetype='undirected'><nodes><node id='0' label='A'><viz:size value='10.0'/>"
                          "<viz:position x='-120.5' y='33.25' z='0.0'/><viz:color r='1' g='2' b='3'/></node>"
                          "<node id='1' label='B'><viz:position x='7' y='-8'/></node></nodes>"
                          "<edges><edge source='0' target='1'/></edges></graph></gexf>")
            << "(-120.50,-33.25) (7.00,8.00)";
        // Here x and y are already the middle, so 104 stays 104 and the width is not added. An
        // edge has graphics with x and y too, and those must not be taken for a point's place.
        QTest::newRow("GML graphics, as yEd writes it") << "gml"
            << QByteArray("graph [ directed 1 node [ id 0 label \"1\" graphics [ x 104.0 y -12.5 w 30.0 h 30.0 "
                          "type \"ellipse\" ] ] node [ id 1 graphics [ fill \"#FFCC00\" x 0 y 0 ] ] "
                          "edge [ source 0 target 1 graphics [ x 9 y 9 ] ] ]")
            << "(104.00,-12.50) (0.00,0.00)";
        // As neato -Tdot writes it: y upwards, no pin; an edge's pos is its
        // curve, no place of a point.
        QTest::newRow("Graphviz's pos") << "gv"
            << QByteArray("digraph G { graph [bb=\"0,0,54,108\"]; node [label=\"\\N\"];\n"
                          "  1 [height=0.5, pos=\"27,90\", width=0.75];\n  2 [pos=\"-3.5,18!\"];\n"
                          "  1 -> 2 [pos=\"e,27,36.1 27,71.7 27,63.98 27,54.71 27,46.11\"];\n}\n")
            << "(27.00,-90.00) (-3.50,-18.00)";
        // Point 1 has a pos, but one point without it leaves the whole graph without places, as in
        // the other formats.
        QTest::newRow("a DOT point without pos") << "gv"
            << QByteArray("digraph { 1 [pos=\"1,2\"]; 2; 1 -> 2 }") << "none";
    }

    void placesOfOtherTools()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, text);
        QFETCH(QString, places);
        QCOMPARE(placesOf(formatNamed(extension).read(text.toStdString())), places);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("text");
        // The message is looked for inside the whole error text, so a row may give just the part
        // it is about. Where it names a line and a column, both count from 1.
        QTest::addColumn<QString>("message");

        // 2147483648 is one more than the largest 32-bit number. The position is that of the
        // <data> element, after 30 characters on the third line, and not of the edge around it.
        QTest::newRow("graphml weight beyond 32 bits")
            << "graphml"
            << QByteArray("<graphml><key id='w' for='edge' attr.name='weight'/><graph>\n<node id='1'/>\n"
                          "  <edge source='1' target='1'><data key='w'>2147483648</data></edge></graph></graphml>")
            << "3. sor, 31. oszlop: <data> elem a 3. sorban: a hossz („2147483648”) nem 32 bites egész szám";
        // A fraction is refused and not rounded, unlike 2.0 or -3.0, which are whole numbers.
        QTest::newRow("graphml fraction")
            << "graphml"
            << QByteArray("<graphml><key id='w' for='edge' attr.name='weight'/><graph><node id='1'/>"
                          "<edge source='1' target='1'><data key='w'>1.5</data></edge></graph></graphml>")
            << "nem 32 bites egész szám";
        // A point may be declared after the edge that names it, but here 2 is never declared. The
        // error still points at the edge.
        QTest::newRow("graphml unknown point")
            << "graphml" << QByteArray("<graphml><graph><node id='1'/>\n<edge source='1' target='2'/></graph></graphml>")
            << "2. sor, 1. oszlop: ismeretlen pont: 2";
        // The position is that of the closing tag's name: <node id='1'> takes 13 columns and "</"
        // two more, which leaves column 16.
        QTest::newRow("graphml broken xml")
            << "graphml" << QByteArray("<graphml><graph>\n<node id='1'></graph>") << "2. sor, 16. oszlop: hibás XML: a záró címke nem illik a nyitóhoz";
        // GEXF keeps the length in an attribute of the edge, so the position is that of <edge>
        // itself.
        QTest::newRow("gexf weight not a number")
            << "gexf"
            << QByteArray("<gexf><graph><nodes><node id='a'/></nodes><edges>\n<edge source='a' target='a' weight='x'/>"
                          "</edges></graph></gexf>")
            << "2. sor, 1. oszlop: <edge> elem a 2. sorban: a hossz („x”) nem 32 bites egész szám";
        // The text ends while the graph's list is still open; what was read so far is not given
        // back as a graph.
        QTest::newRow("gml unclosed")
            << "gml" << QByteArray("graph [\n directed 1\n node [ id 1 ]\n") << "hiányzik a graph záró ]";
        // One below the smallest 32-bit number. The column is that of the value, not of the edge
        // or of the word weight.
        QTest::newRow("gml weight")
            << "gml" << QByteArray("graph [ node [ id 1 ]\nedge [ source 1 target 1 weight -2147483649 ] ]")
            << "2. sor, 33. oszlop: 2. sor: a hossz („-2147483649”) nem 32 bites egész szám";
        // The first end is good and the second is not, and the column picks out the second: in "1
        // 3 1" the 3 is at column 3.
        QTest::newRow("pajek point beyond the count")
            << "net" << QByteArray("*Vertices 2\n*Arcs\n1 3 1\n") << "3. sor, 3. oszlop: „3” nem pont száma; a pontok 1 .. 2 számúak";
        // A second count could make points that edges already use disappear, so it is refused
        // where it stands.
        QTest::newRow("pajek second vertices")
            << "net" << QByteArray("*Vertices 3\n*Arcs\n1 2\n*Vertices 1\n") << "4. sor, 1. oszlop: a *Vertices sor másodszor áll a fájlban";
        // The count allowed grows with the lines that could name points, so that a tiny file
        // cannot ask for a huge graph. With one edge and one vertex line it is 1 000 020, and this
        // asks for one more.
        QTest::newRow("pajek a count its lines may not name")
            << "net" << QByteArray("*Vertices 1000021\n1 \"a\"\n*Arcs\n1 1\n") << "1. sor, 11. oszlop: a pontok száma (1 000 021) túl nagy: 1 élhez és 1 pontsorhoz legfeljebb 1 000 020 pont";
        QTest::newRow("pajek no vertices") << "net" << QByteArray("*Arcs\n1 2\n") << "a *Vertices sornak az élek előtt kell állnia";
        // The position is that of the second arrow, the first word that cannot follow what was
        // read: after "  c -> " comes column 8.
        QTest::newRow("dot syntax")
            << "dot" << QByteArray("digraph {\n  a -> b\n  c -> -> d\n}\n") << "3. sor, 8. oszlop: hibás DOT-szöveg a(z) „->” előtt";
        // Unlike a label, a weight that is no whole number refuses the file. The column is that of
        // the value after the '='.
        QTest::newRow("dot weight")
            << "dot" << QByteArray("digraph { a -> b [weight=2.5] }") << "1. sor, 26. oszlop: a weight jellemző: a hossz („2.5”) nem 32 bites egész szám";
        // The name is matched whole, so my_grafok_length is another attribute and its x does no
        // harm. The quotes around the name do not matter, and the column is that of the first
        // character inside the value's quotes.
        QTest::newRow("dot quoted length on a later line, a like-named attribute before it")
            << "dot" << QByteArray("digraph {\n  a [my_grafok_length=x];\n  a -> b [\"grafok_length\" = \"1e3\"];\n}\n")
            << "3. sor, 30. oszlop: a grafok_length jellemző: a hossz („1e3”)";
        QTest::newRow("dot length from an edge default")
            << "dot" << QByteArray("digraph {\n  edge [weight=x];\n  a -> b;\n}\n") << "2. sor, 16. oszlop: a weight jellemző";
        // An HTML string ends at the '>' of "->": the graph ends at the
        // first '}', and Graphviz's dot refuses the second.
        QTest::newRow("dot HTML string ending in an arrow")
            << "dot" << QByteArray("digraph G {\n 1; 2;\n<!DOCTYPEaph s { 2 -> 1 }\r}\n")
            << "3. sor, 27. oszlop: az első gráf után más is áll a fájlban";
        // The position is where the comment starts, as the end of the text would not tell which
        // one was left open.
        QTest::newRow("dot comment left open in the graph")
            << "dot" << QByteArray("digraph {\n  a -> b\n  /* c -> d\n") << "3. sor, 3. oszlop: lezáratlan megjegyzés (/* … */)";
        // A name of 2000 letters is over the limit for names, although the quoted text itself is
        // short enough to be read as a word; the hostile rows below meet that other limit.
        QTest::newRow("dot node name too long")
            << "dot" << "digraph {\n  a -> \"" + QByteArray(2000, 'n') + "\"\n}" << "2. sor, 9. oszlop: túl hosszú azonosító";
        // The line "3" has one field, so the position is just past its end, where the second
        // should have been.
        QTest::newRow("csv missing target") << "csv" << QByteArray("1,2\n3\n") << "2. sor, 2. oszlop: hiányzik az él végpontja";
        // Integer ids keep their numbers: one beyond the points the program
        // takes is refused, never renumbered.
        QTest::newRow("csv id one past the points")
            << "csv" << QByteArray("1,10000001\n") << "1. sor, 3. oszlop: 10000001 túl nagy pontsorszám: a program legfeljebb 10 000 000 pontot kezel";
        // The limit depends on the number of edges: two allow 1 000 020 points, and the id is one
        // more. The error points at the id, not at the end of the file.
        QTest::newRow("csv id past what its edges may name")
            << "csv" << QByteArray("1,2\n3,1000021\n") << "2. sor, 3. oszlop: 1 000 021 túl nagy pontsorszám: 2 élhez legfeljebb 1 000 020 pont";
        // The digits are quoted as the file has them, so the number need not fit in any integer
        // type to be named in the message.
        QTest::newRow("csv id beyond 64 bits")
            << "csv" << QByteArray("source,target\n1,2\n3,99999999999999999999999\n")
            << "3. sor, 3. oszlop: 99999999999999999999999 túl nagy pontsorszám";
        // Lengths are decimal only: the hexadecimal 0x10 is neither 16 nor a 0 followed by other
        // text.
        QTest::newRow("csv bad weight")
            << "csv" << QByteArray("source,target,weight\n1,2,0x10\n") << "2. sor, 5. oszlop: 2. sor: a hossz („0x10”) nem 32 bites egész szám";
    }

    void errors()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            const Graph graph = formatNamed(extension).read(text.toStdString());
            // QFAIL marks the test as failed and returns; it does not throw, so the catch below
            // cannot take it for the expected refusal. The graph is printed to show what was made
            // of the bad text.
            QFAIL(qPrintable("read: " + shown(graph)));
        } catch (const FormatError &error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
        }
    }

    // A file, refused or read, leaves nothing behind for the next read
    // (Graphviz's own reader kept what it did not read, and its lexer's
    // state).
    void dotNextRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Some of these texts are refused and some are read; which of the two is not what the rows
        // are about.
        QTest::newRow("syntax error") << QByteArray("digraph {\n  a -> -> b\n  c -> d\n}\n");
        QTest::newRow("text after the graph") << QByteArray("digraph { a }\n}\ndigraph { b -> c }\n");
        QTest::newRow("HTML string ending in an arrow") << QByteArray("digraph G {\n 1; 2;\n<!DOCTYPEaph s { 2 -> 1 }\r}\n");
        QTest::newRow("second graph of errors") << QByteArray("digraph { a } digraph { b -> }");
        QTest::newRow("comment left open after the graph") << QByteArray("digraph { a } /* x");
        // The literal is split because "a" is a hex digit and would otherwise become part of the
        // \x1c escape.
        QTest::newRow("syntax error before a comment left open") << QByteArray("gr\x1c" "aph { a /* b -- c }");
        // The quote inside the # comment opens no string. A lexer that took it for one would pair
        // it with the quote before b.
        QTest::newRow("quote after a # comment") << QByteArray("digraph { a # \"\n \"b\" }");
    }

    void dotNextRead()
    {
        QFETCH(QByteArray, text);
        const GraphFormat &format = formatNamed("dot");
        // The result and the refusal are both dropped on purpose: only what the read leaves behind
        // matters.
        try {
            format.read(text.toStdString());
        } catch (const FormatError &) {
        }
        // Read by the same format object. Anything left from the text before would show as other
        // points or edges, or as an error.
        QCOMPARE(shown(format.read("digraph { 1 -> 2 [grafok_length=7] }")), QString("2: 1>2:7"));
    }

    // Outside input: each refused quickly with a message, none expanded.
    void hostile_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");

        QByteArray laughs = "<?xml version='1.0'?>\n<!DOCTYPE g [\n<!ENTITY a 'aaaaaaaaaa'>\n";
        // For i = 1 this adds b as ten times "&a;", and for i = 9 it adds j as ten times "&i;".
        for (int i = 1; i < 10; ++i)
            laughs += QStringLiteral("<!ENTITY %1 '%2'>\n").arg(QChar('a' + i)).arg(QString("&%1;").arg(QChar('a' + i - 1)).repeated(10)).toUtf8();
        laughs += "]>\n<graphml><graph><node id='&j;'/></graph></graphml>";
        QTest::newRow("graphml entity expansion") << "graphml" << laughs << "2. sor, 13. oszlop: dokumentumtípus-deklaráció";
        // An entity that names a file of the machine. The DOCTYPE is refused as such, whatever it
        // declares.
        QTest::newRow("gexf external entity")
            << "gexf" << QByteArray("<!DOCTYPE gexf [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><gexf><graph><nodes><node id='&x;'/></nodes></graph></gexf>")
            << "dokumentumtípus-deklaráció";
        // Without a DOCTYPE nothing declares x, so the reference itself is an error in the XML.
        QTest::newRow("graphml undeclared entity") << "graphml" << QByteArray("<graphml><graph><node id='&x;'/></graph></graphml>") << "hibás XML";
        // One id of 104857600 letters. Seven rows build a text around it, and each holds its own
        // copy in the table, so these rows need some 700 MB of memory.
        const QByteArray longId(100 * 1024 * 1024, 'x');
        QTest::newRow("graphml 100 MB id")
            << "graphml" << "<graphml><graph><node id='" + longId + "'/></graph></graphml>" << "túl hosszú érték a(z) id";
        // A bare word is limited while it is being read, before it is known to be an id; the same
        // holds for Pajek below.
        QTest::newRow("gml 100 MB id") << "gml" << "graph [ node [ id " + longId + " ] ]" << "túl hosszú szó";
        QTest::newRow("csv 100 MB id") << "csv" << longId + ",1\n" << "túl hosszú mező";
        QTest::newRow("pajek 100 MB id") << "net" << "*Vertices 1\n" + longId << "túl hosszú szó";
        // The three ways to write a name in DOT, bare, quoted and HTML, each have a message of
        // their own. The position is where the word starts: column 11 here, and 16 for the two
        // after "1 -> ".
        QTest::newRow("dot 100 MB id") << "dot" << "digraph { " + longId + " }" << "1. sor, 11. oszlop: túl hosszú szó";
        QTest::newRow("dot 100 MB quoted id") << "dot" << "digraph { 1 -> \"" + longId + "\" }" << "1. sor, 16. oszlop: túl hosszú idézett szöveg";
        QTest::newRow("dot 100 MB html id") << "dot" << "digraph { 1 -> <" + longId + "> }" << "1. sor, 16. oszlop: túl hosszú HTML-szöveg";
        // None of the tags is closed, yet the message is about depth and not about the missing
        // ends: the limit is met before the text runs out.
        QTest::newRow("graphml deep nesting") << "graphml" << "<graphml>" + QByteArray("<a>").repeated(100000) << "túl mély egymásba ágyazás";
        // The key x means nothing to the reader, but the lists inside it count towards the depth
        // all the same.
        QTest::newRow("gml deep nesting") << "gml" << "graph [ x " + QByteArray("[ y ").repeated(100000) << "túl mély egymásba ágyazás";
        // 2,000 points each way: four million edges from 10 kB.
        QByteArray points;
        // Writes "1 2 ... 2000 " as one list: 9 numbers of 2 characters with their blank, 90 of 3,
        // 900 of 4 and 1001 of 5, which is 8893 characters in all.
        for (int i = 1; i <= 2000; ++i)
            points += QByteArray::number(i) + ' ';
        // Both ends reopen s with its 2000 points, so the edge statement would stand for 2000
        // times 2000 edges. It starts at column 8919: 23 characters before the list, 8893 in it,
        // then a brace and a blank.
        QTest::newRow("dot subgraph ends multiplied")
            << "dot" << "digraph { subgraph s { " + points + "} subgraph s {} -> subgraph s {} }"
            << "1. sor, 8919. oszlop: túl sok él a fájl méretéhez képest";
        QTest::newRow("dot deep nesting") << "dot" << "digraph { " + QByteArray("{ ").repeated(100000) << "túl mély egymásba ágyazás";
        // Two good fields and then 200000 empty ones: fields count even when nothing is in them.
        QTest::newRow("csv a line of many fields") << "csv" << "1,2" + QByteArray(",").repeated(200000) << "túl sok mező egy sorban";
        // One line of a list would give an edge for each value after the first, so the values of a
        // line are limited too.
        QTest::newRow("pajek a line of many values")
            << "net" << "*Vertices 2\n*Arcslist\n1" + QByteArray(" 2").repeated(200000) << "túl sok érték egy sorban";
        // The count does not fit in 32 bits; it must be refused as too large and not wrapped round
        // to a small number.
        QTest::newRow("pajek many points") << "net" << QByteArray("*Vertices 99999999999\n") << "a pontok száma 0 és 10 000 000 közötti egész legyen";
    }

    // A file's size is no bound of its own: a graph written with 70 MB of
    // blanks between its elements, beyond the 64 MB a read once took, reads
    // like the small one.
    void largeFileReads()
    {
        // The name keeps the .graphml ending after the random part. The file is removed when the
        // object goes out of scope.
        QTemporaryFile file(QDir::tempPath() + "/big-XXXXXX.graphml");
        QVERIFY(file.open());
        // 70 times 1024 times 1024 is 73400320 bytes. Blanks between elements add no points or
        // edges, so only the size of the file is tried.
        const QByteArray blanks(70 * 1024 * 1024, ' ');
        file.write("<graphml><graph edgedefault='directed'><node id='1'/>" + blanks
                   + "<node id='2'/><edge source='2' target='1'/></graph></graphml>");
        // Closing writes out what is still buffered, so that the reader finds the whole file; the
        // file itself stays.
        file.close();
        const Graph graph = readFormatFile(file.fileName().toStdString(), *formatOfPath("x.graphml"));
        QCOMPARE(graph.points, 2);
        QCOMPARE(int(graph.edges.size()), 1);
        // Reached only if there is one edge, since a failed QCOMPARE returns from the test;
        // front() on an empty list would not be allowed.
        QCOMPARE(graph.edges.front().from, 2);
    }

    // Another tool's file is opened as the program's own: read beside other
    // readers (a second descriptor's shared lock stands for another
    // program), refused while a save holds it.
    void readersShareTheFile()
    {
        QTemporaryFile file(QDir::tempPath() + "/shared-XXXXXX.csv");
        QVERIFY(file.open());
        file.write("source,target,weight\n1,2,5\n");
        file.close();
        const std::string path = file.fileName().toStdString();
        // The first pass holds a shared lock and expects the edge to be read; the second holds an
        // exclusive one and expects the refusal.
        for (const int kind : {LOCK_SH, LOCK_EX}) {
            // An flock lock belongs to the open file, not to the process, so this second opening
            // conflicts with the reader's as another program's would.
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            // LOCK_NB makes the call fail at once where the lock cannot be had, so the test does
            // not hang.
            QVERIFY(fd >= 0 && ::flock(fd, kind | LOCK_NB) == 0);
            QString error;
            try {
                QCOMPARE(readFormatFile(path, *formatOfPath(path)).edges.size(), std::size_t(1));
            } catch (const GrafokError &refusal) {
                // The text stays empty when the read succeeds, and the comparison below uses that
                // to tell the two cases apart.
                error = refusal.what();
            }
            ::close(fd);
            // The lock is already gone here, as closing its only descriptor releases it, so the
            // next pass starts from a free file.
            QCOMPARE(error, kind == LOCK_SH ? QString() : QStringLiteral("Access denied"));
        }
    }

    // A picture pdflatex could not hold is refused before it is laid out,
    // naming the limit.
    void tikzBeyondPdflatex()
    {
        // 5000 points and 1 edge are 5001 together, one more than the limit of 5000 that the
        // message names.
        Graph graph = graphOf(5000, {{1, 2, 3}});
        try {
            formatNamed("tex").write(graph);
            QFAIL("written");
        } catch (const GrafokError &error) {
            // The whole message is compared, not a part of it, so the counts and the line break
            // are checked too.
            QCOMPARE(QString::fromStdString(error.what()),
                     QStringLiteral("A gráf túl nagy a TikZ-ábrához: 5000 pont és 1 él.\nLegfeljebb 5000 pont és él "
                                    "együtt fér el a pdflatex memóriájában egy oldalon."));
        }
    }

    void hostile()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            // A view is handed over in place of the std::string used in the other tests, which
            // spares one more copy of the 100 MB texts.
            formatNamed(extension).read(std::string_view(text.constData(), std::size_t(text.size())));
            QFAIL("read");
        } catch (const FormatError &error) {
            // Only a FormatError passes. Running out of memory or any other exception would not
            // count as a refusal.
            QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
        }
    }
};

// Runs with no GUI, so no display is needed. The include below brings in the code Qt makes for the
// class above.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
