#pragma once

#include <QObject>

class GridModel;
class QModelIndex;
class QTableView;

// Sizes a grid view's columns to what its model holds: every column as
// wide as its widest number or title, never narrower than kColumnWidth.  A
// reset of the model fits every column; a change of some cells widens the
// columns they no longer fit.  The numbers' widths follow from each
// column's span, so no number's text is made or measured.
class ColumnFitter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 30;

    // Sets the view's default column width and follows `model` from now on.
    ColumnFitter(QTableView &view, const GridModel &model, QObject *parent);

    void fitColumns();

    // While one lives, changed cells widen no column: the caller fits the
    // whole grid after many cells changed at once.
    class Pause
    {
    public:
        explicit Pause(ColumnFitter &fitter);
        ~Pause();
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;

    private:
        ColumnFitter &m_fitter;
        bool m_wasPaused;
    };

private:
    void widenColumnsFor(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QTableView &m_view;
    const GridModel &m_model;
    bool m_paused = false;
};
