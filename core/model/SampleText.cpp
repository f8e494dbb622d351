#include "model/SampleText.h"

#include "model/Dive.h"
#include "model/DiveFreeInfo.h"
#include "model/ModelCodes.h"
#include "model/SampleClock.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace sampleText {

Layout layoutFor(int32_t configuredCode, int32_t diveMode) {
    if (isAirFamily(configuredCode)) return Layout::Air;
    if (isTarselFamily(configuredCode) && diveMode == 2) return Layout::FreeDiveSession;
    return Layout::Ordinary;
}

void appendField(QString& out, double value, const FieldRule& rule) {
    double whole = std::isnan(value) ? value : convert::roundHalfEven(value);
    if (!(whole >= 0.0 && whole <= static_cast<double>(FIELD_MAX))) {
        if (!rule.holds()) throw AppError::overflow(rule.source());
        whole = std::isnan(whole) ? 0.0 : std::clamp(whole, 0.0, static_cast<double>(FIELD_MAX));
    }
    int v = static_cast<int>(whole);
    QChar digits[FIELD_LENGTH];
    for (int k = FIELD_LENGTH - 1; k >= 0; --k) {
        digits[k] = QLatin1Char(static_cast<char>('0' + v % 10));
        v /= 10;
    }
    out.append(digits, FIELD_LENGTH);
}

QString field(double value, const FieldRule& rule) {
    QString out;
    appendField(out, value, rule);
    return out;
}

QString encodeSamples(const Dive& dive, Layout layout, const FieldRule& rule) {
    const int32_t count = dive.getSamplesCount();
    const bool air = layout == Layout::Air;
    QString out;
    out.reserve(count * (air ? AIR_GROUP : ORDINARY_GROUP));
    // A 32-bit counter: a 16-bit one would wrap past the last of Dive::MAX_SAMPLES.
    for (int32_t k = 1; k <= count; ++k) {
        const auto i = static_cast<int16_t>(k);
        // Depths are kept in tenths of a metre; getSampleDepth gives metres.
        appendField(out, static_cast<double>(dive.getSampleDepth(i)) * 10.0, rule);
        appendField(out, dive.getSampleVRis(i), rule);
        appendField(out, dive.getSampleDecoStop(i), rule);
        appendField(out, dive.getSampleDeco(i), rule);
        if (air) appendField(out, dive.getSampleMisc(i), rule);
    }
    return out;
}

QString encodeFreeDiveSession(const diveFreeInfo& session, const FieldRule& rule) {
    QString out = session.getProfileFreeDB();
    const int32_t count = session.getSamplesCount();
    out.reserve(out.size() + count * FREE_DIVE_GROUP);
    for (int32_t k = 1; k <= count; ++k) {
        const auto i = static_cast<int16_t>(k);
        appendField(out, static_cast<double>(session.getFreeDiveMaxDepth(i)) * 10.0, rule);
        appendField(out, session.getFreeDiveDiveTime(i), rule);
        appendField(out, session.getFreeDiveSurfTime(i), rule);
    }
    return out;
}

