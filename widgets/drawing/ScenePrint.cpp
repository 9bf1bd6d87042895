/*
 * Paints a scene into a given room and, if it has an overlay, adds black letters and a dotted ring
 * for its point states, with a legend line below. The scene is painted first, because the
 * transform that yields places the marks over the points. Without an overlay the scene gets the
 * whole room.
 */
#include "ScenePrint.h"

#include "DrawingPrint.h"
#include "GraphScene.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QPainter>

#include <algorithm>

namespace ScenePrint {

namespace {

// An empty result tells drawStates to draw no letter.
QString letterOf(GraphScene::PointMark mark)
{
    return mark == GraphScene::PointMark::Done      ? QStringLiteral("K")
         : mark == GraphScene::PointMark::Reached ? QStringLiteral("E")
                                                  : QString();
}

void drawLetter(QPainter &painter, const QRectF &box, const QRectF &label, const QString &letter)
{
    QFont font = painter.font();
    font.setBold(true);
    // At least 1, since QFont rejects a pixel size of zero; a box 40 high gives 18.
    font.setPixelSize(std::max(1, int(box.height() * 0.45)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const qreal side = box.height() * 0.5;
    const QRectF corners[] = {{box.left() - side, box.top() - side, side, side},
                              {box.left() - side, box.bottom(), side, side},
                              {box.right(), box.bottom(), side, side},
                              {box.right(), box.top() - side, side, side}};
    // The first corner clear of the label wins, starting at the upper left, which also serves when
    // all four touch it.
    const QRectF *place = &corners[0];
    for (const QRectF &corner : corners) {
        if (label.isEmpty() || !corner.intersects(label)) {
            place = &corner;
            break;
        }
    }
    painter.drawText(*place, Qt::AlignCenter, letter);
}

void drawStates(QPainter &painter, GraphScene &scene, const QTransform &map)
{
    const GraphScene::Overlay &overlay = scene.overlay();
    painter.save();
    for (QGraphicsItem *item : scene.items()) {
        auto *circle = qgraphicsitem_cast<QGraphicsEllipseItem *>(item);
        if (!circle || GraphScene::roleOf(circle) != GraphScene::Role::Point)
            continue;
        const int point = GraphScene::indexOf(circle);
        const QRectF box = map.mapRect(circle->sceneBoundingRect());
        // The overlay may hold fewer states than the scene has points.
        if (point >= 0 && std::size_t(point) < overlay.points.size())
            if (const QString letter = letterOf(overlay.points[std::size_t(point)]); !letter.isEmpty())
                drawLetter(painter, box, map.mapRect(scene.pointLabelBox(point)), letter);
        if (point == overlay.currentPoint) {
            // A box 40 wide gets its ring 5 outside.
            const qreal ring = box.width() / 8;
            painter.setPen(QPen(Qt::black, box.width() / 30, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(box.adjusted(-ring, -ring, ring, ring));
        }
    }
    painter.restore();
}

} // namespace

void paint(QPainter &painter, GraphScene &scene, const QRectF &room)
{
    if (!scene.hasOverlay()) {
        DrawingPrint::paintScene(painter, scene, room);
        return;
    }
    // With a font 20 high, the bottom 30 of the room is kept for the legend.
    const qreal line = painter.fontMetrics().height() * 1.5;
    const QTransform map = DrawingPrint::paintScene(painter, scene, room.adjusted(0, 0, 0, -line));
    // Restores the painter afterwards, so the bold letter font doesn't reach the legend.
    drawStates(painter, scene, map);
    painter.drawText(QRectF(room.left(), room.bottom() - line, room.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     legend());
}

QString legend()
{
    return QCoreApplication::translate("ScenePrint", "E: elérve, K: kész; pontozott gyűrű: a vizsgált pont.");
}

} // namespace ScenePrint
