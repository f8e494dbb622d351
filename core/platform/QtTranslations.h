#pragma once
// Qt's own texts in the program's language: the standard buttons (Yes, No,
// Cancel), the file dialog and the other dialogs Qt draws. Their translations
// come with Qt (Debian's qt6-translations-l10n), in Qt's translations folder.

#include <QString>
#include <cstdint>

namespace qtTranslations {

// The name of Qt's translation file for a language of the settings (English
// 0, French 1, German 2, Italian 3, Portuguese 4, Spanish 5): "qtbase_de".
// Empty for English, Qt's own language, and for a number that names none.
QString fileName(int16_t language);

// Puts Qt's translation for `language` in place of the one installed before
// (none for English). False when the language has a translation that cannot be
// read, and Qt's texts stay in English. Needs the application object.
bool install(int16_t language);

}  // namespace qtTranslations
