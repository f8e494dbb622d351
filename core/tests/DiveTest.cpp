/*
 * Checks the in-memory dive: its defaults, the rounding and range limits of its setters, its start
 * tissues and its list of samples. Two sources of a computer code matter throughout: the dive's
 * own code picks the text of the ascent rate, while the code configured in Settings decides what a
 * dive mode means and how many tissues are allowed. Tests that depend on the configured code
 * therefore call configure() before they touch the dive. Samples are numbered from 1, and the
 * later tests follow them through adding, replacing and removing. Errors are checked by number,
 * and for class errors by source and text as well.
 */
#include "model/Dive.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
void configure(int32_t code) { Settings::instance().setCurrentDiveComputer(code); }

// Runs `f`, expects the class error with that source and text, returns nothing.
template <typename F>
void expectClassError(F f, const char* source, const char* text) {
    // ADD_FAILURE records the missing error without throwing, so the rest of the test still runs.
    // An exception of another type is not caught here.
    try {
        f();
        ADD_FAILURE() << "no error for " << source;
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::ClassError);
        EXPECT_EQ(e.source(), QString::fromUtf8(source));
        EXPECT_EQ(e.description(), QString::fromUtf8(text));
    }
}

}  // namespace

// A new dive counts as air in salt water, and its computer code is 0, a value that setDiveComputer
// itself refuses.
TEST(Dive, NewDiveIsEmpty) {
    TestEnvironment env;
    Dive d;
    EXPECT_EQ(d.getNitroxMixture(), 21);
    EXPECT_TRUE(d.isAir());
    EXPECT_TRUE(d.isSalt());
    EXPECT_FALSE(d.hasStop());
    EXPECT_FALSE(d.hasReserve100Alarm());
    EXPECT_FALSE(d.hasViolationDecoStop());
    EXPECT_EQ(d.getMaxAscentRate(), QString());
    EXPECT_EQ(d.diveInfo(), nullptr);
    EXPECT_EQ(d.diveFreeInfo(), nullptr);
    EXPECT_TRUE(d.SAMPLES().isEmpty());
    EXPECT_EQ(d.getDateTime(), zeroDateTime());
    EXPECT_EQ(d.diveID(), 0);
    EXPECT_EQ(d.diveComputer(), 0);
    EXPECT_FLOAT_EQ(d.getStartTissue(1), 0.0f);
}

TEST(Dive, NitroxMixtureOnlyForNitroxDives) {
    TestEnvironment env;
    Dive d;
    d.setDiveMode(1);
    d.setNitroxMixture(32);
    EXPECT_EQ(d.getNitroxMixture(), 32);
    // The getter answers 21 while the mode is not nitrox, but the stored 32 is untouched and shows
    // again once the mode returns to 1.
    d.setDiveMode(0);
    EXPECT_EQ(d.getNitroxMixture(), 21);
    d.setDiveMode(1);
    EXPECT_EQ(d.getNitroxMixture(), 32) << "the kept value stays";
}

// Mode 2 has no fixed meaning: it is bottom time under dcKavo and a free dive under dcTARSEL. The
// one-second variant also needs dcTarselBrevan to be configured.
TEST(Dive, ModeTestsFollowTheConfiguredCode) {
    TestEnvironment env;
    Dive d;
    d.setDiveMode(2);
    d.setDiveComputer(dcTARSEL);  // the dive's own code plays no part
    configure(dcKavo);
    EXPECT_TRUE(d.isBottomTime());
    EXPECT_FALSE(d.isFreeDive());
    configure(dcTARSEL);
    EXPECT_TRUE(d.isFreeDive());
    EXPECT_FALSE(d.isBottomTime());
    EXPECT_FALSE(d.isFreeDive1Sec());
    configure(dcTarselBrevan);
    EXPECT_TRUE(d.isFreeDive1Sec());
    // Changing the dive's own code after the fact must not alter the answer, since the configured
    // code is still dcTarselBrevan.
    d.setDiveComputer(dcKavo);
    EXPECT_TRUE(d.isFreeDive1Sec());
}

TEST(Dive, HasStop) {
    TestEnvironment env;
    configure(dcKavo);
    Dive d;
    d.setStop(1);
    EXPECT_TRUE(d.hasStop());
    // hasStop wants exactly 1, whereas isStop also accepts 2.
    d.setStop(2);
    EXPECT_FALSE(d.hasStop());
    EXPECT_TRUE(d.isStop());
    d.setStop(1);
    // The stop flag is 1 again, yet a dive in bottom time mode never reports a stop.
    d.setDiveMode(Settings::instance().getBottomTimeCode());
    EXPECT_FALSE(d.hasStop());
}

