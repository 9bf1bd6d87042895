#pragma once

#include <cstdint>

// The colours a graph and a run of an algorithm are shown in, as red, green
// and blue: the drawing window and the run's tables take them from here,
// and so do the slides, so that a frame is coloured as the window was at
// its step.  No Qt.
namespace grafok::present {

struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

namespace colours {

// Lines, the circles' rims, arrow heads; the points' circles.
inline constexpr Rgb kInk{0x20, 0x20, 0x20};
inline constexpr Rgb kPointFill{0xf4, 0xf1, 0xe8};
// What the user points at: a selection, the rubber band.
inline constexpr Rgb kHighlight{0xd0, 0x30, 0x20};
// A run of an algorithm: reached points in pale blue, finished ones in
// green, the point worked on ringed in orange and the edge examined dashed
// orange; the tree or path in blue; in the tables the current row, and a
// cell the step changed, pale orange.
inline constexpr Rgb kReachedFill{0xcf, 0xe3, 0xf7};
inline constexpr Rgb kDoneFill{0xc8, 0xe6, 0xc0};
inline constexpr Rgb kCurrent{0xe0, 0x80, 0x10};
inline constexpr Rgb kTreeInk{0x20, 0x50, 0xc0};
inline constexpr Rgb kCurrentRow{0xfb, 0xe3, 0xc0};
// The residual network: an edge full to capacity, and the way back along
// an edge that carries flow.
inline constexpr Rgb kSaturatedInk{0xa0, 0xa0, 0xa0};
inline constexpr Rgb kBackwardInk{0x20, 0x90, 0x40};
// Groups of points (components, colours): hues apart, and greys (as Qt's
// qGray weighs them) at least 15 apart too, so that a grey print still
// tells any two of the first eight; none so dark that the black numbers
// fade.
inline constexpr Rgb kGroupFills[] = {
    {0xf7, 0xf4, 0xc9}, // pale yellow, grey 238
    {0xc1, 0xdb, 0xf6}, // blue, grey 214
    {0xf2, 0xa8, 0xa1}, // red, grey 192
    {0x6c, 0xea, 0x6c}, // green, grey 171
    {0xb8, 0x70, 0xeb}, // violet, grey 155
    {0xd6, 0x7a, 0x1f}, // orange, grey 139
    {0x19, 0xae, 0xa2}, // teal, grey 120
    {0xd6, 0x1f, 0x7a}, // magenta, grey 108
};

} // namespace colours

} // namespace grafok::present
