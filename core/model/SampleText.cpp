#include "model/SampleText.h"

#include "model/Dive.h"
#include "model/DiveFreeInfo.h"
#include "model/ModelCodes.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sampleText {

Layout layoutFor(int32_t configuredCode, int32_t diveMode) {
    if (configuredCode == dcLORVEK || configuredCode == dcSelkorAir) return Layout::Air;
    if ((configuredCode == dcTARSEL || configuredCode == dcTarselBrevan) && diveMode == 2)
        return Layout::FreeDiveSession;
    return Layout::Ordinary;
}

void appendField(QString& out, double value) {
    double whole = std::isnan(value) ? 0.0 : convert::roundHalfEven(value);
    whole = std::clamp(whole, 0.0, static_cast<double>(FIELD_MAX));
    int v = static_cast<int>(whole);
    QChar digits[FIELD_LENGTH];
    for (int k = FIELD_LENGTH - 1; k >= 0; --k) {
        digits[k] = QLatin1Char(static_cast<char>('0' + v % 10));
        v /= 10;
    }
    out.append(digits, FIELD_LENGTH);
}

QString field(double value) {
    QString out;
    appendField(out, value);
    return out;
}

QString encodeSamples(const Dive& dive, Layout layout) {
    const int16_t count = dive.getSamplesCount();
    const bool air = layout == Layout::Air;
    QString out;
    out.reserve(count * (air ? AIR_GROUP : ORDINARY_GROUP));
    for (int16_t i = 1; i <= count; ++i) {
        // Depths are kept in tenths of a metre; getSampleDepth gives metres.
        appendField(out, static_cast<double>(dive.getSampleDepth(i)) * 10.0);
        appendField(out, dive.getSampleVRis(i));
        appendField(out, dive.getSampleDecoStop(i));
        appendField(out, dive.getSampleDeco(i));
        if (air) appendField(out, dive.getSampleMisc(i));
    }
    return out;
}

QString encodeFreeDiveSession(const diveFreeInfo& session) {
    QString out = session.getProfileFreeDB();
    const int16_t count = session.getSamplesCount();
    out.reserve(out.size() + count * FREE_DIVE_GROUP);
    for (int16_t i = 1; i <= count; ++i) {
        appendField(out, static_cast<double>(session.getFreeDiveMaxDepth(i)) * 10.0);
        appendField(out, session.getFreeDiveDiveTime(i));
        appendField(out, session.getFreeDiveSurfTime(i));
    }
    return out;
}

double fieldValue(QStringView f) {
    // Stored fields are plain digits; read those without building a text.
    int v = 0;
    bool digits = !f.isEmpty();
    for (const QChar c : f) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') {
            digits = false;
            break;
        }
        v = v * 10 + (u - u'0');
    }
    if (digits) return v;
    return convert::parseNumber(f.toString());
}

namespace {

int16_t smallField(QStringView f) { return convert::toInt16(fieldValue(f)); }

bool full(const Dive& dive) { return dive.getSamplesCount() >= Dive::MAX_SAMPLES; }

// The counters of a free-dive session are 16-bit: a very long phase holds at the largest value.
int16_t counterValue(int32_t counter) {
    return static_cast<int16_t>(std::min<int32_t>(counter, std::numeric_limits<int16_t>::max()));
}

}  // namespace

void decodeSamples(Dive& dive, QStringView text, Layout layout) {
    const int group = layout == Layout::Air ? AIR_GROUP : ORDINARY_GROUP;
    const qsizetype n = text.size() / group;
    dive.reserveSamples(static_cast<size_t>(dive.getSamplesCount()) + static_cast<size_t>(n));
    for (qsizetype k = 0; k < n && !full(dive); ++k) {
        const QStringView g = text.mid(k * group, group);
        const float depth = static_cast<float>(fieldValue(g.mid(0, FIELD_LENGTH)));
        const int16_t vRis = smallField(g.mid(4, FIELD_LENGTH));
        const int16_t decoStop = smallField(g.mid(8, FIELD_LENGTH));
        const int16_t deco = smallField(g.mid(12, FIELD_LENGTH));
        if (layout == Layout::Air)
            dive.addSample(depth, vRis, decoStop, deco, static_cast<float>(fieldValue(g.mid(16, FIELD_LENGTH))));
        else
            dive.addSample(depth, vRis, decoStop, deco);
    }
}

