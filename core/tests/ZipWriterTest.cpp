// The zip container the spreadsheet export writes: members read back whole by
// the system's unzip, which checks each one's CRC; the CRC itself against the
// value every zip tool computes; a device that refuses a write ends it.

#include "platform/FileSizeLimit.h"
#include "platform/ZipWriter.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray unzip(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("unzip"), arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "unzip failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

TEST(ZipWriter, MembersReadBackWholeByUnzip) {
    // A text that deflates, bytes that do not (kept stored), an empty member
    // and a name outside ASCII.
    QByteArray noise;
    uint32_t x = 2463534242u;
    for (int i = 0; i < 5000; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        noise.append(static_cast<char>(x & 0xFF));
    }
    const std::vector<std::pair<QString, QByteArray>> members{
        {QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray("<row r=\"1\"/>").repeated(2000)},
        {QStringLiteral("noise.bin"), noise},
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("caff\u00e8.txt"), QByteArray("espresso")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.zip"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ZipWriter zip(f);
        for (const auto& [name, data] : members) ASSERT_TRUE(zip.add(name, data));
        ASSERT_TRUE(zip.finish());
    }
    EXPECT_TRUE(unzip({QStringLiteral("-t"), path}).contains("No errors detected")) << "every CRC checked";
    for (const auto& [name, data] : members)
        EXPECT_EQ(unzip({QStringLiteral("-p"), path, name}), data) << name.toStdString();
    // 24,000 bytes of rows deflated to little; the 5,000 of noise stored as they are.
    EXPECT_LT(QFile(path).size(), 8000);
    EXPECT_GT(QFile(path).size(), 5000);
}

TEST(ZipWriter, Crc32OfKnownTexts) {
    EXPECT_EQ(ZipWriter::crc32(QByteArray()), 0u);
    EXPECT_EQ(ZipWriter::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ZipWriter::crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(ZipWriter, ARefusedWriteEndsTheArchiveWithTheSystemsReason) {
    // A full disk, made real with a file-size limit, in the middle of a member.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("archive.zip")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    FileSizeLimit fullDisk(100);
    ASSERT_TRUE(fullDisk.isActive());
    ZipWriter zip(f);
    EXPECT_FALSE(zip.add(QStringLiteral("rows.xml"), QByteArray("<row r=\"1\"/>").repeated(2000)));
    EXPECT_FALSE(zip.finish());
    EXPECT_EQ(f.errorString(), QStringLiteral("File too large"));
}

}  // namespace
