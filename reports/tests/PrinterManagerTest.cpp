// The print engine's job: pages, page breaks, the end of the document, the
// outcome event, the failure path and who keeps which Profile.
#include "PrintTestSupport.h"
#include "engine/PrinterManager.h"
#include "platform/EndRequest.h"
#include "platform/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordingPageDevice::Kind;

// Counts drawn pages by the banner text, which appears once on a profile page. The comparison is
// exact, including the space at the end.
int bannerCount(const RecordingPageDevice& d) {
    int n = 0;
    for (const auto& op : d.texts()) n += op.text == QLatin1String("V.U.M.O. ");
    return n;
}

// The number of events is kept apart from the result, because done starts as false: only events ==
// 1 shows that a false was really reported, and reported once.
struct Outcome {
    int events = 0;
    bool done = false;
};

// The handler keeps a reference to outcome, so outcome must live for as long as the job can raise
// the event. It only reads the flag it is passed.
void watch(PrinterManager& pm, Outcome& outcome) {
    pm.printerWorkTerminate = [&outcome](bool& done) {
        ++outcome.events;
        outcome.done = done;
    };
}

// A dive whose computing fails: an altitude class the models do not know.
DivePtr failingDive() {
    // The dive accepts the value. The error comes later, when doPrint has the profile computed,
    // and appears as SubscriptOutOfRange.
    DivePtr dive = squareDive(20, 30);
    dive->setAltitude(7);
    return dive;
}

}  // namespace

TEST(PrinterManager, StartsInProfileModeWithoutMarkerOrProfiles) {
    PrinterManager pm;
    EXPECT_EQ(pm.PROFILE_MODE, 0);
    EXPECT_EQ(pm.PROFILE_DATA_MODE, 1);
    EXPECT_EQ(pm.STATISTICS_MODE, 2);
    EXPECT_EQ(pm.mode(), 0);
    EXPECT_EQ(pm.iDivePosition, -1);
    EXPECT_EQ(pm.profileCount(), 0);
}

// The break follows each page, the last one included, and the end of the document comes directly
// after it, so three pages give three breaks and one end.
TEST(PrinterManager, ThreeDataPagesHaveABreakAfterEachAndNoBlankFourth) {
    PrintEnvironment env;
    PrinterManager pm;
    for (int depth : {18, 24, 30}) pm.addProfile(profileOf(squareDive(static_cast<float>(depth), 60), false));
    pm.setMode(pm.PROFILE_DATA_MODE);
    Outcome outcome;
    watch(pm, outcome);
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d));
    EXPECT_EQ(bannerCount(d), 3);
    EXPECT_EQ(d.pageBreaks(), 3);
    EXPECT_EQ(d.endDocs(), 1);
    // Page order follows addProfile: the deepest dive's label comes last.
    const auto& ops = d.ops();
    // Guards the index below: with fewer than two operations, size() - 2 would wrap round to a
    // huge unsigned number.
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[ops.size() - 2].kind, Kind::NewPage);
    EXPECT_EQ(ops.back().kind, Kind::EndDoc);
    EXPECT_EQ(outcome.events, 1);
    EXPECT_TRUE(outcome.done);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pm.profileAt(i)->wasElaborated());
}

// A profile is computed before its page is drawn, so the failing second one leaves neither a
// banner nor a break. The document is still ended, the error number is kept, and the third profile
// is not touched.
TEST(PrinterManager, ASecondProfileThatFailsToComputeEndsTheJobAfterTheFirstPage) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addProfile(profileOf(squareDive(18, 60), false));
    pm.addProfile(profileOf(failingDive(), false));
    pm.addProfile(profileOf(squareDive(30, 60), false));
    pm.setMode(pm.PROFILE_DATA_MODE);
    Outcome outcome;
    watch(pm, outcome);
    RecordingPageDevice d;
    EXPECT_FALSE(pm.doPrint(d));
    EXPECT_EQ(bannerCount(d), 1);
    EXPECT_EQ(d.pageBreaks(), 1);
    EXPECT_EQ(d.endDocs(), 1);
    EXPECT_EQ(outcome.events, 1);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(pm.lastErrorNumber(), ErrorNumber::SubscriptOutOfRange);
    EXPECT_FALSE(pm.profileAt(2)->wasElaborated());
}

