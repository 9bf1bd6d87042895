// The run and the graph for the lecture: the algorithm window's animated
// GIF and its pictures a step, the three windows printed to PDF without a
// dialog (read back with pdftotext), and the drawing's handout.

#include "AlgorithmWindow.h"
#include "AlgorithmWindowSupport.h"
#include "AlgorithmStateModel.h"
#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "ElListaAblak.h"
#include "GraphWindow.h"
#include "RunAnimation.h"
#include "TablePrint.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace TestSupport;
using namespace AlgorithmWindowSupport;
namespace algo = grafok::algo;

namespace {

// The printed pages' text, page by page, as pdftotext lays it out; empty
// when the file has none.
QStringList pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void printTo(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

QStringList tokens(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestPresent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void animationHasAFramePerStep();
    void longRunStaysSmall();
    void stepPicturesAllOrNone();
    void animationNeedsTheDrawing();
    void gridPrintsOverPages_data();
    void gridPrintsOverPages();
    void hugeGridPrintsABoundedPart();
    void drawingPrintsOnOnePage();
    void algorithmWindowPrintsItsStep();
    void handoutFromTheDrawing();

private:
    EditorWindow *openExample();
    AlgorithmWindow *runOnDrawing(EditorWindow &editor, algo::Algorithm algorithm);

    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
    bool m_pdftotext = false;
};

void TestPresent::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    DrawingSupport::useTheProgramForLayouts();
    resetCounts(5);
    m_pdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

void TestPresent::cleanup()
{
    m_window.reset();
    QVERIFY(errors().isEmpty());
    clearWarnings();
}

// The README's example: 1 → 2 (7), 1 → 3 (2), 2 → 3 (4), 3 → 1 (5).
EditorWindow *TestPresent::openExample()
{
    EditorWindow *window = DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:3");
    if (window)
        DrawingSupport::fill(*window, QStringLiteral("0 7 2\n0 0 4\n5 0 0"));
    return window;
}

AlgorithmWindow *TestPresent::runOnDrawing(EditorWindow &editor, algo::Algorithm algorithm)
{
    if (!DrawingSupport::drawingOf(editor))
        return nullptr;
    AlgorithmWindow *window = algorithmsOf(editor);
    if (!window || !runAndWait(*window, algorithm))
        return nullptr;
    return window;
}

// A frame a step, each standing as long as a step does when played, the
// frames changing with the steps; the window is back at its step after.
void TestPresent::animationHasAFramePerStep()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    AlgorithmWindow *window = runOnDrawing(*editor, algo::Algorithm::Dijkstra);
    QVERIFY(window);
    window->stepForward();
    window->stepForward();
    const QString sentence = window->sentence();
    const QString path = m_dir.filePath(QStringLiteral("dijkstra.gif"));
    answerFileDialog(path);
    control<QAbstractButton>(window, "btAnimacioMentes")->click();
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    QCOMPARE(window->step(), std::size_t(2));
    QCOMPARE(window->sentence(), sentence);

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.imageCount(), int(window->stepCount()));
    QVERIFY(reader.size().width() <= RunAnimation::kMaxSide && reader.size().height() <= RunAnimation::kMaxSide);
    QList<QImage> frames;
    while (reader.canRead()) {
        frames << reader.read().convertToFormat(QImage::Format_RGB32);
        if (frames.size() == 1)
            QCOMPARE(reader.nextImageDelay(), window->stepDelay() / 10 * 10);
    }
    QCOMPARE(frames.size(), int(window->stepCount()));
    // Each decoded frame, stored as a part over the one before, is the
    // step's own picture up to the palette's rounding.
    QTemporaryDir pictures;
    QCOMPARE(window->saveStepPictures(pictures.filePath(QStringLiteral("lepes.png"))), QString());
    for (int k = 0; k < frames.size(); ++k) {
        const QImage picture = QImage(RunAnimation::stepPictureName(pictures.filePath(QStringLiteral("lepes.png")),
                                                                    std::size_t(k + 1), frames.size()))
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), frames[k].size());
        qint64 off = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb *wanted = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            const QRgb *decoded = reinterpret_cast<const QRgb *>(frames[k].constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = wanted[x], b = decoded[x];
                off += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) > 40;
            }
        }
        QVERIFY2(off * 200 < qint64(picture.width()) * picture.height(),
                 qPrintable(QStringLiteral("frame %1: %2 pixels off").arg(k + 1).arg(off)));
    }
    // Each step changes its sentence or its colours: no two frames in a row
    // alike, and the drawing stands at the same size throughout.
    for (int k = 1; k < frames.size(); ++k) {
        QCOMPARE(frames[k].size(), frames[0].size());
        QVERIFY2(frames[k] != frames[k - 1], qPrintable(QStringLiteral("frames %1 and %2 alike").arg(k).arg(k + 1)));
    }
}

