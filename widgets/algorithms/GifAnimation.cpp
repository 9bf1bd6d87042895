/*
 * Turns pictures into palette indices and feeds them to giflib, which hands its output back
 * through appendBytes into a byte array in memory. The constructor builds the colour lookup table
 * and writes the screen, the shared colours and the loop block. Each addFrame compares its indices
 * with m_previous and writes the rectangle that differs, and finish closes the stream and gives up
 * the bytes. A giflib failure sets a flag in Encoder that stays set, so later frames are dropped
 * and finish returns nothing. Frames must be added before finish, since it closes the encoder they
 * write to.
 */
#include "GifAnimation.h"

#include <gif_lib.h>

#include <QHash>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// 39 flat colours and the 6 × 6 × 6 = 216 of the cube make 255, which leaves exactly the last
// index for kUnchanged. Raising either number pushes cube colours off the end of the palette.
constexpr int kFlatColours = 39;
constexpr int kCubeSteps = 6;
constexpr int kPaletteSize = 256;
// The last entry is no colour: a pixel of a later frame that did not
// change is left transparent, over the frame before, and long runs of it
// compress to almost nothing.
constexpr int kUnchanged = kPaletteSize - 1;

int lookupKey(QRgb colour)
{
    // Keeps the top five bits of each channel: (255, 128, 0) gives 31, 16 and 0, so the key is 31
    // * 1024 + 16 * 32 = 32256. Keys stay below 1 << 15, the size of m_nearest.
    return ((qRed(colour) >> 3) << 10) | ((qGreen(colour) >> 3) << 5) | (qBlue(colour) >> 3);
}

int distance(QRgb a, QRgb b)
{
    // A squared distance, good only for comparing; its largest value, 9 * 255 * 255 = 585225, fits
    // an int.
    const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
    // The eye weighs green most, blue least.
    return 3 * red * red + 4 * green * green + 2 * blue * blue;
}

int appendBytes(GifFileType *gif, const GifByteType *bytes, int count)
{
    // giflib takes a returned count other than the one asked for as a write error, so the full
    // count goes back.
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), count);
    return count;
}

} // namespace

struct GifAnimation::Encoder
{
    // giflib holds a pointer to this array, so the Encoder must stay at one address while the file
    // is open; living behind a unique_ptr gives it that.
    QByteArray bytes;
    GifFileType *gif = nullptr;
    bool failed = false;

    // Remembers the first failure; a later success does not clear it.
    void check(int status) { failed = failed || status != GIF_OK; }
};

GifAnimation::GifAnimation(QSize size, int delayMs, const QList<QRgb> &palette)
    : m_size(size)
    , m_delayCs(std::max(1, (delayMs + 5) / 10))
    , m_palette(palette.mid(0, kUnchanged))
    , m_nearest(std::make_unique<unsigned char[]>(1 << 15))
    , m_encoder(std::make_unique<Encoder>())
{
    // The search below starts from entry 0, so there must be one.
    if (m_palette.isEmpty())
        m_palette.append(qRgb(255, 255, 255));
    // Each 5-bit-a-channel colour takes the nearest palette entry; an exact
    // palette colour is found before its neighbours.
    for (int key = 0; key < (1 << 15); ++key) {
        // The 4 puts each channel in the middle of the eight values its cell covers: 0 stands for
        // 4, 31 for 252.
        const QRgb colour = qRgb(((key >> 10) & 31) << 3 | 4, ((key >> 5) & 31) << 3 | 4, (key & 31) << 3 | 4);
        int best = 0;
        // Only a strictly smaller distance wins, so of two equally near entries the earlier one
        // stays.
        for (int at = 1; at < m_palette.size(); ++at)
            if (distance(colour, m_palette[at]) < distance(colour, m_palette[best]))
                best = at;
        m_nearest[std::size_t(key)] = static_cast<unsigned char>(best);
    }
    for (int at = 0; at < m_palette.size(); ++at)
        m_nearest[std::size_t(lookupKey(m_palette[at]))] = static_cast<unsigned char>(at);

    int error = 0;
    Encoder &encoder = *m_encoder;
    encoder.gif = EGifOpen(&encoder.bytes, appendBytes, &error);
    if (!encoder.gif) {
        encoder.failed = true;
        return;
    }
    // The graphics control and application extensions used here belong to GIF89a, and the version
    // has to be chosen before the header is written.
    EGifSetGifVersion(encoder.gif, true);
    // A GIF colour table has a power of two entries, so all 256 are given; those past the palette
    // are white filler.
    std::vector<GifColorType> colours(kPaletteSize, GifColorType{255, 255, 255});
    for (int at = 0; at < m_palette.size(); ++at)
        colours[std::size_t(at)] = GifColorType{GifByteType(qRed(m_palette[at])), GifByteType(qGreen(m_palette[at])),
                                                GifByteType(qBlue(m_palette[at]))};
    ColorMapObject *map = GifMakeMapObject(kPaletteSize, colours.data());
    encoder.check(EGifPutScreenDesc(encoder.gif, size.width(), size.height(), 8, 0, map));
    GifFreeMapObject(map);
    // "NETSCAPE2.0": play in a loop, for ever.
    static const GifByteType kLoopName[] = "NETSCAPE2.0";
    // Sub-block 1 followed by a 16-bit repeat count, low byte first; a count of 0 means no end.
    static const GifByteType kForever[] = {1, 0, 0};
    encoder.check(EGifPutExtensionLeader(encoder.gif, APPLICATION_EXT_FUNC_CODE));
    encoder.check(EGifPutExtensionBlock(encoder.gif, 11, kLoopName));
    encoder.check(EGifPutExtensionBlock(encoder.gif, 3, kForever));
    encoder.check(EGifPutExtensionTrailer(encoder.gif));
}

