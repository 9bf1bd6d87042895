/*
 * Adds spreadsheet-like keys to a table view, and a note along its bottom edge. The delegate
 * offers an open editor's keys to takeEditorKey(), which can commit the text, close the editor and
 * move the current cell; m_mode decides whether plain arrow keys leave the cell (Entry) or stay
 * with its text (Edit). A click that should open a cell waits on m_clickOpen, which a key or
 * another press stops. Around a model reset m_currentBeforeReset carries the current cell's
 * address to followMovedCells().
 */
#include "GridView.h"

#include "GridChange.h"
#include "GridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kNoteMs = 6000;

} // namespace

// Hands the open cell's keys and clicks to the grid first.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    explicit GridCellDelegate(GridView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        // Returning true ends the key's way here; otherwise the base delegate and the editor would
        // act on the same Enter or Tab again.
        if (editor && event->type() == QEvent::KeyPress && m_view->takeEditorKey(editor, static_cast<QKeyEvent *>(event)))
            return true;
        // A click into the text means it is being edited, so from now on the arrow keys move the
        // text cursor instead of leaving the cell.
        if (editor && event->type() == QEvent::MouseButtonPress)
            m_view->m_mode = GridView::CellMode::Edit;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    GridView *m_view;
};

GridView::GridView(QWidget *parent)
    : QTableView(parent)
{
    setItemDelegate(new GridCellDelegate(this));
    m_clickOpen.setSingleShot(true);
    connect(&m_clickOpen, &QTimer::timeout, this, &GridView::openClickedCell);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("gridNote"));
    m_note->setWordWrap(true);
    m_note->setFrameShape(QFrame::Box);
    m_note->setMargin(3);
    m_note->setAutoFillBackground(true);
    m_note->setForegroundRole(QPalette::ToolTipText);
    m_note->setBackgroundRole(QPalette::ToolTipBase);
    // Clicks go through to the cells beneath.
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->hide();
    m_noteButton = new QToolButton(this);
    m_noteButton->setObjectName(QStringLiteral("gridNoteAction"));
    m_noteButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_noteButton->hide();
    // Used, the action has done what the note offered.
    connect(m_noteButton, &QToolButton::triggered, this, &GridView::hideNote);
    m_noteTimer.setSingleShot(true);
    connect(&m_noteTimer, &QTimer::timeout, this, &GridView::hideNote);
}

void GridView::showNote(const QString &text, QAction *action)
{
    m_note->setText(text);
    // A button keeps its last action: a note without one leaves it hidden.
    if (action)
        m_noteButton->setDefaultAction(action);
    // Set before placeNote(), which reads the button's visibility to share out the width.
    m_noteButton->setVisible(action != nullptr);
    placeNote();
    m_note->show();
    m_note->raise();
    m_noteButton->raise();
    // A note with an action stays until the action is used or hideNote() is called, so a timer
    // left running by an earlier note has to be stopped. A plain note hides after kNoteMs, 6
    // seconds.
    if (action)
        m_noteTimer.stop();
    else
        m_noteTimer.start(kNoteMs);
}

void GridView::hideNote()
{
    m_noteTimer.stop();
    m_note->hide();
    m_noteButton->hide();
}

void GridView::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    // Drops just the connections made below; without this the previous model would go on reporting
    // to this view.
    for (const QMetaObject::Connection &connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    m_currentBeforeReset.reset();
    QTableView::setModel(model);
    if (!model)
        return;
    // The reset discards the current index, so it is read beforehand and kept as a 1-based
    // (column, row), the form movedCell() takes: row 0, column 2 becomes (3, 1).
    m_modelConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = currentIndex();
        m_currentBeforeReset =
            current.isValid() ? std::optional<QPoint>(QPoint(current.column() + 1, current.row() + 1)) : std::nullopt;
    });
    if (auto *grid = qobject_cast<GridModel *>(model))
        m_modelConnections << connect(grid, &GridModel::cellsMoved, this, &GridView::followMovedCells);
}

void GridView::followMovedCells(const grafok::GridChange &change, bool forward)
{
    // Taken and cleared in one step, so that a remembered address serves one move only.
    const std::optional<QPoint> before = std::exchange(m_currentBeforeReset, std::nullopt);
    if (!before)
        return;
    const auto moved = change.movedCell(before->x(), before->y(), forward);
    if (!moved)
        return;
    // The pair holds the column first and the row second, both from 1, while index() wants the row
    // first, from 0.
    const QModelIndex there = model()->index(moved->second - 1, moved->first - 1);
    if (there.isValid())
        selectionModel()->setCurrentIndex(there, QItemSelectionModel::ClearAndSelect);
}

