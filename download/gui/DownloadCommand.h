#pragma once
// The main window's download command (menu "Download Data" and the toolbar's
// DOWNLOAD button): store the pending edit of the bound dive record, show the
// download dialog modally with the hourglass until it has loaded, rebuild the
// logbook tree when a download was stored, and unload the dialog in every case.
// The main window passes what belongs to it as hooks.

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

struct DownloadCommandHooks {
    // Stores the pending edit of the main window's bound dive record.
    std::function<void()> storePendingEdit;
    // loadTreeView(model code, key of the node to show; empty for none).
    std::function<void(int32_t code, const QString& key)> loadTreeView;
    // Opens the preferences on their Data Download page, over `owner`.
    std::function<void(QWidget* owner)> showPreferences;
    // Called with the loaded dialog before it is shown (tests drive it from here).
    std::function<void(class frmDownLoad& dialog)> beforeShow;
};

// Returns the dialog's bOk.
bool runDownloadCommand(QWidget* mainWindow, const DownloadCommandHooks& hooks);