TEST(Dive, KeptTypesRoundHalfToEvenAndRefuseOverflow) {
    TestEnvironment env;
    Dive d;
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Rounding halves up
    // would give 13 for the first.
    d.setStartCNS(12.5f);
    EXPECT_FLOAT_EQ(d.getStartCNS(), 12.0f);
    d.setStartCNS(13.5f);
    EXPECT_FLOAT_EQ(d.getStartCNS(), 14.0f);
    // 40000 is above 32767, the signed 16-bit limit. The setter raises before it stores, so the
    // value is still 0 afterwards.
    EXPECT_EQ(errorNumberOf([&] { d.setMaxCNS(40000.0f); }), ErrorNumber::Overflow);
    EXPECT_FLOAT_EQ(d.getMaxCNS(), 0.0f);

    // The volume is kept in 0 to 255, and the range applies after rounding: 255.4 becomes 255 and
    // passes, while -0.6 becomes -1 and is refused.
    d.setTankVolume(255.4f);
    EXPECT_FLOAT_EQ(d.getTankVolume(), 255.0f);
    EXPECT_EQ(errorNumberOf([&] { d.setTankVolume(256.0f); }), ErrorNumber::Overflow);
    EXPECT_EQ(errorNumberOf([&] { d.setTankVolume(-0.6f); }), ErrorNumber::Overflow);
    EXPECT_FLOAT_EQ(d.getTankVolume(), 255.0f) << "the old volume stays";

    d.setVolumeMeasure(-7);
    d.setDiveDays(32767);
    EXPECT_EQ(d.getVolumeMeasure(), -7);
    EXPECT_EQ(d.getDiveDays(), 32767);
}

TEST(Dive, Reserve100Alarm) {
    TestEnvironment env;
    Dive d;
    d.setReserve100Flag(1);
    EXPECT_TRUE(d.hasReserve100Alarm());
    EXPECT_EQ(d.getReserve100Flag(), 1);
    // Only the value 1 raises the alarm, so 2 counts as off.
    d.setReserve100Flag(2);
    EXPECT_FALSE(d.hasReserve100Alarm());
}

TEST(Dive, MaxAscentRateFollowsTheDivesOwnCode) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    configure(dcTARSEL);
    Dive d;
    // The configured code is dcTARSEL, but the dive's own dcKavo decides, so the ascent value is
    // read as a step on a scale and not as a speed.
    d.setDiveComputer(dcKavo);
    struct Case {
        int16_t value;
        const char* text;
    };
    // Steps 1 to 4 are percentages and 5 is a word. Values outside 1 to 5, here 6 and 0, give an
    // empty text and no error.
    for (const Case c : {Case{1, "60 %"}, {2, "80 %"}, {3, "100 %"}, {4, "120 %"}, {5, "SLOW"}, {6, ""}, {0, ""}}) {
        d.setVRis(c.value);
        EXPECT_EQ(d.getMaxAscentRate(), QString::fromUtf8(c.text)) << c.value;
    }
    d.setDiveComputer(dcTARSEL);
    d.setVRis(10);
    EXPECT_EQ(d.getMaxAscentRate(), QStringLiteral("10 m./min"));
    // The unit is applied when the text is asked for: 10 metres are about 32.8 feet, shown as 33,
    // with the stored value unchanged.
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    EXPECT_EQ(d.getMaxAscentRate(), QStringLiteral("33 ft./min"));
}

TEST(Dive, DiveComputerAcceptsOnlyTheEightCodes) {
    TestEnvironment env;
    Dive d;
    d.setDiveComputer(dcTesmo);
    // The allowed codes are single bits. 3 combines two of them and 256 is the next bit after the
    // last one, so both are refused just as 0 and -1 are, and the earlier code stays.
    for (int32_t bad : {0, 3, 256, -1}) {
        expectClassError([&] { d.setDiveComputer(bad); }, "Dive.diveComputer",
                         "Value not allowed. Use dcKavo or dcSELKOR or dcKavoRGBM or dcLORVEK or dcSelkorAir or "
                         "dcTARSEL or dcTesmo or dcTarselBrevan");
        EXPECT_EQ(d.diveComputer(), dcTesmo);
    }
    for (int32_t good : {1, 2, 4, 8, 16, 32, 64, 128}) {
        d.setDiveComputer(good);
        EXPECT_EQ(d.diveComputer(), good);
    }
}

