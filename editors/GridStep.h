#pragma once

#include "CellPatch.h"
#include "ColumnSpan.h"
#include "GridChange.h"
#include "CountField.h"
#include "PointNames.h"

#include <QUndoCommand>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GridModel;

// An editor's counts and count fields, as a step found or left them, and
// the names its last import gave the points (shared, never copied).  A
// step of cells alone keeps no counts.
struct EditorState
{
    std::vector<std::int32_t> counts;
    std::vector<CountField::State> fields;
    grafok::PointNaming::Names fileNames;

    bool operator==(const EditorState &other) const
    {
        return counts == other.counts && fields == other.fields && fileNames == other.fileNames;
    }
};

// One step of an editor's history, recorded after it was done.  It keeps
// the grid that a confirmation or load replaced, or the cells that an edit,
// paste or Delete overwrote, and swaps them with the grid's on undo and
// redo, so neither copies a grid.  It also puts back the count fields it
// found (undo) or left (redo), and a confirmation or load the counts too:
// it needs only the grid's model and a way to put the counts back.
class GridStep : public QUndoCommand
{
public:
    using RestoreState = std::function<void(const EditorState &)>;
    GridStep(GridModel &model, RestoreState restore);

    // The cells a change overwrote, in the order it wrote them.
    void keepCells(std::vector<grafok::CellPatch> patches);
    // The whole grid a change replaced, with the span of its numbers.
    void keepGrid(grafok::CellStore &&cells, grafok::ColumnSpan &&span);
    bool keepsGrid() const { return m_grid.has_value(); }
    // A point or an edge added or removed (already made): undo takes it
    // back, redo makes it again, in place.
    void keepChange(grafok::GridChange change);
    // The counts and fields before and after a confirmation or load.
    void setStates(EditorState before, EditorState after);
    // True when the grid and editor are as the step found them.
    bool changesNothing() const;

    // Memory the step keeps, cells and grids.
    std::size_t keptBytes() const { return m_bytes; }
    // Lets go of what the step keeps; it can be neither undone nor redone.
    void drop();
    bool isDropped() const { return m_dropped; }

    void undo() override;
    void redo() override;

private:
    void exchangeCells(bool forward);
    void measure();

    GridModel &m_model;
    RestoreState m_restore;
    std::optional<grafok::CellStore> m_grid;
    grafok::ColumnSpan m_span; // of m_grid
    std::vector<grafok::CellPatch> m_patches;
    std::optional<grafok::GridChange> m_change;
    std::optional<EditorState> m_before;
    std::optional<EditorState> m_after;
    std::size_t m_bytes = 0;
    bool m_done = true; // the history's first redo() finds the step done
    bool m_dropped = false;
};
