#include "platform/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// The file a path names: a symlink is followed, so the link itself stays.
QString resolved(const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink()) return QFileInfo(info.symLinkTarget()).absoluteFilePath();
    return info.absoluteFilePath();
}

QString systemReason(int error) { return qt_error_string(error); }

// Renames `from` to `to` unless `to` exists (errno EEXIST then), in one step.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    if (::link(from.constData(), to.constData()) != 0) return false;
    ::unlink(from.constData());
    return true;
}

// Why a writer left `path` short, asked of the system: the file is tried
// once more for room (64 KB more), and a refusal (a full disk, a quota) is
// the reason. Nothing when the room is there now. The file keeps its size.
std::optional<QString> roomRefused(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    std::optional<QString> reason;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    static const char zeros[4096] = {};
    for (int written = 0; written < 64 * 1024 && size >= 0;) {
        const ssize_t n = ::write(fd, zeros, sizeof zeros);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = systemReason(n < 0 ? errno : ENOSPC);
            break;
        }
        written += static_cast<int>(n);
    }
    if (size >= 0 && ::ftruncate(fd, size) != 0 && !reason) reason = systemReason(errno);
    ::close(fd);
    return reason;
}

}  // namespace

StagedFile::StagedFile(const QString& target) : m_target(resolved(target)) {
    const QFileInfo info(m_target);
    const QDir folder = info.dir();
    // A hidden name of our own beside the target, made exclusively: no file of
    // anyone else's is ever taken over.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.part")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile staged(folder.filePath(name));
        if (staged.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_staged = staged.fileName();
            m_error.clear();
            return;
        }
        m_error = staged.errorString();
        if (staged.error() != QFileDevice::OpenError || !folder.exists()) break;
    }
}

std::optional<QString> StagedFile::whyShort() const {
    if (m_staged.isEmpty()) return std::nullopt;
    return roomRefused(m_staged);
}

StagedFile::~StagedFile() {
    if (!m_committed && !m_staged.isEmpty()) QFile::remove(m_staged);
}

bool StagedFile::commit(const std::function<bool(QFile& written)>& complete) { return put(complete, true); }

bool StagedFile::commitNew(const std::function<bool(QFile& written)>& complete) { return put(complete, false); }

bool StagedFile::put(const std::function<bool(QFile& written)>& complete, bool replace) {
    if (m_staged.isEmpty()) return false;
    QFile written(m_staged);
    if (!written.open(QIODevice::ReadOnly)) {
        m_error = written.errorString();
        return false;
    }
    // A writer that stopped short rarely says why; the system does.
    if (written.size() == 0) {
        m_error = roomRefused(m_staged).value_or(QStringLiteral("Nothing was written."));
        return false;
    }
    if (complete && !complete(written)) {
        m_error = roomRefused(m_staged).value_or(QStringLiteral("The file was not written completely."));
        return false;
    }
    // A disk that fills while the system writes its cache back reports it here.
    if (::fsync(written.handle()) != 0) {
        m_error = systemReason(errno);
        return false;
    }
    written.close();
    const QByteArray from = QFile::encodeName(m_staged);
    const QByteArray to = QFile::encodeName(m_target);
    if (replace) {
        // The target keeps its permissions; a new one gets those of a new file.
        if (QFileInfo::exists(m_target)) QFile::setPermissions(m_staged, QFile::permissions(m_target));
        if (std::rename(from.constData(), to.constData()) != 0) {
            m_error = systemReason(errno);
            return false;
        }
    } else if (!renameNoReplace(from, to)) {
        m_targetExists = errno == EEXIST;
        m_error = systemReason(errno);
        return false;
    }
    m_committed = true;
    m_error.clear();
    return true;
}
