#pragma once

#include "CellStore.h"
#include "GridText.h"

#include <QMimeData>

// What a copy in a grid puts on the clipboard: the copied cells themselves,
// held as a copy of the grid's store (which costs nothing until the grid
// changes), with their tab-separated text made only when it is asked for.
// A paste in the program reads the cells straight from here.
class CellsMimeData : public QMimeData
{
    Q_OBJECT

public:
    // The cells of `bounds` (of a selection made of several pieces, every
    // cell between them too).
    CellsMimeData(const grafok::CellStore &cells, const grafok::CellRect &bounds);

    const grafok::CellStore &cells() const { return m_cells; }
    const grafok::CellRect &bounds() const { return m_bounds; }

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    grafok::CellStore m_cells;
    grafok::CellRect m_bounds;
    mutable QByteArray m_text; // made on the first request
};
