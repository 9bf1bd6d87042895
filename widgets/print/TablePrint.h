#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QPagedPaintDevice;
class QPainter;
class QRectF;

// A table model on printed pages: its cells with the column headers above
// and the row headers beside, split into bands of columns that fit a
// page's width and runs of rows that fit its height, the headers repeated
// on every page.  Pages go down the rows first, then across.  A grid too
// big for kMaxPages pages is printed from its top-left corner as far as
// they go, and the first page says so: a grid of 10^8 cells would take a
// million pages.
namespace TablePrint {

constexpr int kMaxPages = 100;
constexpr qreal kPointSize = 9;

struct Options
{
    QString title;     // the head of every page, beside "k. oldal / n"
    QStringList above; // lines under the title on every page (the counts)
    bool rowHeaders = true;
    // The family; the size is always kPointSize, whatever the screen's.
    QFont font;
    // Paints what comes above the table on the first page (a drawing, a
    // sentence) in the given rectangle, and returns the height it took.
    std::function<qreal(QPainter &painter, const QRectF &room)> firstPageTop;
};

struct Printed
{
    int pages = 0;
    int rows = 0;    // the rows and columns printed: all, or those that fit
    int columns = 0;
    bool cut = false;
};

// Paints the model onto `device`, a page after another; the painter is
// the caller's when given (open on the device), else one of its own.
Printed print(QPagedPaintDevice &device, const QAbstractItemModel &model, const Options &options);

// The "2027. január 2." of today, for a page's margin.
QString today();

} // namespace TablePrint
