#pragma once

// For the algorithm window's tests: the editor's window shown, a run waited
// for, a list grid holding a long chain of points, and a table read as text.

#include "AlgorithmWindow.h"
#include "EditorWindow.h"
#include "GridModel.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QStringList>

namespace AlgorithmWindowSupport {

// The editor's algorithm window, shown and active; null if it is not.
inline AlgorithmWindow *algorithmsOf(EditorWindow &window)
{
    window.showAlgorithms();
    AlgorithmWindow *algorithms = window.algorithms();
    return algorithms && TestSupport::showActive(algorithms) ? algorithms : nullptr;
}

// Runs `algorithm` from `start` and waits until the run has ended.
inline bool runAndWait(AlgorithmWindow &window, grafok::algo::Algorithm algorithm, std::int32_t start = 1)
{
    window.choose(algorithm, start);
    QSignalSpy ended(&window, &AlgorithmWindow::runEnded);
    window.startRun();
    return ended.wait(20000) || !ended.isEmpty();
}

// A list editor's grid of one slot a point: each point leads to the next,
// and with `ring` the last back to the first.
inline void fillChain(EditorWindow &list, int points, bool ring)
{
    GridModel::BulkChange change(list.model());
    change.cells().resetZero(1, points);
    for (int row = 1; row <= points; ++row) {
        if (row < points || ring)
            change.cells().setInt(1, row, row % points + 1);
    }
    change.span().reset(1);
}

// A table as the user reads it, a row a line: "pont|távolság|előző|állapot".
inline QStringList tableRows(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model.columnCount(); ++col)
            cells << model.index(row, col).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace AlgorithmWindowSupport
