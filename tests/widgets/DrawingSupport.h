#pragma once

// What the drawing's tests share: an editor opened with its count, its
// grid filled at once, its drawing brought up to date, the layouts' child
// processes counted, and generated graphs.

#include "EditorWindow.h"
#include "GraphLayouter.h"
#include "GraphWindow.h"
#include "GridModel.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QTest>

#include <random>

#include <unistd.h>

namespace DrawingSupport {

// The layouts run in the program's binary, built beside the tests.
inline void useTheProgramForLayouts()
{
    GraphLayouter::setProgram(QStringLiteral(GRAFOK_PROGRAM));
}

// An editor shown with `count` ("edPontSzam:3") confirmed, so every cell
// holds "0".
template <typename Window>
Window *openEditor(std::unique_ptr<QWidget> &owner, const QString &count)
{
    auto *window = new Window(TestSupport::counts());
    owner.reset(window);
    TestSupport::answerFor(*window);
    if (!TestSupport::showActive(window))
        return nullptr;
    TestSupport::enter(window->template findChild<QLineEdit *>(count.section(':', 0, 0)), count.section(':', 1));
    TestSupport::clickIntoGrid(*window);
    return window;
}

// The grid's cells set at once, as a paste would.
inline void fill(EditorWindow &window, const QString &text)
{
    window.model().paste(window.model().index(0, 0), text);
}

// Opens the drawing and waits until it shows the grid as it stands.
inline GraphWindow *drawingOf(EditorWindow &window, int timeoutMs = 20000)
{
    window.showDrawing();
    GraphWindow *drawing = window.drawing();
    if (!QTest::qWaitFor([drawing] { return drawing->isUpToDate(); }, timeoutMs))
        return nullptr;
    return drawing;
}

// This process's children, running or not yet reaped.
inline QList<int> childProcesses()
{
    QList<int> children;
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self.toLatin1())
            children << pid.toInt();
    }
    return children;
}

// An edge list's cells: `edges` random edges among `points` points, every
// point used, lengths from -999 to 999; the same for the same seed.
inline QString randomEdges(int points, int edges, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, points), length(-999, 999);
    QString text;
    for (int k = 0; k < edges; ++k) {
        const int from = k < points ? k + 1 : point(random);
        text += QStringLiteral("%1 %2 %3\n").arg(from).arg(point(random)).arg(length(random));
    }
    return text;
}

} // namespace DrawingSupport
