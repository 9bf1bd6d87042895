/*
 * Scales a scene onto a page, writes the line above it and runs the print preview. paintScene and
 * paintMargin draw with a painter the caller has opened, and the height paintMargin returns tells
 * where the room for paintScene can begin. preview leaves all painting to its callback.
 */
#include "DrawingPrint.h"

#include "TablePrint.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace DrawingPrint {

QTransform paintScene(QPainter &painter, QGraphicsScene &scene, const QRectF &room)
{
    const QRectF source = scene.itemsBoundingRect().adjusted(-4, -4, 4, 4);
    if (source.isEmpty() || room.isEmpty())
        return QTransform();
    // Never enlarged past four times: a three-point drawing stays a drawing.
    const qreal scale = std::min({room.width() / source.width(), room.height() / source.height(),
                                  4.0 * painter.device()->logicalDpiX() / 72.0});
    // The source's own corner is subtracted after scaling: a room from 0 to 100 and a source from
    // 10 to 50 at scale 2 give 0 + 10 - 20 = -10, so the picture spans 10 to 90.
    const QPointF offset(room.left() + (room.width() - source.width() * scale) / 2 - source.left() * scale,
                         room.top() + (room.height() - source.height() * scale) / 2 - source.top() * scale);
    const QTransform map = QTransform::fromTranslate(offset.x(), offset.y()).scale(scale, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(map, true);
    scene.render(&painter, source, source);
    painter.restore();
    return map;
}

qreal paintMargin(QPainter &painter, const QRectF &page, const QString &caption)
{
    const qreal line = painter.fontMetrics().height() * 1.5;
    painter.drawText(QRectF(page.left(), page.top(), page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                     TablePrint::today());
    return line * 1.5;
}

void preview(QWidget *parent, const QString &title, const std::function<void(QPrinter &printer)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The dialog can ask for its pages repeatedly, so paint must give the same result when run
    // again.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter *shown) { paint(*shown); });
    dialog.exec();
}

} // namespace DrawingPrint
