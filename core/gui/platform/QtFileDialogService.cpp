#include "gui/platform/QtFileDialogService.h"

#include "gui/platform/WindowFrame.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// Qt's file dialog in the frame of the program's dialogs that can be sized: a
// caption with a close box.
std::optional<QString> chosenFile(QFileDialog& dialog) {
    setWindowFrame(dialog, WindowFrame::SizableDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

// "Name (*.a)|*.a|Other (*.b)|*.b" names its filters in pairs; Qt takes one
// "Name (*.a);;Other (*.b)" list.
QString qtFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|'))) return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString name = parts[k];
        if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (") + parts[k + 1] + QLatin1Char(')');
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}
}  // namespace

std::optional<QString> QtFileDialogService::saveFileName(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.proposed, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeReplacing);
    return chosenFile(dialog);
}

std::optional<QString> QtFileDialogService::openFileName(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.proposed, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}
