/*
 * Places a window next to an editor within the screen's available area, and ties its hiding to the
 * editor's through an event filter.
 */
#include "BesideEditor.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The gap between the editor's frame and the window's.
constexpr int kGap = 8;

class HideWith : public QObject
{
public:
    explicit HideWith(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_window.hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
};

} // namespace

void placeBesideEditor(QWidget &window, const QWidget &editor, int down)
{
    const QRect room = editor.screen()->availableGeometry();
    QPoint at = editor.frameGeometry().topRight() + QPoint(kGap, down);
    // The left bound is applied last, so it wins for a window wider than the room. With room 0 to
    // 1919 and width 400, x = 1700 becomes 1519.
    at.setX(std::max(room.left(), std::min(at.x(), room.right() - window.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - window.height())));
    window.move(at);
}

void hideWithEditor(QWidget &window, QWidget &editor)
{
    // The window owns the filter, and Qt drops a filter that is destroyed.
    editor.installEventFilter(new HideWith(window));
}