// A run of some tens of steps on a slide-sized picture: a few hundred kB.
void TestPresent::longRunStaysSmall()
{
    EditorWindow *list = DrawingSupport::openEditor<TfmCsucsLista>(m_window, "edMaxElSzam:1");
    QVERIFY(list);
    fillChain(*list, 10, true);
    AlgorithmWindow *window = runOnDrawing(*list, algo::Algorithm::Dfs);
    QVERIFY(window);
    QVERIFY2(window->stepCount() >= 18, qPrintable(QString::number(window->stepCount())));
    const QString path = m_dir.filePath(QStringLiteral("lanc.gif"));
    QCOMPARE(window->saveAnimation(path), QString());
    qInfo() << window->stepCount() << "steps:" << QFileInfo(path).size() << "bytes";
    QVERIFY2(QFileInfo(path).size() < 400'000, qPrintable(QString::number(QFileInfo(path).size())));
    QCOMPARE(QImageReader(path).imageCount(), int(window->stepCount()));
}

// A PNG a step, numbered, decoded as the animation's frames are; nothing
// else left in the folder.
void TestPresent::stepPicturesAllOrNone()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    AlgorithmWindow *window = runOnDrawing(*editor, algo::Algorithm::Bfs);
    QVERIFY(window);
    QTemporaryDir folder;
    QCOMPARE(window->saveStepPictures(folder.filePath(QStringLiteral("bfs.png"))), QString());
    const QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(names.size(), int(window->stepCount()));
    for (std::size_t step = 1; step <= window->stepCount(); ++step) {
        const QString name = QStringLiteral("bfs-%1.png").arg(step, 3, 10, QLatin1Char('0'));
        QVERIFY2(names.contains(name), qPrintable(name));
        QVERIFY(!QImage(folder.filePath(name)).isNull());
    }
    // A folder that cannot be written leaves no picture and says so.
    const QString missing = folder.filePath(QStringLiteral("nincs/bfs.png"));
    QVERIFY(!window->saveStepPictures(missing).isEmpty());
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("nincs"))));
}

// Without the drawing shown there are no pictures: the user is told, and
// no file is written.
void TestPresent::animationNeedsTheDrawing()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    AlgorithmWindow *window = algorithmsOf(*editor);
    QVERIFY(window);
    QVERIFY(!control<QAbstractButton>(window, "btAnimacioMentes")->isEnabled());
    QVERIFY(runAndWait(*window, algo::Algorithm::Bfs));
    const QString path = m_dir.filePath(QStringLiteral("rajz-nelkul.gif"));
    QVERIFY(window->saveAnimation(path).contains(QStringLiteral("rajz")));
    QVERIFY(!QFileInfo::exists(path));
}

void TestPresent::gridPrintsOverPages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    // 40 columns of five digits: bands of columns side by side.
    QTest::newRow("matrix, too wide for a page") << 0 << 40;
    // 3 columns and 150 rows: runs of rows one under another.
    QTest::newRow("edge list, too long for a page") << 2 << 150;
}