// The program asked to end while a job prints: the job stops before its next
// page, its document is ended but never delivered (no file takes the place of
// an old one), and the outcome says it was not done.
TEST(PrinterManager, AnEndRequestStopsTheJobBeforeItsNextPageAndDeliversNothing) {
    PrintEnvironment env;
    PrinterManager pm;
    for (int depth : {18, 24, 30}) pm.addProfile(profileOf(squareDive(static_cast<float>(depth), 60), false));
    pm.setMode(pm.PROFILE_DATA_MODE);
    Outcome outcome;
    watch(pm, outcome);
    RecordingPageDevice d;
    // The request arrives at the first page's break, while the job is running. That page is
    // already drawn; the check before the second page is what has to stop the job.
    d.beforeOp = [](const RecordingPageDevice::Op& op) {
        if (op.kind == Kind::NewPage) endRequest::note();
    };
    const bool done = pm.doPrint(d);
    // The request is shared by the whole program. It is withdrawn before the first check, so that
    // neither the checks nor later tests run with it still set.
    endRequest::forget();
    EXPECT_FALSE(done);
    EXPECT_EQ(bannerCount(d), 1);
    EXPECT_EQ(d.pageBreaks(), 1);
    EXPECT_EQ(d.endDocs(), 1);
    EXPECT_EQ(d.deliveries(), 0);
    EXPECT_EQ(outcome.events, 1);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(pm.lastErrorNumber(), ErrorNumber::Interrupted);
    EXPECT_FALSE(pm.profileAt(1)->wasElaborated());
}

TEST(PrinterManager, AnEmptyJobEndsTheDocumentAtOnce) {
    PrintEnvironment env;
    PrinterManager pm;
    Outcome outcome;
    watch(pm, outcome);
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d));
    ASSERT_EQ(d.ops().size(), 1u);
    EXPECT_EQ(d.ops()[0].kind, Kind::EndDoc);
    EXPECT_EQ(outcome.events, 1);
    EXPECT_TRUE(outcome.done);
}

TEST(PrinterManager, AModeOutsideTheThreeDrawsNothing) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addProfile(profileOf(squareDive(18, 30), false));
    pm.addProfile(profileOf(squareDive(20, 30), false));
    pm.setMode(7);
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d));
    // Every profile is still computed and still followed by a page break.
    EXPECT_EQ(d.pageBreaks(), 2);
    // Two page breaks and the end of the document: the unknown mode draws no content, but the
    // frame of the job stays the same.
    EXPECT_EQ(d.ops().size(), 3u);
    EXPECT_TRUE(pm.profileAt(1)->wasElaborated());

    auto single = profileOf(squareDive(18, 30), false);
    RecordingPageDevice one(15000, 11000, false);
    pm.doPrint(one, single);
    // A picture gets no breaks and no end of document, so with an unknown mode nothing at all is
    // left to record.
    EXPECT_TRUE(one.ops().empty());
}

// doPrint takes the caller's pointer by reference and empties it, whether the page succeeds or its
// computing fails. The weak pointer shows in addition that the manager keeps no copy of its own.
TEST(PrinterManager, TheCallersSingleProfileIsReleasedOnEveryPath) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.setMode(pm.PROFILE_MODE);
    auto good = profileOf(squareDive(18, 30), false);
    std::weak_ptr<Profile> goodWatch = good;
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d, good));
    EXPECT_EQ(good, nullptr);
    EXPECT_TRUE(goodWatch.expired());

    auto bad = profileOf(failingDive(), false);
    EXPECT_FALSE(pm.doPrint(d, bad));
    EXPECT_EQ(bad, nullptr);
}

TEST(PrinterManager, ACallersProfilesStayTheCallersAndStayComputed) {
    PrintEnvironment env;
    auto mine = profileOf(squareDive(18, 30), false);
    {
        PrinterManager pm;
        pm.addProfile(mine);
        pm.addProfile(mine);  // the same profile twice prints twice
        RecordingPageDevice d;
        pm.doPrint(d);
        EXPECT_EQ(bannerCount(d), 2);
        // Three owners: the test's own pointer and one for each of the two entries in the job.
        // When the manager goes, only the first is left.
        EXPECT_EQ(mine.use_count(), 3);
    }
    EXPECT_EQ(mine.use_count(), 1);
    EXPECT_TRUE(mine->wasElaborated());
}

