// Ring arithmetic, the walk and the translation of every layout, on built images.
#include "image_builder.h"
#include "ring.h"
#include "sample_images.h"
#include "translate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tarselsim::FreeSession;
using tarselsim::ImageBuilder;
using tarselsim::ScubaDive;
using tarselsim::ScubaSample;

r750::Image toLib(const tarselsim::Image& img) {
    r750::Image out;
    std::memcpy(out.data(), img.data(), img.size());
    return out;
}

std::vector<int32_t> translate(const tarselsim::Image& img, int32_t code, int32_t capacity = 100000) {
    std::vector<int32_t> cells(static_cast<size_t>(std::max(capacity, 0)) + 4, -99);
    r750::CellSink sink(cells.data(), capacity);
    r750::translateRecords(toLib(img), code, sink);
    for (size_t i = static_cast<size_t>(std::max(capacity, 0)); i < cells.size(); ++i) EXPECT_EQ(cells[i], -99);
    cells.resize(sink.used());
    return cells;
}

std::vector<int32_t> concat(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(RingAddress, WrapsBelowTheRingStart) {
    struct Case {
        uint32_t pos, back, len, expected;
    } cases[] = {{200, 10, 13312, 190},  {122, 10, 13312, 112},    {121, 10, 13312, 13311},
                 {112, 1, 13312, 13311}, {112, 1, 2048, 2047},     {113, 55, 2048, 1994},
                 {5000, 0, 13312, 5000}, {112, 13200, 13312, 112}, {200, 300, 32768, 32556}};
    for (const Case& c : cases)
        EXPECT_EQ(r750::RingAddress(c.pos, c.back, c.len), c.expected) << c.pos << "-" << c.back;
}

TEST(RingCopyBackward, HeaderAcrossTheRingEnd) {
    ImageBuilder b(17);
    for (uint32_t a = 13300; a < 13312; ++a) b.setByte(a, static_cast<uint8_t>(a - 13300));
    for (uint32_t a = 112; a < 160; ++a) b.setByte(a, static_cast<uint8_t>(100 + a - 112));
    uint8_t buf[53];
    r750::RingCopyBackward(toLib(b.image()), buf, 152, 53, 13312);
    // The ring's 12 top bytes, then 41 bytes from 112 upwards, the last at 152.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(buf[i], i);
    for (int i = 12; i < 53; ++i) EXPECT_EQ(buf[i], 100 + i - 12);
}

// Records placed so that the ring end cuts them at chosen places; every one must
// come back whole.
struct WrapCase {
    const char* name;
    uint16_t code;
    bool brevan;
    uint32_t startOffsetFromEnd;  // where the record's length word begins, below the ring end
    bool free;
    int samples;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, RecordIsReadWholeAcrossTheRingEnd) {
    const WrapCase& c = GetParam();
    ImageBuilder b(c.code, c.brevan);
    b.setWritePosition(b.ringEnd() - c.startOffsetFromEnd);
    std::vector<int32_t> expected;
    if (c.free) {
        const FreeSession f = makeFree(3, c.samples);
        b.addFree(f);
        expected = tarselsim::freeCells(f, b.layout());
    } else {
        const ScubaDive d = makeScuba(1, c.samples);
        b.addScuba(d);
        expected = tarselsim::scubaCells(d, b.layout());
    }
    EXPECT_EQ(translate(b.image(), b.modelCode()), expected);
    if (c.code == 17 || c.code == 1536) {
        EXPECT_EQ(r750::profileCells(toLib(b.image()), b.modelCode()), static_cast<int32_t>(expected.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Wrap,
                         ::testing::Values(
                             // Length word low byte at the ring's last byte, high byte at 112: samples from 113.
                             WrapCase{"LengthWordStraddles", 17, false, 1, false, 5},
                             // Length word in the ring's last two bytes: the first sample at 112.
                             WrapCase{"SamplesStartAt112", 17, false, 2, false, 5},
                             // A 6-byte free sample cut after its fourth byte: the next one begins at 114.
                             WrapCase{"FreeSampleCutAfterFourBytes", 17, true, 2 + 6 + 4, true, 3},
                             // A 2-byte sample whose first byte is the ring's last: the next begins at 113.
                             WrapCase{"ScubaSampleCutAfterOneByte", 17, false, 2 + 2 * 3 + 1, false, 6},
                             // The 53-byte header itself straddles the ring end.
                             WrapCase{"HeaderStraddles", 1536, false, 2 + 2 * 4 + 20, false, 4},
                             WrapCase{"BrevanHeaderStraddles", 17, true, 2 + 6 * 2 + 10, true, 2},
                             WrapCase{"TarselAirSampleCut", 4, false, 2 + 5 * 2 + 3, false, 4},
                             WrapCase{"FennicAirSampleCut", 19, false, 2 + 3 * 2 + 2, false, 4},
                             WrapCase{"FennicSampleCut", 7, false, 2 + 2 * 2 + 1, false, 4},
                             WrapCase{"TarselWideRecordEndsAtRingEnd", 1, false, 2 + 2 * 9 + 53, false, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Walk, NewestRecordFirstAndStopsAtABrokenLengthWord) {
    ImageBuilder b(17);
    const ScubaDive oldest = makeScuba(1, 10), middle = makeScuba(2, 20), newest = makeScuba(3, 3);
    b.addScuba(oldest);
    const uint32_t middleStart = b.writePosition();
    b.addScuba(middle);
    b.addScuba(newest);
    const auto l = b.layout();
    EXPECT_EQ(translate(b.image(), 17), concat({tarselsim::scubaCells(newest, l), tarselsim::scubaCells(middle, l),
                                                tarselsim::scubaCells(oldest, l)}));
    // The middle record's length word overwritten: the walk ends after the newest.
    b.setByte(middleStart, 0x01);
    EXPECT_EQ(translate(b.image(), 17), tarselsim::scubaCells(newest, l));
    EXPECT_EQ(r750::profileCells(toLib(b.image()), 17), 39 + 4 * 3);
}

TEST(Walk, PointerOutsideTheRingReadsNothing) {
    for (uint16_t p : {0, 111, 13312, 0x5555, 0xFFFF}) {
        ImageBuilder b(17);
        b.addScuba(makeScuba(1, 4));
        b.setPtrNext(p);
        EXPECT_TRUE(translate(b.image(), 17).empty()) << p;
        EXPECT_EQ(r750::profileCells(toLib(b.image()), 17), 0) << p;
    }
}

TEST(Walk, RecordLongerThanTheRingEndsTheWalk) {
    ImageBuilder b(17, true);     // Brevan: a ring of 1936 bytes
    b.addFree(makeFree(1, 400));  // 2430 bytes: cannot be a record of this ring
    EXPECT_TRUE(translate(b.image(), 18).empty());
    EXPECT_EQ(r750::profileCells(toLib(b.image()), 18), 0);
}

TEST(Walk, FullRingIsReadOnceWithoutRepeatingTheNewestRecord) {
    // Two dives and a session that fill the Mirel ring (13200 bytes) exactly.
    ImageBuilder b(17);
    b.setWritePosition(5000);
    const ScubaDive a = makeScuba(1, 3000), c = makeScuba(2, 3500);
    const FreeSession d = makeFree(3, 10);
    b.addScuba(a);
    b.addScuba(c);
    b.addFree(d);
    ASSERT_EQ(b.writePosition(), 5000u);
    const auto l = b.layout();
    const auto expected =
        concat({tarselsim::freeCells(d, l), tarselsim::scubaCells(c, l), tarselsim::scubaCells(a, l)});
    EXPECT_EQ(translate(b.image(), 17), expected);
    EXPECT_EQ(r750::profileCells(toLib(b.image()), 17), static_cast<int32_t>(expected.size()));
}

TEST(Walk, AllocationQueriesAgreeWithTheTranslationOfATypicalLogbook) {
    for (const auto& lb : {buildLogbook(17), buildLogbook(17, true), buildLogbook(1536)}) {
        const r750::Image img = toLib(lb.image);
        EXPECT_EQ(r750::profileCells(img, lb.code), static_cast<int32_t>(lb.profileCells.size())) << lb.name;
        EXPECT_EQ(r750::freeCells(img, lb.code), static_cast<int32_t>(lb.freeCells.size())) << lb.name;
        EXPECT_EQ(translate(lb.image, lb.code), lb.profileCells) << lb.name;
    }
}

TEST(Sizes, TypesOutsideZeroToThreeAreWalkedButNotCounted) {
    ImageBuilder b(17);
    ScubaDive odd = makeScuba(1, 7);
    odd.type = 5;
    const ScubaDive normal = makeScuba(2, 9);
    b.addScuba(normal);
    b.addScuba(odd);
    EXPECT_EQ(r750::profileCells(toLib(b.image()), 17), 39 + 4 * 9);
    // Translated as scuba all the same; a capacity from the query bounds it.
    EXPECT_EQ(translate(b.image(), 17).size(), static_cast<size_t>(39 + 4 * 7 + 39 + 4 * 9));
    EXPECT_EQ(translate(b.image(), 17, 39 + 4 * 9).size(), static_cast<size_t>(39 + 4 * 9));
}

TEST(Sizes, BrevanCountsOnlySessions) {
    ImageBuilder b(17, true);
    ScubaDive scuba = makeScuba(1, 3);
    b.addScuba(scuba);  // framed as a 61-byte scuba record by the counting walk
    b.addFree(makeFree(2, 4));
    EXPECT_EQ(r750::profileCells(toLib(b.image()), 18), 23 + 5 * 4);
}

TEST(Sizes, FreeArea) {
    struct Case {
        uint32_t extraBytes;
        int32_t cells;
        size_t translated;
    } cases[] = {{0, 0, 1}, {7, 3, 4}, {8, 4, 4}, {1, 0, 1}};
    for (const Case& c : cases) {
        ImageBuilder b(17);
        b.setFreeArea({11, 12, 13, 14, 15});
        b.setPtrNextFree(static_cast<uint16_t>(13312 + c.extraBytes));
        const r750::Image img = toLib(b.image());
        EXPECT_EQ(r750::freeCells(img, 17), c.cells) << c.extraBytes;
        std::vector<int32_t> cells(10, -1);
        r750::CellSink sink(cells.data(), 10);
        r750::translateFreeArea(img, 17, sink);
        EXPECT_EQ(sink.used(), c.translated) << c.extraBytes;
        EXPECT_EQ(cells[0], 11);
        // Capacity 0: nothing at all.
        r750::CellSink none(cells.data(), 0);
        cells[0] = -1;
        r750::translateFreeArea(img, 17, none);
        EXPECT_EQ(cells[0], -1);
    }
    ImageBuilder below(17);
    below.setPtrNextFree(100);
    EXPECT_EQ(r750::freeCells(toLib(below.image()), 17), 0);
    // A pointer far beyond the image: the cells stop at the image's end.
    ImageBuilder beyond(17);
    beyond.setPtrNextFree(0xFFFF);
    std::vector<int32_t> cells(40000, -1);
    r750::CellSink sink(cells.data(), 40000);
    r750::translateFreeArea(toLib(beyond.image()), 17, sink);
    EXPECT_EQ(sink.used(), (32768u - 13312u) / 2);
}

TEST(Translation, YearsAndTypes) {
    // A Brevan session of 2009 reads 2009, a Mirel session of the same date 9.
    ImageBuilder brevan(17, true), mirel(17);
    FreeSession f = makeFree(1, 1);
    f.year = 9;
    brevan.addFree(f);
    mirel.addFree(f);
    EXPECT_EQ(translate(brevan.image(), 18)[1], 2009);
    EXPECT_EQ(translate(mirel.image(), 17)[1], 9);
    // Mirel: a type byte 0x12 is a session (low four bits 2) and keeps the whole byte.
    ImageBuilder m(17);
    FreeSession typed = makeFree(1, 2);
    typed.type = 0x12;
    m.addFree(typed);
    const auto cells = translate(m.image(), 17);
    EXPECT_EQ(cells.size(), 23u + 5 * 2);
    EXPECT_EQ(cells[0], 18);
    // Tarsel layout: type byte 2 becomes 3.
    ImageBuilder t(1);
    ScubaDive d = makeScuba(1, 1);
    d.type = 2;
    t.addScuba(d);
    EXPECT_EQ(translate(t.image(), 1)[0], 3);
}

TEST(Translation, TarselLayoutByte10) {
    ScubaDive d = makeScuba(4, 3);
    d.samples[1].flag3 = true;
    d.samples[1].stop = true;
    for (uint8_t byte10 : {0, 1, 2}) {
        ImageBuilder b(1);
        b.setByte(10, byte10);
        b.addScuba(d);
        const auto cells = translate(b.image(), 1);
        EXPECT_EQ(cells, tarselsim::scubaCells(d, tarselsim::Layout::Tarsel, byte10)) << int(byte10);
        EXPECT_EQ(cells[25], byte10 == 1 ? 0 : 50);
        EXPECT_EQ(cells[39 + 4 + 2], byte10 == 2 ? 257 : 1);
    }
}

TEST(Translation, AirLayoutsTranslateDespiteABadTail) {
    for (uint16_t code : {4, 19}) {
        for (bool badTail : {false, true}) {
            ImageBuilder b(code);
            ScubaDive d = makeScuba(5, 4);
            d.volume = 12;
            d.tank = 200;
            d.hpStart = 210;
            d.hpEnd = 50;
            d.consumption = 17;
            d.badTail = badTail;
            d.samples[2].flag3 = true;
            d.samples[2].extra[0] = 0x21;
            d.samples[2].extra[1] = 7;
            d.samples[2].extra[2] = 9;
            b.addScuba(d);
            EXPECT_EQ(translate(b.image(), code), tarselsim::scubaCells(d, b.layout())) << code << badTail;
        }
    }
}

TEST(Translation, DeviceInformation) {
    const auto lb = buildLogbook(17);
    std::vector<int32_t> cells(13);
    r750::CellSink full(cells.data(), 13);
    r750::translateDeviceInfo(toLib(lb.image), 17, full);
    EXPECT_EQ(cells, lb.storCells);
    const auto br = buildLogbook(17, true);
    r750::CellSink brevan(cells.data(), 13);
    r750::translateDeviceInfo(toLib(br.image), 18, brevan);
    EXPECT_EQ(cells, br.storCells);
    r750::CellSink basic(cells.data(), 13);
    r750::translateDeviceInfo(toLib(lb.image), 7, basic);
    const auto& s = lb.storCells;
    EXPECT_EQ(cells, (std::vector<int32_t>{s[0], s[1], s[2], s[3], 255, 255, 255, 255, 65535, 65535, s[10], 65535, 0}));
}

}  // namespace
