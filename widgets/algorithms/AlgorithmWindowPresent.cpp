// The algorithm window's run for the lecture: its animation, a picture a
// step, and its printed pages.

#include "AlgorithmMatrixModel.h"
#include "AlgorithmStateModel.h"
#include "AlgorithmWindow.h"
#include "DrawingPrint.h"
#include "GifAnimation.h"
#include "GraphScene.h"
#include "GraphWindow.h"
#include "GridFileDialog.h"
#include "PictureFile.h"
#include "RunAnimation.h"
#include "RunSummary.h"
#include "ScenePrint.h"
#include "TablePrint.h"
#include "UserDialogs.h"
#include "ui_AlgorithmWindow.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace algo = grafok::algo;

namespace {

// The frames sampled for the animation's palette: enough to meet every
// colour a run shows (reached, done, the tree, the point worked on).
constexpr int kPaletteSamples = 12;

// Encodes the picture in memory, so that the PNG goes through savePicture as a byte array, just as
// the finished GIF does.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The interval is held by the timer even while nothing plays, so an animation can be saved at the
// window's speed without playing the run first.
int AlgorithmWindow::stepDelay() const
{
    return m_playTimer->interval();
}

// Drives the window's own replay and drawing through the run, so both move while it works. The
// checks that can refuse come before the first seek, and a refusal leaves the step shown
// untouched.
QString AlgorithmWindow::forEachStepFrame(const std::function<QString(std::size_t, const QImage &)> &take)
{
    if (!m_run || !m_replay)
        return tr("Nincs menthető lépés: előbb futtasson egy algoritmust.");
    const std::size_t steps = m_replay->stepCount();
    if (steps == 0)
        return tr("A futásnak nincs lépése.");
    if (steps > RunAnimation::kMaxFrames)
        return tr("A futás túl hosszú: %1 lépés; legfeljebb %2 lépés képe készül.")
            .arg(hungarianNumber(qulonglong(steps)), hungarianNumber(qulonglong(RunAnimation::kMaxFrames)));
    if (!m_drawing || !m_drawing->isVisible() || !m_drawing->message().isEmpty() || !m_drawing->isUpToDate())
        return tr("A képek a gráf rajzáról készülnek: nyissa meg a rajzot (Gráf rajza, Ctrl+G), és várja meg, "
                  "amíg elkészül.");
    GraphScene &scene = *m_drawing->scene();
    // Remembered before the loops below move the replay; seeking back to it at the end puts the
    // window where the user left it.
    const std::size_t shown = m_replay->step();
    QStringList sentences;
    // A first pass without drawing gathers the sentences, because the layout has to be known
    // before the first frame is made. It also leaves the replay on the last step, which the layout
    // is measured on. Step 0, the state before the first step, gets no frame.
    for (std::size_t step = 1; step <= steps; ++step) {
        m_replay->seek(step);
        sentences << QString::fromStdString(m_replay->sentence());
    }
    // The picture of the last step holds the most marks: the bounds and
    // the sentences' room fit every frame.
    showOnDrawing();
    const RunAnimation::FrameLayout layout = RunAnimation::frameLayout(scene, sentences);
    QString problem;
    // A non-empty answer from `take` ends the loop, but the step shown before is still restored
    // below.
    for (std::size_t step = 1; step <= steps && problem.isEmpty(); ++step) {
        m_replay->seek(step);
        showOnDrawing();
        // Steps count from 1 and the list from 0: step 1 takes sentences[0].
        problem = take(step, RunAnimation::frame(scene, sentences[int(step - 1)], layout));
    }
    m_replay->seek(shown);
    showStep();
    return problem;
}

QString AlgorithmWindow::saveAnimation(const QString &path)
{
    // The palette from a few frames spread over the run, at a quarter of
    // their size; then the frames, each stored as it is drawn.
    std::unique_ptr<GifAnimation> gif;
    QList<QImage> samples;
    const std::size_t steps = stepCount();
    // At least 1, since a run shorter than kPaletteSamples would give 0 and the modulo below would
    // divide by it. With 100 steps it is 8: steps 8, 16, … 96 are sampled, and step 100 as the
    // last.
    const std::size_t every = std::max<std::size_t>(1, steps / kPaletteSamples);
    QString problem = forEachStepFrame([&](std::size_t step, const QImage &frame) {
        // A quarter of the width and of the height leaves about a sixteenth of the pixels to keep
        // in memory for each sample.
        if (step % every == 0 || step == steps)
            samples << frame.scaled(frame.size() / 4);
        return QString();
    });
    if (!problem.isEmpty())
        return problem;
    const QList<QRgb> palette = GifAnimation::paletteFor(samples);
    // The run is drawn a second time, since the palette must be complete before the first frame is
    // stored; only the small samples were kept from the first pass.
    problem = forEachStepFrame([&](std::size_t, const QImage &frame) {
        // Created on the first frame, because the frame size is not known earlier. An empty
        // `problem` means that at least one frame came, so `gif` is set when finish() is called.
        if (!gif)
            gif = std::make_unique<GifAnimation>(frame.size(), stepDelay(), palette);
        gif->addFrame(frame);
        return QString();
    });
    if (!problem.isEmpty())
        return problem;
    const QByteArray bytes = gif->finish();
    if (bytes.isEmpty())
        return tr("Az animáció nem készült el.");
    return savePicture(path, bytes);
}

QString AlgorithmWindow::saveStepPictures(const QString &path)
{
    // Every picture goes first into a folder of its own beside them, and
    // takes its name only once all are written.
    const QDir folder = QFileInfo(path).absoluteDir();
    // Being inside the target folder keeps the later renames on one file system. The QTemporaryDir
    // deletes itself with its contents on every return, so a failed run of frames leaves no
    // partial pictures behind.
    QTemporaryDir parts(folder.filePath(QStringLiteral(".grafok-kepek-XXXXXX")));
    if (!parts.isValid())
        return tr("A mappába nem írható: %1").arg(folder.path());
    QStringList names;
    const std::size_t steps = stepCount();
    QString problem = forEachStepFrame([&](std::size_t step, const QImage &frame) {
        const QString name = RunAnimation::stepPictureName(path, step, steps);
        names << name;
        return savePicture(QDir(parts.path()).filePath(QFileInfo(name).fileName()), pngBytes(frame));
    });
    if (!problem.isEmpty())
        return problem;
    // Reached only when every frame has been written. QFile::rename does not overwrite, so an
    // earlier picture of the same name has to be removed first.
    for (const QString &name : names) {
        QFile::remove(name);
        if (!QFile::rename(QDir(parts.path()).filePath(QFileInfo(name).fileName()), name))
            return tr("A kép nem írható: %1").arg(name);
    }
    return QString();
}

void AlgorithmWindow::saveAnimationAs()
{
    // A cancelled dialog ends here without a warning.
    if (!m_animationDialog->execute(*m_user))
        return;
    const QString problem = saveAnimation(m_animationDialog->fileName());
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Animáció mentése"));
}

void AlgorithmWindow::saveStepPicturesAs()
{
    if (!m_picturesDialog->execute(*m_user))
        return;
    const QString problem = saveStepPictures(m_picturesDialog->fileName());
    if (!problem.isEmpty())
        m_user->warn(problem, tr("Lépésképek mentése"));
}

// Prints the step the window stands on: the texts, the drawing and the table are all taken as they
// are now, and the replay is not moved.
QString AlgorithmWindow::print(QPrinter &printer)
{
    if (!m_run)
        return tr("Nincs nyomtatható futás: előbb futtasson egy algoritmust.");
    // Floyd–Warshall works on all pairs of points, so its page shows the matrix, with row headers,
    // in place of the state table.
    const bool allPairs = m_run->algorithm == algo::Algorithm::FloydWarshall;
    TablePrint::Options options;
    // The run's algorithm, whatever the combo box shows since.
    const std::string_view name = algo::info(m_run->algorithm).name;
    options.title = QString::fromUtf8(name.data(), qsizetype(name.size())) + QStringLiteral(" — ") + TablePrint::today();
    options.rowHeaders = allPairs;
    if (!m_ui->lbLepes->text().isEmpty())
        options.above << m_ui->lbLepes->text();
    for (const QString &line : {sentence(), waitingText(), summary()})
        if (!line.isEmpty())
            options.above << line;
    // The drawing is optional here, unlike for the frames: without one, or with a message in its
    // place or no points, the table is printed alone.
    if (m_drawing && m_drawing->message().isEmpty() && m_drawing->scene()->graph().points > 0) {
        options.firstPageTop = [this](QPainter &painter, const QRectF &room) {
            ScenePrint::paint(painter, *m_drawing->scene(), room);
            return room.height();
        };
    }
    // The two models are different types, so both branches are cast to their common base for the
    // conditional to compile.
    const QAbstractItemModel &table = allPairs ? static_cast<const QAbstractItemModel &>(*m_matrixModel)
                                               : static_cast<const QAbstractItemModel &>(*m_stateModel);
    TablePrint::print(printer, table, options);
    return QString();
}

void AlgorithmWindow::printWithPreview()
{
    // Checked before the preview opens, because the callback below drops the reason that print()
    // returns.
    if (!m_run) {
        m_user->warn(tr("Nincs nyomtatható futás: előbb futtasson egy algoritmust."), tr("Nyomtatás"));
        return;
    }
    DrawingPrint::preview(this, tr("Nyomtatás"), [this](QPrinter &printer) { print(printer); });
}
