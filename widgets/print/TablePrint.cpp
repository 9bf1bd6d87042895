/*
 * Lays a table model out on pages and paints it. print first has plan measure rows and columns
 * with the device's font metrics, which fixes the column bands, the rows on a page and whether the
 * table is cut. It then walks band by band and, within a band, page by page, drawing the head,
 * headers and cells from that plan without measuring columns again. headHeight foresees the height
 * drawHead will take, so the two have to change together.
 */
#include "TablePrint.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace TablePrint {

namespace {

// The cells measured for a column's width: the first rows and the last.
constexpr int kMeasuredRows = 60;
constexpr qreal kPadding = 0.6; // of the font's height, either side of a cell's text
const QColor kRule(0x80, 0x80, 0x80);
const QColor kHeaderFill(0xe8, 0xe8, 0xe8);

QString cellText(const QAbstractItemModel &model, int row, int col)
{
    return model.index(row, col).data(Qt::DisplayRole).toString();
}

QString headerText(const QAbstractItemModel &model, int section, Qt::Orientation orientation)
{
    return model.headerData(section, orientation, Qt::DisplayRole).toString();
}

// The rows a page's height holds and the columns that bands of its width
// hold, measured with the device's own font metrics.
struct Plan
{
    qreal rowHeight = 0;
    qreal rowHeaderWidth = 0;
    std::vector<qreal> widths;         // by column printed
    // Band b prints the columns from bandStarts[b] up to, not including, bandStarts[b + 1]: {0, 4,
    // 7} means columns 0 to 3, then 4 to 6.
    std::vector<int> bandStarts;       // first column of each band, and the end
    int rowsPerPage = 1;
    // Holds for the first page of every band, so all bands break their rows at the same places.
    int firstPageRows = 1;
    // The rows to print, fewer than the model's when the page limit cuts them.
    int rows = 0;
    int rowPages = 1;
    bool cut = false;
};

// Measures the header, up to 60 leading rows and the last row, so a long table costs no more per
// column than a short one. A wider text in between does not widen the column; drawCell shortens
// it.
qreal columnWidth(const QAbstractItemModel &model, const QFontMetricsF &metrics, int col, int rows)
{
    qreal widest = metrics.horizontalAdvance(headerText(model, col, Qt::Horizontal));
    const int measured = std::min(rows, kMeasuredRows);
    for (int row = 0; row < measured; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(cellText(model, row, col)));
    if (rows > measured)
        widest = std::max(widest, metrics.horizontalAdvance(cellText(model, rows - 1, col)));
    // Keeps a column of empty or very short texts at least two digits wide.
    return std::max(widest, metrics.horizontalAdvance(QStringLiteral("00")));
}

// The pages after the first are a division rounded up: 100 rows with 20 on the first page and 30
// on the others give 1 + (80 + 29) / 30 = 4. rowsPerPage must not be zero, which plan ensures.
int pagesFor(int rows, int firstPageRows, int rowsPerPage)
{
    if (rows <= firstPageRows)
        return 1;
    return 1 + (rows - firstPageRows + rowsPerPage - 1) / rowsPerPage;
}

Plan plan(const QAbstractItemModel &model, const QFontMetricsF &metrics, const QRectF &page, qreal headHeight,
          qreal firstTop, bool rowHeaders)
{
    Plan plan;
    const qreal pad = metrics.height() * kPadding;
    plan.rowHeight = metrics.height() + pad;
    const int rows = model.rowCount(), cols = model.columnCount();
    if (rowHeaders) {
        // Only the last row's header is measured, which suits row numbers that grow downwards;
        // "000" sets the least width.
        plan.rowHeaderWidth = metrics.horizontalAdvance(headerText(model, std::max(rows - 1, 0), Qt::Vertical)) + 2 * pad;
        plan.rowHeaderWidth = std::max(plan.rowHeaderWidth, metrics.horizontalAdvance(QStringLiteral("000")) + 2 * pad);
    }
    const qreal bandRoom = std::max(page.width() - plan.rowHeaderWidth, 1.0);
    plan.bandStarts.push_back(0);
    qreal used = 0;
    // Columns past the pages' limit are never measured.
    for (int col = 0; col < cols; ++col) {
        // A column wider than the page is narrowed to the band's room, so it still fits in a band
        // of its own.
        const qreal width = std::min(columnWidth(model, metrics, col, rows) + 2 * pad, bandRoom);
        // With room for 100 and widths 40, 40 and 30, the third would reach 110 and starts a new
        // band. Testing used first keeps a band from being closed while empty.
        if (used > 0 && used + width > bandRoom) {
            // Until the end is added below, bandStarts has one entry per band, so its size is the
            // number of bands.
            if (int(plan.bandStarts.size()) == kMaxPages) {
                plan.cut = true;
                break;
            }
            plan.bandStarts.push_back(col);
            used = 0;
        }
        plan.widths.push_back(width);
        used += width;
    }
    // The closing end lets the last band be read like the others; a model without columns gives
    // {0, 0}, one empty band.
    plan.bandStarts.push_back(int(plan.widths.size()));
    // One row's height is set aside for the column headers, which every page repeats.
    const qreal tableRoom = page.height() - headHeight - plan.rowHeight;
    plan.rowsPerPage = std::max(1, int(tableRoom / plan.rowHeight));
    // At least one row goes on a page even when the room is too low, so the row pages always move
    // forward.
    plan.firstPageRows = std::max(1, int((tableRoom - firstTop) / plan.rowHeight));
    const int bands = int(plan.bandStarts.size()) - 1;
    plan.rows = rows;
    plan.rowPages = pagesFor(rows, plan.firstPageRows, plan.rowsPerPage);
    // The product is taken in 64 bits, as a long table can have very many row pages. With 7 bands,
    // 100 / 7 leaves 14 row pages for each, 98 pages in all, and the rows are cut to what those 14
    // hold.
    if (std::int64_t(plan.rowPages) * bands > kMaxPages) {
        plan.rowPages = std::max(1, kMaxPages / std::max(bands, 1));
        plan.rows = std::min(rows, plan.firstPageRows + (plan.rowPages - 1) * plan.rowsPerPage);
        plan.cut = true;
    }
    return plan;
}

void drawCell(QPainter &painter, const QRectF &box, const QString &text, bool header, Qt::Alignment align)
{
    if (header)
        painter.fillRect(box, kHeaderFill);
    painter.setPen(kRule);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    const qreal pad = painter.fontMetrics().height() * kPadding;
    const QRectF inner = box.adjusted(pad, 0, -pad, 0);
    // The cast drops the fraction of the width; adding 1 keeps the limit from falling below the
    // room the text has.
    painter.drawText(inner, int(align | Qt::AlignVCenter),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(inner.width()) + 1));
}