// Every cell printed once, on a page whose headers name its row and its
// column; the page count is the one reported; the counts stand above.
void TestPresent::gridPrintsOverPages()
{
    if (!m_pdftotext)
        QSKIP("pdftotext (poppler-utils) is not installed: the printed pages cannot be read back");
    QFETCH(int, kind);
    QFETCH(int, rows);
    EditorWindow *editor = kind == 0
        ? static_cast<EditorWindow *>(DrawingSupport::openEditor<TfmCsucsMatrix>(m_window, QStringLiteral("edPontSzam:%1").arg(rows)))
        : DrawingSupport::openEditor<TfmElLista>(m_window, QStringLiteral("edElSzam:%1").arg(rows));
    QVERIFY(editor);
    const int cols = kind == 0 ? rows : 3;
    // A cell's value names its place: 1000 · row + column, past every header.
    const auto value = [](int row, int col) { return 1000 * row + col; };
    QString text;
    for (int row = 1; row <= rows; ++row) {
        QStringList line;
        for (int col = 1; col <= cols; ++col)
            line << QString::number(value(row, col));
        text += line.join(' ') + '\n';
    }
    DrawingSupport::fill(*editor, text);
    const QStringList titles = kind == 0 ? numbers(cols) : QStringList{"tól", "ig", "hossz"};

    const QString path = m_dir.filePath(QStringLiteral("racs-%1.pdf").arg(kind));
    QPrinter printer;
    printTo(printer, path);
    const int printed = editor->printGrid(printer);
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), printed);
    QVERIFY(printed > 1);
    QSet<int> seen;
    for (int page = 0; page < pages.size(); ++page) {
        const QString where = QStringLiteral("page %1").arg(page + 1);
        QVERIFY2(pages[page].contains(kind == 0 ? QStringLiteral("Pontok száma: %1").arg(rows)
                                                : QStringLiteral("Élek száma: %1").arg(rows)),
                 qPrintable(where));
        QStringList header;
        for (const QString &line : pages[page].split('\n')) {
            const QStringList words = tokens(line);
            if (header.isEmpty()) {
                if (!words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString &w) { return titles.contains(w); }))
                    header = words;
                continue;
            }
            if (words.size() != header.size() + 1)
                continue;
            const int row = words[0].toInt();
            for (int at = 0; at < header.size(); ++at) {
                const int col = titles.indexOf(header[at]) + 1;
                QVERIFY2(words[at + 1] == QString::number(value(row, col)), qPrintable(where + ": " + line));
                QVERIFY2(!seen.contains(value(row, col)), qPrintable(where + ": twice: " + words[at + 1]));
                seen.insert(value(row, col));
            }
        }
        QVERIFY2(!header.isEmpty(), qPrintable(where + ": no column headers"));
    }
    QCOMPARE(seen.size(), rows * cols);
}

// 10^6 rows would take 17,000 pages: the first ones are printed up to the
// bound, and the first page says so.
void TestPresent::hugeGridPrintsABoundedPart()
{
    EditorWindow *editor = DrawingSupport::openEditor<TfmElLista>(m_window, "edElSzam:3");
    QVERIFY(editor);
    {
        GridModel::BulkChange change(editor->model());
        change.cells().resetZero(3, 1'000'000);
        change.span().reset(3);
    }
    const QString path = m_dir.filePath(QStringLiteral("nagy.pdf"));
    QPrinter printer;
    printTo(printer, path);
    QCOMPARE(editor->printGrid(printer), TablePrint::kMaxPages);
    if (!m_pdftotext)
        QSKIP("pdftotext (poppler-utils) is not installed: the printed pages cannot be read back");
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), TablePrint::kMaxPages);
    QVERIFY2(pages.first().simplified().contains(QStringLiteral("Túl nagy a nyomtatáshoz")), qPrintable(pages.first()));
}

// The drawing on one page: its points, the window's caption, the date;
// no run shown, no letters of states.
void TestPresent::drawingPrintsOnOnePage()
{
    if (!m_pdftotext)
        QSKIP("pdftotext (poppler-utils) is not installed: the printed page cannot be read back");
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    const QString path = m_dir.filePath(QStringLiteral("rajz.pdf"));
    QPrinter printer;
    printTo(printer, path);
    QCOMPARE(drawing->print(printer), QString());
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(drawing->windowTitle()));
    QVERIFY(pages[0].contains(TablePrint::today()));
    const QStringList words = tokens(pages[0].simplified());
    for (const char *point : {"1", "2", "3", "7", "4"})
        QVERIFY2(words.contains(QLatin1String(point)), point);
    QVERIFY(!words.contains(QStringLiteral("K")) && !pages[0].contains(QStringLiteral("elérve")));
}

