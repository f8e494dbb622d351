#pragma once
// The main window's two printing commands, for its menu item and toolbar:
//  - Print (menu "Print", toolbar PRINT): stores the pending edit of the bound
//    dive record, shows the print dialog modally and unloads it;
//  - Preview (toolbar PREVIEW): hourglass, stores the pending edit, loads the
//    print dialog unseen and previews the current dive's profile page
//    (Settings::currentDiveID), then unloads the dialog.
// Both first check that a printer can be offered (text 3037 otherwise; with
// the "PDF file" entry there always is one). The selection comes from Settings.

#include <functional>

class QWidget;
class PrinterManager;
class PrinterSystem;
class frmPrint;

struct PrintCommandHooks {
    // Stores the pending edit of the main window's bound dive record.
    std::function<void()> storePendingEdit;
    // Called with the loaded dialog before it is shown or used (tests drive it from here).
    std::function<void(frmPrint& dialog)> beforeShow;
    // The printers to offer; null for those of the machine.
    PrinterSystem* printers = nullptr;
};

void runPrintCommand(QWidget* mainWindow, const PrintCommandHooks& hooks = {});
void runPreviewCommand(QWidget* mainWindow, const PrintCommandHooks& hooks = {});

// The print dialog loaded unseen for one job, as the PREVIEW button and the
// profile toolbars of the main window, the profile window and the planner use
// it: load, doPreview or doPrinter with `job` (null: the current dive's
// profile page), unload. A caller's job stays the caller's. Of `hooks`, only
// beforeShow and printers are used.
void runUnseenPrintDialog(QWidget* owner, PrinterManager* job, bool preview, const PrintCommandHooks& hooks = {});