namespace {
// The value of `length` ASCII digits from `from` of `v`, or -1 when any is not a digit.
template <typename View>
inline int plainDigits(const View& v, qsizetype from, int length) {
    int value = 0;
    for (qsizetype k = from; k < from + length; ++k) {
        const unsigned d = static_cast<unsigned>(v[k].unicode()) - u'0';
        if (d > 9) return -1;
        value = value * 10 + static_cast<int>(d);
    }
    return value;
}

// The same for a field of four bytes, all four tested and read at once: the
// loader reads every sample of every dive through here.
inline int fourDigits(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    const uint32_t d = v - 0x30303030u;
    // A byte below '0' wraps to 0xD0 or more, one above '9' reaches 0x80 once 0x76 is added.
    if (((d | (d + 0x76767676u)) & 0x80808080u) != 0) return -1;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<int>((d & 0xff) * 1000 + (d >> 8 & 0xff) * 100 + (d >> 16 & 0xff) * 10 + (d >> 24));
    else
        return static_cast<int>((d >> 24) * 1000 + (d >> 16 & 0xff) * 100 + (d >> 8 & 0xff) * 10 + (d & 0xff));
}

// Two neighbouring four-byte fields at once, eight bytes tested together;
// false when any is not a digit.
inline bool eightDigits(const char* p, int& first, int& second) {
    if constexpr (std::endian::native != std::endian::little) {
        first = fourDigits(p);
        second = fourDigits(p + 4);
        return (first | second) >= 0;
    }
    uint64_t v;
    std::memcpy(&v, p, 8);
    const uint64_t d = v - 0x3030303030303030ull;
    if (((d | (d + 0x7676767676767676ull)) & 0x8080808080808080ull) != 0) return false;
    // Each digit (0 to 9) times ten plus the one after it: every even byte
    // holds two digits' value (at most 99, no carry); then each even 16-bit
    // lane times a hundred plus the lane after it holds four (at most 9999).
    const uint64_t pairs = (d * 10 + (d >> 8)) & 0x00ff00ff00ff00ffull;
    const uint64_t quads = pairs * 100 + (pairs >> 16);
    first = static_cast<int>(quads & 0xffff);
    second = static_cast<int>(quads >> 32 & 0xffff);
    return true;
}

// A group's fields when every one is plain digits.
struct Plain {
    bool ok = false;
    int f0 = 0, f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    explicit operator bool() const { return ok; }
};

template <typename View>
inline Plain plainGroup(const View& v, qsizetype at, bool air) {
    Plain p;
    if constexpr (std::is_same_v<View, QLatin1String>) {
        const char* c = v.data() + at;
        if (!eightDigits(c, p.f0, p.f1) || !eightDigits(c + 8, p.f2, p.f3)) return p;
        if (air && (p.f4 = fourDigits(c + 16)) < 0) return p;
    } else {
        p.f0 = plainDigits(v, at, FIELD_LENGTH);
        p.f1 = plainDigits(v, at + 4, FIELD_LENGTH);
        p.f2 = plainDigits(v, at + 8, FIELD_LENGTH);
        p.f3 = plainDigits(v, at + 12, FIELD_LENGTH);
        p.f4 = air ? plainDigits(v, at + 16, FIELD_LENGTH) : 0;
        if ((p.f0 | p.f1 | p.f2 | p.f3 | p.f4) < 0) return p;
    }
    p.ok = true;
    return p;
}

template <typename View>
double valueOf(const View& f) {
    // Stored fields are plain digits; read those without building a text.
    const int v = f.isEmpty() ? -1 : plainDigits(f, 0, static_cast<int>(f.size()));
    if (v >= 0) return v;
    return convert::parseNumber(f.toString());
}

template <typename View>
int16_t smallField(const View& f) {
    return convert::toInt16(valueOf(f));
}

bool full(const Dive& dive) { return dive.getSamplesCount() >= Dive::MAX_SAMPLES; }

// The counters of a free-dive session are 16-bit: a very long phase holds at the largest value.
int16_t counterValue(int32_t counter) {
    return static_cast<int16_t>(std::min<int32_t>(counter, std::numeric_limits<int16_t>::max()));
}

template <typename View>
void decodeGroups(Dive& dive, const View& text, Layout layout) {
    const int group = layout == Layout::Air ? AIR_GROUP : ORDINARY_GROUP;
    // Groups past the most samples a dive holds are left out.
    const qsizetype n =
        std::min<qsizetype>(text.size() / group, std::max(0, Dive::MAX_SAMPLES - dive.getSamplesCount()));
    dive.reserveSamples(static_cast<size_t>(dive.getSamplesCount()) + static_cast<size_t>(n));
    // Plain groups are decoded a block at a time and added together; any
    // other group is added on its own after those before it, so a field that
    // cannot be read leaves the dive with the samples before it, as ever.
    constexpr size_t kBlock = 256;
    Dive::DecodedSample block[kBlock];
    size_t filled = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype at = k * group;
        // Nearly every group is plain digits: fields of at most 9999 fit the
        // 16-bit values without any rounding.
        if (const Plain p = plainGroup(text, at, layout == Layout::Air)) {
            block[filled++] = {static_cast<float>(p.f0), static_cast<int16_t>(p.f1), static_cast<int16_t>(p.f2),
                               static_cast<int16_t>(p.f3), static_cast<float>(p.f4)};
            if (filled == kBlock) {
                dive.addSamples(block, filled);
                filled = 0;
            }
            continue;
        }
        dive.addSamples(block, filled);
        filled = 0;
        const View g = text.mid(at, group);
        const float depth = static_cast<float>(valueOf(g.mid(0, FIELD_LENGTH)));
        const int16_t vRis = smallField(g.mid(4, FIELD_LENGTH));
        const int16_t decoStop = smallField(g.mid(8, FIELD_LENGTH));
        const int16_t deco = smallField(g.mid(12, FIELD_LENGTH));
        if (layout == Layout::Air)
            dive.addSample(depth, vRis, decoStop, deco, valueOf(g.mid(16, FIELD_LENGTH)));
        else
            dive.addSample(depth, vRis, decoStop, deco);
    }
    dive.addSamples(block, filled);
}