// The step's sentence, its state table row by row, the drawing with the
// states' letters explained for a grey printer.
void TestPresent::algorithmWindowPrintsItsStep()
{
    if (!m_pdftotext)
        QSKIP("pdftotext (poppler-utils) is not installed: the printed page cannot be read back");
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    AlgorithmWindow *window = runOnDrawing(*editor, algo::Algorithm::Dijkstra);
    QVERIFY(window);
    window->stepForward();
    window->stepForward();
    window->stepForward();
    const QString path = m_dir.filePath(QStringLiteral("futas.pdf"));
    QPrinter printer;
    printTo(printer, path);
    QCOMPARE(window->print(printer), QString());
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    const QString page = pages[0].simplified();
    QVERIFY2(page.contains(window->sentence().simplified()), qPrintable(page));
    // Point 1 done, point 2 reached: their letters beside the circles, and
    // the legend; the drawing window prints them as well while the run shows.
    QVERIFY(page.contains(QStringLiteral("E: elérve, K: kész")));
    QVERIFY(tokens(page).contains(QStringLiteral("K")) && tokens(page).contains(QStringLiteral("E")));
    const QString drawn = m_dir.filePath(QStringLiteral("futas-rajz.pdf"));
    QPrinter drawingPrinter;
    printTo(drawingPrinter, drawn);
    QCOMPARE(editor->drawing()->print(drawingPrinter), QString());
    const QString drawingPage = pdfPages(drawn).value(0).simplified();
    QVERIFY(drawingPage.contains(QStringLiteral("E: elérve, K: kész")));
    QVERIFY(tokens(drawingPage).contains(QStringLiteral("K")) && tokens(drawingPage).contains(QStringLiteral("E")));
    const AlgorithmStateModel &table = *window->stateModel();
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < table.columnCount(); ++col)
            if (const QString cell = table.index(row, col).data().toString(); !cell.isEmpty())
                cells << cell;
        QVERIFY2(page.contains(cells.join(' ')), qPrintable(cells.join(' ')));
    }
}

// "Kiosztó mentése…": the handout with the points where the drawing has
// them; a graph past the page's bound is refused with its message.
void TestPresent::handoutFromTheDrawing()
{
    EditorWindow *editor = openExample();
    QVERIFY(editor);
    GraphWindow *drawing = DrawingSupport::drawingOf(*editor);
    QVERIFY(drawing);
    const QString path = m_dir.filePath(QStringLiteral("kioszto.tex"));
    answerFileDialog(path);
    control<QAbstractButton>(drawing, "btKioszto")->click();
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString handout = QString::fromUtf8(file.readAll());
    for (const char *heading : {"Csúcsmátrix", "Csúcslista", "Éllista"})
        QVERIFY(handout.contains(QStringLiteral("\\textbf{%1}").arg(QString::fromUtf8(heading))));
    const grafok::LayoutPoint centre = drawing->scene()->layout().points.at(1).centre;
    QVERIFY(handout.contains(QStringLiteral("(p2) at (%1,%2)").arg(centre.x, 0, 'f', 1).arg(-centre.y, 0, 'f', 1)));

    // With letters the points' heads and the drawing name them; the cells
    // keep the numbers.
    auto *letters = editor->findChild<QAction *>(QStringLiteral("namesLetters"));
    QVERIFY(letters);
    letters->trigger();
    QCOMPARE(drawing->saveHandout(path), QString());
    QFile namedFile(path);
    QVERIFY(namedFile.open(QIODevice::ReadOnly));
    const QString named = QString::fromUtf8(namedFile.readAll());
    QVERIFY(named.contains(QStringLiteral("\\textbf{C} & 5 & 0 & 0 \\\\")));
    QVERIFY(named.contains(QStringLiteral("{B};")));

    EditorWindow *big = DrawingSupport::openEditor<TfmCsucsLista>(m_window, "edMaxElSzam:1");
    QVERIFY(big);
    fillChain(*big, 30, true);
    QVERIFY(DrawingSupport::drawingOf(*big));
    const QString refused = m_dir.filePath(QStringLiteral("nagy.tex"));
    QVERIFY(big->drawing()->saveHandout(refused).contains(QStringLiteral("túl nagy a kiosztóhoz")));
    QVERIFY(!QFileInfo::exists(refused));
}

QTEST_MAIN(TestPresent)
#include "tst_present.moc"
