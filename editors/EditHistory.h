#pragma once

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <memory>

class GridStep;

// An editor's own history of steps, with a bound on the memory it keeps:
// once the grids and cells of its steps pass the larger of kLeastBound and
// the shown grid's size, the oldest steps are let go.  A step let go stays
// on the stack as an empty mark below which undo does not reach, since a
// QUndoStack cannot drop its oldest commands on demand.
class EditHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMostSteps = 1000;
    static constexpr std::size_t kLeastBound = std::size_t(256) << 20;

    // `shownGridBytes` tells the memory of the grid on screen.
    EditHistory(std::function<std::size_t()> shownGridBytes, QObject *parent);

    // Takes a step that is already done.
    void push(std::unique_ptr<GridStep> step);
    bool canUndo() const;
    bool canRedo() const { return m_stack.canRedo(); }
    void undo();
    void redo();

    // The least bound, lowered through EditorWindow's test seam.
    void setLeastBound(std::size_t bytes) { m_leastBound = bytes; }
    // Steps that can still be undone, and what all kept steps hold.
    int undoableSteps() const;
    std::size_t keptBytes() const;

signals:
    void changed();

private:
    int oldestKept() const;
    GridStep *step(int index) const;
    void keepWithinBound();

    QUndoStack m_stack;
    std::function<std::size_t()> m_shownGridBytes;
    std::size_t m_leastBound = kLeastBound;
};
