// The DOT reader against Graphviz's own (cgraph, linked into this test
// only): on each tricky file both take it and give the same points and
// edges with the same lengths, or both refuse it.

#include "CoreTestSupport.h"
#include "GraphFormat.h"
#include "PointIds.h"

#include <graphviz/cgraph.h>

#include <QDir>
#include <QTest>

#include <algorithm>

using namespace grafok;
using namespace grafok::formats;

namespace {

// Gives the graph as one line that both readings are compared by, such as "2: 1>2:1" for "digraph
// { a -> b }" and "1:" for a single point. The order of the edges counts in the comparison; the
// points' names are not in it.
QString shown(const Graph &graph)
{
    QString text = QString::number(graph.points) + ":";
    for (const Edge &edge : graph.edges)
        text += QStringLiteral(" %1>%2:%3").arg(edge.from).arg(edge.to).arg(edge.length);
    return text;
}

// Takes the place of Graphviz's printing, so that the refused rows do not fill the test's output.
// The level of each error is still kept and read through agreseterrors.
int ignoreMessage(char *)
{
    return 0;
}

// What Graphviz makes of the text, numbered as the program numbers a
// file's points: "refused" where its own tools stop (a syntax error, or a
// second graph after the first), or a length that is no integer.
std::string cgraphReading(const std::string &text)
{
    // The level to report at is AGERR, and agreseterrors gives the highest level met since its
    // last call and clears it. Calling it here keeps an earlier error from counting against this
    // text.
    agseterrf(ignoreMessage);
    agseterr(AGERR);
    agreseterrors();
    Agraph_t *graph = agmemread(text.c_str());
    // A graph can come back although an error was reported on the way, so the pointer alone does
    // not decide. A warning is below AGERR and does not refuse the text.
    if (!graph || agreseterrors() >= AGERR)
        return "refused";
    // Graphviz's lexer still holds what it read beyond the first graph, and an empty text makes
    // the parser go on with that rest. For "digraph { a } digraph { b }" a second graph comes back
    // here; for "digraph { a } b" an error is reported. Both count as refused.
    Agraph_t *more = agmemread("");
    if (more || agreseterrors() >= AGERR)
        return "refused";
    // All nodes go in before any edge, in the order Graphviz made them, so that isolated points
    // are counted and both ends of each edge are found below.
    PointIds ids;
    for (Agnode_t *node = agfstnode(graph); node; node = agnxtnode(graph, node))
        ids.point(agnameof(node), {});
    // Walking node by node groups the edges by their tail, so they are gathered first and put in
    // order after. agfstout and agnxtout give an edge at its tail only, so none is listed twice,
    // even in an undirected graph.
    std::vector<Agedge_t *> edges;
    for (Agnode_t *node = agfstnode(graph); node; node = agnxtnode(graph, node))
        for (Agedge_t *edge = agfstout(graph, node); edge; edge = agnxtout(graph, edge))
            edges.push_back(edge);
    // The sequence number is the order in which the edges were made. "a -> b; c -> d; a -> d" is
    // gathered as a>b, a>d, c>d, and sorting by the number puts c>d back before a>d.
    std::sort(edges.begin(), edges.end(), [](Agedge_t *a, Agedge_t *b) { return AGSEQ(a) < AGSEQ(b); });
    try {
        for (Agedge_t *edge : edges) {
            // The first value that is there and not empty decides: grafok_length, then weight,
            // then label; with none of them the length stays 1. So [grafok_length="", weight=4]
            // gives 4. agget gives null for an attribute never declared for edges, hence the test
            // of the pointer before its first character.
            std::int32_t length = 1;
            const char *own = agget(edge, const_cast<char *>("grafok_length"));
            const char *weight = agget(edge, const_cast<char *>("weight"));
            const char *label = agget(edge, const_cast<char *>("label"));
            if (own && *own)
                length = parseLength(own, {}, "");
            else if (weight && *weight)
                length = parseLength(weight, {}, "");
            else if (label && *label)
                try {
                    // A label is often plain text, so one that is no length is passed over and the
                    // length stays 1. A bad grafok_length or weight throws past this point to the
                    // outer catch and refuses the whole file.
                    length = parseLength(label, {}, "");
                } catch (const FormatError &) {
                }
            // The last argument tells that the graph is undirected, asked of the graph as a whole
            // since Graphviz has no mixed graphs.
            ids.edge(std::size_t(ids.find(agnameof(agtail(edge)))), std::size_t(ids.find(agnameof(aghead(edge)))), length,
                     {}, !agisdirected(graph));
        }
        return shown(ids.graph()).toStdString();
    } catch (const FormatError &) {
        // Must be the same word as in ourReading: the two results are compared as text, and only
        // equal words count as both refusing.
        return "refused";
    }
}

// Graphviz read in a child: it keeps state from read to read, and a
// fault of its own ends only the child.
QString graphvizReading(const QByteArray &text)
{
    // The lambda takes the text by reference, which holds because the call gives the child's
    // result before the text goes out of scope.
    return test::inChild([&text] { return cgraphReading(text.toStdString()); });
}

QString ourReading(const QByteArray &text)
{
    try {
        // The path only picks the format by its extension; no such file is opened. The view covers
        // the whole length of the bytes, so nothing is cut at a zero byte.
        return shown(formatOfPath("x.gv")->read(std::string_view(text.constData(), std::size_t(text.size()))));
    } catch (const FormatError &) {
        // Only a FormatError counts as a refusal. Any other exception leaves this function and
        // cannot be taken for agreement with Graphviz.
        return QStringLiteral("refused");
    }
}

} // namespace

