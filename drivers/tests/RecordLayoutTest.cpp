// The byte layout of drivers/README.md, pinned with hand-written memory, and the
// conversions the drivers apply to it.

#include "DiveConversion.h"
#include "Frames.h"

#include <gtest/gtest.h>

namespace {

using namespace ti;

TEST(Frames, ReadCommandAndChecksum) {
    const auto cmd = comandoLettura(0x1234, 64);
    EXPECT_EQ(cmd[0], 0x52);
    EXPECT_EQ(cmd[1], 0x12);
    EXPECT_EQ(cmd[2], 0x34);
    EXPECT_EQ(cmd[3], 64);
    EXPECT_EQ(TI_CheckSum(cmd.data(), cmd.size()), (0x52 + 0x12 + 0x34 + 64) & 0xFF);
    const uint8_t wraps[] = {0xFF, 0x02};
    EXPECT_EQ(TI_CheckSum(wraps, 2), 0x01);
}

TEST(DateText, TwoDigitYearsBecomeFullYears) {
    struct Case {
        const char* text;
        int32_t year;
    };
    for (const Case c : {Case{"05/03/00 : 10.07", 2000}, Case{"05/03/29 : 10.07", 2029}, Case{"05/03/30 : 10.07", 1930},
                         Case{"05/03/99 : 10.07", 1999}}) {
        int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0;
        ASSERT_TRUE(TI_ConvertiStringaAData(c.text, y, mo, d, h, mi)) << c.text;
        EXPECT_EQ(y, c.year) << c.text;
        EXPECT_EQ(mo, 3);
        EXPECT_EQ(d, 5);
        EXPECT_EQ(h, 10);
        EXPECT_EQ(mi, 7);
    }
    int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0;
    EXPECT_FALSE(TI_ConvertiStringaAData("", y, mo, d, h, mi));
}

// One Kavo dive of an RGBM model, byte by byte as the README lays it out.
MemoriaLetta kavoMemory() {
    MemoriaLetta m;
    m.generali.indGen = 1;
    m.generali.indProf = 1;
    m.generali.ptrNext = kavoLayout().mappa.inizioDatiProfili + 10;
    m.puntatori.assign(60, 0);
    m.puntatori[0] = static_cast<uint16_t>(kavoLayout().mappa.inizioDatiProfili);
    std::vector<uint8_t> rec(80, 0);
    const uint8_t date[] = {9, 13, 0, 23, 59};  // yy mm dd hh mi, passed on unchanged
    std::copy(std::begin(date), std::end(date), rec.begin());
    // Words from offset 5 in the order 5, 6, 7, 8, 9, 10, 11, 12, 14, 17 ... 31, 40 ... 50.
    auto put = [&rec](int index, int value) {
        rec[5 + 2 * index] = static_cast<uint8_t>(value >> 8);
        rec[6 + 2 * index] = static_cast<uint8_t>(value & 0xFF);
    };
    put(0, 123);    // cell 5
    put(1, 456);    // cell 6
    put(2, 250);    // cell 7
    put(8, 3);      // cell 14
    put(9, 77);     // cell 17
    put(22, 99);    // cell 31
    put(23, 5000);  // cell 40
    put(33, 778);   // cell 50: deep stops 3 and 10
    m.datiGenerali = rec;
    m.areaProfili = {0x01, 0x2C, 2, 3, 1, 0x00, 0x64, 0, 0, 0};  // two samples: 300 and 100
    return m;
}

TEST(KavoRecord, CellsFromTheBytes) {
    const auto m = kavoMemory();
    const auto dives = TI_ConvertiDatiGenImmersioni(kavoLayout(), m);
    ASSERT_EQ(dives.size(), 1u);
    EXPECT_EQ(dives[0].data, "00/13/09 : 23.59");
    const auto out = convertiProfili(kavoLayout(), dives, TI_SeparaProfili(kavoLayout(), m));
    ASSERT_EQ(out.size(), 52u + 8u);
    EXPECT_EQ(out[0], 2009);
    EXPECT_EQ(out[1], 13);  // the host carries month 13 and day 0 over
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 23);
    EXPECT_EQ(out[4], 59);
    EXPECT_EQ(out[5], 123);
    EXPECT_EQ(out[6], 456);
    EXPECT_EQ(out[7], 250);
    EXPECT_EQ(out[14], 3);
    EXPECT_EQ(out[17], 77);
    EXPECT_EQ(out[31], 99);
    EXPECT_EQ(out[39], 3);
    EXPECT_EQ(out[40], 5000);
    EXPECT_EQ(out[50], 778);
    EXPECT_EQ(out[51], 2);
    for (int tank : {13, 15, 16, 32, 33, 34, 35, 36, 37, 38, 27})
        EXPECT_EQ(out[static_cast<std::size_t>(tank)], 0) << tank;
    const std::vector<int32_t> samples(out.begin() + 52, out.end());
    EXPECT_EQ(samples, (std::vector<int32_t>{300, 2, 3, 1, 100, 0, 0, 0}));
}

TEST(Records, TheOldestAreLeftOutWhenTheyDoNotFit) {
    // Three dives whose profiles fill most of the array each: only the newest two fit.
    const auto& layout = lorvekLayout();
    std::vector<DatiImmersione> dives(3);
    for (int i = 0; i < 3; ++i) {
        dives[static_cast<std::size_t>(i)].data = "01/01/10 : 10.00";
        dives[static_cast<std::size_t>(i)].campi[5] = i + 1;
    }
    std::vector<std::vector<uint8_t>> profili(3, std::vector<uint8_t>(static_cast<std::size_t>(7 * 2900), 0));
    const auto out = convertiProfili(layout, dives, profili);
    ASSERT_EQ(out.size(), 2u * (52 + 5 * 2900));
    EXPECT_EQ(out[5], 3);
    EXPECT_EQ(out[52 + 5 * 2900 + 5], 2);
}

TEST(Memory, PointersOutsideTheMapAreRefused) {
    auto m = kavoMemory();
    EXPECT_EQ(verificaMemoria(kavoLayout(), m), ESITO_OK);
    auto tooLong = m;
    tooLong.generali.ptrNext += 3;  // not a whole sample
    EXPECT_EQ(verificaMemoria(kavoLayout(), tooLong), ESITO_DATI);
    auto backwards = m;
    backwards.generali.indGen = 2;
    backwards.generali.indProf = 2;
    backwards.puntatori[1] = static_cast<uint16_t>(m.puntatori[0] - 5);
    EXPECT_EQ(verificaMemoria(kavoLayout(), backwards), ESITO_DATI);
    auto tooMany = m;
    tooMany.generali.indGen = 61;
    EXPECT_EQ(verificaMemoria(kavoLayout(), tooMany), ESITO_DATI);
}

}  // namespace
