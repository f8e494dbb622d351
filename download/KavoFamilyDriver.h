#pragma once
// The download drivers of the Kavo and Lorvek families share one contract of
// five exports and differ only in the library: libKavo.so (codes 1, 2, 4 and
// 64) and libR350.so (codes 8 and 16), bound by name in the program folder and
// loaded at the first call of any of these. Every function raises the
// binding's run-time error (53, 48 or 453) when the library or the export is
// missing.

#include <QString>
#include <cstdint>
#include <utility>

class KavoFamilyDriver {
public:
    explicit KavoFamilyDriver(QString fileName) : FILE_NAME(std::move(fileName)) {}

    // The library's file name in the program folder.
    const QString FILE_NAME;

    int32_t getVersion() const;
    // 1 while a download runs, -1 when the driver's serial port is already open.
    int32_t getDownloadStatus() const;
    int32_t startDownload(int32_t DCPort) const;
    int32_t getProgress() const;
    // Each length is the number of cells the driver may write into the array before it.
    int32_t downloadProfile(int32_t* arrayDatiStorici, int32_t lenStor, int32_t* arrayProfiliOut, int32_t lenPro) const;
};

inline const KavoFamilyDriver KavoDriver{QStringLiteral("libKavo.so")};
inline const KavoFamilyDriver R350Driver{QStringLiteral("libR350.so")};
