/*
 * Keeps what a finished change replaced and trades it with the model's contents on undo and redo.
 * Each exchange leaves the contents it displaced in the step, so the same storage serves the next
 * move in the other direction. The keep functions and setStates() fill the step after the change
 * was made, and the kept size is measured again whenever the cells held here change.
 */
#include "GridStep.h"

#include "GridModel.h"

GridStep::GridStep(GridModel &model, RestoreState restore)
    : m_model(model)
    , m_restore(std::move(restore))
{
    measure();
}

void GridStep::keepCells(std::vector<grafok::CellPatch> patches)
{
    // Appended rather than assigned, so several calls add up; exchangeCells() relies on the order
    // of writing.
    for (grafok::CellPatch &patch : patches)
        m_patches.push_back(std::move(patch));
    measure();
}

void GridStep::keepGrid(grafok::CellStore &&cells, grafok::ColumnSpan &&span)
{
    m_grid = std::move(cells);
    m_span = std::move(span);
    measure();
}

void GridStep::keepChange(grafok::GridChange change)
{
    m_change = std::move(change);
    measure();
}

void GridStep::setStates(EditorState before, EditorState after)
{
    // Both states are set together, which lets changesNothing() read m_after after testing
    // m_before alone.
    m_before = std::move(before);
    m_after = std::move(after);
}

bool GridStep::changesNothing() const
{
    if (m_before && !(*m_before == *m_after))
        return false;
    const grafok::CellStore &shown = m_model.cells();
    if (m_grid && !grafok::sameCells(*m_grid, shown))
        return false;
    for (const grafok::CellPatch &patch : m_patches) {
        if (!patch.matches(shown))
            return false;
    }
    return true;
}

void GridStep::drop()
{
    m_grid.reset();
    m_span = grafok::ColumnSpan();
    m_patches.clear();
    // clear() keeps the vector's capacity, so the memory is asked back separately.
    m_patches.shrink_to_fit();
    m_change.reset();
    m_dropped = true;
    measure();
}

void GridStep::undo()
{
    if (m_dropped)
        return;
    exchangeCells(false);
    if (m_before)
        m_restore(*m_before);
    m_done = false;
}

void GridStep::redo()
{
    // QUndoStack calls redo() as soon as a step is pushed. An exchange at that moment would put
    // the old cells back.
    if (m_done || m_dropped)
        return;
    exchangeCells(true);
    if (m_after)
        m_restore(*m_after);
    m_done = true;
}

void GridStep::exchangeCells(bool forward)
{
    if (m_grid)
        m_model.exchange(*m_grid, m_span);
    if (m_change)
        m_model.apply(*m_change, forward);
    // Patches may overlap (a selection of several pieces): they go back in
    // the reverse order of their writing.
    const std::size_t count = m_patches.size();
    // With three patches undo goes 2, 1, 0 and redo 0, 1, 2. Where two overlap, undo thus ends
    // with the oldest contents.
    for (std::size_t k = 0; k < count; ++k)
        m_model.exchange(m_patches[forward ? k : count - 1 - k]);
    // The step now holds the other side's contents, which may differ in size.
    measure();
}

void GridStep::measure()
{
    // A kept grid's span, 8 bytes a column, is small beside it and left out.
    m_bytes = m_grid ? m_grid->memoryBytes() : 0;
    if (m_change)
        m_bytes += m_change->keptBytes();
    for (const grafok::CellPatch &patch : m_patches)
        m_bytes += patch.memoryBytes();
}
