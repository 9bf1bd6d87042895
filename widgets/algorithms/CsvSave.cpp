#include "CsvSave.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <array>
#include <ostream>
#include <streambuf>

namespace {

// The stream's bytes go to the file in blocks: a trace of a million steps
// is never held whole in memory.
class FileBuffer : public std::streambuf
{
public:
    explicit FileBuffer(QSaveFile &file)
        : m_file(file)
    {
        setp(m_block.data(), m_block.data() + m_block.size());
    }

    bool ok() const { return m_ok; }

protected:
    int_type overflow(int_type ch) override
    {
        if (!flushBlock())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return flushBlock() ? 0 : -1; }

private:
    bool flushBlock()
    {
        const qint64 size = pptr() - pbase();
        if (size > 0 && m_file.write(pbase(), size) != size)
            m_ok = false;
        setp(m_block.data(), m_block.data() + m_block.size());
        return m_ok;
    }

    QSaveFile &m_file;
    std::array<char, 1 << 16> m_block{};
    bool m_ok = true;
};

QString cannotWrite(const QString &path)
{
    return QCoreApplication::translate("CsvSave", "A fájl nem írható: %1").arg(path);
}

} // namespace

QString saveCsv(const QString &path, const std::function<void(std::ostream &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(path);
    FileBuffer buffer(file);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    // Anything short of the whole file leaves the old one as it was.
    if (!buffer.ok() || !out || !file.commit()) {
        file.cancelWriting();
        return cannotWrite(path);
    }
    return QString();
}
