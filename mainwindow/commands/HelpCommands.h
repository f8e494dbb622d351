#pragma once
// The Help menu's pages. The help of each language is a folder of HTML pages
// in the program folder ("help/VUMO2_e/" for English, ...): a contents page
// and a keyword index, opened with the desktop's browser. A help that is not
// there says so (text 3007) instead of opening nothing, and a desktop without
// a browser names the page (text 3050).

#include <QString>
#include <cstdint>

namespace helpCommands {

// The contents page of the current language's help (the program's help file).
void showContents();
// The keyword index beside it.
void showIndex();
// The contents of a chosen language's help, whatever the program's language.
void showLanguage(int16_t language);

// The index page that belongs to a contents page.
QString indexPageOf(const QString& contentsPage);

}  // namespace helpCommands