// QtTest calls asGraphviz_data once to fill the table and then asGraphviz for each row. No row
// carries an expected result: the other reader's answer is the expectation.
class TestDotReader : public QObject
{
    Q_OBJECT

private slots:
    void asGraphviz_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Each row is a name and a DOT text. Where a byte order mark is followed by a letter that
        // is also a hex digit, the literal is split in two, or the escape would take the letter
        // in.
        const std::pair<const char *, const char *> files[] = {
            {"keywords of any case", "DiGraph { A -> b; NODE [x=1]; Edge [weight=3]; c -> d; SUBGRAPH { e } }"},
            {"numerals split as Graphviz splits them", "digraph { 1a -> 1.2.3; -.5 -> 1. ; 5x -> -1a; 1.x }"},
            {"a numeral's second point", "digraph { 1.. }"},
            {"a fraction's second point", "digraph { .5. }"},
            {"strings: escapes, joined lines, +, HTML labels",
             "digraph { a -> b [label=<<b>5</b>>]; c -> d [label=<5>]; e -> f [label=\"1\" + \"2\"];\n"
             "\"a\\\"b\" -> \"c\\\\\" [label=\"1\\\n2\"]; g -> h [weight=\"3\" + <4>] }"},
            {"an HTML name is the same point as a string", "digraph { <b> -> b; \"b\" -> <c> }"},
            {"node lists and chains", "digraph { a, b -> c, d -> e [weight=2] }"},
            {"subgraph ends in the order first named", "digraph { a; b; {b a} -> c; {e d} -> {d e} }"},
            {"a subgraph's edges before the chain's", "digraph { {a -> b} -> c -> {d {e}} }"},
            {"an anonymous subgraph's own subgraphs as an end, its named one not reopened",
             "digraph { { {x} subgraph t { y } } -> z; { subgraph s { a } } subgraph s { b } -> c }"},
            {"empty subgraphs as ends", "digraph { {} -> a; a -> {}; subgraph s {} }"},
            {"a named subgraph reopened keeps its defaults and points",
             "digraph { subgraph s { edge [weight=5]; x } subgraph s { a -> b } a -> b;\n"
             "subgraph t { subgraph s { c -> d } } subgraph s {} -> z }"},
            {"edge defaults: scopes, and the value when the edge is made",
             "digraph { a -> b; edge [weight=4]; subgraph { edge [weight=6]; c -> d; subgraph { e -> f } }\n"
             "g -> h; edge [weight=7]; i -> j }"},
            {"a subgraph sees its parent's later default", "digraph { subgraph s { } edge [weight=3]; subgraph s { a -> b } }"},
            {"a default declared after an edge", "digraph { a -> b; subgraph { a -> b [weight=2] } edge [label=3] }"},
            {"node defaults are no edge lengths", "digraph { node [weight=3, label=4]; a -> b }"},
            {"strict digraph: one edge each way, the last value", "strict digraph { a -> b [weight=x]; a -> b [weight=2]; b -> a; a -> a; a -> a }"},
            {"strict graph: either way is the same edge", "strict graph { a -- b [weight=x]; b -- a [weight=3] }"},
            {"strict: a default stays, a statement's value is added",
             "strict digraph { subgraph s { edge [weight=5]; a -> b } a -> b [label=2] }"},
            {"keys name edges", "digraph { a -> b [key=k, weight=1]; a -> b [key=k, label=7]; a -> b [key=j] }"},
            {"keys in an undirected graph", "graph { a -- b [key=k, weight=1]; b -- a [key=k, label=7]; b -- a [key=m] }"},
            {"keys in a strict graph", "strict digraph { a -> b [key=k]; a -> b [key=j, weight=4]; a -> b [weight=6] }"},
            {"ports and compass points", "digraph { a:n -> b:p:s [weight=2]; c:\"x\" -> d:sw }"},
            {"attribute statements, macros, ID = ID, lists and separators",
             "digraph G { node x = [a=1]; a=b; graph [c=d] edge m = [weight=2] e -> f\n"
             "[weight=1 label=2, grafok_length=3; label=4] [weight=5] g -> h }"},
            {"lengths in other forms", "digraph{a->b[label=007]c->d[label=\" 5 \"]e->f[label=+3]g->h[weight=-0]i->j[label=2147483648]}"},
            {"a length beyond 32 bits", "digraph { a -> b [grafok_length=99999999999] }"},
            {"an empty default in a subgraph hides its parent's", "digraph { edge [label=4]; subgraph { edge [label=\"\"]; a -> b } c -> d }"},
            {"a point twice in a node list", "digraph { a, a -> b }"},
            {"empty values fall through", "digraph { a -> b [grafok_length=\"\", weight=4]; c -> d [weight=\"\", label=x] }"},
            {"comments of three kinds", "// top\ndigraph { a # b -> c\n -> /* d\n e */ f // g\n }\n/* open after the graph"},
            {"a byte order mark on its own, and inside names", "digraph { \xEF\xBB\xBF" "a -> b\xEF\xBB\xBF \xEF\xBB\xBF -> c }"},
            {"a byte order mark before the keyword", "\xEF\xBB\xBF" "digraph { a }"},
            {"undirected loops and parallel edges", "graph { a -- a; a -- b; a -- b [weight=-3] }"},
            {"names 1 .. n keep their numbers", "digraph { 3 -> 1; 2 }"},
            {"a graph's name, strict, quoted", "strict digraph \"my graph\" { \"x y\" -> z }"},
            {"UTF-8 names", "digraph { Árvíztűrő -> tükörfúrógép }"},
            {"an edge in a graph of the other kind", "graph { a -> b }"},
            {"the other edge operator", "digraph { a -- b }"},
            {"two semicolons", "digraph { a;; }"},
            {"a comma between statements", "digraph { a -> b, c -> d; e [x=1], f }"},
            {"an attribute macro", "digraph { a [@x] }"},
            {"an attribute without value", "digraph { a [label] }"},
            {"text after the graph", "digraph { a } b"},
            {"a second graph", "digraph { a } digraph { b }"},
            {"a subgraph without body", "digraph { subgraph s -> b }"},
            {"a subgraph in a node list", "digraph { {a}, b }"},
            {"+ after a name", "digraph { \"a\" + b }"},
            {"a form feed", "digraph { a \f b }"},
            {"a keyword as a name", "digraph { a -> node }"},
            {"the graph's kind missing", "strict { }"},
            {"a node statement keyword alone", "digraph { node }"},
            {"an unclosed graph", "digraph { a -> b"},
            {"an unclosed string", "digraph { a -> \"b }"},
            {"an unclosed HTML string", "digraph { a -> <b }"},
            {"a comment left open in the graph", "digraph { a /* b }"},
            {"no graph", " /* nothing */ "},
            {"a stray character", "digraph { a ; $ }"},
            {"a length that is no integer", "digraph { a -> b [weight=1.5] }"},
            {"a label of words is no length", "digraph { a -> b [label=\"x y\"] }"},
        };
        for (const auto &[name, text] : files)
            QTest::newRow(name) << QByteArray(text);
        // The files that once led the two apart.
        const QDir corpus(QStringLiteral(GRAFOK_SOURCE_DIR "/fuzz/corpus/dot"));
        // Each file in the directory becomes a row under its own name, so a new case needs no
        // change here. The files are read whole as bytes.
        for (const QString &name : corpus.entryList(QDir::Files)) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable("corpus " + name)) << file.readAll();
        }
    }

    void asGraphviz()
    {
        QFETCH(QByteArray, text);
        // On a difference QCOMPARE prints both lines, which shows at once which edge, length or
        // refusal the two disagree on.
        QCOMPARE(ourReading(text), graphvizReading(text));
    }
};

// Runs the tests with no GUI. The include after it is needed because the Q_OBJECT class is defined
// in a source file, not in a header.
QTEST_GUILESS_MAIN(TestDotReader)
#include "tst_dotreader.moc"
