#pragma once

class QWidget;

// The windows an editor opens of its own (its drawing, its algorithm
// window) stand beside it and go with it.

// Moves `window` beside the editor's right edge, `down` pixels below its
// top, as far as the editor's screen has room.
void placeBesideEditor(QWidget &window, const QWidget &editor, int down = 0);

// Hides `window` whenever the editor hides ("Vissza", its close box).
void hideWithEditor(QWidget &window, QWidget &editor);
