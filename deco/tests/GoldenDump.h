#pragma once
// Text form of a computed Profile, one line per replay step 0..n+1, for the
// frozen golden profiles: every per-sample getter, floats written so they read
// back to the same bits.

#include "Profile.h"

#include <QString>
#include <QStringList>

namespace golden {

inline QString floatText(float v) { return QString::number(static_cast<double>(v), 'g', 9); }

inline QString dump(const Profile& profile) {
    QStringList lines;
    lines << QStringLiteral(
        "# step depth maxDepth decoFlag noDecTime decoTime ascentTime tappa safetyTime cns verticalDeep "
        "tankPressure tankConsumption | tissues");
    lines << QStringLiteral("# deepStop1 %1 deepStop2 %2").arg(profile.getDeepStop1()).arg(profile.getDeepStop2());
    const int16_t n = profile.getCurrentDive()->getSamplesCount();
    for (int16_t i = 0; i <= n + 1; ++i) {
        QStringList f;
        f << QString::number(i) << floatText(profile.getDepth(i)) << floatText(profile.getMaxDepth(i))
          << QString::number(profile.getDecoFlag(i)) << QString::number(profile.getNoDecTime(i))
          << QString::number(profile.getDecoTime(i)) << QString::number(profile.getAscentTime(i))
          << QString::number(profile.getTappa(i)) << QString::number(profile.getSafetyTime(i))
          << QString::number(profile.getCNS(i)) << QString::number(profile.getVerticalDeep(i))
          << QString::number(profile.getProgressiveTankPressure(i)) << QString::number(profile.getTankConsuption(i))
          << QStringLiteral("|");
        for (int16_t t : profile.getTissue(i)) f << QString::number(t);
        lines << f.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// What the readers look at: every value in the state where it means something
// (no-decompression and safety minutes without obligation; deco, ascent and stop
// with one) and the depth at n + 1. Entries outside that are kept from earlier
// runs of the same object and are left out.
inline QString readerDump(const Profile& profile) {
    QStringList lines;
    lines << QStringLiteral("deepStop1 %1 deepStop2 %2").arg(profile.getDeepStop1()).arg(profile.getDeepStop2());
    const int16_t n = profile.getCurrentDive()->getSamplesCount();
    for (int16_t i = 0; i <= n; ++i) {
        QStringList f;
        f << QString::number(i) << floatText(profile.getDepth(i)) << floatText(profile.getMaxDepth(i))
          << QString::number(profile.getDecoFlag(i)) << QString::number(profile.getCNS(i))
          << QString::number(profile.getVerticalDeep(i));
        if (profile.getDecoFlag(i) == 0)
            f << QString::number(profile.getNoDecTime(i)) << QString::number(profile.getSafetyTime(i));
        else
            f << QString::number(profile.getDecoTime(i)) << QString::number(profile.getAscentTime(i))
              << QString::number(profile.getTappa(i));
        for (int16_t t : profile.getTissue(i)) f << QString::number(t);
        lines << f.join(QLatin1Char(' '));
    }
    lines << floatText(profile.getDepth(static_cast<int16_t>(n + 1)));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace golden
