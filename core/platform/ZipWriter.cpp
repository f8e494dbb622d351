/*
 * Builds a zip archive in one forward pass over the device. add compresses a member, writes its
 * local header and data, and remembers its sizes, checksum and offset; finish then repeats these
 * in the central directory and closes with the end record. Everything goes through write, which
 * counts the bytes for the offsets and, after one failure, refuses all further output. Call finish
 * once, after the last add.
 */
#include "platform/ZipWriter.h"

#include <QDateTime>
#include <QIODevice>
#include <array>

namespace {

constexpr uint16_t kStored = 0, kDeflated = 8;
constexpr uint16_t kVersion = 20;  // 2.0: deflate

// Zip fields are little-endian: 0x0800 goes out as 00 08.
void put16(QByteArray& b, uint16_t v) { b.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8)); }
void put32(QByteArray& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v & 0xFFFF));
    put16(b, static_cast<uint16_t>(v >> 16));
}

// The raw deflate stream of `data`: qCompress gives a zlib stream (a 2-byte
// header, the deflate data, a 4-byte Adler-32) after 4 bytes of length. An
// empty result when that is not what it gave.
QByteArray deflated(const QByteArray& data) {
    const QByteArray z = qCompress(data, 6);
    if (z.size() < 4 + 2 + 4) return {};
    const auto cmf = static_cast<uint8_t>(z[4]), flg = static_cast<uint8_t>(z[5]);
    // Checks the zlib header: method 8 is deflate, flag 0x20 would announce a preset dictionary
    // and so a longer header, and the two bytes read as one number must divide by 31, as 0x789C =
    // 30876 = 31 * 996 does.
    if ((cmf & 0x0F) != 8 || (flg & 0x20) != 0 || ((cmf << 8) | flg) % 31 != 0) return {};
    return z.mid(6, z.size() - 6 - 4);
}

}  // namespace

uint32_t ZipWriter::crc32(const QByteArray& data) {
    // The table holds the effect of each byte value worked out bit by bit, so the loop below takes
    // one lookup per byte. It is built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : data) c = table[(c ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

ZipWriter::ZipWriter(QIODevice& out) : m_out(out) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // The year since 1980 sits above four bits of month and five of day: 15 March 2024 gives 44 <<
    // 9 | 3 << 5 | 15 = 22639. Earlier years are raised to 1980, as the field cannot hold a
    // negative count.
    m_date = static_cast<uint16_t>(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are halved to fit five bits, so 30 and 31 are both stored as 15.
    m_time = static_cast<uint16_t>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

bool ZipWriter::write(const QByteArray& bytes) {
    if (m_failed) return false;
    // A write cut short (the disk filled in the middle) is tried again for
    // the rest: the try that writes nothing is the one the device records
    // the system's reason for.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = m_out.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            m_failed = true;
            return false;
        }
        done += n;
    }
    // Counted only once all the bytes are out, so between calls it is the offset of the next
    // record.
    m_written += static_cast<uint32_t>(bytes.size());
    return true;
}

bool ZipWriter::add(const QString& name, const QByteArray& data) {
    Member m;
    m.name = name.toUtf8();
    m.crc = crc32(data);
    m.size = static_cast<uint32_t>(data.size());
    // Taken before the header is written: the directory must point at the local header, not at the
    // data.
    m.offset = m_written;
    QByteArray packed = deflated(data);
    // Empty data ends up stored, since no size is smaller than 0.
    if (!packed.isEmpty() && packed.size() < data.size()) {
        m.method = kDeflated;
    } else {
        packed = data;
        m.method = kStored;
    }
    m.packedSize = static_cast<uint32_t>(packed.size());

    QByteArray header;
    put32(header, 0x04034B50);
    put16(header, kVersion);
    put16(header, 0x0800);  // names in UTF-8
    put16(header, m.method);
    put16(header, m_time);
    put16(header, m_date);
    put32(header, m.crc);
    put32(header, m.packedSize);
    put32(header, m.size);
    put16(header, static_cast<uint16_t>(m.name.size()));
    put16(header, 0);
    header += m.name;
    // The member is listed only when both parts were written, so the directory names no
    // half-written member.
    if (!write(header) || !write(packed)) return false;
    m_members.push_back(std::move(m));
    return true;
}

bool ZipWriter::finish() {
    // Must be read before the directory is written, because write moves m_written on and the end
    // record needs where the directory begins.
    const uint32_t start = m_written;
    QByteArray directory;
    for (const Member& m : m_members) {
        put32(directory, 0x02014B50);
        put16(directory, (3 << 8) | kVersion);  // made on Unix
        put16(directory, kVersion);
        put16(directory, 0x0800);
        put16(directory, m.method);
        put16(directory, m_time);
        put16(directory, m_date);
        put32(directory, m.crc);
        put32(directory, m.packedSize);
        put32(directory, m.size);
        put16(directory, static_cast<uint16_t>(m.name.size()));
        put16(directory, 0);               // extra field
        put16(directory, 0);               // comment
        put16(directory, 0);               // disk
        put16(directory, 0);               // internal attributes
        // The upper 16 bits carry the Unix mode, which readers interpret through the "made on
        // Unix" byte above.
        put32(directory, 0100644u << 16);  // a regular file, rw-r--r--
        put32(directory, m.offset);
        directory += m.name;
    }
    QByteArray end;
    put32(end, 0x06054B50);
    // Both disk numbers are 0: the archive is a single piece.
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<uint16_t>(m_members.size()));
    put16(end, static_cast<uint16_t>(m_members.size()));
    put32(end, static_cast<uint32_t>(directory.size()));
    put32(end, start);
    put16(end, 0);
    return write(directory) && write(end);
}