// One dive is used throughout while the configured code changes, so what an earlier step stored is
// still there for the later ones. The order of the steps matters.
TEST(Dive, StartTissuesBySizeOfTheConfiguredFamily) {
    TestEnvironment env;
    const std::vector<double> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<double> eleven{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

    configure(dcKavo);
    Dive d;
    expectClassError([&] { d.setStartTissue(ten); }, "Dive.setStartTissue()",
                     "Value not allowed. You must pass 11 values for tissues");
    EXPECT_FLOAT_EQ(d.getStartTissue(1), 0.0f) << "no tissue changes";
    d.setStartTissue(eleven);
    // The eleven values start at 11, so tissue i must read 10 + i. This would catch a list shifted
    // by one place.
    for (int16_t i = 1; i <= 11; ++i) EXPECT_FLOAT_EQ(d.getStartTissue(i), 10.0f + i);

    configure(dcKavoRGBM);
    // Ten values overwrite tissues 1 to 10 only. The eleventh keeps the 21 from before, which
    // shows once an eleven-tissue code is configured again.
    d.setStartTissue(ten);
    EXPECT_FLOAT_EQ(d.getStartTissue(10), 10.0f);
    expectClassError([&] { d.setStartTissue(eleven); }, "Dive.setStartTissue()",
                     "Value not allowed. You must pass 10 values for tissues");
    EXPECT_FLOAT_EQ(d.getStartTissue(1), 1.0f);

    configure(dcSELKOR);
    EXPECT_FLOAT_EQ(d.getStartTissue(11), 21.0f) << "tissue 11 kept its value";
    configure(dcSelkorAir);
    expectClassError([&] { d.getStartTissue(11); }, "Dive.getStartTissue()",
                     "Value not allowed. You must pass values between 1 and 10");
    // Positions outside 1 to 11 are refused with the wider range in the message whatever the code,
    // unlike position 11 above, which is refused with the range 1 to 10.
    for (int32_t code : {1, 32, 200}) {
        configure(code);
        for (int16_t i : {0, 12, -1})
            expectClassError([&] { d.getStartTissue(i); }, "Dive.getStartTissue()",
                             "Value not allowed. You must pass values between 1 and 11");
    }
    configure(200);  // a code of neither family: no check, tissue 11 reads 0
    EXPECT_FLOAT_EQ(d.getStartTissue(11), 0.0f);
    // Eleven values are accepted under this code too, and tissue 10 takes the tenth of them, 20.
    d.setStartTissue(eleven);
    EXPECT_FLOAT_EQ(d.getStartTissue(10), 20.0f);
}

TEST(DiveSamples, NewDiveHasNone) {
    TestEnvironment env;
    Dive d;
    EXPECT_EQ(d.getSamplesCount(), 0);
    EXPECT_FALSE(d.hasSamples());
    // The getters differ on an empty list: the ascent and misc values answer 0, but asking for a
    // depth raises an error.
    EXPECT_EQ(d.getSampleVRis(1), 0);
    EXPECT_EQ(d.getSampleMisc(0), 0);
    EXPECT_EQ(errorNumberOf([&] { d.getSampleDepth(1); }), ErrorNumber::SubscriptOutOfRange);
}

TEST(DiveSamples, AddAndRead) {
    TestEnvironment env;
    Dive d;
    d.addSample(123, 2, 0, 1);
    EXPECT_FLOAT_EQ(d.getSampleDepth(1), 12.3f);
    EXPECT_EQ(d.getSampleVRis(1), 2);
    EXPECT_EQ(d.getSampleDeco(1), 1);
    EXPECT_EQ(d.getSampleMisc(1), 0);
    EXPECT_EQ(d.getSamplesCount(), 1);
    // Misc is kept as given and rounded only when read, halves to even: 4.5 reads 4 and 5.5 reads
    // 6. So 40000 is accepted here and overflows only in the getter.
    d.addSample(0, 0, 0, 0, 4.5);
    d.addSample(0, 0, 0, 0, 5.5);
    d.addSample(0, 0, 0, 0, 40000);
    EXPECT_EQ(d.getSampleMisc(2), 4);
    EXPECT_EQ(d.getSampleMisc(3), 6);
    EXPECT_EQ(errorNumberOf([&] { d.getSampleMisc(4); }), ErrorNumber::Overflow);
}

TEST(DiveSamples, PositionsOutsideTheList) {
    TestEnvironment env;
    Dive d;
    for (float depth : {10.0f, 20.0f, 30.0f}) d.addSample(depth, 1, 7, 1);
    // Reading the deco stop just past the end or at 0 gives 0, while a negative position raises.
    // Writing is stricter: setSample does not append at position 4, and removeSample refuses 0.
    EXPECT_EQ(d.getSampleDecoStop(4), 0);
    EXPECT_EQ(d.getSampleDecoStop(0), 0);
    EXPECT_EQ(errorNumberOf([&] { d.getSampleDecoStop(-1); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { d.setSample(4, 0, 0, 0, 0); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { d.removeSample(0); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(d.getSamplesCount(), 3);
}

TEST(DiveSamples, SetAndRemoveKeepTheOthersInPlace) {
    TestEnvironment env;
    Dive d;
    for (float depth : {10.0f, 20.0f, 30.0f}) d.addSample(depth, 1, 2, 3, 4);
    // Replacing a sample without a misc value clears the 4 it had, and the neighbours keep theirs.
    d.setSample(2, 250, 0, 0, 0);
    EXPECT_FLOAT_EQ(d.getSampleDepth(2), 25.0f);
    EXPECT_EQ(d.getSampleMisc(2), 0) << "a missing misc is 0";
    EXPECT_FLOAT_EQ(d.getSampleDepth(1), 1.0f);
    EXPECT_FLOAT_EQ(d.getSampleDepth(3), 3.0f);
    EXPECT_EQ(d.getSampleMisc(3), 4);
    EXPECT_EQ(d.getSamplesCount(), 3);
    // The third sample moves down to position 2 and takes its depth of 3.0 and its deco flag with
    // it.
    d.removeSample(2);
    EXPECT_EQ(d.getSamplesCount(), 2);
    EXPECT_FLOAT_EQ(d.getSampleDepth(1), 1.0f);
    EXPECT_FLOAT_EQ(d.getSampleDepth(2), 3.0f);
    EXPECT_EQ(d.getSampleDeco(2), 3);
}

TEST(DiveSamples, MiscStaysWithItsSampleWhenOnlySomeHaveOne) {
    TestEnvironment env;
    Dive d;
    // Misc values arrive late and with gaps. Samples that never had one must still hold a place,
    // or the 7 and the 9 would slide to other samples, above all after the removal below.
    d.addSample(10, 0, 0, 0);
    d.addSample(20, 0, 0, 0);
    d.setSample(2, 20, 0, 0, 0, 7);
    d.addSample(30, 0, 0, 0);
    d.addSample(40, 0, 0, 0, 9);
    EXPECT_EQ((std::vector<int>{d.getSampleMisc(1), d.getSampleMisc(2), d.getSampleMisc(3), d.getSampleMisc(4)}),
              (std::vector<int>{0, 7, 0, 9}));
    d.removeSample(1);
    EXPECT_EQ((std::vector<int>{d.getSampleMisc(1), d.getSampleMisc(2), d.getSampleMisc(3)}),
              (std::vector<int>{7, 0, 9}));
    EXPECT_FLOAT_EQ(d.getSampleDepth(3), 4.0f);
    Dive first;
    // The opposite start: the very first sample already has a misc value.
    first.addSample(10, 0, 0, 0, 3);
    EXPECT_EQ(first.getSampleMisc(1), 3);
}

TEST(DiveSamples, CountStaysWithinSixteenBits) {
    TestEnvironment env;
    Dive d;
    // The count is a 16-bit number, so the list is filled to exactly 32767. One more is refused
    // and the list stays as it was.
    for (int k = 0; k < Dive::MAX_SAMPLES; ++k) d.addSample(1, 0, 0, 0);
    EXPECT_EQ(d.getSamplesCount(), 32767);
    EXPECT_EQ(errorNumberOf([&] { d.addSample(1, 0, 0, 0); }), ErrorNumber::Overflow);
    EXPECT_EQ(d.getSamplesCount(), 32767);
}

TEST(DiveInfo, NewNotesAndNoneChosen) {
    diveInfo info;
    EXPECT_TRUE(info.diver().isEmpty());
    EXPECT_TRUE(info.memo().isEmpty());
    EXPECT_TRUE(info.friends.isEmpty());
    EXPECT_EQ(info.wetsuit(), 0);
    EXPECT_EQ(info.weather(), 0);
    EXPECT_EQ(info.activity(), 0);
    // -1 is accepted as a value of its own, apart from the 0 that new notes start with.
    info.setWeather(-1);
    EXPECT_EQ(info.weather(), -1);
}

TEST(Dive, CompanionsAreSharedNotCopied) {
    TestEnvironment env;
    Dive d;
    auto info = std::make_shared<diveInfo>();
    d.setDiveInfo(info);
    // The location is set after the notes were handed to the dive, so the dive sees it only if it
    // holds the same object.
    info->setLocation(QStringLiteral("Ras Mohammed"));
    EXPECT_EQ(d.diveInfo()->location(), QStringLiteral("Ras Mohammed"));
    auto session = std::make_shared<diveFreeInfo>();
    d.setDiveFreeInfo(session);
    EXPECT_EQ(d.diveFreeInfo().get(), session.get());
}
