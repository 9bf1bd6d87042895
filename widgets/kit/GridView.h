#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTableView>
#include <QTimer>

#include <optional>

namespace grafok {
class GridChange;
}

class QAction;
class QLabel;
class QToolButton;

// The editors' grid with the keys people know from spreadsheets.
//
// A cell is opened either for an *entry*, by typing over it, or for
// *editing*, by a double click, F2, a click on the current cell or a click
// inside the open cell.  Enter keeps the value and moves one row down
// (Shift+Enter up); in an entry the arrow keys keep the value and move to the
// next cell too, while in an edit they stay with the text.  Escape drops
// what was typed; Tab and Shift+Tab keep the value and leave the grid.
class GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(QWidget *parent = nullptr);

    enum class CellMode { Entry, Edit };
    // How the open cell was opened; meaningless while none is open.
    CellMode cellMode() const { return m_mode; }

    // A passing message at the grid's lower edge that needs no answer and
    // goes away by itself after a few seconds.  With an action, a button
    // for it stands beside the message, which then stays until the action
    // is used, hideNote() or another note.
    void showNote(const QString &text, QAction *action = nullptr);
    void hideNote();
    QLabel *note() const { return m_note; }

    // A GridModel's points added or removed keep the current cell where it
    // still is, moved with its row and column.
    void setModel(QAbstractItemModel *model) override;
    // The button beside the note, shown with the note's action.
    QToolButton *noteButton() const { return m_noteButton; }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class GridCellDelegate;

    // A key pressed in the open cell's editor: true when it was the grid's
    // (the cell is kept and closed, and the grid moves or hands on the key).
    bool takeEditorKey(QWidget *editor, QKeyEvent *key);
    void moveCurrent(int rows, int cols);
    void openClickedCell();
    void placeNote();
    void followMovedCells(const grafok::GridChange &change, bool forward);

    CellMode m_mode = CellMode::Edit;
    // A click on the current cell opens it once no double click followed;
    // a key typed meanwhile opens it at once, with that key.
    QTimer m_clickOpen;
    QPersistentModelIndex m_clicked;
    QLabel *m_note = nullptr;
    QToolButton *m_noteButton = nullptr;
    QTimer m_noteTimer;
    // The current cell (col, row from 1) as the last reset found it.
    std::optional<QPoint> m_currentBeforeReset;
    QList<QMetaObject::Connection> m_modelConnections;
};
