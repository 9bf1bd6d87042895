#pragma once

#include <QString>
#include <QTransform>

#include <functional>

class QGraphicsScene;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;

// A drawing on paper, and the print preview the windows open.
namespace DrawingPrint {

// Paints the scene's items fitted into `room`, their proportions kept and
// centred; returns the map from the scene to the page, for marks drawn
// over the picture.
QTransform paintScene(QPainter &painter, QGraphicsScene &scene, const QRectF &room);

// The top margin of a drawing's page: the caption on the left, today's
// date on the right; returns the height it takes.
qreal paintMargin(QPainter &painter, const QRectF &page, const QString &caption);

// "Nyomtatás…": the preview of what `paint` puts on the printer's pages,
// from which the user prints or writes a PDF ("Print to file").
void preview(QWidget *parent, const QString &title, const std::function<void(QPrinter &printer)> &paint);

} // namespace DrawingPrint
