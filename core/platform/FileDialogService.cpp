#include "platform/FileDialogService.h"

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
