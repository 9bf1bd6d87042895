#pragma once

#include <QString>

class GraphScene;
class QPainter;
class QRectF;

// The drawing on paper: fitted into its room and, while it shows a run,
// readable on a grey printer too, where the pale fills print alike: each
// point's state as a letter at a corner of its circle clear of its value
// (E elérve, K kész), and the point worked on ringed a second time, dotted.
namespace ScenePrint {

// Paints `scene` into `room`; the legend of the letters goes on the room's
// last line when the scene shows a run.
void paint(QPainter &painter, GraphScene &scene, const QRectF &room);

// "E: elérve, K: kész; pontozott gyűrű: a vizsgált pont."
QString legend();

} // namespace ScenePrint