// The page's head: the title and the page's number, the lines under it.
qreal drawHead(QPainter &painter, const QRectF &page, const Options &options, const QString &pageText,
               const QString &note)
{
    const qreal line = painter.fontMetrics().height() * 1.25;
    qreal y = page.top();
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, options.title);
    painter.restore();
    painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignRight | Qt::AlignVCenter, pageText);
    y += line;
    QStringList lines = options.above;
    if (!note.isEmpty())
        lines << note;
    for (const QString &text : lines) {
        painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
    }
    // Half a line of space separates the head from what follows.
    return y - page.top() + line / 2;
}

// For a line of 20, two lines above and a note, this gives 20 * 4 + 10 = 90, the title's line
// included.
qreal headHeight(const QFontMetricsF &metrics, const Options &options, bool note)
{
    const qreal line = metrics.height() * 1.25;
    return line * (1 + options.above.size() + (note ? 1 : 0)) + line / 2;
}

} // namespace

Printed print(QPagedPaintDevice &device, const QAbstractItemModel &model, const Options &options)
{
    QFont font = options.font;
    font.setPointSizeF(kPointSize);
    QPainter painter(&device);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const QRectF page(0, 0, device.width(), device.height());
    // A first page with a picture on top measures its room by painting it
    // there, once the head is in place.
    const qreal firstTopGuess = options.firstPageTop ? page.height() / 2 : 0;
    // Room for the note is always reserved, because only the finished plan tells whether the table
    // is cut.
    Plan layout = plan(model, metrics, page, headHeight(metrics, options, true), firstTopGuess, options.rowHeaders);
    const int bands = std::max(int(layout.bandStarts.size()) - 1, 1);
    const int pages = layout.rowPages * bands;
    QString note;
    if (layout.cut)
        note = QCoreApplication::translate("TablePrint",
                                           "Túl nagy a nyomtatáshoz: csak az első %1 sor és %2 oszlop fér el "
                                           "%3 oldalon (a teljes táblázat %4 sor, %5 oszlop).")
                   .arg(QLocale().toString(layout.rows), QLocale().toString(int(layout.widths.size())),
                        QString::number(pages), QLocale().toString(model.rowCount()),
                        QLocale().toString(model.columnCount()));
    int pageNumber = 0;
    for (int band = 0; band < bands; ++band) {
        const int firstCol = layout.bandStarts[std::size_t(band)];
        const int endCol = band + 1 < int(layout.bandStarts.size()) ? layout.bandStarts[std::size_t(band) + 1] : 0;
        int row = 0;
        for (int rowPage = 0; rowPage < layout.rowPages; ++rowPage) {
            // The painter starts on the device's first page, so a new one is asked for only
            // between pages.
            if (pageNumber > 0)
                device.newPage();
            ++pageNumber;
            const QString pageText = QCoreApplication::translate("TablePrint", "%1. oldal / %2").arg(pageNumber).arg(pages);
            qreal y = page.top() + drawHead(painter, page, options, pageText, note);
            int rowsHere = layout.rowsPerPage;
            if (pageNumber == 1) {
                if (options.firstPageTop) {
                    // The table moves down by the height the callback returns, while the row count
                    // was planned for half a page; the callback must stay within the room it is
                    // given.
                    y += options.firstPageTop(painter, QRectF(page.left(), y, page.width(), firstTopGuess));
                    // The callback may leave another font set, and drawCell takes its padding and
                    // text width from the painter's font.
                    painter.setFont(font);
                }
                rowsHere = layout.firstPageRows;
            } else if (rowPage == 0) {
                rowsHere = layout.firstPageRows;
            }
            // A model without rows still gets one page per band, with headers alone.
            const int lastRow = std::min(layout.rows, row + rowsHere);
            qreal x = page.left();
            if (options.rowHeaders) {
                drawCell(painter, QRectF(x, y, layout.rowHeaderWidth, layout.rowHeight), QString(), true, Qt::AlignRight);
                // The + 1 steps over the header row, so the first row of this page lies directly
                // under it.
                for (int r = row; r < lastRow; ++r)
                    drawCell(painter, QRectF(x, y + (r - row + 1) * layout.rowHeight, layout.rowHeaderWidth, layout.rowHeight),
                             headerText(model, r, Qt::Vertical), true, Qt::AlignRight);
                x += layout.rowHeaderWidth;
            }
            for (int col = firstCol; col < endCol; ++col) {
                const qreal width = layout.widths[std::size_t(col)];
                drawCell(painter, QRectF(x, y, width, layout.rowHeight), headerText(model, col, Qt::Horizontal), true,
                         Qt::AlignHCenter);
                for (int r = row; r < lastRow; ++r)
                    drawCell(painter, QRectF(x, y + (r - row + 1) * layout.rowHeight, width, layout.rowHeight),
                             cellText(model, r, col), false, Qt::AlignRight);
                x += width;
            }
            // The next page goes on from here; a new band starts again at row 0.
            row = lastRow;
        }
    }
    return Printed{pageNumber, layout.rows, int(layout.widths.size()), layout.cut};
}

// The month's name is Hungarian whatever the system's locale, unlike the numbers in the note,
// which follow the default locale.
QString today()
{
    return QLocale(QLocale::Hungarian).toString(QDate::currentDate(), QStringLiteral("yyyy. MMMM d."));
}

} // namespace TablePrint
