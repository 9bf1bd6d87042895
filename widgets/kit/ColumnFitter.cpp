#include "ColumnFitter.h"

#include "FormLayout.h"
#include "GridModel.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

// The pixels each column of a grid needs: for its header's number or
// title, for the numbers in its span, and for the texts that are no plain
// number in `rect`'s cells.  Such texts are few: they are read from the
// store's list of them or from the rectangle, whichever is shorter.
class ColumnNeeds
{
public:
    ColumnNeeds(const QTableView &view, const GridModel &model, const grafok::CellRect &rect)
        : m_header(*view.horizontalHeader())
        , m_model(model)
    {
        m_headerMargins = 2 * m_header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &m_header) + 4;
        const int cellMargins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 2;
        for (int characters = 1; characters <= kWidestCount; ++characters) {
            m_forNumber[std::size_t(characters)] =
                std::max({ColumnFitter::kColumnWidth, numberWidth(m_header.fontMetrics(), characters) + m_headerMargins,
                          numberWidth(view.fontMetrics(), characters) + cellMargins});
        }
        measureTexts(view.fontMetrics(), cellMargins, rect);
    }

    int width(int section) const
    {
        int width = m_forNumber[std::size_t(m_model.span().widestText(section + 1))];
        const QStringList &titles = m_model.columnTitles();
        if (section < titles.size())
            width = std::max(width, m_header.fontMetrics().horizontalAdvance(titles.at(section)) + m_headerMargins);
        else
            width = std::max(width, m_forNumber[std::size_t(grafok::decimalLength(section + 1))]);
        const auto text = m_texts.find(section);
        return text == m_texts.end() ? width : std::max(width, text->second);
    }

private:
    void measureTexts(const QFontMetrics &metrics, int margins, const grafok::CellRect &rect)
    {
        const grafok::CellStore &cells = m_model.cells();
        const auto take = [&](int col, std::string_view text) {
            if (text.empty())
                return;
            int &widest = m_texts[col - 1];
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())))
                                          + margins);
        };
        if (cells.textCount() == 0 || rect.isEmpty())
            return;
        const std::int64_t area = std::int64_t(rect.right - rect.left + 1) * (rect.bottom - rect.top + 1);
        if (area <= std::int64_t(cells.textCount())) {
            for (int row = rect.top; row <= rect.bottom; ++row) {
                for (int col = rect.left; col <= rect.right; ++col) {
                    std::int32_t value = 0;
                    if (!cells.intValue(col, row, value))
                        take(col, cells.storedText(col, row));
                }
            }
            return;
        }
        cells.forEachText([&](int col, int row, std::string_view text) {
            if (col >= rect.left && col <= rect.right && row >= rect.top && row <= rect.bottom)
                take(col, text);
        });
    }

    const QHeaderView &m_header;
    const GridModel &m_model;
    int m_headerMargins = 0;
    std::array<int, kWidestCount + 1> m_forNumber{};
    std::map<int, int> m_texts; // section: pixels of its widest text
};

} // namespace

ColumnFitter::ColumnFitter(QTableView &view, const GridModel &model, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_model(model)
{
    m_view.horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    fitColumns();
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ColumnFitter::fitColumns);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::widenColumnsFor);
}

// Every column is as wide as its widest number or title, and never
// narrower than kColumnWidth.  Header numbers follow from the column's place,
// the cells' numbers from the digits of the lowest and highest value the
// column has held (its span), so no number's text is made or measured; only
// the few texts that are no plain number are.  Most columns share one
// width, which becomes the header's default size, so that only the others
// are resized one by one.
void ColumnFitter::fitColumns()
{
    QHeaderView *header = m_view.horizontalHeader();
    const int count = header->count();
    const grafok::CellStore &cells = m_model.cells();
    const ColumnNeeds needs(m_view, m_model, {1, 1, cells.cols(), cells.rows()});

    std::map<int, int> columnsOfWidth;
    for (int section = 0; section < count; ++section)
        ++columnsOfWidth[needs.width(section)];
    if (columnsOfWidth.empty())
        return;
    const auto common = std::max_element(columnsOfWidth.begin(), columnsOfWidth.end(),
                                         [](const auto &a, const auto &b) { return a.second < b.second; });
    // Resizing millions of columns one by one takes seconds: past a bound
    // every column takes the widest width instead, wider than needed but
    // never cutting a number.
    constexpr int kMostSingleResizes = 20000;
    const bool single = count - common->second <= kMostSingleResizes;
    const int byDefault = single ? common->first : columnsOfWidth.rbegin()->first;
    if (header->defaultSectionSize() != byDefault)
        header->setDefaultSectionSize(byDefault);
    for (int section = 0; single && section < count; ++section) {
        const int width = needs.width(section);
        if (header->sectionSize(section) != width)
            header->resizeSection(section, width);
    }
}

// A typed, pasted or restored cell that does not fit widens its column.
void ColumnFitter::widenColumnsFor(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (m_paused)
        return;
    QHeaderView *header = m_view.horizontalHeader();
    const ColumnNeeds needs(m_view, m_model,
                            {topLeft.column() + 1, topLeft.row() + 1, bottomRight.column() + 1, bottomRight.row() + 1});
    for (int section = topLeft.column(); section <= bottomRight.column(); ++section) {
        const int width = needs.width(section);
        if (width > header->sectionSize(section))
            header->resizeSection(section, width);
    }
}

ColumnFitter::Pause::Pause(ColumnFitter &fitter)
    : m_fitter(fitter)
    , m_wasPaused(std::exchange(fitter.m_paused, true))
{
}

ColumnFitter::Pause::~Pause()
{
    m_fitter.m_paused = m_wasPaused;
}
