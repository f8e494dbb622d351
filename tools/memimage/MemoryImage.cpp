/*
 * Lays dives out as the bytes a dive computer holds and, separately, works out the arrays expected
 * back for them. buildImage fills one record per dive, a table of profile pointers, the samples
 * packed end to end, and the totals. The two expected functions start from the same DeviceImage
 * and never look at the bytes, so a layout mistake in the image is not copied into the
 * expectation. Nothing is kept between calls.
 */
#include "MemoryImage.h"

#include <algorithm>
#include <stdexcept>

namespace memimage {
namespace {

// The high byte goes first: 300 is stored as 1, 44. Bits above the low sixteen are dropped, and
// at() throws if the address lies outside the image.
void putWord(std::vector<uint8_t>& m, std::size_t at, int32_t v) {
    m.at(at) = static_cast<uint8_t>((v >> 8) & 0xFF);
    m.at(at + 1) = static_cast<uint8_t>(v & 0xFF);
}

bool isTankCell(int cell) { return cell == 13 || cell == 15 || cell == 16 || (cell >= 32 && cell <= 38); }

}  // namespace

// Any code other than 8 and 16 counts as Kavo, so callers check beforehand that the code exists.
ti::Famiglia familyOf(int32_t modelCode) {
    return modelCode == 8 || modelCode == 16 ? ti::Famiglia::Lorvek : ti::Famiglia::Kavo;
}

std::vector<uint8_t> buildImage(const DeviceImage& image) {
    const auto& layout = ti::layoutOf(image.famiglia);
    const auto& map = layout.mappa;
    const auto n = static_cast<int32_t>(image.dives.size());
    // With five dives, an indProf of -1 gives 5, 3 stays 3, and 9 is cut to 5.
    const int32_t indProf = image.indProf < 0 ? n : std::min(image.indProf, n);
    if (n > map.maxImmGen) throw std::length_error("more dives than general-data slots");
    std::vector<uint8_t> m(static_cast<std::size_t>(layout.memorySize), 0);

    // One address runs through all the profiles: a dive's samples start where the previous ones
    // ended, and what is left after the loop is stored as PTR_NEXT.
    int32_t ptr = map.inizioDatiProfili;
    for (int32_t i = 0; i < n; ++i) {
        const ImageDive& d = image.dives[static_cast<std::size_t>(i)];
        const std::size_t rec = static_cast<std::size_t>(layout.inizioDatiGenImm + i * map.byteGenPerImm);
        // Only the year within the century is kept: 2000 becomes 0 and 1999 becomes 99.
        m[rec] = static_cast<uint8_t>(d.year % 100);
        m[rec + 1] = static_cast<uint8_t>(d.month);
        m[rec + 2] = static_cast<uint8_t>(d.day);
        m[rec + 3] = static_cast<uint8_t>(d.hour);
        m[rec + 4] = static_cast<uint8_t>(d.minute);
        std::size_t at = rec + ti::DATA_BYTES;
        // celleRecord decides which cells are stored and in what order; the words follow the date
        // bytes without gaps.
        for (uint8_t cell : layout.celleRecord) {
            putWord(m, at, d.cells[cell]);
            at += 2;
        }
        if (i >= indProf) continue;
        // A dive without samples gets a pointer too, equal to that of the next dive that has one.
        putWord(m, static_cast<std::size_t>(map.inizioPuntatoriProf + 2 * i), ptr);
        if (static_cast<int32_t>(d.samples.size()) * layout.byteCampione > map.maxDatiPerImm)
            throw std::length_error("profile longer than the device keeps");
        for (const Sample& s : d.samples) {
            // The end address is exclusive: a sample that ends exactly on it still fits. The area
            // does not wrap here.
            if (ptr + layout.byteCampione > map.fineDatiProfili) throw std::length_error("profile area full");
            const auto p = static_cast<std::size_t>(ptr);
            putWord(m, p, s.depth);
            m[p + 2] = static_cast<uint8_t>(s.vRis);
            m[p + 3] = static_cast<uint8_t>(s.decoStop);
            m[p + 4] = static_cast<uint8_t>(s.deco);
            if (image.famiglia == ti::Famiglia::Lorvek) putWord(m, p + 5, s.tank);
            ptr += layout.byteCampione;
        }
    }
    const auto& t = image.totals;
    putWord(m, ti::generali::TOT_DTIME, t.totDTime);
    m[ti::generali::TEMP_MIN] = static_cast<uint8_t>(t.temperaturaMin);
    putWord(m, ti::generali::PROF_MAX, t.profonditaMax);
    m[ti::generali::IND_GEN] = static_cast<uint8_t>(n);
    putWord(m, ti::generali::PTR_NEXT, ptr);
    m[ti::generali::IND_PROF] = static_cast<uint8_t>(indProf);
    putWord(m, ti::generali::TOT_IMMERSIONI, t.totImmersioni);
    if (image.famiglia == ti::Famiglia::Lorvek) {
        putWord(m, ti::generali::CONS_MEDIO, t.consMedio);
        putWord(m, ti::generali::CONS_MAX, t.consMax);
        putWord(m, ti::generali::CONS_MIN, t.consMin);
    }
    return m;
}

std::vector<int32_t> expectedProfiles(const DeviceImage& image) {
    const bool lorvek = image.famiglia == ti::Famiglia::Lorvek;
    const auto n = static_cast<int32_t>(image.dives.size());
    const int32_t indProf = image.indProf < 0 ? n : std::min(image.indProf, n);
    std::vector<int32_t> out;
    // Slots are filled oldest first while the output runs newest first, hence the backward loop.
    for (int32_t i = n - 1; i >= 0; --i) {
        const ImageDive& d = image.dives[static_cast<std::size_t>(i)];
        const bool withProfile = i < indProf;
        const std::size_t samples = withProfile ? d.samples.size() : 0;
        const std::size_t length = ti::CELLE_TESTATA + samples * (lorvek ? 5 : 4);
        // A dive goes in whole or not at all, and the first that does not fit ends the list, even
        // if an older one is shorter. Forty samples take 52 + 160 = 212 cells for Kavo and 252 for
        // Lorvek.
        if (out.size() + length > static_cast<std::size_t>(ti::CELLE_PROFILI_OUT)) break;
        std::array<int32_t, ti::CELLE_TESTATA> h{};
        h[0] = d.year;
        h[1] = d.month;
        h[2] = d.day;
        h[3] = d.hour;
        h[4] = d.minute;
        for (int c = 5; c <= 50; ++c) {
            // Skipped cells stay 0 in the header, whatever the dive description holds for them.
            if (c == 27 || (!lorvek && (isTankCell(c) || c == 39))) continue;
            h[static_cast<std::size_t>(c)] = d.cells[static_cast<std::size_t>(c)] & 0xFFFF;
        }
        // A cell 50 of 774 is 3 * 256 + 6, so cell 39 is expected to be 3 while cell 50 keeps the
        // whole word.
        if (!lorvek) h[39] = (d.cells[50] & 0xFFFF) >> 8;
        // This is 0 for a dive past indProf, even when its description has samples.
        h[51] = static_cast<int32_t>(samples);
        out.insert(out.end(), h.begin(), h.end());
        for (std::size_t s = 0; s < samples; ++s) {
            const Sample& x = d.samples[s];
            // The masks match the stored widths, a word for depth and tank and a byte for the
            // rest, so a value too wide is expected back cut down.
            out.push_back(x.depth & 0xFFFF);
            out.push_back(x.vRis & 0xFF);
            out.push_back(x.decoStop & 0xFF);
            out.push_back(x.deco & 0xFF);
            if (lorvek) out.push_back(x.tank & 0xFFFF);
        }
    }
    return out;
}

std::vector<int32_t> expectedHistory(const DeviceImage& image) {
    const auto& t = image.totals;
    std::vector<int32_t> h{t.totImmersioni, t.totDTime, t.profonditaMax, t.temperaturaMin};
    if (image.famiglia == ti::Famiglia::Lorvek) {
        h.push_back(t.consMedio);
        h.push_back(t.consMax);
        h.push_back(t.consMin);
    }
    return h;
}

}  // namespace memimage
