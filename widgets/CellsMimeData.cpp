/*
 * Offers a block of cells to the clipboard as plain text that is built when first asked for, not
 * when copied. It keeps its own CellStore and bounds for that.
 */
#include "CellsMimeData.h"

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

} // namespace

CellsMimeData::CellsMimeData(const grafok::CellStore &cells, const grafok::CellRect &bounds)
    : m_cells(cells)
    , m_bounds(bounds)
{
}

QStringList CellsMimeData::formats() const
{
    return {kPlainText, kUtf8Text};
}

bool CellsMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == kPlainText || mimeType == kUtf8Text;
}

QVariant CellsMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (!hasFormat(mimeType))
        return QVariant();
    // Built once and kept for later requests; isNull() rather than isEmpty() lets an empty text
    // count as built.
    if (m_text.isNull()) {
        const std::string text = grafok::copyCells(m_cells, m_bounds);
        m_text = QByteArray(text.data(), qsizetype(text.size()));
    }
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(m_text);
    return m_text;
}
