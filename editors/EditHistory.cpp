#include "EditHistory.h"

#include "GridStep.h"

#include <algorithm>

EditHistory::EditHistory(std::function<std::size_t()> shownGridBytes, QObject *parent)
    : QObject(parent)
    , m_shownGridBytes(std::move(shownGridBytes))
{
    m_stack.setUndoLimit(kMostSteps);
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditHistory::changed);
}

// The stack owns its commands and hands them out const; the history needs
// to empty the oldest ones in place.
GridStep *EditHistory::step(int index) const
{
    return const_cast<GridStep *>(static_cast<const GridStep *>(m_stack.command(index)));
}

void EditHistory::push(std::unique_ptr<GridStep> step)
{
    m_stack.push(step.release());
    keepWithinBound();
    emit changed();
}

int EditHistory::oldestKept() const
{
    int index = 0;
    while (index < m_stack.count() && step(index)->isDropped())
        ++index;
    return index;
}

bool EditHistory::canUndo() const
{
    return m_stack.index() > oldestKept();
}

int EditHistory::undoableSteps() const
{
    return std::max(0, m_stack.index() - oldestKept());
}

void EditHistory::undo()
{
    if (canUndo())
        m_stack.undo();
}

void EditHistory::redo()
{
    m_stack.redo();
}

std::size_t EditHistory::keptBytes() const
{
    std::size_t bytes = 0;
    for (int index = oldestKept(); index < m_stack.count(); ++index)
        bytes += step(index)->keptBytes();
    return bytes;
}

// Checked as a step is added: undo and redo only swap a kept grid with the
// shown one, so they add nothing.
void EditHistory::keepWithinBound()
{
    const std::size_t bound = std::max(m_leastBound, m_shownGridBytes());
    std::size_t bytes = keptBytes();
    for (int index = oldestKept(); bytes > bound && index < m_stack.count(); ++index) {
        bytes -= step(index)->keptBytes();
        step(index)->drop();
    }
}
