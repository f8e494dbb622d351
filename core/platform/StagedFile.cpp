#include "platform/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// The file a path names: a symlink is followed, so the link itself stays.
QString resolved(const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink()) return QFileInfo(info.symLinkTarget()).absoluteFilePath();
    return info.absoluteFilePath();
}

QString systemReason(int error) { return qt_error_string(error); }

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

StagedFile::~StagedFile() {
    if (!m_committed && !m_staged.isEmpty()) QFile::remove(m_staged);
}

bool StagedFile::commit(const std::function<bool(QFile& written)>& complete) {
    if (m_staged.isEmpty()) return false;
    QFile written(m_staged);
    if (!written.open(QIODevice::ReadOnly)) {
        m_error = written.errorString();
        return false;
    }
    if (written.size() == 0) {
        m_error = QStringLiteral("Nothing was written.");
        return false;
    }
    if (complete && !complete(written)) {
        m_error = QStringLiteral("The file was not written completely.");
        return false;
    }
    // A disk that fills while the system writes its cache back reports it here.
    if (::fsync(written.handle()) != 0) {
        m_error = systemReason(errno);
        return false;
    }
    written.close();
    // The target keeps its permissions; a new one gets those of a new file.
    if (QFileInfo::exists(m_target)) QFile::setPermissions(m_staged, QFile::permissions(m_target));
    if (std::rename(QFile::encodeName(m_staged).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = systemReason(errno);
        return false;
    }
    m_committed = true;
    m_error.clear();
    return true;
}
