/*
 * Turns a task's reports of work done into a progress dialog, created only by a report that
 * arrives after the delay. The clock starts in the constructor, so a task that ends sooner shows
 * nothing.
 */
#include "LongTaskProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr qint64 kRepaintEveryMs = 50;
constexpr int kSteps = 1000;

} // namespace

LongTaskProgress::LongTaskProgress(QWidget *window, const QString &label, std::int64_t total, qint64 showAfterMs)
    : m_window(window)
    , m_label(label)
    , m_total(total)
    , m_showAfterMs(showAfterMs)
{
    m_started.start();
}

// Defined here because the unique_ptr needs QProgressDialog complete to delete it.
LongTaskProgress::~LongTaskProgress() = default;

void LongTaskProgress::report(std::int64_t done)
{
    const qint64 elapsed = m_started.elapsed();
    // Once the dialog exists, reports under 50 ms apart are dropped.
    if (elapsed < m_showAfterMs || m_total <= 0 || (m_dialog && elapsed - m_lastShown < kRepaintEveryMs))
        return;
    m_lastShown = elapsed;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_label, QString(), 0, kSteps, m_window);
        m_dialog->setWindowTitle(m_window->windowTitle());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    // With a total of 200, 50 done gives 50 * 1000 / 200 = 250.
    m_dialog->setValue(int(std::min<std::int64_t>(kSteps, done * kSteps / m_total)));
    // Paint the bar; the user's input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
