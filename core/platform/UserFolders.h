#pragma once
// The diver's own folders, as the desktop's base-directory convention names
// them: settings under $XDG_CONFIG_HOME (default ~/.config), data under
// $XDG_DATA_HOME (default ~/.local/share). A variable that is unset, empty or
// not an absolute path is ignored, as the convention asks. The program keeps
// its logbook in its data folder, never in the program folder: a build folder
// is deleted by a clean rebuild, and an installed one is not the diver's to
// write.

#include <QString>

namespace userFolders {
// The program's name in the diver's folders.
inline const QString ProgramName = QStringLiteral("V.U.M.O 2");

QString configHome();
QString dataHome();
// The program's data folder, dataHome()/"V.U.M.O 2", ending with "/": where
// the logbook lives and the program works.
QString dataFolder();
// Tests and tools point the program at a data folder of their own.
void setDataFolderOverride(const QString& folder);
void clearDataFolderOverride();
}  // namespace userFolders
