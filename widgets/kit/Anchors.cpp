/*
 * Moves or stretches registered widgets each time the window is resized, working from their
 * recorded geometry rather than the current one, so repeated resizes add up no drift.
 */
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

Anchors::Anchors(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_designedSize(window->size())
{
    window->installEventFilter(this);
}

void Anchors::add(QWidget *widget, int edges)
{
    // The geometry is read now, so add() belongs before any resize away from the size the
    // constructor stored.
    m_anchored.append({widget, edges, widget->geometry()});
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        apply();
    return false;
}

void Anchors::apply()
{
    const int dx = m_window->width() - m_designedSize.width();
    const int dy = m_window->height() - m_designedSize.height();
    for (const Anchored &a : qAsConst(m_anchored)) {
        QRect r = a.designed;
        // With dx = 20, Right alone shifts the widget by 20; Left and Right together widen it by
        // 20.
        if (a.edges & Right) {
            if (a.edges & Left)
                r.setRight(r.right() + dx);
            else
                r.translate(dx, 0);
        }
        if (a.edges & Bottom) {
            if (a.edges & Top)
                r.setBottom(r.bottom() + dy);
            else
                r.translate(0, dy);
        }
        a.widget->setGeometry(r);
    }
}
