#pragma once

class QFontMetrics;
class QLabel;
class QWidget;

// The most characters a count's decimal text has: "-2147483648".
constexpr int kWidestCount = 11;

// The width of any decimal text of `characters` characters, sign included:
// enough for the widest digit in every place.
int numberWidth(const QFontMetrics &metrics, int characters);

// Sets a window's title label in Garamond at the given character height in
// pixels, in black, falling back to EB Garamond where Garamond is missing.
void setTitleFont(QLabel *label, int pixelHeight);

// The forms are designed in pixels for a smaller font than Qt's default:
// grows every label and button whose caption would be clipped and every
// count field to its widest count, pushing what follows on its line, and
// the group boxes and the window around them, keeping every position and
// the designed margins; a title that spans the window's width spans the
// grown width.  Call after setupUi() and before anchoring.
void fitCaptions(QWidget *window);
