#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>

class QGraphicsScene;

// The pictures of a run's steps for a slide or a video: the drawing as the
// window shows it, the step's sentence under it.  Every frame of a run has
// the same size and shows the same part of the scene, so the drawing
// stands still while its colours change.
namespace RunAnimation {

// A slide's size: the longer side of a frame at most this many pixels.
constexpr int kMaxSide = 1280;
// The frames an animation or a folder of pictures holds at most: a step a
// frame, about 10 ms each to draw and store.
constexpr std::size_t kMaxFrames = 1000;

struct FrameLayout
{
    QRectF source;     // the part of the scene drawn
    QRectF picture;    // where it goes in the frame
    QRect sentence;    // the sentence's box under it
    QSize frame;
    QFont font;
};

// The layout that fits `scene` and the longest of `sentences`.
FrameLayout frameLayout(const QGraphicsScene &scene, const QStringList &sentences);

// One frame: white, the scene's picture, the sentence.
QImage frame(QGraphicsScene &scene, const QString &sentence, const FrameLayout &layout);

// The name of step `step`'s picture beside `base` ("futas.png" gives
// "futas-007.png"), numbered with as many digits as `count` needs.
QString stepPictureName(const QString &base, std::size_t step, std::size_t count);

} // namespace RunAnimation