// A job of many dives holds no computed profile beyond its page: after printing, the entry has no
// profile again, yet it still counts in profileCount.
TEST(PrinterManager, DivesOfAJobGetAProfileOnlyForTheirPage) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addDive(squareDive(18, 30));
    pm.addDive(squareDive(24, 30));
    pm.setMode(pm.PROFILE_DATA_MODE);
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d));
    EXPECT_EQ(bannerCount(d), 2);
    EXPECT_EQ(pm.profileAt(0), nullptr);
    EXPECT_EQ(pm.profileCount(), 2);
}

// The same two pages as on a printer, but the breaks, the end of the document and the outcome
// event belong to printing and are left out for a picture.
TEST(PrinterManager, APictureGetsEveryPageWithoutBreaksOrEvent) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addProfile(profileOf(squareDive(18, 30), false));
    pm.addProfile(profileOf(squareDive(24, 30), false));
    Outcome outcome;
    watch(pm, outcome);
    RecordingPageDevice picture(15000, 11000, false);
    EXPECT_TRUE(pm.doPrint(picture));
    EXPECT_EQ(bannerCount(picture), 2);
    EXPECT_EQ(picture.pageBreaks(), 0);
    EXPECT_EQ(picture.endDocs(), 0);
    EXPECT_EQ(outcome.events, 0);
}

TEST(PrinterManager, ADrawingFailureOnAPictureStopsAndKeepsTheError) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addProfile(profileOf(squareDive(18, 30), false));
    RecordingPageDevice picture(15000, 11000, false);
    int drawn = 0;
    picture.beforeOp = [&drawn](const RecordingPageDevice::Op&) {
        // beforeOp runs before the operation is recorded, so throwing at the 40th leaves 39.
        // doPrint must catch the error, keep its number and description and return false.
        if (++drawn == 40) throw AppError(ErrorNumber::Overflow, QStringLiteral("test"), QStringLiteral("Overflow"));
    };
    EXPECT_FALSE(pm.doPrint(picture));
    EXPECT_EQ(picture.ops().size(), 39u);
    EXPECT_EQ(pm.lastErrorNumber(), ErrorNumber::Overflow);
    EXPECT_EQ(pm.lastErrorDescription(), QStringLiteral("Overflow"));
}

// Two failures in one job: the profile cannot be computed, and then ending the document throws as
// well. The second must not prevent the outcome event, which still comes once and says not done.
TEST(PrinterManager, AFailingEndOfDocumentStillReportsTheFailure) {
    PrintEnvironment env;
    PrinterManager pm;
    pm.addProfile(profileOf(failingDive(), false));
    Outcome outcome;
    watch(pm, outcome);
    RecordingPageDevice d;
    d.beforeOp = [](const RecordingPageDevice::Op& op) {
        if (op.kind == Kind::EndDoc) throw AppError(ErrorNumber::Overflow, QString(), QStringLiteral("gone"));
    };
    EXPECT_FALSE(pm.doPrint(d));
    EXPECT_EQ(outcome.events, 1);
    EXPECT_FALSE(outcome.done);
}

