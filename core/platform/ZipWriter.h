#pragma once
// A zip archive written member by member to a device (the container of an
// .xlsx workbook): each member deflated, or stored when deflating does not
// make it smaller, then the central directory. Members and the archive stay
// below 4 GB (no zip64). A write the device refuses ends the archive: add()
// and finish() return false and the device's errorString() says why.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class QIODevice;

class ZipWriter {
public:
    explicit ZipWriter(QIODevice& out);

    bool add(const QString& name, const QByteArray& data);
    // Writes the central directory; the archive is complete after it.
    bool finish();

    // CRC-32 as zip members carry it (polynomial 0xEDB88320).
    static uint32_t crc32(const QByteArray& data);

private:
    struct Member {
        QByteArray name;
        uint32_t crc = 0;
        uint32_t packedSize = 0;
        uint32_t size = 0;
        uint16_t method = 0;
        uint32_t offset = 0;
    };
    bool write(const QByteArray& bytes);

    QIODevice& m_out;
    std::vector<Member> m_members;
    uint32_t m_written = 0;
    uint16_t m_time = 0, m_date = 0;  // MS-DOS time and date of every member
    bool m_failed = false;
};
