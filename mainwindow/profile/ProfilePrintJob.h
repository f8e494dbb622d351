#pragma once
// PRINT and PREVIEW of the profile toolbars: the print dialog is loaded
// unseen, given the caller's job (the profile page of the shown dive) and
// unloaded again. The job stays the caller's.

class PrinterManager;
class QWidget;

void runProfilePrintJob(QWidget* owner, PrinterManager& job, bool preview);
