#pragma once

class QLabel;
class QWidget;

// Sets a window's title label in Garamond at the given character height in
// pixels, in black, falling back to EB Garamond where Garamond is missing.
void setTitleFont(QLabel *label, int pixelHeight);

// The forms are designed in pixels for a smaller font than Qt's default:
// grows every label and button whose caption would be clipped, and the group
// boxes and the window around them, keeping every position.  Call after
// setupUi() and before anchoring.
void fitCaptions(QWidget *window);