template <typename View>
QString decodeSession(Dive& dive, const View& text, bool oneSecondSamples) {
    // Profile: "*" points "*" in front of the session part. A text that opens a
    // profile but never closes it has no usable session part.
    std::vector<float> profile;
    bool hasProfile = false;
    View session = text;
    if (text.startsWith(QLatin1Char('*'))) {
        const qsizetype close = text.indexOf(QLatin1Char('*'), 1);
        if (close < 0) return QString();
        hasProfile = true;
        const View points = text.mid(1, close - 1);
        profile.reserve(static_cast<size_t>(points.size() / FIELD_LENGTH));
        for (qsizetype k = 0; k + FIELD_LENGTH <= points.size(); k += FIELD_LENGTH)
            profile.push_back(static_cast<float>(valueOf(points.mid(k, FIELD_LENGTH))));
        session = text.mid(close + 1);
    }

    size_t position = 0;
    int16_t freeDive = 0;
    int32_t counter = 4;
    float previousMax = 0;
    float currentMax = 0;
    const qsizetype n = session.size() / FREE_DIVE_GROUP;
    for (qsizetype i = 0; i < n && !full(dive) && freeDive < std::numeric_limits<int16_t>::max(); ++i) {
        const View g = session.mid(i * FREE_DIVE_GROUP, FREE_DIVE_GROUP);
        const float maxDepth = static_cast<float>(valueOf(g.mid(0, FIELD_LENGTH)));
        const double diveSeconds = valueOf(g.mid(4, FIELD_LENGTH));
        const double surfaceSeconds = valueOf(g.mid(8, FIELD_LENGTH));
        const int16_t previous = convert::toInt16(previousMax);

        // Surface interval before the free dive: one sample a second on the
        // one-second model, one every 4 seconds on the other.
        const double surfaceCount = std::floor(surfaceSeconds / sampleClock::freeDiveSampleSeconds(oneSecondSamples));
        for (double s = 0; s < surfaceCount && !full(dive); ++s) {
            dive.addSample(0, freeDive, counterValue(counter), previous);
            counter += sampleClock::FreeDiveCountPerSample;
        }
        counter = surfaceCount > 0 ? 0 : sampleClock::FreeDiveCountPerSample;

        if (hasProfile) {
            // The free dive's points run up to a 0 point; the last point of the
            // profile also ends them. Neither is a sample, but both count for the maximum.
            while (position < profile.size()) {
                const float point = profile[position++];
                if (point > currentMax) currentMax = point;
                if (point == 0 || position == profile.size()) break;
                if (full(dive)) continue;
                dive.addSample(point, freeDive, counterValue(counter), previous);
                counter += sampleClock::FreeDiveCountPerSample;
            }
        } else {
            // Without a profile, one sample every 4 seconds at the free dive's maximum
            // depth, for code 128 as well.
            const double diveCount = std::floor(diveSeconds / sampleClock::FreeDiveSampleSeconds);
            for (double s = 0; s < diveCount && !full(dive); ++s) {
                dive.addSample(maxDepth, freeDive, counterValue(counter), previous);
                counter += sampleClock::FreeDiveCountPerSample;
            }
        }

        ++freeDive;
        previousMax = hasProfile ? currentMax : 0.0f;
        currentMax = 0;
        counter = 0;
    }
    return session.toString();
}

bool isAscii(QByteArrayView text) {
    // Eight bytes at a time: every loaded dive's text passes here.
    const char* p = text.data();
    const qsizetype n = text.size();
    qsizetype k = 0;
    uint64_t high = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t word;
        std::memcpy(&word, p + k, sizeof word);
        high |= word;
    }
    for (; k < n; ++k) high |= static_cast<unsigned char>(p[k]);
    return (high & 0x8080808080808080ull) == 0;
}

}  // namespace

double fieldValue(QStringView f) { return valueOf(f); }

void decodeSamples(Dive& dive, QStringView text, Layout layout) { decodeGroups(dive, text, layout); }

