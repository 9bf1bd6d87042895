// Other tools' files on an editor's grid: "Importálás fájlból…" (the file's
// graph as the grid with its counts, one step of the history, no file
// written on the way, a failure changing nothing) and their formats in
// "Konvertálás fájlba".
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "EditHistory.h"
#include "FormatActions.h"
#include "GraphFormat.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "UndirectedGraph.h"
#include "LayoutProcess.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace TestSupport;

namespace {

// Drives the matrix, list and edge list editors through the actions on their grids and compares
// the grid, count fields, shared counts, history and written files afterwards. A slot gets its
// editor from open(), which keeps it in m_window; init() sets the shared counts to 5 before every
// row, and cleanup() destroys the editor after it. The answer to a file dialog is always given
// before the action is triggered, since the dialog is asked for while the action runs. All files
// lie in one folder that lasts for the whole run.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts a graph into one line that QCOMPARE can show when it differs: 5 points with an edge of
// length 7 from 1 to 2 give "5: 1>2:7". The order of the edges counts; direction, places and the
// other edge members are left out and need checks of their own.
QString shown(const grafok::Graph &graph)
{
    QString text = QString::number(graph.points) + ":";
    for (const grafok::Edge &edge : graph.edges)
        text += QStringLiteral(" %1>%2:%3").arg(edge.from).arg(edge.to).arg(edge.length);
    return text;
}

} // namespace

class TestFormatActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // cleanup() takes away the last window after every row, and by Qt's default the
        // application would quit when its last window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        // The TikZ picture is laid out by the program's binary, built beside.
        grafok::setLayoutProgram(GRAFOK_PROGRAM);
    }

    void init()
    {
        clearErrors();
        clearWarnings();
        // Called for its effect, as the result is dropped: importFillsTheGrid() expects exactly
        // one dialog in each row, though all rows run in one process.
        fileDialogsShown();
        // The 5 comes back in the tests: as the text of the count fields after an undo, and as the
        // number of points in the converted files.
        resetCounts(5);
    }

    void cleanup()
    {
        // Warnings are left for the slots to compare, but an error dialog is a failure in any of
        // them.
        QVERIFY(errors().isEmpty());
        m_window.reset();
    }

    void importFillsTheGrid_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // Each string is one grid row with its cells joined by "|". `fields` holds the editor's
        // counts in the order of countFields(): points, most edges per point, edges, without those
        // the editor lacks.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("fields");

        // The nodes a, b and c become points 1, 2 and 3. The undirected edge a–c fills two
        // mirrored cells, row 1 column 3 and row 3 column 1, both with -4.
        QTest::newRow("undirected graphml into a matrix")
            << 0 << "g.graphml"
            << QByteArray("<graphml><key id='w' for='edge' attr.name='weight'/><graph edgedefault='undirected'>"
                          "<node id='a'/><node id='b'/><node id='c'/>"
                          "<edge source='a' target='c'><data key='w'>-4</data></edge></graph></graphml>")
            << QStringList{"0|0|-4", "0|0|0", "-4|0|0"} << QStringList{"3"};
        // Row 1 lists the targets of point 1 in the file's order, 2 and then the loop to 1. Point
        // 2 has no edges, so its row is filled with 0. The counts are 2 points and at most 2 edges
        // from a point.
        QTest::newRow("gml into a list") << 1 << "g.gml"
                                         << QByteArray("graph [ directed 1 node [ id 1 ] node [ id 2 ]"
                                                       " edge [ source 1 target 2 ] edge [ source 1 target 1 ] ]")
                                         << QStringList{"2|1", "0|0"} << QStringList{"2", "2"};
        // The lengths are the largest and smallest 32-bit integers, and both must arrive
        // unchanged. The points are not counted in this editor, so the one field is the number of
        // edges.
        QTest::newRow("pajek into an edge list")
            << 2 << "g.net" << QByteArray("*Vertices 3\n*Arcs\n3 1 2147483647\n1 1 -2147483648\n")
            << QStringList{"3|1|2147483647", "1|1|-2147483648"} << QStringList{"2"};
        // A matrix file going into an edge list: the 7 in row 1, column 2 becomes the edge 1|2|7,
        // and the three cells with 0 become no edges.
        QTest::newRow("the program's own kind, converted")
            << 2 << "g.csm" << QByteArray("2\r\n 0 7\r\n 0 0\r\n") << QStringList{"1|2|7"} << QStringList{"1"};
        QTest::newRow("no edges into an edge list")
            << 2 << "none.gml" << QByteArray("graph [ node [ id 1 ] ]") << QStringList{} << QStringList{"0"};
    }

    void importFillsTheGrid()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, fields);
        EditorWindow *window = open(kind);
        QVERIFY(window);
        // Grid and history are noted before the import, to be compared after the undo.
        const QStringList before = gridRows(*window);
        const int steps = window->history().undoableSteps();
        QVERIFY(write(m_dir.filePath(file), bytes));

        answerFileDialog(m_dir.filePath(file));
        {
            // The grid goes straight into the editor, no file written on the
            // way: a place for temporary files where none can be made (a
            // file, not a folder) is no matter.
            const QString noFolder = m_dir.filePath(QStringLiteral("not-a-folder"));
            QVERIFY(write(noFolder, "x"));
            // The optional tells an unset TMPDIR from one set to an empty value, so the line after
            // the trigger can restore exactly what was there. The variable belongs to the whole
            // process and would otherwise stay wrong for the later steps and tests.
            const std::optional<QByteArray> tmp =
                qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
            qputenv("TMPDIR", QFile::encodeName(noFolder));
            importAction(*window)->trigger();
            tmp ? qputenv("TMPDIR", *tmp) : qunsetenv("TMPDIR");
        }
        QCOMPARE(fileDialogsShown(), 1);
        QCOMPARE(warnings(), QStringList());
        QCOMPARE(gridRows(*window), rows);
        QCOMPARE(countFields(*window), fields);
        // The shared counts are read apart from the fields on screen, so an import that updates
        // just one of the two is noticed.
        QCOMPARE(fileCounts(kind), fields);
        // The widths have to be read and the grid saved while the imported graph is still in the
        // editor, because the undo below takes it away.
        const QList<int> widths = columnWidths(*window);
        const QString saved = m_dir.filePath(QStringLiteral("saved"));
        window->saveTo(saved);
        // One step: undone, the grid and the counts are as they were.
        QCOMPARE(window->history().undoableSteps(), steps + 1);
        window->undo();
        QCOMPARE(gridRows(*window), before);
        // One "5" for each field the editor has, the value that init() gave to the shared counts.
        QCOMPARE(countFields(*window), QStringList(fields.size(), QStringLiteral("5")));
        QCOMPARE(fileCounts(kind), QStringList(fields.size(), QStringLiteral("5")));
        // The columns are sized as for a load of the same grid.
        window->loadFrom(saved);
        QCOMPARE(gridRows(*window), rows);
        QCOMPARE(columnWidths(*window), widths);
    }

    void failedImportChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // Holds just the beginning of the warning; the slot compares with startsWith(), so a row
        // can leave out the part that varies.
        QTest::addColumn<QString>("warning");

        QTest::newRow("one point into a matrix")
            << 0 << "one.gml" << QByteArray("graph [ node [ id 1 ] ]")
            << "A csúcsmátrix pontok száma 2 és 10 000 között lehet; ennek a gráfnak 1 kellene.";
        QTest::newRow("bad weight names its place")
            << 2 << "bad.graphml"
            << QByteArray("<graphml><graph>\n<node id='1'/><edge source='1' target='1'/>\n<edge source='1' target='9'/>"
                          "</graph></graphml>")
            << "3. sor, 1. oszlop: ismeretlen pont: 9";
        // Column 16 is the opening bracket: "<!DOCTYPE" takes columns 1 to 9, "gexf" 11 to 14,
        // with a blank after each.
        QTest::newRow("a document type")
            << 1 << "dtd.gexf" << QByteArray("<!DOCTYPE gexf [<!ENTITY a 'b'>]><gexf/>")
            << "1. sor, 16. oszlop: dokumentumtípus-deklaráció (DOCTYPE) nem lehet a fájlban";
        // A 0 in a matrix cell stands for no edge, so an edge of length 0 would vanish there. It
        // is the second edge in the file, and the warning names it by that number and its two
        // ends.
        QTest::newRow("length 0 into a matrix names the edge")
            << 0 << "zero.net" << QByteArray("*Vertices 2\n*Arcs\n2 1 5\n1 2 0\n")
            << "A 2. él (1 → 2): 0 hosszú él nem írható csúcsmátrixba";
        QTest::newRow("unknown kind") << 2 << "g.txt" << QByteArray("1 2") << "Ismeretlen fájlfajta: ";
    }

    void failedImportChangesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        EditorWindow *window = open(kind);
        QVERIFY(window);
        // An edit first, so that the grid holds something of the user's that a failed import could
        // destroy. `before` and `steps` are taken after it and include it.
        setCell(*window, 1, 1, QStringLiteral("3"));
        const QStringList before = gridRows(*window);
        const int steps = window->history().undoableSteps();
        QVERIFY(write(m_dir.filePath(file), bytes));

        answerFileDialog(m_dir.filePath(file));
        importAction(*window)->trigger();
        // The size is compared first: QCOMPARE leaves the slot when it fails, so front() is not
        // called on an empty list.
        QCOMPARE(warnings().size(), 1);
        QVERIFY2(warnings().front().startsWith(warning), qPrintable(warnings().front()));
        QCOMPARE(gridRows(*window), before);
        QCOMPARE(window->history().undoableSteps(), steps);
    }

    // Every format written is in the menu, and writes the grid's graph.
    void convertsIntoEachFormat()
    {
        EditorWindow *window = open(0);
        QVERIFY(window);
        // The pasted block covers the top left 3 by 3 cells and holds three edges: 1 to 2 with 7,
        // the loop 2 to 2 with -3, and 3 to 1 with 5. The editor still has 5 points.
        window->model().paste(window->model().index(0, 0), QStringLiteral("0 7 0\n0 -3 0\n5 0 0"));
        QMenu *targets = nullptr;
        for (QAction *action : window->gridView()->actions())
            if (action->menu())
                targets = action->menu();
        QVERIFY(targets);
        for (const auto *format : grafok::formats::graphFormats()) {
            const QString suffix = QString::fromStdString(format->extensions().front());
            auto *action = targets->findChild<QAction *>(QStringLiteral("convertTo_") + suffix);
            // findChild() would also find an action that belongs to the menu object but is not
            // listed in it, hence the second condition.
            QVERIFY2(action && targets->actions().contains(action), qPrintable(suffix));
            const QString path = m_dir.filePath(QStringLiteral("out.") + suffix);
            answerFileDialog(path);
            action->trigger();
            QCOMPARE(warnings(), QStringList());
            QVERIFY2(QFile::exists(path), qPrintable(suffix));
            // Formats that cannot be read back are checked only for having written a file. For the
            // others the 5 points must survive, except in CSV, where the edges mention just points
            // 1, 2 and 3.
            if (format->reads())
                // A CSV file names only the points its edges use.
                QCOMPARE(shown(grafok::formats::readFormatFile(path.toStdString(), *format)),
                         QStringLiteral("%1: 1>2:7 2>2:-3 3>1:5").arg(suffix == "csv" ? 3 : 5));
        }
        // Names the TikZ file outright: it exists only if the loop met a format whose first
        // extension is "tex".
        QVERIFY(QFile(m_dir.filePath("out.tex")).open(QIODevice::ReadOnly));
    }

    // An undirected file laid out elsewhere: the editor takes its nature,
    // its drawing opens with its places, and the exports write both back,
    // from the menu and from the drawing.
    void natureAndPlacesGoInAndOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("matrix") << 0;
        QTest::newRow("list") << 1;
        QTest::newRow("edge list") << 2;
    }

    void natureAndPlacesGoInAndOut()
    {
        QFETCH(int, kind);
        EditorWindow *window = open(kind);
        QVERIFY(window);
        grafok::Graph file;
        file.points = 4;
        file.undirected = true;
        file.places = {{0, 0}, {200, 0}, {200, 150}, {0, 150}};
        // Each undirected edge is held as two opposite ones with the same length, so these six
        // describe the path 1–2–3–4. The places above are the corners of a rectangle, 200 by 150.
        file.edges = {{1, 2, 1, 1, 1}, {2, 1, 1, 1, 2}, {2, 3, 1, 1, 3}, {3, 2, 1, 1, 4}, {3, 4, 1, 1, 5}, {4, 3, 1, 1, 6}};
        const QString in = m_dir.filePath(QStringLiteral("laid-out.graphml"));
        grafok::formats::writeFormatFile(in.toStdString(), graphml(), file);
        answerFileDialog(in);
        importAction(*window)->trigger();
        QCOMPARE(warnings(), QStringList());
        QVERIFY(window->undirectedGraph().isOn());
        // Nothing here asks for the drawing: the import itself has to open it because the file
        // brings places.
        GraphWindow *drawing = window->drawing();
        QVERIFY(drawing && drawing->isVisible());
        // The drawing is finished some time after the import returns, so the test keeps events
        // running until it is up to date and shows no message, for at most 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(drawing->isUpToDate() && drawing->message().isEmpty(), 20000);
        const std::vector<grafok::Graph::Place> onScreen = drawing->shownPlaces();
        QCOMPARE(placesFrom(onScreen), placesFrom(file.places));

        // Out through the menu, and from the drawing: nature and places.
        const QString menuOut = m_dir.filePath(QStringLiteral("menu.gml"));
        // The drawing has opened in the meantime, so the focus goes back to the grid before its
        // menu is used.
        window->gridView()->setFocus();
        answerFileDialog(menuOut);
        convertTarget(*window, "gml")->trigger();
        const QString drawingOut = m_dir.filePath(QStringLiteral("drawing.gexf"));
        answerFileDialog(drawingOut);
        drawing->findChild<QAbstractButton *>(QStringLiteral("btFajlbaRajzzal"))->click();
        QCOMPARE(warnings(), QStringList());
        for (const QString &out : {menuOut, drawingOut}) {
            const grafok::Graph back =
                grafok::formats::readFormatFile(out.toStdString(), *grafok::formats::formatOfPath(out.toStdString()));
            QVERIFY2(back.undirected, qPrintable(out));
            QCOMPARE(shown(back), shown(file));
            // Compared with the places on screen, not with those of the first file, because the
            // drawing is what was exported.
            QCOMPARE(placesFrom(back.places), placesFrom(onScreen));
        }

        // A directed file makes the editor's graph directed.
        file.undirected = false;
        file.places.clear();
        grafok::formats::writeFormatFile(in.toStdString(), graphml(), file);
        answerFileDialog(in);
        importAction(*window)->trigger();
        QVERIFY(!window->undirectedGraph().isOn());
    }

    // An undirected file without places is drawn with springs, not in
    // layers (which only a direction orders).
    void anUndirectedImportIsNotLayered()
    {
        EditorWindow *window = open(0);
        QVERIFY(window);
        const QString in = m_dir.filePath(QStringLiteral("path.gml"));
        // The file has no `directed` entry, and the reader must then take the graph as undirected.
        // It gives no places either, so the drawing has to be opened by hand below.
        QVERIFY(write(in, "graph [ node [ id 1 ] node [ id 2 ] node [ id 3 ] edge [ source 1 target 2 ] "
                          "edge [ source 2 target 3 ] ]"));
        answerFileDialog(in);
        importAction(*window)->trigger();
        QVERIFY(window->undirectedGraph().isOn());
        window->showDrawing();
        QTRY_VERIFY_WITH_TIMEOUT(window->drawing()->isUpToDate(), 20000);
        QCOMPARE(window->drawing()->scene()->layout().engine, grafok::LayoutEngine::Spring);
    }

    // Graphviz lays the TikZ picture out in a child process: its crash is
    // told, the editor and its grid live on, the former file stays.
    void aCrashedTikzLayoutIsTold()
    {
        EditorWindow *window = open(2);
        QVERIFY(window);
        window->model().paste(window->model().index(0, 0), QStringLiteral("1 2 7\n2 3 4"));
        const QStringList rows = gridRows(*window);
        const QString crashing = m_dir.filePath(QStringLiteral("crashing"));
        // $$ is the shell's own process number: the script kills itself with a segmentation fault
        // signal, so the child ends as a crashed program would and not with an exit code.
        QVERIFY(write(crashing, "#!/bin/sh\nkill -SEGV $$\n"));
        // The script needs the right to execute in order to start, and the right to read because
        // the shell opens it as a file.
        QVERIFY(QFile::setPermissions(crashing, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString path = m_dir.filePath(QStringLiteral("kept.tex"));
        QVERIFY(write(path, "former"));
        QMenu *targets = nullptr;
        for (QAction *action : window->gridView()->actions())
            if (action->menu())
                targets = action->menu();
        QVERIFY(targets);
        grafok::setLayoutProgram(crashing.toStdString());
        answerFileDialog(path);
        targets->findChild<QAction *>(QStringLiteral("convertTo_tex"))->trigger();
        // Put back before the comparisons. A failing QCOMPARE leaves the slot at once, and the
        // crashing script would then serve the later layouts too.
        grafok::setLayoutProgram(GRAFOK_PROGRAM);
        QCOMPARE(warnings(),
                 QStringList{"A Graphviz nem tudta elrendezni a gráfot: A rajzoló folyamat váratlanul leállt."});
        QCOMPARE(gridRows(*window), rows);
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old content must still be there in full, so the target may not be emptied or
        // replaced before the layout has succeeded.
        QCOMPARE(kept.readAll(), QByteArray("former"));
    }

private:
    // Only the ending of the name is of use here; no file called x.graphml is made.
    static const grafok::formats::GraphFormat &graphml() { return *grafok::formats::formatOfPath("x.graphml"); }

    // The places relative to the first point's, as Graphviz may move the
    // whole picture.
    static QString placesFrom(const std::vector<grafok::Graph::Place> &places)
    {
        // Places (0, 0) and (200, 0) give "(0.0,0.0) (200.0,0.0)", and so do (30, 40) and (230,
        // 40). Rounding to one decimal hides tiny differences in the coordinates. An empty list
        // gives an empty text, as places[0] is read only inside the loop.
        QStringList text;
        for (const grafok::Graph::Place &at : places)
            text << QStringLiteral("(%1,%2)").arg(at.x - places[0].x, 0, 'f', 1).arg(at.y - places[0].y, 0, 'f', 1);
        return text.join(' ');
    }

    // Searches the menus hanging on the grid's actions and gives the first match, or null if none
    // of them has a target for this suffix.
    static QAction *convertTarget(EditorWindow &window, const char *suffix)
    {
        for (QAction *action : window.gridView()->actions())
            if (action->menu())
                if (auto *target = action->menu()->findChild<QAction *>(QStringLiteral("convertTo_") + suffix))
                    return target;
        return nullptr;
    }

    // Kind 0 is the matrix, 1 the list and any other number the edge list. m_window owns the
    // editor before it is shown, so it is cleaned up even when it does not become active; callers
    // get null in that case and a plain, non-owning pointer otherwise. The casts give the branches
    // of the conditional one common type.
    EditorWindow *open(int kind)
    {
        EditorWindow *window = kind == 0 ? static_cast<EditorWindow *>(new TfmCsucsMatrix(counts()))
                             : kind == 1 ? static_cast<EditorWindow *>(new TfmCsucsLista(counts()))
                                         : static_cast<EditorWindow *>(new TfmElLista(counts()));
        m_window.reset(window);
        answerFor(*window);
        if (!showActive(window))
            return nullptr;
        clickIntoGrid(*window);
        return window;
    }

    // The count fields' texts, in the order of a file's first line.
    static QStringList countFields(EditorWindow &window)
    {
        QStringList texts;
        // Fields that an editor does not have are skipped, so the length of the list depends on
        // its kind: two texts for the list editor, one for the others.
        for (const char *name : {"edPontSzam", "edMaxElSzam", "edElSzam"})
            if (auto *field = window.findChild<QLineEdit *>(QLatin1String(name)))
                texts << field->text();
        return texts;
    }

    static QList<int> columnWidths(EditorWindow &window)
    {
        QList<int> widths;
        for (int col = 0; col < window.model().columnCount(); ++col)
            widths << window.gridView()->columnWidth(col);
        return widths;
    }

    // The shared counts that the editor of `kind` saves.
    static QStringList fileCounts(int kind)
    {
        // Reads the same shared object that open() hands to the editors, not the widgets.
        const SharedCounts &shared = counts();
        if (kind == 0)
            return {QString::number(shared.PontSzam)};
        if (kind == 1)
            return {QString::number(shared.PontSzam), QString::number(shared.MaxElSzam)};
        return {QString::number(shared.ElSzam)};
    }

    static QAction *importAction(EditorWindow &window)
    {
        // Found by object name, not by its caption, so a changed menu text does not matter here.
        // Null if the grid has no such action.
        for (QAction *action : window.gridView()->actions())
            if (action->objectName() == QLatin1String("importFromFile"))
                return action;
        return nullptr;
    }

    std::unique_ptr<QWidget> m_window;
    // Removed with its content when the test object goes. Until then files from earlier rows
    // remain, and names used again, such as "saved", are overwritten.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFormatActions)
#include "tst_formatactions.moc"
