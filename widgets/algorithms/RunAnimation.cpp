/*
 * Lays out and paints the still pictures of a run. frameLayout settles one scale, picture box and
 * sentence box from the scene and all the sentences; frame then paints any step with that layout.
 * The layout must be computed once and reused, or the drawing would shift between frames.
 */
#include "RunAnimation.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>

namespace RunAnimation {

namespace {

// A small drawing is enlarged up to twice, never more: its lines would
// look coarse on a slide.
constexpr double kMostEnlarged = 2.0;
// The sentences need a line of some width even under a narrow drawing.
constexpr int kLeastWidth = 480;
constexpr int kPadding = 12;
constexpr int kTextPixels = 20;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

int sentenceHeight(const QFont &font, const QStringList &sentences, int width)
{
    // Starts from one line's height, so an empty list still gets a sentence box. The 100000 leaves
    // height open, so only the width makes the text wrap.
    const QFontMetrics metrics(font);
    int height = metrics.height();
    for (const QString &sentence : sentences)
        height = std::max(height, metrics.boundingRect(QRect(0, 0, width, 100000), kTextFlags, sentence).height());
    return height;
}

} // namespace

FrameLayout frameLayout(const QGraphicsScene &scene, const QStringList &sentences)
{
    FrameLayout layout;
    layout.font.setPixelSize(kTextPixels);
    layout.source = scene.itemsBoundingRect().adjusted(-8, -8, 8, 8);
    const double sourceWidth = std::max(layout.source.width(), 1.0);
    const double sourceHeight = std::max(layout.source.height(), 1.0);
    // A 400 × 300 source could grow 1256 / 400 = 3.14 times but is held to 2, which gives a
    // picture of 800 × 600 in a frame 824 wide.
    double scale = std::min(kMostEnlarged, (kMaxSide - 2 * kPadding) / std::max(sourceWidth, sourceHeight));
    int width = 0, textHeight = 0;
    // A tall drawing leaves the sentence less room: shrink until both fit.
    for (int round = 0; round < 4; ++round) {
        // Width and text depend on each other: a smaller scale may narrow the frame, which wraps
        // the text into more lines and takes more room, hence the repeated rounds.
        width = std::clamp(int(sourceWidth * scale) + 2 * kPadding, kLeastWidth, kMaxSide);
        textHeight = sentenceHeight(layout.font, sentences, width - 2 * kPadding);
        // The text gets at most 426 pixels, so the picture keeps a room of at least 1280 - 426 -
        // 36 = 818.
        textHeight = std::min(textHeight, kMaxSide / 3);
        const double room = kMaxSide - textHeight - 3 * kPadding;
        if (sourceHeight * scale <= room)
            break;
        scale = room / sourceHeight;
    }
    const double pictureWidth = sourceWidth * scale, pictureHeight = sourceHeight * scale;
    // Centred, since the frame may be wider than the picture when kLeastWidth applies.
    layout.picture = QRectF((width - pictureWidth) / 2, kPadding, pictureWidth, pictureHeight);
    const int textTop = int(layout.picture.bottom()) + kPadding;
    layout.sentence = QRect(kPadding, textTop, width - 2 * kPadding, textHeight);
    layout.frame = QSize(width, textTop + textHeight + kPadding);
    return layout;
}

QImage frame(QGraphicsScene &scene, const QString &sentence, const FrameLayout &layout)
{
    QImage image(layout.frame, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, layout.picture, layout.source, Qt::KeepAspectRatio);
    painter.setFont(layout.font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(layout.sentence, kTextFlags, sentence);
    return image;
}

QString stepPictureName(const QString &base, std::size_t step, std::size_t count)
{
    const QFileInfo info(base);
    // At least three digits, more when the count has more: with 1000 steps, step 7 becomes 0007.
    // The zeros keep the files in step order when sorted by name.
    const int digits = std::max(3, int(QString::number(qulonglong(count)).size()));
    const QString name = QStringLiteral("%1-%2.png")
                             .arg(info.completeBaseName())
                             .arg(qulonglong(step), digits, 10, QLatin1Char('0'));
    return info.dir().filePath(name);
}

} // namespace RunAnimation
