/*
 * Checks a free-diving session that takes its data from two sources: free dives added one at a
 * time, and a depth profile that travels as fixed-width text. Each test builds its own session, so
 * nothing carries over between them. Errors are compared by number, and the tests for overflow and
 * malformed text then read the session again to see that the refused input left no trace.
 */
#include "model/DiveFreeInfo.h"
#include "platform/AppError.h"
#include "platform/ErrorNumberOf.h"

#include <gtest/gtest.h>

TEST(DiveFreeInfo, NewSession) {
    diveFreeInfo s;
    EXPECT_EQ(s.getSamplesCount(), 0);
    EXPECT_FALSE(s.hasProfileFree());
    EXPECT_TRUE(s.getProfileFreeDB().isEmpty());
    EXPECT_EQ(s.getDiveTime(), 0);
    EXPECT_EQ(s.sessionTime(), 0);
}

TEST(DiveFreeInfo, AddFreeDiveJoinsMinutesAndSeconds) {
    diveFreeInfo s;
    // Depth is in tenths, and seconds come before minutes: 1 * 60 + 30 = 90 and 2 * 60 + 15 = 135.
    s.addFreeDive(125, 30, 1, 15, 2);
    EXPECT_FLOAT_EQ(s.getFreeDiveMaxDepth(1), 12.5f);
    EXPECT_EQ(s.getFreeDiveDiveTime(1), 90);
    EXPECT_EQ(s.getFreeDiveSurfTime(1), 135);
    // Free dives count from 1, so with one dive both 0 and 2 are out of range.
    EXPECT_EQ(errorNumberOf([&] { s.getFreeDiveSurfTime(0); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { s.getFreeDiveDiveTime(2); }), ErrorNumber::SubscriptOutOfRange);
}

TEST(DiveFreeInfo, TimesBeyondSixteenBitsAreRefused) {
    diveFreeInfo s;
    EXPECT_EQ(errorNumberOf([&] { s.addFreeDive(10, 0, 600, 0, 0); }), ErrorNumber::Overflow);
    // 546 * 60 + 8 = 32768, the first value past the limit.
    EXPECT_EQ(errorNumberOf([&] { s.addFreeDive(10, 0, 0, 8, 546); }), ErrorNumber::Overflow);
    EXPECT_EQ(s.getSamplesCount(), 0) << "the session is left as it was";
    s.addFreeDive(10, 0, 300, 0, 245);  // 18000 + 14700 s
    s.addFreeDive(10, 0, 1, 30, 0);     // + 90 s passes 32767
    // The total is formed on reading: both dives are accepted, and 32790 fails only here.
    EXPECT_EQ(errorNumberOf([&] { s.getDiveTime(); }), ErrorNumber::Overflow);
}

TEST(DiveFreeInfo, DiveTimeFromFreeDivesOrProfile) {
    diveFreeInfo s;
    s.addFreeDive(100, 0, 1, 0, 1);
    s.addFreeDive(100, 0, 1, 0, 1);
    // Two dives of 60 s plus 60 s at the surface make 240 s, or 4 minutes.
    EXPECT_EQ(s.getDiveTime(), 4);
    // Points bound intervals, 15 to the minute: 150 / 15 = 10.
    s.addProfileFree(std::vector<int32_t>(151, 5));
    EXPECT_EQ(s.getDiveTime(), 10) << "the profile decides whatever the free dives hold";
    s.addProfileFree(std::vector<int32_t>(23, 5));  // 22 / 15 = 1.47
    EXPECT_EQ(s.getDiveTime(), 1);
}

TEST(DiveFreeInfo, ProfileTextRoundTrip) {
    diveFreeInfo s;
    s.addProfileFree({0, 15, 123});
    EXPECT_TRUE(s.hasProfileFree());
    // Each point takes four digits, in tenths: 0000, 0015, 0123.
    EXPECT_EQ(s.getProfileFreeDB(), QStringLiteral("*000000150123*"));
    diveFreeInfo t;
    t.setProfileFreeDB(QStringLiteral("*000000150123*"));
    ASSERT_EQ(t.profileFree().size(), 3u);
    EXPECT_FLOAT_EQ(t.profileFree()[1], 1.5f);
    EXPECT_FLOAT_EQ(t.profileFree()[2], 12.3f);
    EXPECT_EQ(t.getProfileFreeDB(), QStringLiteral("*000000150123*"));

    s.addProfileFree({0});
    EXPECT_EQ(s.getProfileFreeDB(), QStringLiteral("*0000*")) << "a second profile replaces the first";
    s.addProfileFree({});
    EXPECT_EQ(s.getProfileFreeDB(), QStringLiteral("**"));
}

TEST(DiveFreeInfo, ProfilePointsOutsideTheFieldAreHeldToIt) {
    diveFreeInfo s;
    s.addProfileFree({-5, 10000, 99999});
    EXPECT_EQ(s.getProfileFreeDB(), QStringLiteral("*000099999999*"));
}

TEST(DiveFreeInfo, MalformedProfileTextChangesNothing) {
    diveFreeInfo s;
    s.addProfileFree({10, 20});
    for (const char* bad : {"*", "0010*", "*0010", "*001*", "*00a0*", "*-010*", "**0010*", "x0010x"}) {
        EXPECT_EQ(errorNumberOf([&] { s.setProfileFreeDB(QString::fromLatin1(bad)); }), ErrorNumber::TypeMismatch)
            << bad;
        // The old profile must survive, so the text has to be checked whole before anything is
        // replaced.
        EXPECT_EQ(s.getProfileFreeDB(), QStringLiteral("*00100020*")) << bad;
    }
    s.setProfileFreeDB(QString());
    EXPECT_FALSE(s.hasProfileFree()) << "the empty text is the form of no profile";
}
