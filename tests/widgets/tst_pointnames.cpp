// "Pontnevek": a textbook graph with letters stepped in the algorithm
// window and drawn, and an imported file's names kept, told and written.

#include "AlgorithmStateModel.h"
#include "AlgorithmWindow.h"
#include "AlgorithmWindowSupport.h"
#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "ElListaAblak.h"
#include "GraphEditing.h"
#include "PointNamesMenu.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <numeric>
#include <QToolButton>
#include <QTest>

#include <memory>

using namespace TestSupport;
using namespace AlgorithmWindowSupport;
namespace algo = grafok::algo;

namespace {

QAction *gridAction(EditorWindow &window, const char *name)
{
    if (QAction *onGrid = window.gridView()->findChild<QAction *>(QLatin1String(name)))
        return onGrid;
    return window.findChild<QAction *>(QLatin1String(name));
}

// The texts inside the drawing's point circles, sorted.
QStringList pointTexts(const GraphScene &scene)
{
    QStringList texts;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder))
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
            text && dynamic_cast<QGraphicsEllipseItem *>(text->parentItem()))
            texts << text->text();
    texts.sort();
    return texts;
}

} // namespace

class TestPointNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        DrawingSupport::useTheProgramForLayouts();
    }
    void init()
    {
        clearErrors();
        clearWarnings();
        resetCounts(5);
    }
    void cleanup()
    {
        m_window.reset();
        QVERIFY(errors().isEmpty());
    }

    void lettersSteppedInTheWindow();
    void importedNamesKeptAndWritten();

private:
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
};

// Dijkstra's textbook run on A → B (1), A → C (4), B → C (2), C → D (1),
// the points named by letters: the start field takes a letter, the table,
// the queue and the sentences name the points by theirs, and the drawing
// shows them.  Back to numbers, the run shown follows at the same step.
void TestPointNames::lettersSteppedInTheWindow()
{
    EditorWindow *editor = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:4");
    QVERIFY(editor);
    DrawingSupport::fill(*editor, QStringLiteral("0 1 4 0\n0 0 2 0\n0 0 0 1\n0 0 0 0"));
    QAction *letters = gridAction(*editor, "namesLetters");
    QVERIFY(letters);
    letters->trigger();
    QVERIFY(letters->isChecked());

    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    window->choose(algo::Algorithm::Dijkstra, 1);
    auto *start = control<QSpinBox>(window, "sbKezdo");
    QCOMPARE(start->text(), QStringLiteral("A"));
    // A letter or a number, typed.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("C"));
    start->interpretText();
    QCOMPARE(start->value(), 3);
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("1"));
    start->interpretText();
    QCOMPARE(start->value(), 1);
    QCOMPARE(start->text(), QStringLiteral("A"));
    // The sink's field keeps its "last point" as 0, beside the letters.
    auto *sink = control<QSpinBox>(window, "sbNyelo");
    for (const auto &[typed, value] : {std::pair{QStringLiteral("D"), 4}, std::pair{QStringLiteral("0"), 0}}) {
        sink->selectAll();
        QTest::keyClicks(sink, typed);
        sink->interpretText();
        QCOMPARE(sink->value(), value);
    }
    QCOMPARE(sink->text(), sink->specialValueText());

    QSignalSpy ended(window, &AlgorithmWindow::runEnded);
    window->startRun();
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QVERIFY(window->stepCount() > 4);

    QStringList sentences;
    QStringList queues;
    while (window->step() < window->stepCount()) {
        window->stepForward();
        sentences << window->sentence();
        queues << window->waitingText();
    }
    const QString all = sentences.join('\n');
    QCOMPARE(sentences.first(), QStringLiteral("Az A pont a kezdőpont: távolsága 0, a prioritási sorba kerül."));
    QVERIFY2(all.contains(QStringLiteral("az A → B él")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("a B pont távolsága")) || all.contains(QStringLiteral("A B pont")),
             qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("a C pont")) || all.contains(QStringLiteral("A C pont")), qPrintable(all));
    // No point goes by its number: "1. pont" would be one.
    QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("\\d\\. pont"))), qPrintable(all));
    QVERIFY2(queues.join('\n').contains(QStringLiteral("B (1)")), qPrintable(queues.join('\n')));
    QCOMPARE(tableRows(*window->stateModel()),
             (QStringList{"A|0||kész", "B|1|A|kész", "C|3|B|kész", "D|4|C|kész"}));

    // The drawing names its points the same way.
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    QCOMPARE(pointTexts(*drawing->scene()), (QStringList{"A", "B", "C", "D"}));
    // Its "Elrendezés" holds the same choice.
    QMenu *layoutMenu = control<QToolButton>(drawing, "btElrendezes")->menu();
    QAction *pointNames = gridAction(*editor, "pointNames");
    QVERIFY(pointNames && layoutMenu->actions().contains(pointNames));
    QVERIFY(editor->gridView()->actions().contains(pointNames));

    // Numbers again, from the drawing's menu: the run stays at its step.
    const std::size_t at = window->step();
    QAction *numbers = gridAction(*editor, "namesNumbers");
    QVERIFY(numbers);
    numbers->trigger();
    QCOMPARE(window->step(), at);
    QCOMPARE(tableRows(*window->stateModel()), (QStringList{"1|0||kész", "2|1|1|kész", "3|3|2|kész", "4|4|3|kész"}));
    QCOMPARE(start->text(), QStringLiteral("1"));
    window->toStart();
    window->stepForward();
    QCOMPARE(window->sentence(), QStringLiteral("Az 1. pont a kezdőpont: távolsága 0, a prioritási sorba kerül."));
    QTRY_COMPARE_WITH_TIMEOUT(drawing->isUpToDate(), true, 20000);
    QCOMPARE(pointTexts(*drawing->scene()), (QStringList{"1", "2", "3", "4"}));
}

