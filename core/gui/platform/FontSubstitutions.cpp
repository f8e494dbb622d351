#include "gui/platform/FontSubstitutions.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutions() {
    // Tahoma is a narrow face: the condensed DejaVu keeps its captions on one line.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    // The dive computer screens' seven-segment faces map to DSEG (fonts-dseg).
    // The seven-segment cut lacks "," and ";": the fourteen-segment cut after
    // it supplies them, and the sans face any other missing glyph.
    for (const char* face : {"DS-Digital", "Tarsel Ondrel"})
        QFont::insertSubstitutions(
            QLatin1String(face),
            {QStringLiteral("DSEG7 Classic"), QStringLiteral("DSEG14 Classic"), QStringLiteral("DejaVu Sans")});
}