void decodeOlderForm(Dive& dive, QStringView text) {
    const qsizetype n = text.size() / OLDER_GROUP;
    dive.reserveSamples(static_cast<size_t>(n));
    for (qsizetype k = 0; k < n && !full(dive); ++k) {
        const QStringView g = text.mid(k * OLDER_GROUP, OLDER_GROUP);
        dive.addSample(static_cast<float>(valueOf(g.mid(0, OLDER_FIELD_LENGTH))),
                       smallField(g.mid(3, OLDER_FIELD_LENGTH)), smallField(g.mid(6, OLDER_FIELD_LENGTH)),
                       smallField(g.mid(9, OLDER_FIELD_LENGTH)));
    }
}

OlderRewrite rewriteOlderForm(QByteArrayView older, QByteArray& current) {
    const qsizetype groups = older.size() / OLDER_GROUP;
    if (groups == 0) return OlderRewrite::Unchanged;
    // Nearly every stored text is plain digits: each three-digit field becomes
    // the same number in four digits, which is what decoding and encoding give
    // (a depth of at most 999 tenths comes back whole from metres times 10).
    bool plain = groups <= Dive::MAX_SAMPLES;
    for (qsizetype k = 0; plain && k < groups * OLDER_GROUP; ++k) plain = older[k] >= '0' && older[k] <= '9';
    if (plain) {
        current.resize(groups * ORDINARY_GROUP);
        char* out = current.data();
        const char* in = older.data();
        for (qsizetype f = 0; f < groups * 4; ++f) {
            *out++ = '0';
            *out++ = *in++;
            *out++ = *in++;
            *out++ = *in++;
        }
        return OlderRewrite::Rewritten;
    }
    // Anything else (blanks, signs, a text cut as characters) goes the long
    // way, field by field.
    try {
        Dive dive;
        decodeOlderForm(dive, QString::fromUtf8(older));
        if (!dive.hasSamples()) return OlderRewrite::Unchanged;
        current = encodeSamples(dive, Layout::Ordinary, FieldRule::holdToField()).toLatin1();
        return OlderRewrite::Rewritten;
    } catch (const AppError&) {
        return OlderRewrite::Unreadable;
    }
}

QString decodeFreeDiveSession(Dive& dive, QStringView text, bool oneSecondSamples) {
    return decodeSession(dive, text, oneSecondSamples);
}

void readInto(Dive& dive, const QString& text, int32_t configuredCode) {
    dive.setSAMPLES(text);
    if (text.isEmpty()) return;
    const Layout layout = layoutFor(configuredCode, dive.getDiveMode());
    if (layout == Layout::FreeDiveSession)
        dive.setSAMPLES(decodeSession(dive, QStringView(text), isOneSecondFreeDiveModel(configuredCode)));
    else
        decodeGroups(dive, QStringView(text), layout);
}

void readInto(Dive& dive, const QByteArray& utf8, int32_t configuredCode) {
    // Stored texts are ASCII and can be cut as bytes; anything else is cut as
    // characters, the same way the text form would be.
    if (!isAscii(utf8)) {
        readInto(dive, QString::fromUtf8(utf8), configuredCode);
        return;
    }
    dive.setSamplesUtf8(utf8);
    if (utf8.isEmpty()) return;
    const QLatin1String text(utf8.constData(), utf8.size());
    const Layout layout = layoutFor(configuredCode, dive.getDiveMode());
    if (layout == Layout::FreeDiveSession)
        dive.setSAMPLES(decodeSession(dive, text, isOneSecondFreeDiveModel(configuredCode)));
    else
        decodeGroups(dive, text, layout);
}

void decodeInto(Dive& dive, QByteArrayView utf8, int32_t configuredCode) {
    if (utf8.isEmpty()) return;
    const Layout layout = layoutFor(configuredCode, dive.getDiveMode());
    if (!isAscii(utf8)) {
        const QString text = QString::fromUtf8(utf8);
        if (layout == Layout::FreeDiveSession)
            decodeSession(dive, QStringView(text), isOneSecondFreeDiveModel(configuredCode));
        else
            decodeGroups(dive, QStringView(text), layout);
        return;
    }
    const QLatin1String text(utf8.data(), utf8.size());
    if (layout == Layout::FreeDiveSession)
        decodeSession(dive, text, isOneSecondFreeDiveModel(configuredCode));
    else
        decodeGroups(dive, text, layout);
}

}  // namespace sampleText
