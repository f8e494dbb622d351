#pragma once
// For tests: a nearly full disk, made real. While it lives, a filesystem of
// `bytes` (a tmpfs, kept in memory) is mounted on a new empty folder, so a
// write past its room fails with the system's own ENOSPC, as on a full disk.
// Mounting needs the superuser's rights, which the tests have.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <sys/mount.h>

class TinyDisk {
public:
    explicit TinyDisk(qint64 bytes) {
        if (!m_folder.isValid()) return;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData()) == 0;
    }
    ~TinyDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    // False when the filesystem could not be mounted (the test cannot make its fault).
    bool isMounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
