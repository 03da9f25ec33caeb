#include "platform/GettextCatalogue.h"

#include <QtEndian>
#include <optional>

namespace GettextCatalogue {

namespace {

constexpr quint32 magic = 0x950412de;
// Magic, revision, count, the two tables' offsets, and the hash table's size and offset.
constexpr qsizetype headerSize = 7 * 4;

class Reader {
public:
    explicit Reader(QByteArrayView data)
        : m_data(data)
    {
    }

    bool open()
    {
        if (m_data.size() < headerSize)
            return false;
        const quint32 first = qFromLittleEndian<quint32>(m_data.data());
        if (first == magic)
            m_big = false;
        else if (qFromBigEndian<quint32>(m_data.data()) == magic)
            m_big = true;
        else
            return false;
        // Revision 1 adds tables for system-dependent strings after these; the plain tables are the same.
        const quint32 major = word(4) >> 16;
        if (major > 1)
            return false;
        m_count = word(8);
        m_originals = word(12);
        m_translations = word(16);
        // 64-bit sums: a 32-bit count times eight cannot overflow them.
        const quint64 size = quint64(m_data.size());
        return quint64(m_originals) + quint64(m_count) * 8 <= size
            && quint64(m_translations) + quint64(m_count) * 8 <= size;
    }

    quint32 count() const { return m_count; }
    std::optional<QByteArrayView> original(quint32 i) const { return string(m_originals, i); }
    std::optional<QByteArrayView> translation(quint32 i) const { return string(m_translations, i); }

private:
    quint32 word(quint64 at) const
    {
        const char* p = m_data.data() + at;
        return m_big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    }

    // The i-th string of a table, up to its first NUL (a plural's singular); the format ends each
    // string with a NUL the length leaves out, and one missing means the length or offset is wrong.
    std::optional<QByteArrayView> string(quint32 table, quint32 i) const
    {
        const quint64 entry = quint64(table) + quint64(i) * 8;
        const quint64 length = word(entry);
        const quint64 offset = word(entry + 4);
        const quint64 size = quint64(m_data.size());
        if (offset >= size || length >= size - offset || m_data[qsizetype(offset + length)] != '\0')
            return std::nullopt;
        const QByteArrayView text = m_data.sliced(qsizetype(offset), qsizetype(length));
        const qsizetype nul = text.indexOf('\0');
        return nul < 0 ? text : text.first(nul);
    }

    QByteArrayView m_data;
    bool m_big = false;
    quint32 m_count = 0;
    quint32 m_originals = 0;
    quint32 m_translations = 0;
};

} // namespace

bool read(QByteArrayView data, const std::function<void(QByteArrayView original, QByteArrayView translation)>& each)
{
    Reader reader(data);
    if (!reader.open())
        return false;
    for (quint32 i = 0; i < reader.count(); ++i) {
        if (!reader.original(i) || !reader.translation(i))
            return false;
    }
    for (quint32 i = 0; i < reader.count(); ++i)
        each(*reader.original(i), *reader.translation(i));
    return true;
}

} // namespace GettextCatalogue