void GridView::placeNote()
{
    const QRect area = viewport()->geometry();
    // isVisibleTo() tells whether the button would show along with the view, so the layout also
    // comes out right while the view itself is hidden.
    const bool button = m_noteButton->isVisibleTo(this);
    const QSize buttonSize = button ? m_noteButton->sizeHint().boundedTo(area.size()) : QSize(0, 0);
    // The button stands beside the message while that leaves the message
    // half of a narrow grid, else below it.
    const bool beside = area.width() - buttonSize.width() >= std::min(m_note->sizeHint().width(), area.width() / 2);
    // In an area 300 wide with a button of 80 and a message of 400, 220 is at least min(400, 150):
    // the button stands beside and the message gets 220. In an area 140 wide, 60 is less than 70:
    // the button goes below and the message gets all 140.
    const int width = std::min(beside ? area.width() - buttonSize.width() : area.width(), m_note->sizeHint().width());
    const int below = beside ? 0 : buttonSize.height();
    const int height = std::min(area.height() - below, m_note->heightForWidth(width));
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to make the note end
    // flush with the area.
    m_note->setGeometry(area.left(), area.bottom() + 1 - below - height, width, height);
    if (button) {
        const int left = beside ? area.left() + width : area.left();
        const int buttonHeight = beside ? std::min(height, buttonSize.height()) : buttonSize.height();
        m_noteButton->setGeometry(left, area.bottom() + 1 - buttonHeight, buttonSize.width(), buttonHeight);
    }
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_note->isVisible())
        placeNote();
}

bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Qt waits for a possible double click here as well, but drops a key
    // typed meanwhile; this wait gives way to the key.
    if (trigger == SelectedClicked && (editTriggers() & SelectedClicked)) {
        // The cell is remembered, not opened yet; returning true tells the caller that the click
        // is being dealt with.
        m_clicked = index;
        m_clickOpen.start(QApplication::doubleClickInterval());
        return true;
    }
    const bool wasEditing = state() == EditingState;
    const bool result = QTableView::edit(index, trigger, event);
    // The mode changes only when this call opened the editor. A cell opened by typing starts in
    // Entry; any other trigger starts it in Edit.
    if (!wasEditing && state() == EditingState)
        m_mode = trigger == AnyKeyPressed ? CellMode::Entry : CellMode::Edit;
    return result;
}

void GridView::openClickedCell()
{
    // The current cell, the focus or the editing state may have changed during the wait, so the
    // click is checked again. The trigger is EditKeyPressed because SelectedClicked would make
    // edit() start the wait once more.
    if (m_clicked.isValid() && m_clicked == currentIndex() && hasFocus() && state() != EditingState)
        edit(m_clicked, EditKeyPressed, nullptr);
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // Ends the wait of an earlier click first; the base class may then call edit(), which starts a
    // new one for this press.
    m_clickOpen.stop();
    QTableView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_clickOpen.stop();
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // A key typed right after a click on the current cell opens the cell
    // with it, below, instead of waiting.
    m_clickOpen.stop();
    // The keypad's Enter carries KeypadModifier, which must not make it differ from the main one.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(modifiers & ~Qt::ShiftModifier)
        && state() != EditingState) {
        // With no editor open, Enter moves down and Shift+Enter up, without opening a cell.
        moveCurrent(modifiers & Qt::ShiftModifier ? -1 : 1, 0);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Returns true when the key was used up here; false leaves it to the delegate and the editor, with
// nothing committed or closed.
bool GridView::takeEditorKey(QWidget *editor, QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    int rows = 0;
    int cols = 0;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The grid hands the focus to the next control instead of opening
        // the next cell.
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // The text must be committed before the editor closes, since closing with NoHint does not
        // save it. The key is sent on last, so that the view receives it with no cell open.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        QCoreApplication::sendEvent(this, key);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & ~Qt::ShiftModifier)
            return false;
        rows = modifiers & Qt::ShiftModifier ? -1 : 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // An arrow with Shift or Ctrl stays with the editor even in Entry, so text can still be
        // selected from the keyboard.
        if (m_mode != CellMode::Entry || modifiers != Qt::NoModifier)
            return false;
        rows = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
        cols = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
        break;
    default:
        return false;
    }
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    moveCurrent(rows, cols);
    return true;
}

// One step, staying inside the grid: Enter on the last row keeps the row.
void GridView::moveCurrent(int rows, int cols)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !model())
        return;
    // With 5 rows, a step down from row 4 gives clamp(5, 0, 4) = 4. The valid current index
    // checked above means there is at least one row and one column, so the upper bounds are not
    // below 0, as std::clamp() requires.
    const int row = std::clamp(current.row() + rows, 0, model()->rowCount() - 1);
    const int col = std::clamp(current.column() + cols, 0, model()->columnCount() - 1);
    const QModelIndex next = model()->index(row, col);
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    scrollTo(next);
}
