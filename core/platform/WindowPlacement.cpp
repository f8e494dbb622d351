/*
 * Turns stored settings into a window rectangle that fits the present screens, and writes one
 * back. restore reads each value with its own default, then hands the rectangle to fitOnScreens,
 * which chooses a screen by overlap, trims the size and finally moves the place.
 */
#include "platform/WindowPlacement.h"

#include "platform/AppError.h"
#include "platform/Convert.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace {

// Twips of a place or size stay far inside int so that sums of them never overflow.
constexpr double LargestTwips = 1'000'000'000.0;

int readTwips(const QString& key, int def, bool mustBePositive) {
    // An empty key means the value is not stored, as for the size of a fixed window.
    if (key.isEmpty()) return def;
    const QString text = settingsStore::get(key, QString::number(def));
    double value = 0;
    try {
        value = convert::parseNumber(text);
    } catch (const AppError&) {
        return def;
    }
    // This test must come before the cast: converting NaN or a double beyond int's range to int is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > LargestTwips) return def;
    const int twips = static_cast<int>(convert::roundHalfEven(value));
    // Tested after rounding, so a stored 0.4 counts as 0 and takes the default.
    if (mustBePositive && twips <= 0) return def;
    return twips;
}

long long overlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    if (common.isEmpty()) return 0;
    // Widened before multiplying, because an area in square twips can exceed int.
    return static_cast<long long>(common.width()) * common.height();
}

// The start that keeps a span of `length` inside [low, low + room), or at `low`
// when it does not fit.
int clampSpan(int start, int length, int low, int room) {
    // A span of 400 at 1900 in room 2000 from 0 gets highest 1600 and starts there. The max keeps
    // highest from falling below low, which std::clamp requires.
    const int highest = low + std::max(0, room - length);
    return std::clamp(start, low, highest);
}

}  // namespace

namespace windowPlacement {

QRect restore(const WindowPlacementKeys& keys, const QRect& defaults, const QSize& minimum,
              const QList<QRect>& screens) {
    const int left = readTwips(keys.left, defaults.left(), false);
    const int top = readTwips(keys.top, defaults.top(), false);
    const int width = readTwips(keys.width, defaults.width(), true);
    const int height = readTwips(keys.height, defaults.height(), true);
    return fitOnScreens(QRect(left, top, width, height), minimum, screens);
}

QRect fitOnScreens(const QRect& wanted, const QSize& minimum, const QList<QRect>& screens) {
    QRect place(wanted.left(), wanted.top(), std::max(wanted.width(), minimum.width()),
                std::max(wanted.height(), minimum.height()));
    QList<QRect> usable;
    for (const QRect& s : screens) {
        if (s.width() > 0 && s.height() > 0) usable.append(s);
    }
    if (usable.isEmpty()) return place;

    QRect screen = usable.first();
    long long best = 0;
    for (const QRect& s : usable) {
        const long long area = overlapArea(place, s);
        // Strictly greater, so equal overlaps keep the earlier screen and no overlap keeps the
        // first.
        if (area > best) {
            best = area;
            screen = s;
        }
    }
    // A window larger than its screen would hide its own caption or borders.
    place.setWidth(std::min(place.width(), screen.width()));
    place.setHeight(std::min(place.height(), screen.height()));
    // Moved only after the size is cut, since clampSpan needs the final lengths to keep the far
    // edges on the screen.
    place.moveTo(clampSpan(place.left(), place.width(), screen.left(), screen.width()),
                 clampSpan(place.top(), place.height(), screen.top(), screen.height()));
    return place;
}

void save(const WindowPlacementKeys& keys, const QRect& place) {
    settingsStore::save(keys.left, QString::number(place.left()));
    settingsStore::save(keys.top, QString::number(place.top()));
    if (!keys.width.isEmpty()) settingsStore::save(keys.width, QString::number(place.width()));
    if (!keys.height.isEmpty()) settingsStore::save(keys.height, QString::number(place.height()));
}

}  // namespace windowPlacement
