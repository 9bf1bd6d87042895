/*
 * Offers a copied cell range as plain text under two MIME names, both served from one UTF-8 buffer
 * that is built on the first request and reused afterwards.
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
    // Null means not made yet.
    if (m_text.isNull()) {
        grafok::copyCellsInto(m_cells, m_bounds, [this](std::size_t length) {
            // The callback learns the length first, then hands out a buffer of exactly that size
            // to be filled.
            m_text = QByteArray(qsizetype(length), Qt::Uninitialized);
            return m_text.data();
        });
    }
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(m_text);
    return m_text;
}
