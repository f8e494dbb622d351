/*
 * Chooses a label's font: the layout's general face and size stand in where the element gives
 * none, and words can get a fourteen-segment family.
 */
#include "display/DisplayFonts.h"

#include <QStringList>
#include <QtMath>

namespace displayFonts {

bool isDigitFace(const QString& face) {
    return face == QLatin1String("DS-Digital") || face == QLatin1String("Tarsel Ondrel");
}

QFont fontOf(const ElementLayout& e, const ScreenLayout& layout) {
    const QString face = e.face.isEmpty() ? layout.face : e.face;
    const double points = e.points > 0 ? e.points : layout.points;
    QFont f(face);
    // 12 points give 16 pixels, 8.25 give 11; the floor of 1 keeps the size one that Qt accepts.
    f.setPixelSize(std::max(1, qRound(points * 20.0 / 15.0)));
    f.setBold(e.bold);
    f.setItalic(e.italic);
    if (isDigitFace(face)) f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

bool isWord(const QString& caption) {
    int letters = 0;
    for (const QChar c : caption)
        if (c.isLetter()) ++letters;
    // Up to two letters still pass as a unit: "12 m" has one, "SAFESTOP" eight.
    return letters > 2;
}

QFont wordFont(const QFont& digitFont) {
    QFont f = digitFont;
    f.setFamilies(QStringList{QStringLiteral("DSEG14 Classic"), digitFont.family()});
    return f;
}

}  // namespace displayFonts
