#include "FormLayout.h"

#include <QAbstractButton>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <climits>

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

// Grows `container` so that its children fit with the smallest distance to
// the right and bottom edges that it was designed with (a title spanning
// the whole width aside), and `margin` at the least.
void growAround(QWidget *container, const QHash<QWidget *, QRect> &designed, int margin)
{
    const QRect frame = designed.value(container, container->geometry());
    QList<QWidget *> children;
    int right = INT_MAX;
    int bottom = INT_MAX;
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        children.append(widget);
        const QRect was = designed.value(widget, widget->geometry());
        if (was.width() < frame.width())
            right = std::min(right, frame.width() - was.right() - 1);
        bottom = std::min(bottom, frame.height() - was.bottom() - 1);
    }
    right = std::max(margin, right == INT_MAX ? 0 : right);
    bottom = std::max(margin, bottom == INT_MAX ? 0 : bottom);
    QSize needed = container->size();
    for (QWidget *widget : children) {
        const QRect r = widget->geometry();
        needed = needed.expandedTo(QSize(r.right() + 1 + right, r.bottom() + 1 + bottom));
    }
    if (auto *group = qobject_cast<QGroupBox *>(container))
        needed = needed.expandedTo(QSize(group->minimumSizeHint().width(), needed.height()));
    container->resize(needed);
}

// A label shows its text's ink whole: accents above the font's ascent and
// tails below its descent get room inside the label's margins.
void makeRoomForInk(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    if (text.isEmpty())
        return;
    const QRect ink = metrics.tightBoundingRect(text);
    label->setContentsMargins(std::max(0, -ink.left()), std::max(0, -(metrics.ascent() + ink.top())),
                              std::max(0, ink.right() + 1 - metrics.horizontalAdvance(text)),
                              std::max(0, ink.bottom() + 1 - metrics.descent()));
}

// A count field shows every count whole, down to "-2147483648".
QSize countFieldSize(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QFontMetrics metrics(edit->font());
    const QMargins text = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    // The line edit's own margins: two pixels on each side, and one for the cursor.
    const QSize inner(numberWidth(metrics, kWidestCount) + 2 * 2 + 1 + text.left() + text.right()
                          + contents.left() + contents.right(),
                      metrics.height() + 2 * 1 + text.top() + text.bottom() + contents.top() + contents.bottom());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, edit);
}

// The size a widget needs to show its caption unclipped.  A push button's
// size hint carries the style's minimum width, which is no clipping, so
// buttons are measured by their text and icon alone.
QSize captionSize(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        makeRoomForInk(label);
        return label->sizeHint();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return countFieldSize(edit);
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

int numberWidth(const QFontMetrics &metrics, int characters)
{
    int widest = metrics.horizontalAdvance(QLatin1Char('-'));
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return characters * widest;
}

void fitCaptions(QWidget *window)
{
    QHash<QWidget *, QRect> designed;
    designed.insert(window, window->geometry());
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        designed.insert(widget, widget->geometry());
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget)
            || qobject_cast<QLineEdit *>(widget))
            widget->resize(widget->size().expandedTo(captionSize(widget)));
    }
    for (QGroupBox *group : window->findChildren<QGroupBox *>()) {
        resolveGrowth(group, designed);
        growAround(group, designed, 4);
    }
    resolveGrowth(window, designed);
    // The title spans the window's width and follows it when it grows.
    QList<QWidget *> spanning;
    for (QWidget *widget : childrenByX(window)) {
        const QRect was = designed.value(widget);
        if (was.left() == 0 && was.width() == designed.value(window).width())
            spanning.append(widget);
    }
    growAround(window, designed, 0);
    for (QWidget *widget : spanning)
        widget->resize(window->width(), widget->height());
}
