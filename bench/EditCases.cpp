/*
 * Times changes to a loaded graph made through the editor's GraphEdits (a point added to or
 * removed from a matrix, an edge added to an edge list), beside the undo of each and one typed
 * cell. The benchmark's side starts a separate child for each measurement, naming it by a string
 * such as "edit-point-add-undo" followed by the size. The child builds a random graph of that
 * size, makes the change, checks the editor's history for it and prints the figures that come back
 * as a Timed.
 */
#include "EditCases.h"

#include "CsucsMatrixAblak.h"
#include "Conversion.h"
#include "EditHistory.h"
#include "ElListaAblak.h"
#include "GraphEditing.h"
#include "PeakMemory.h"
#include "SharedCounts.h"

#include <QElapsedTimer>

#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

using Kind = grafok::FileFormat::Kind;

// A matrix of n points with random lengths 0 .. 9 (a dense graph), or an
// edge list of `n` random rows among 1,000 points, loaded as an import is.
EditorWindow *editorWithGraph(Kind kind, int n, SharedCounts &counts)
{
    EditorWindow *editor = kind == Kind::Matrix ? static_cast<EditorWindow *>(new TfmCsucsMatrix(counts))
                                                : static_cast<EditorWindow *>(new TfmElLista(counts));
    const int cols = kind == Kind::Matrix ? n : 3;
    grafok::GridData grid{kind, {n}, {}};
    grid.cells.resetZero(cols, n);
    // The seed depends on the size alone, so the children timing a change, its undo and a typed
    // cell all work on the same graph.
    std::mt19937 random(20270102 + n);
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<int> point(1, 1000);
    std::vector<std::int32_t> row(static_cast<std::size_t>(cols));
    for (int i = 1; i <= n; ++i) {
        if (kind == Kind::Matrix) {
            for (std::int32_t &value : row)
                value = length(random);
        } else {
            // Lengths here run from 1 to 10, so unlike in the matrix none is 0; the three values
            // match the three columns.
            row = {point(random), point(random), 1 + length(random)};
        }
        // Rows count from 1 here. One buffer serves all rows, since a second whole matrix of
        // 10,000 points would take 400 MB and blur the memory figures.
        grid.cells.setRun(1, i, row.data(), row.size());
    }
    editor->loadGrid(std::move(grid));
    return editor;
}

double secondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Whether the change was made; a refusal is told.
bool made(const GraphEdits::Outcome &outcome)
{
    if (!outcome.done())
        std::fprintf(stderr, "refused: %s\n", qPrintable(outcome.refusal));
    return outcome.done();
}

} // namespace

QList<AlgorithmRow> runEditCases(bool quick, const std::function<bool(const QString &)> &wanted)
{
    struct Case
    {
        QString name;
        QString change;
        int size;
    };
    const int points = quick ? 100 : 10000;
    const int edges = quick ? 1000 : 10000000;
    // The addition starts one point short, at 9,999 in the full run, so that it ends at the 10,000
    // points the removal starts from.
    const QList<Case> cases{
        {QStringLiteral("csm new point n=%1").arg(points - 1), QStringLiteral("edit-point-add"), points - 1},
        {QStringLiteral("csm point removed n=%1").arg(points), QStringLiteral("edit-point-remove"), points},
        {QStringLiteral("el new edge m=%1").arg(edges), QStringLiteral("edit-edge-add"), edges},
    };
    QList<AlgorithmRow> rows;
    for (const Case &c : cases) {
        if (!wanted(c.name))
            continue;
        const QString size = QString::number(c.size);
        const Timed change = runChildCase({c.change, size});
        const Timed undo = runChildCase({c.change + QStringLiteral("-undo"), size});
        const Timed typed = runChildCase(
            {c.change == QLatin1String("edit-edge-add") ? QStringLiteral("edit-typed-el") : QStringLiteral("edit-typed-csm"),
             size});
        rows.append({c.name, change.seconds, change.peak, {{QStringLiteral("one cell typed"), typed.seconds}},
                     QStringLiteral("its undo %1 s").arg(undo.seconds, 0, 'f', 3)});
    }
    return rows;
}

std::optional<int> runEditChild(const QStringList &args)
{
    const QString what = args.value(0);
    if (!what.startsWith(QLatin1String("edit-")))
        return std::nullopt;
    const int size = args.value(1).toInt();
    static SharedCounts counts;
    const bool edges = what.startsWith(QLatin1String("edit-edge")) || what == QLatin1String("edit-typed-el");
    EditorWindow *editor = editorWithGraph(edges ? Kind::Edges : Kind::Matrix, size, counts);
    GraphEdits &edits = editor->graphEditing();
    // Matching by prefix lets the "-undo" names choose the same change as the plain ones. The
    // removal takes a point from the middle, 5,000 of 10,000.
    const auto change = [&] {
        if (what.startsWith(QLatin1String("edit-point-add")))
            return made(edits.addPoint());
        if (what.startsWith(QLatin1String("edit-point-remove")))
            return made(edits.removePoint(size / 2));
        return made(edits.addEdge(1, 2));
    };
    // Read after the graph is loaded, so the last figure printed leaves out the cost of building
    // it.
    const std::int64_t before = peakBytes();
    double seconds = 0;
    bool done = true;
    if (what.startsWith(QLatin1String("edit-typed"))) {
        // One cell typed as the cell editor writes it, its step recorded.
        const QModelIndex cell = editor->model().index(size / 2, 1);
        seconds = secondsOf([&] { editor->model().setData(cell, QStringLiteral("7")); });
    } else if (what.endsWith(QLatin1String("-undo"))) {
        // The change itself stays outside the timer; only taking it back is measured.
        done = change();
        seconds = secondsOf([&] { editor->undo(); });
    } else {
        seconds = secondsOf([&] { done = change(); });
    }
    const bool undone = what.endsWith(QLatin1String("-undo"));
    // An undo has to leave a step to redo, any other case at least two undoable steps; otherwise
    // no time is printed and the case fails.
    if (!done || (undone ? !editor->history().canRedo() : editor->history().undoableSteps() < 2)) {
        std::fprintf(stderr, "%s: no step made\n", qPrintable(what));
        return 1;
    }
    std::printf("%.6f %lld %lld\n", seconds, (long long)peakBytes(), (long long)(peakBytes() - before));
    // _exit does not flush stdio, so without this the figures could be lost in the pipe's buffer.
    // It also skips static destructors, sparing the teardown at exit.
    std::fflush(stdout);
    ::_exit(0);
}
