#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

// A load or save that runs longer than half a second shows a modal progress
// bar, without a cancel button, so the user sees that work goes on.
class LongTaskProgress
{
public:
    // The bar shows once the work has run `showAfterMs`.
    LongTaskProgress(QWidget *window, const QString &label, std::int64_t total, qint64 showAfterMs = 500);
    ~LongTaskProgress();

    void report(std::int64_t done);

private:
    QWidget *m_window;
    QString m_label;
    std::int64_t m_total;
    qint64 m_showAfterMs;
    QElapsedTimer m_started;
    qint64 m_lastShown = 0;
    std::unique_ptr<QProgressDialog> m_dialog;
};
