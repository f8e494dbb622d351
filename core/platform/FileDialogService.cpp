/*
 * Holds the pointer to the file dialog service in use and falls back to one that answers as
 * cancelled while the pointer is null. saveFileNameWithSuffix() loops over that service and
 * msgBox() until it has a free name, a yes to replacing, or a cancel.
 */
#include "platform/FileDialogService.h"

#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFileInfo>

namespace {
class NoFileDialogs final : public FileDialogService {
public:
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
};

FileDialogService*& installed() {
    static FileDialogService* s = nullptr;
    return s;
}
}  // namespace

FileDialogService& FileDialogService::instance() {
    static NoFileDialogs none;
    FileDialogService* s = installed();
    return s ? *s : none;
}

FileDialogService* FileDialogService::install(FileDialogService* service) {
    FileDialogService* old = installed();
    installed() = service;
    return old;
}

std::optional<QString> saveFileNameWithSuffix(FileDialogRequest request, const QString& suffix) {
    // The dialog could only ask about the name as typed; the question below is about the name with
    // its suffix.
    request.askBeforeReplacing = false;
    for (;;) {
        const std::optional<QString> chosen = FileDialogService::instance().saveFileName(request);
        if (!chosen || chosen->trimmed().isEmpty()) return std::nullopt;
        QString file = *chosen;
        // With ".pdf", "dive" becomes "dive.pdf" while "dive.PDF" stays as it is.
        if (!file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
        if (!QFileInfo::exists(file)) return file;
        const QString question = getStringReplace(3047, QStringLiteral("|1"), QDir::toNativeSeparators(file));
        if (msgBox(question, MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton2, getString(1002)) ==
            MsgResult::Yes)
            return file;
        request.proposed = file;
    }
}