void decodeOlderForm(Dive& dive, QStringView text) {
    const qsizetype n = text.size() / OLDER_GROUP;
    dive.reserveSamples(static_cast<size_t>(n));
    for (qsizetype k = 0; k < n && !full(dive); ++k) {
        const QStringView g = text.mid(k * OLDER_GROUP, OLDER_GROUP);
        dive.addSample(static_cast<float>(fieldValue(g.mid(0, OLDER_FIELD_LENGTH))),
                       smallField(g.mid(3, OLDER_FIELD_LENGTH)), smallField(g.mid(6, OLDER_FIELD_LENGTH)),
                       smallField(g.mid(9, OLDER_FIELD_LENGTH)));
    }
}

QString decodeFreeDiveSession(Dive& dive, QStringView text, bool oneSecondSamples) {
    // Profile: "*" points "*" in front of the session part. A text that opens a
    // profile but never closes it has no usable session part.
    std::vector<float> profile;
    bool hasProfile = false;
    QStringView session = text;
    if (text.startsWith(u'*')) {
        const qsizetype close = text.indexOf(u'*', 1);
        if (close < 0) return QString();
        hasProfile = true;
        const QStringView points = text.mid(1, close - 1);
        profile.reserve(static_cast<size_t>(points.size() / FIELD_LENGTH));
        for (qsizetype k = 0; k + FIELD_LENGTH <= points.size(); k += FIELD_LENGTH)
            profile.push_back(static_cast<float>(fieldValue(points.mid(k, FIELD_LENGTH))));
        session = text.mid(close + 1);
    }

    size_t position = 0;
    int16_t freeDive = 0;
    int32_t counter = 4;
    float previousMax = 0;
    float currentMax = 0;
    const qsizetype n = session.size() / FREE_DIVE_GROUP;
    for (qsizetype i = 0; i < n && !full(dive) && freeDive < std::numeric_limits<int16_t>::max(); ++i) {
        const QStringView g = session.mid(i * FREE_DIVE_GROUP, FREE_DIVE_GROUP);
        const float maxDepth = static_cast<float>(fieldValue(g.mid(0, FIELD_LENGTH)));
        const double diveSeconds = fieldValue(g.mid(4, FIELD_LENGTH));
        const double surfaceSeconds = fieldValue(g.mid(8, FIELD_LENGTH));
        const int16_t previous = convert::toInt16(previousMax);

        // Surface interval before the free dive: one sample a second for code 128,
        // one every 4 seconds for code 32.
        const double surfaceCount = oneSecondSamples ? std::floor(surfaceSeconds) : std::floor(surfaceSeconds / 4.0);
        for (double s = 0; s < surfaceCount && !full(dive); ++s) {
            dive.addSample(0, freeDive, counterValue(counter), previous);
            counter += 4;
        }
        counter = surfaceCount > 0 ? 0 : 4;

        if (hasProfile) {
            // The free dive's points run up to a 0 point; the last point of the
            // profile also ends them. Neither is a sample, but both count for the maximum.
            while (position < profile.size()) {
                const float point = profile[position++];
                if (point > currentMax) currentMax = point;
                if (point == 0 || position == profile.size()) break;
                if (full(dive)) continue;
                dive.addSample(point, freeDive, counterValue(counter), previous);
                counter += 4;
            }
        } else {
            // Without a profile, one sample every 4 seconds at the free dive's maximum
            // depth, for code 128 as well.
            const double diveCount = std::floor(diveSeconds / 4.0);
            for (double s = 0; s < diveCount && !full(dive); ++s) {
                dive.addSample(maxDepth, freeDive, counterValue(counter), previous);
                counter += 4;
            }
        }

        ++freeDive;
        previousMax = hasProfile ? currentMax : 0.0f;
        currentMax = 0;
        counter = 0;
    }
    return session.toString();
}

void readInto(Dive& dive, const QString& text, int32_t configuredCode) {
    dive.setSAMPLES(text);
    if (text.isEmpty()) return;
    const Layout layout = layoutFor(configuredCode, dive.getDiveMode());
    if (layout == Layout::FreeDiveSession)
        dive.setSAMPLES(decodeFreeDiveSession(dive, text, configuredCode == dcTarselBrevan));
    else
        decodeSamples(dive, text, layout);
}

}  // namespace sampleText
