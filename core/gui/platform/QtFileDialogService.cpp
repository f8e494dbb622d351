#include "gui/platform/QtFileDialogService.h"

#include <QApplication>
#include <QFileDialog>

std::optional<QString> QtFileDialogService::saveFileName(const FileDialogRequest& request) {
    const QFileDialog::Options options =
        request.askBeforeReplacing ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, request.proposed,
                                                        request.filter, nullptr, options);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

namespace {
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

std::optional<QString> QtFileDialogService::openFileName(const FileDialogRequest& request) {
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, request.proposed,
                                                        qtFilter(request.filter));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}
