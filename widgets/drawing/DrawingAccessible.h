#pragma once

#include "GraphScene.h"

class QGraphicsView;

// The drawing read by a screen reader: the view is an accessible canvas
// whose children are its points ("3. pont") and then its edges ("1 → 2 él,
// hossza 7"), each with its place on the screen, the chosen one focused.
namespace DrawingAccessible {

// Makes `view`, which shows a GraphScene, such a canvas.
void serve(QGraphicsView &view);
// Tells the view's canvas which item the keyboard is on.
void setChosen(QGraphicsView &view, GraphScene::Role role, int index);
// The child number of a point (from 1) or an edge (from 0).
int childOf(const GraphScene &scene, GraphScene::Role role, int index);

} // namespace DrawingAccessible
