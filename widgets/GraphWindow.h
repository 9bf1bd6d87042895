#pragma once

#include "Graph.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class GraphScene;
class GridModel;
class QAbstractItemView;
class QGraphicsItem;
class QModelIndex;
class QTimer;

namespace Ui {
class GraphWindow;
}
namespace grafok {
struct GraphLayout;
} // namespace grafok

// The drawing of the graph behind one editor's grid, in a window of its
// own.  It follows every change of the grid's model while it is shown,
// lays the graph out on Graphviz's thread and shows the result; meanwhile
// the former picture stays.  A click on a point or an edge selects its row
// or cell in the grid, and the grid's current cell shows its edge in the
// highlight colour.  It never takes the focus from the grid by itself.
class GraphWindow : public QWidget
{
    Q_OBJECT

public:
    // `grid` shows the model of cells to draw; `kindName` ("Csúcsmátrix")
    // makes the caption.
    GraphWindow(QAbstractItemView *grid, grafok::FileFormat::Kind kind, const QString &kindName,
                QWidget *parent);
    ~GraphWindow() override;

    GraphScene *scene() const { return m_scene; }
    // The text shown instead of a drawing, empty while a drawing shows.
    QString message() const;
    // True when the picture shows the grid as it is now.
    bool isUpToDate() const;

    // Writes the drawing as an SVG or PNG file; the Hungarian reason on
    // failure, else empty.
    QString saveImage(const QString &path);

    void zoomIn();
    void zoomOut();
    void fitToWindow();

signals:
    // A new picture or message is in place.
    void updated();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gridChanged();
    void refresh();
    void takeLayout(quint64 ticket, const std::shared_ptr<const grafok::GraphLayout> &layout, const QString &error);
    void showMessage(const QString &text);
    void zoomBy(double factor);
    void selectInGrid(const QGraphicsItem *item);
    void highlightCell(const QModelIndex &current);
    void saveImageAs();

    std::unique_ptr<Ui::GraphWindow> m_ui;
    QPointer<QAbstractItemView> m_grid;
    GridModel *m_model;
    grafok::FileFormat::Kind m_kind;
    GraphScene *m_scene;
    QTimer *m_refreshTimer;
    bool m_stale = true;        // the grid changed since the picture was asked for
    quint64 m_awaited = 0;      // the ticket of the layout on its way, or 0
    grafok::Graph m_pending;    // the graph of that layout
    bool m_fitted = true;       // the zoom follows the window's size
};
