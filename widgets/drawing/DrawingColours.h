#pragma once

#include "RunColours.h"

#include <QColor>

// A colour of the table the drawing shares with the slides, as Qt takes it.
inline QColor qColor(grafok::present::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}
