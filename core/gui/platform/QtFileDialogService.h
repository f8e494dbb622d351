#pragma once
// The file dialog service shown as Qt's file dialogs.

#include "platform/FileDialogService.h"

class QtFileDialogService final : public FileDialogService {
public:
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
};
