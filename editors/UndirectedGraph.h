#pragma once

#include "CellPatch.h"
#include "Conversion.h"
#include "FileFormat.h"

#include <QItemSelection>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class GraphWindow;
class GridModel;
class GridView;
class QAction;
class QLabel;

// An editor's "Irányítatlan gráf" item and what follows it.  While it is
// checked, entry is symmetric (the matrix's mirror, a list's or an edge
// list's twin written with each edge and taken away with it, in the same
// step), the drawing draws each pair as one line, and the edges without a
// twin are listed in a note over the grid and marked.  Checking it changes
// no cell; "Szimmetrikussá tétel" adds the missing twins, one step of the
// history.  The drawing's "Elrendezés" menu holds the same two actions.
class UndirectedGraph : public QObject
{
    Q_OBJECT

public:
    // `load` puts a grid of the editor's kind in place as one step.
    UndirectedGraph(GridView &grid, GridModel &model, grafok::FileFormat::Kind kind,
                    std::function<void(grafok::GridData)> load, QObject *parent);

    QAction *toggle() const { return m_toggle; }
    QAction *completion() const { return m_completion; }
    bool isOn() const;

    // An edit wrote `written` over the cells kept in `kept`: in a list or an
    // edge list, the twins it gains and loses are written too, and kept.
    void followEntry(const QItemSelection &written, std::vector<grafok::CellPatch> &kept);
    // "Szimmetrikussá tétel".
    void complete();

    // The note of the edges without a twin in full, "" while there is none;
    // the grid shows a line of it.
    QString note() const;
    QLabel *noteLabel() const { return m_note; }

    // The drawing follows the item and offers both actions.
    void drawingOpened(GraphWindow &drawing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switched(bool on);
    void check();
    void showTwinNote(const QString &line, const QString &full);
    void placeNote();

    GridView &m_grid;
    GridModel &m_model;
    grafok::FileFormat::Kind m_kind;
    std::function<void(grafok::GridData)> m_load;
    QAction *m_toggle;
    QAction *m_completion;
    QLabel *m_note;
    QString m_line; // the note's line before it is fitted to the grid's width
    QTimer m_checkTimer; // the check waits for the change's last signal
};
