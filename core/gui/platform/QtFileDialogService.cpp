#include "gui/platform/QtFileDialogService.h"

#include <QApplication>
#include <QFileDialog>

std::optional<QString> QtFileDialogService::saveFileName(const FileDialogRequest& request) {
    const QString chosen =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, request.proposed, request.filter);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}