// A GraphML file whose points are towns: numbered in the file's order,
// the import says how, the names are the editor's, a GML written from it
// carries them, undo and redo take them with the import, and the
// program's own file brings the numbers back.
void TestPointNames::importedNamesKeptAndWritten()
{
    EditorWindow *editor = DrawingSupport::openEditor<TfmElLista>(m_window, "edElSzam:2");
    QVERIFY(editor);
    const QString towns = m_dir.filePath(QStringLiteral("towns.graphml"));
    QFile file(towns);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<graphml><graph edgedefault='directed'><node id='Budapest'/><node id='Győr'/><node id='Pécs'/>"
               "<edge source='Győr' target='Pécs'/><edge source='Budapest' target='Győr'/></graph></graphml>");
    file.close();

    answerFileDialog(towns);
    gridAction(*editor, "importFromFile")->trigger();
    QCOMPARE(warnings(), QStringList());
    QCOMPARE(notes().size(), 1);
    QVERIFY2(notes().first().contains(QStringLiteral("„Budapest” → 1, „Győr” → 2, „Pécs” → 3")),
             qPrintable(notes().first()));
    QCOMPARE(gridRows(*editor), (QStringList{"2|3|1", "1|2|1"}));
    QAction *fromFile = gridAction(*editor, "namesFromFile");
    QVERIFY(fromFile->isEnabled());
    QVERIFY(fromFile->isChecked());

    const QString gml = m_dir.filePath(QStringLiteral("out.gml"));
    answerFileDialog(gml);
    gridAction(*editor, "convertTo_gml")->trigger();
    QCOMPARE(warnings(), QStringList());
    QFile written(gml);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // ASCII, as NetworkX reads GML: ő as a character entity.
    QVERIFY2(text.contains(QStringLiteral("label \"Gy&#337;r\"")), qPrintable(text));

    // The names go and come back with the import's step of the history.
    editor->undo();
    QVERIFY(!fromFile->isEnabled());
    QVERIFY(gridAction(*editor, "namesNumbers")->isChecked());
    editor->redo();
    QVERIFY(fromFile->isChecked());
    QCOMPARE(gridRows(*editor), (QStringList{"2|3|1", "1|2|1"}));

    // A point taken out takes its name along: the later points keep theirs
    // under their new numbers, and undo puts all back.
    const auto namesNow = [editor] {
        const auto &names = editor->pointNames().naming().fileNames;
        return names ? QString::fromStdString(std::accumulate(names->begin(), names->end(), std::string(),
                                                              [](std::string all, const std::string &name) {
                                                                  return all + name + ";";
                                                              }))
                     : QString();
    };
    auto *edits = editor->findChild<GraphEditing *>();
    QVERIFY(edits);
    QVERIFY(edits->removePoint(1).done());
    QCOMPARE(gridRows(*editor), (QStringList{"1|2|1"}));
    QCOMPARE(namesNow(), QStringLiteral("Győr;Pécs;"));
    QVERIFY(fromFile->isChecked());
    editor->undo();
    QCOMPARE(namesNow(), QStringLiteral("Budapest;Győr;Pécs;"));
    QCOMPARE(gridRows(*editor), (QStringList{"2|3|1", "1|2|1"}));
    QVERIFY(fromFile->isChecked());

    // The program's own file knows no names.
    const QString own = m_dir.filePath(QStringLiteral("own.el"));
    QFile ownFile(own);
    QVERIFY(ownFile.open(QIODevice::WriteOnly));
    ownFile.write("1\r\n 1 2 3\r\n");
    ownFile.close();
    editor->loadFrom(own);
    QVERIFY(!fromFile->isEnabled());
    QVERIFY(gridAction(*editor, "namesNumbers")->isChecked());
    editor->undo();
    QVERIFY(fromFile->isChecked());
}

QTEST_MAIN(TestPointNames)
#include "tst_pointnames.moc"
