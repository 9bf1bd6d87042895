#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include <memory>

// An animated GIF built frame by frame, through giflib.  Every frame shares
// one palette, given before the first: the picture's own flat colours
// first, so that fills and lines keep their exact shade, and a small colour
// cube for the rest (the smoothed edges).  A frame that differs from the
// one before only in part is stored as the rectangle that changed, over
// the previous frame left in place, its unchanged pixels transparent.  The
// animation plays in a loop.
class GifAnimation
{
public:
    // `size`: every frame's; `delayMs`: how long each frame stands.
    GifAnimation(QSize size, int delayMs, const QList<QRgb> &palette);
    ~GifAnimation();

    // The palette for pictures like `samples`: their most frequent colours
    // (up to 39), then a 6×6×6 colour cube; 255 colours at most.
    static QList<QRgb> paletteFor(const QList<QImage> &samples);

    // Adds a frame of the animation's size (other sizes are scaled).
    void addFrame(const QImage &frame);
    int frameCount() const { return m_frames; }

    // The whole file; empty after giflib refused (never in practice: it
    // writes into memory).
    QByteArray finish();

private:
    struct Encoder;
    QByteArray indexed(const QImage &frame) const;

    QSize m_size;
    int m_delayCs;
    QList<QRgb> m_palette;
    std::unique_ptr<unsigned char[]> m_nearest; // 5-5-5 colour -> palette index
    QByteArray m_previous;                      // the last frame, as palette indices
    std::unique_ptr<Encoder> m_encoder;
    int m_frames = 0;
};
