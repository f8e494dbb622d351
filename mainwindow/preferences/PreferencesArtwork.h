#pragma once
// Pictures of the preferences dialog, drawn by the program at run time: a small
// badge beside each language and the six diver icons of the profile chart.

#include <QPixmap>

namespace preferencesArtwork {
// Badge for language number 0..5 (English, French, German, Italian, Portuguese, Spanish).
QPixmap languageBadge(int language);
// Diver icon n (1..6) as the profile chart draws the diver.
QPixmap diverIcon(int n);
}  // namespace preferencesArtwork