TEST(PrinterManager, OnlyAJobThatRanToItsEndIsDeliveredAndADeliveryCanFailIt) {
    // A PDF file takes the chosen file's place at the delivery: a failed job
    // must never reach it, and a file that did not get to the disk complete
    // is a failed job.
    PrintEnvironment env;
    // The last two fields are the expected results. In all three cases the document is ended once;
    // delivery is a separate step that only the good job completes.
    struct Case {
        const char* name;
        bool failingDive;
        bool deliveryFails;
        bool done;
        int deliveries;
    };
    const Case cases[] = {
        {"a good job", false, false, true, 1},
        {"a failed job", true, false, false, 0},
        {"a delivery that fails", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterManager pm;
        pm.addProfile(profileOf(c.failingDive ? failingDive() : squareDive(18, 30), false));
        Outcome outcome;
        watch(pm, outcome);
        RecordingPageDevice d;
        // Throwing here keeps the delivery count at 0. The event must be raised after the
        // delivery, because a failure at this point still has to turn its result to false.
        if (c.deliveryFails)
            d.onDeliver = [] {
                throw AppError(ErrorNumber::FileNotWritten, QStringLiteral("Printer"), QStringLiteral("disk full"));
            };
        EXPECT_EQ(pm.doPrint(d), c.done);
        EXPECT_EQ(d.deliveries(), c.deliveries);
        EXPECT_EQ(d.endDocs(), 1);
        EXPECT_EQ(outcome.events, 1);
        EXPECT_EQ(outcome.done, c.done);
        if (c.deliveryFails) {
            EXPECT_EQ(pm.lastErrorNumber(), ErrorNumber::FileNotWritten);
            EXPECT_EQ(pm.lastErrorDescription(), QStringLiteral("disk full"));
        }
    }
}

// In statistics mode the list of profiles is neither computed nor drawn, and there is no page
// break after the one page.
TEST(PrinterManager, StatisticsIgnoreTheProfilesAndDrawThePageOnce) {
    PrintEnvironment env;
    PrinterManager pm;
    auto p = profileOf(squareDive(18, 30), false);
    pm.addProfile(p);
    pm.setMode(pm.STATISTICS_MODE);
    int pages = 0;
    pm.statisticsPage = [&pages](PageDevice&) { ++pages; };
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d));
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(p->wasElaborated());
    EXPECT_EQ(d.pageBreaks(), 0);

    auto single = profileOf(squareDive(18, 30), false);
    // doPrint empties the pointer it is given, so this second owner keeps the profile alive for
    // the check below. A single profile is computed even in statistics mode, unlike those in the
    // list.
    auto watchSingle = single;
    pm.doPrint(d, single);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(watchSingle->wasElaborated());
}

// The first four entries of each list are the normal, ascent, deco and deco ascent colours, taken
// from the list that fits the device. The grid colour comes from neither list: it is cyan on the
// printer and grey on the screen.
TEST(PrinterManager, ThePrinterUsesPrinterColoursAndThePictureScreenColours) {
    PrintEnvironment env;
    std::vector<int32_t> screen = {0x000001, 0x000002, 0x000003, 0x000004, 0, 0};
    std::vector<int32_t> paper = {0x000011, 0x000012, 0x000013, 0x000014, 0, 0};
    Settings::instance().setCurrentProfileColors(screen);
    Settings::instance().setCurrentPrinterColors(paper);
    RecordingPageDevice printer(15000, 11000, true), picture(15000, 11000, false);
    const DeviceColors p = loadDeviceColors(printer), s = loadDeviceColors(picture);
    EXPECT_EQ(p.colorNormal, 0x11);
    EXPECT_EQ(p.colorAscent, 0x12);
    EXPECT_EQ(p.colorDeco, 0x13);
    EXPECT_EQ(p.colorDecoAscent, 0x14);
    EXPECT_EQ(p.colorGrid, rgbColor(0, 255, 255));
    EXPECT_EQ(s.colorNormal, 0x01);
    EXPECT_EQ(s.colorGrid, rgbColor(192, 192, 192));
    EXPECT_EQ(s.colorMOD, rgbColor(255, 0, 0));
    EXPECT_EQ(s.colorDeepStop, 0);
}

// Here the missing computation is reported in a box and does not end the job, unlike the failing
// dive above: the page is drawn with its banner and doPrint returns true.
TEST(PrinterManager, AProfileThatCannotBeComputedShowsItsMessageAndThePageGoesOn) {
    PrintEnvironment env(200);  // a configured code that selects no model
    ScriptedMessageService boxes;
    PrinterManager pm;
    pm.addDive(squareDive(18, 30));
    RecordingPageDevice d;
    EXPECT_TRUE(pm.doPrint(d));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("[PrinterManager.printProfile] Profile not computed"));
    EXPECT_EQ(bannerCount(d), 1);
}
