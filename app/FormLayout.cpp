#include "FormLayout.h"

#include <QAbstractButton>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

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

} // namespace

void fitCaptions(QWidget *window)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget))
            widget->resize(widget->size().expandedTo(captionSize(widget)));
    }
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        growAround(group, 4);
    growAround(window, 0);
}
