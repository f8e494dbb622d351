#pragma once
// One job on the program's printer. The program keeps the printer the diver
// chose (its name or the PDF file, orientation, page set-up) on one QPrinter
// that is never printed on; each job prints on a fresh QPrinter made like it,
// so nothing an earlier job left behind, failed or not, reaches the next one.
//
// A PDF file is written under a new name beside the chosen file and takes its
// place only when the job ran to its end and the file is complete (written,
// on the disk, closed by the PDF trailer): a failed job leaves the diver's
// existing file as it was and removes only what it wrote itself.

#include "page/PageDevice.h"

#include <memory>

class QPrinter;

// The page device of a new job on a printer made like `settings`. Throws
// AppError when no PDF file can be made beside the chosen one.
std::unique_ptr<PageDevice> startPrinterJob(const QPrinter& settings);
