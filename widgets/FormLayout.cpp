#include "FormLayout.h"

#include <QAbstractButton>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

void setTitleFont(QLabel *label, int pixelHeight)
{
    QFont font = label->font();
    font.setFamilies({QStringLiteral("Garamond"), QStringLiteral("EB Garamond")});
    font.setPixelSize(pixelHeight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // The label paints no fill of its own.
    label->setAutoFillBackground(false);
}

namespace {

// Grows `container` so that its children fit, with `margin` to spare.
void growAround(QWidget *container, int margin)
{
    QSize needed = container->size();
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        const QRect r = widget->geometry();
        needed = needed.expandedTo(QSize(r.right() + 1 + margin, r.bottom() + 1 + margin));
    }
    if (auto *group = qobject_cast<QGroupBox *>(container))
        needed = needed.expandedTo(QSize(group->minimumSizeHint().width(), needed.height()));
    container->resize(needed);
}

// The size a widget needs to show its caption unclipped.  A push button's
// size hint carries the style's minimum width, which is no clipping, so
// buttons are measured by their text and icon alone.
QSize captionSize(QWidget *widget)
{
    auto *button = qobject_cast<QPushButton *>(widget);
    if (!button)
        return widget->sizeHint();
    const QFontMetrics metrics(button->font());
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    int width = metrics.horizontalAdvance(text) + 8;
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return QSize(width, metrics.height() + 6);
}

// The direct child widgets of `container`, left to right.
QList<QWidget *> childrenByX(QWidget *container)
{
    QList<QWidget *> widgets;
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            widgets.append(widget);
    }
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    return widgets;
}

bool shareRows(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// A control that grew over the next one on its line (a label over its count
// field) pushes that one right, as far as needed to leave a small gap; what
// it pushes into moves along in turn.
void resolveGrowth(QWidget *container, const QHash<QWidget *, QRect> &designed)
{
    const QList<QWidget *> widgets = childrenByX(container);
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *widget = widgets[i];
        const QRect planned = designed.value(widget, widget->geometry());
        int x = widget->x();
        for (int j = 0; j < i; ++j) {
            QWidget *left = widgets[j];
            const QRect before = designed.value(left, left->geometry());
            if (left->geometry() == before || before.left() >= planned.left()
                || !shareRows(left->geometry(), widget->geometry()))
                continue;
            const int gap = std::clamp(planned.left() - before.right() - 1, 2, 4);
            x = std::max(x, left->geometry().right() + 1 + gap);
        }
        widget->move(x, widget->y());
    }
}

} // namespace

void fitCaptions(QWidget *window)
{
    QHash<QWidget *, QRect> designed;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        designed.insert(widget, widget->geometry());
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget))
            widget->resize(widget->size().expandedTo(captionSize(widget)));
    }
    for (QGroupBox *group : window->findChildren<QGroupBox *>()) {
        resolveGrowth(group, designed);
        growAround(group, 4);
    }
    resolveGrowth(window, designed);
    growAround(window, 0);
}