GifAnimation::~GifAnimation()
{
    // Closes a file that finish never reached; finish clears the pointer, so it is not closed
    // twice.
    if (m_encoder->gif)
        EGifCloseFile(m_encoder->gif, nullptr);
}

QList<QRgb> GifAnimation::paletteFor(const QList<QImage> &samples)
{
    QHash<QRgb, qint64> counts;
    for (const QImage &sample : samples) {
        const QImage image = sample.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                ++counts[line[x] | 0xff000000u];
        }
    }
    // Counts are stored negated so that the plain ascending sort of pairs puts the largest count
    // first.
    std::vector<std::pair<qint64, QRgb>> byCount;
    byCount.reserve(std::size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(-it.value(), it.key());
    // Most frequent first; equal counts by colour, so the palette is the
    // same for the same pictures.
    std::sort(byCount.begin(), byCount.end());
    QList<QRgb> palette;
    for (std::size_t at = 0; at < byCount.size() && palette.size() < kFlatColours; ++at)
        palette.append(byCount[at].second);
    // Steps of 51 run from 0 to 255 exactly, so pure black and pure white are in the cube.
    for (int red = 0; red < kCubeSteps; ++red)
        for (int green = 0; green < kCubeSteps; ++green)
            for (int blue = 0; blue < kCubeSteps; ++blue)
                palette.append(qRgb(red * 51, green * 51, blue * 51));
    return palette.mid(0, kUnchanged);
}

QByteArray GifAnimation::indexed(const QImage &frame) const
{
    // The indices must match m_size pixel for pixel, because frames are compared and cut by
    // offsets worked out from it.
    QImage image = frame.size() == m_size ? frame : frame.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray pixels(qsizetype(m_size.width()) * m_size.height(), '\0');
    char *out = pixels.data();
    for (int y = 0; y < m_size.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < m_size.width(); ++x)
            *out++ = char(m_nearest[std::size_t(lookupKey(line[x]))]);
    }
    return pixels;
}

void GifAnimation::addFrame(const QImage &frame)
{
    Encoder &encoder = *m_encoder;
    if (encoder.failed)
        return;
    const QByteArray pixels = indexed(frame);
    const int width = m_size.width(), height = m_size.height();
    // The rectangle that changed since the frame before; the first frame
    // is whole, an unchanged one a single pixel.
    int left = 0, top = 0, right = width - 1, bottom = height - 1;
    if (!m_previous.isEmpty()) {
        // An inside-out box: the first changed row pulls every side in, and bottom stays -1 if no
        // row changed.
        left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            const char *now = pixels.constData() + qsizetype(y) * width;
            const char *before = m_previous.constData() + qsizetype(y) * width;
            if (std::memcmp(now, before, std::size_t(width)) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            int first = 0, last = width - 1;
            // Neither scan needs a bounds check: memcmp has shown that the row differs somewhere,
            // so both stop there at the latest.
            while (now[first] == before[first])
                ++first;
            while (now[last] == before[last])
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        // Even an unchanged frame needs an image to carry its delay, so one transparent pixel is
        // written at the corner.
        if (bottom < 0)
            left = top = right = bottom = 0;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = m_delayCs;
    // The first frame has nothing beneath it to show through, so it has no transparent index.
    control.TransparentColor = m_previous.isEmpty() ? NO_TRANSPARENT_COLOR : kUnchanged;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it must be written before the
    // image descriptor.
    encoder.check(EGifPutExtension(encoder.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    const int rectWidth = right - left + 1;
    encoder.check(EGifPutImageDesc(encoder.gif, left, top, rectWidth, bottom - top + 1, false, nullptr));
    std::vector<GifPixelType> line(std::size_t(std::max(rectWidth, 0)));
    for (int y = top; y <= bottom && !encoder.failed; ++y) {
        const char *now = pixels.constData() + qsizetype(y) * width + left;
        const char *before = m_previous.isEmpty() ? nullptr : m_previous.constData() + qsizetype(y) * width + left;
        // Unchanged pixels inside the rectangle become transparent too; palette indices end at
        // 254, so a real colour cannot be mistaken for kUnchanged.
        for (int x = 0; x < rectWidth; ++x)
            line[std::size_t(x)] = GifPixelType(before && now[x] == before[x] ? kUnchanged : now[x]);
        encoder.check(EGifPutLine(encoder.gif, line.data(), rectWidth));
    }
    m_previous = pixels;
    ++m_frames;
}

QByteArray GifAnimation::finish()
{
    Encoder &encoder = *m_encoder;
    if (!encoder.gif)
        return QByteArray();
    int error = 0;
    // Closing writes the end of the file, so the bytes are complete only after it.
    const bool closed = EGifCloseFile(encoder.gif, &error) == GIF_OK;
    encoder.gif = nullptr;
    if (encoder.failed || !closed)
        return QByteArray();
    // The bytes are moved out, and a second call finds no open file and returns an empty array.
    return std::exchange(encoder.bytes, QByteArray());
}
