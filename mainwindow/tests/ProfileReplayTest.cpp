// The replay of a logged dive without windows: what a host does with the
// chart, the screen and the tissue bars, in which order, and what it prints.

#include "DiveProfiles.h"
#include "ProfileReplayFakes.h"
#include "engine/PrinterManager.h"
#include "model/DiveInfo.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Host = ProfileReplay::Host;
using Floating = ProfileReplay::Floating;

// Drives a ProfileReplay through the fakes of a RecordingHost and reads the result from its log,
// the state of its views and the recorded message boxes. Each test creates its own hosts, so logs
// and marker positions start fresh.
class ProfileReplayTest : public ::testing::Test {
protected:
    // Chosen before each test because the settings are a shared instance and one test below
    // switches to another dive computer.
    void SetUp() override { Settings::instance().setCurrentDiveComputer(dcTARSEL); }

    // Builds a new object at each call, so two calls with the same id give distinct dives. The
    // pointer comparisons in the tests depend on that.
    static DivePtr dive(int32_t id = 7) {
        DivePtr d = diveprofiles::square(30, 20);
        d->setDiveID(id);
        return d;
    }

    TestEnvironment env;
    // Collects message boxes instead of showing them; an empty shown() means that the user was
    // told nothing.
    ScriptedMessageService boxes;
};

TEST_F(ProfileReplayTest, TheMainWindowShowsADiveInItsOrderAndFeedsStepZeroToEveryView) {
    RecordingHost main(Host::MainWindow);
    DivePtr d = dive();
    ASSERT_TRUE(main.replay.showDive(d, nullptr));
    // The icons are cleared first, and the chart is reset before it gets a profile because it
    // refuses a second one. The move to 0 comes last: the chart answers it at once with step 0,
    // and by then the screen and the tissue bars need their profile.
    EXPECT_EQ(main.log.calls,
              (QStringList{"screen.setIcon(0,0)", "screen.addProfile", "chart.resetProfile", "chart.addProfile",
                           "tissue.addProfile", "chart.updateGraph", "chart.moveDiver(0)", "screen.updateDisplay(0)",
                           "tissue.updateDisplay(0)"}));
    // One computed profile of that very dive, shared by the three views.
    ASSERT_NE(main.replay.profile(), nullptr);
    EXPECT_TRUE(main.replay.profile()->wasElaborated());
    EXPECT_EQ(main.replay.profile()->getCurrentDive(), d);
    EXPECT_EQ(main.replay.currentDive(), d);
    EXPECT_EQ(main.chart.profile(), main.replay.profile());
    EXPECT_EQ(main.screen.profile, main.replay.profile());
    EXPECT_EQ(main.tissue.profile, main.replay.profile());

    // A second dive replaces the profile everywhere and the replay starts again.
    main.replay.buttonClick(QStringLiteral("NEXT"));
    // The NEXT before this put the marker on 1, so the zeros checked below come from a real
    // restart and not from initial values.
    main.log.calls.clear();
    ASSERT_TRUE(main.replay.showDive(dive(8), nullptr));
    EXPECT_TRUE(main.log.calls.contains(QStringLiteral("chart.resetProfile")));
    EXPECT_EQ(main.chart.getCurrentDiverPosition(), 0);
    EXPECT_EQ(main.screen.lastStep, 0);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ProfileReplayTest, TheProfileWindowAddsItsOneDiveWithoutResettingTheChart) {
    RecordingHost window(Host::ProfileWindow);
    ASSERT_TRUE(window.replay.showDive(dive(), nullptr));
    // A fresh chart holds no profile, so the single addProfile is accepted without a reset.
    EXPECT_FALSE(window.log.calls.contains(QStringLiteral("chart.resetProfile")));
    EXPECT_EQ(window.log.calls.mid(0, 4),
              (QStringList{"screen.setIcon(0,0)", "screen.addProfile", "chart.addProfile", "tissue.addProfile"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ProfileReplayTest, CarryOverIconsComeFromTheEarlierDiveOnlyForADiveWithAStop) {
    struct Case {
        const char* what;
        int16_t stop;
        bool earlier;
        QStringList icons;
        // How often the earlier dive is looked up, which separates "not asked" from "asked and
        // none found".
        int asked;
    };
    // With stop 0 the lookup is skipped although an earlier dive exists. With stop 1 it runs once:
    // finding none leaves just the clearing setIcon(0,0), while an earlier dive with ascent 1 and
    // deco stop 0 adds setIcon(1,0) after it.
    const Case cases[]{
        {"no stop setting", 0, true, {"screen.setIcon(0,0)"}, 0},
        {"stop without an earlier dive", 1, false, {"screen.setIcon(0,0)"}, 1},
        {"earlier dive with the ascent flag only", 1, true, {"screen.setIcon(0,0)", "screen.setIcon(1,0)"}, 1},
    };
    for (const Case& c : cases) {
        RecordingHost main(Host::MainWindow);
        int asked = 0;
        // Counts the lookup before deciding its result, so a search that finds nothing is counted
        // too.
        main.replay.previousDive = [&](const Dive&) -> DivePtr {
            ++asked;
            if (!c.earlier) return nullptr;
            auto before = std::make_shared<Dive>();
            before->setAscent(1);
            before->setDecoStop(0);
            return before;
        };
        DivePtr d = dive();
        d->setStop(c.stop);
        ASSERT_TRUE(main.replay.showDive(d, nullptr)) << c.what;
        // Keeps just the icon calls; the rest of the display order is checked in the tests above.
        EXPECT_EQ(main.log.calls.filter(QStringLiteral("setIcon")), c.icons) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

TEST_F(ProfileReplayTest, StepKeysMoveTheMarkerAndTheEndsChangeNothing) {
    RecordingHost main(Host::MainWindow);
    DivePtr d = dive();
    const int16_t n = d->getSamplesCount();
    ASSERT_TRUE(main.replay.showDive(d, nullptr));
    main.log.calls.clear();

    main.replay.buttonClick(QStringLiteral("PREVIOUS"));
    // From 0 the chart is asked for -1 and refuses. Without its callback neither the screen nor
    // the tissue bars are stepped, so this stays the single entry.
    EXPECT_EQ(main.log.calls, QStringList{"chart.moveDiver(-1)"});
    EXPECT_EQ(main.screen.lastStep, 0);

    main.replay.buttonClick(QStringLiteral("NEXT"));
    main.replay.buttonClick(QStringLiteral("NEXT"));
    // The refused PREVIOUS left the marker on 0, so two steps forward end on 2 and not on 1.
    EXPECT_EQ(main.screen.lastStep, 2);
    EXPECT_EQ(main.tissue.lastStep, 2);

    main.replay.buttonClick(QStringLiteral("LAST"));
    // The last point is n + 1, one past the sample count, and not n.
    EXPECT_EQ(main.chart.getCurrentDiverPosition(), n + 1);
    main.log.calls.clear();
    main.replay.buttonClick(QStringLiteral("NEXT"));
    // The replay does not check the end itself: it passes n + 2 on and relies on the chart to
    // ignore it.
    EXPECT_EQ(main.log.calls, QStringList{QStringLiteral("chart.moveDiver(%1)").arg(n + 2)});
    EXPECT_EQ(main.screen.lastStep, n + 1);

    main.replay.buttonClick(QStringLiteral("FIRST"));
    EXPECT_EQ(main.screen.lastStep, 0);
}

TEST_F(ProfileReplayTest, ADiveTheModelCannotComputeIsToldAndLeavesTheViewsEmpty) {
    Settings::instance().setCurrentDiveComputer(dcKavo);
    RecordingHost main(Host::MainWindow);
    DivePtr d = dive();
    d->setAltitude(7);  // no such altitude class: the model refuses the dive
    EXPECT_FALSE(main.replay.showDive(d, nullptr));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The message opens with the name of the procedure in brackets and carries the error number, 9
    // here, at the start of a later line.
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("[frmMain.setProfileDive] ")))
        << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("\n[9]")));
    // A failed computation must leave no view with a profile that the others lack, so all four
    // places are checked for null.
    EXPECT_EQ(main.replay.profile(), nullptr);
    EXPECT_EQ(main.chart.profile(), nullptr);
    EXPECT_EQ(main.screen.profile, nullptr);
    EXPECT_EQ(main.tissue.profile, nullptr);
    // The toolbar has nothing to step or print.
    int printed = 0;
    // Takes the place of the printer and counts jobs; with no profile computed, PRINT must not get
    // this far.
    main.replay.printJob = [&](PrinterManager&, bool) { ++printed; };
    main.replay.buttonClick(QStringLiteral("NEXT"));
    main.replay.buttonClick(QStringLiteral("PRINT"));
    EXPECT_EQ(printed, 0);
    // Still the starting value, so neither the failed display nor NEXT sent a step to the screen.
    EXPECT_EQ(main.screen.lastStep, -1);
}

TEST_F(ProfileReplayTest, PrintingLoadsTheNotesOnceAndMarksTheReplayPosition) {
    RecordingHost window(Host::ProfileWindow);
    DivePtr d = dive(42);
    ASSERT_TRUE(window.replay.showDive(d, nullptr));
    int loads = 0;
    // Returns a separate Dive object that carries the notes. The checks below want its info
    // attached to the dive already shown, while the printed profile stays the one on display.
    window.replay.loadDive = [&](int32_t id, bool withInfo) {
        ++loads;
        EXPECT_EQ(id, 42);
        EXPECT_TRUE(withInfo);
        DivePtr again = dive(42);
        auto info = std::make_shared<diveInfo>();
        info->setDiver(QStringLiteral("Ann"));
        again->setDiveInfo(info);
        return again;
    };
    struct Printed {
        bool preview;
        int16_t position;
        int16_t mode;
        std::shared_ptr<Profile> profile;
    };
    std::vector<Printed> printed;
    window.replay.printJob = [&](PrinterManager& job, bool preview) {
        // Copies the values out during the call, since the job is only lent to the callback by
        // reference.
        printed.push_back({preview, job.iDivePosition, job.mode(), job.profileAt(0)});
    };
    // Five steps from 0 put the marker on 5, which is the position the first page has to carry.
    for (int i = 0; i < 5; ++i) window.replay.buttonClick(QStringLiteral("NEXT"));
    window.replay.buttonClick(QStringLiteral("PRINT"));
    window.replay.buttonClick(QStringLiteral("PREVIEW"));
    // PRINT and PREVIEW share one load: once the first has attached the info to the dive, the
    // second finds it there.
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_FALSE(printed[0].preview);
    EXPECT_TRUE(printed[1].preview);
    EXPECT_EQ(printed[0].position, 5);
    EXPECT_EQ(printed[0].mode, 0);
    EXPECT_EQ(printed[0].profile, window.replay.profile());
    ASSERT_NE(d->diveInfo(), nullptr);
    EXPECT_EQ(d->diveInfo()->diver(), QStringLiteral("Ann"));

    // After LAST the marker stands past the last sample: the page marks the last sample.
    window.replay.buttonClick(QStringLiteral("LAST"));
    window.replay.buttonClick(QStringLiteral("PRINT"));
    ASSERT_EQ(printed.size(), 3u);
    // The chart stands on n + 1 here, a point without a sample of its own, so the printed position
    // is held at n.
    EXPECT_EQ(printed[2].position, d->getSamplesCount());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ProfileReplayTest, ADiveDeletedMeanwhileIsNotPrinted) {
    RecordingHost main(Host::MainWindow);
    ASSERT_TRUE(main.replay.showDive(dive(), nullptr));
    // A null dive is the loader's sign of failure. The replay has to stop there, without a job and
    // without a message of its own.
    main.replay.loadDive = [](int32_t, bool) { return DivePtr(); };  // the loader has told the user
    int printed = 0;
    main.replay.printJob = [&](PrinterManager&, bool) { ++printed; };
    main.replay.buttonClick(QStringLiteral("PRINT"));
    main.replay.buttonClick(QStringLiteral("PREVIEW"));
    EXPECT_EQ(printed, 0);
    // The failed load leaves the info null, so nothing passes for loaded notes on a later attempt.
    EXPECT_EQ(main.replay.profile()->getCurrentDive()->diveInfo(), nullptr);
}

// A floating window as the hosts see it, recording what reaches it.
class RecordingFloating final : public FloatingProfileView {
public:
    explicit RecordingFloating(CallLog& log) : m_log(log) {}
    // Turns true in show() and false in unload(); hide() does not touch it. The toggle test below
    // relies on this difference.
    bool isLoaded() const override { return loaded; }
    void show() override {
        m_log.add(QStringLiteral("floating.show"));
        loaded = true;
    }
    // The host pointer is just an identity: it is stored and compared but never dereferenced, so
    // any address can stand for a host.
    void addProfile(const void* host, std::shared_ptr<Profile> p) override {
        m_log.add(QStringLiteral("floating.addProfile"));
        owner = host;
        profile = std::move(p);
    }
    bool isOwnedBy(const void* host) const override { return host == owner; }
    // Logs the step whichever host sends it, without consulting owner. Keeping off a window that
    // another host has taken is left to the caller.
    void updateDisplay(const void*, int16_t step) override {
        m_log.add(QStringLiteral("floating.updateDisplay(%1)").arg(step));
    }
    // The depth itself is not recorded, only that it arrived.
    void updateDepth(const void*, float) override { m_log.add(QStringLiteral("floating.updateDepth")); }
    void resetDisplay(const void*) override { m_log.add(QStringLiteral("floating.resetDisplay")); }
    void refresh(const void*) override { m_log.add(QStringLiteral("floating.Refresh")); }
    void hide() override { m_log.add(QStringLiteral("floating.hide")); }
    void unload() override {
        m_log.add(QStringLiteral("floating.unload"));
        loaded = false;
    }
    bool loaded = false;
    const void* owner = nullptr;
    std::shared_ptr<Profile> profile;

private:
    CallLog& m_log;
};

TEST_F(ProfileReplayTest, TogglesMoveAViewToItsFloatingWindowAndBack) {
    // Both floating windows write to this one log, apart from the host's own. Its entries do not
    // say which window was called, so the fields of display and tissue are checked as well.
    CallLog floatingLog;
    RecordingFloating display(floatingLog), tissue(floatingLog);
    RecordingHost main(Host::MainWindow, &display, &tissue);
    int redraws = 0;
    main.replay.changed = [&] { ++redraws; };
    ASSERT_TRUE(main.replay.showDive(dive(), nullptr));
    EXPECT_TRUE(floatingLog.calls.isEmpty());  // showing a dive never feeds the floating windows
    main.replay.buttonClick(QStringLiteral("NEXT"));
    main.replay.buttonClick(QStringLiteral("NEXT"));

    main.replay.buttonClick(QStringLiteral("DiveComputer"), true);
    // The window is shown before it gets the profile, and then goes straight to step 2, where the
    // two NEXT clicks left the marker, instead of starting at 0.
    EXPECT_EQ(floatingLog.calls, (QStringList{"floating.show", "floating.addProfile", "floating.updateDisplay(2)"}));
    EXPECT_EQ(display.profile, main.replay.profile());
    EXPECT_FALSE(main.screen.visible);
    EXPECT_TRUE(main.replay.isFloating(Floating::Display));
    EXPECT_EQ(main.replay.toggleImage(Floating::Display), QStringLiteral("dcON"));
    // Each toggle keeps its own state: floating the screen leaves the tissue bars in the host.
    EXPECT_EQ(main.replay.toggleImage(Floating::Tissue), QStringLiteral("tissueOFF"));

    floatingLog.calls.clear();
    main.replay.buttonClick(QStringLiteral("NEXT"));
    // A single entry, because the tissue window is not floating and receives no steps.
    EXPECT_EQ(floatingLog.calls, QStringList{"floating.updateDisplay(3)"});
    EXPECT_EQ(main.screen.lastStep, 3);  // the hidden view is stepped too

    // Another dive while the screen floats: the floating screen goes on with it from step 0.
    floatingLog.calls.clear();
    ASSERT_TRUE(main.replay.showDive(dive(9), nullptr));
    EXPECT_EQ(display.profile, main.replay.profile());
    EXPECT_EQ(floatingLog.calls, (QStringList{"floating.show", "floating.addProfile", "floating.updateDisplay(0)",
                                              "floating.updateDisplay(0)"}));
    // Not when another host took the window over.
    int otherHost = 0;
    // The address of a local int plays the foreign host, so isOwnedBy() now answers false for the
    // replay.
    display.owner = &otherHost;
    const std::shared_ptr<Profile> before = display.profile;
    ASSERT_TRUE(main.replay.showDive(dive(10), nullptr));
    // The window keeps the profile of dive 9 although the host itself has gone on to dive 10.
    EXPECT_EQ(display.profile, before);

    main.replay.buttonClick(QStringLiteral("DiveComputer"), false);
    EXPECT_TRUE(main.screen.visible);
    EXPECT_EQ(main.replay.toggleImage(Floating::Display), QStringLiteral("dcOFF"));
    EXPECT_TRUE(display.loaded);  // hidden, still loaded

    // Closed with its own close box: the toggle is released and the view returns.
    main.replay.buttonClick(QStringLiteral("Tissue"), true);
    EXPECT_FALSE(main.tissue.visible);
    // The replay is told of the closing and does not poll for it. This call alone releases the
    // toggle and makes the docked view visible again.
    main.replay.floatingClosed(Floating::Tissue);
    EXPECT_FALSE(main.replay.isFloating(Floating::Tissue));
    EXPECT_TRUE(main.tissue.visible);
    // One redraw for each change of a toggle: DiveComputer on, DiveComputer off, Tissue on, Tissue
    // closed. Stepping and showing further dives add none.
    EXPECT_EQ(redraws, 4);

    // Unloads both windows even though neither toggle is on any more: a hidden window would
    // otherwise stay loaded.
    main.replay.unloadFloatingWindows();
    EXPECT_FALSE(display.loaded);
    EXPECT_FALSE(tissue.loaded);
}

TEST_F(ProfileReplayTest, SimulatorHandsTheShownDiveToThePlannerOrBringsTheOpenOneForward) {
    RecordingHost main(Host::MainWindow);
    DivePtr d = dive();
    ASSERT_TRUE(main.replay.showDive(d, nullptr));
    // Records the store, open and front calls in one list, so that their order can be checked.
    QStringList planner;
    bool loaded = false, storeOk = true;
    main.replay.storePendingEdits = [&](const QString&) {
        planner << "store";
        return storeOk;
    };
    // Reads loaded by reference at each click, so changing the variable later is enough to
    // simulate an open planner.
    main.replay.planner.isLoaded = [&] { return loaded; };
    main.replay.planner.bringToFront = [&] { planner << "front"; };

    // Without the planner window the key does nothing.
    main.replay.buttonClick(QStringLiteral("SIMULATOR"));
    // openWith is still unset, and pending edits are not stored either: the key gives up before
    // any side effect.
    EXPECT_TRUE(planner.isEmpty());

    DivePtr handed;
    main.replay.planner.openWith = [&](DivePtr given) {
        planner << "open";
        handed = std::move(given);
    };
    main.replay.buttonClick(QStringLiteral("SIMULATOR"));
    // Edits are stored first, so the planner does not open while changes to the dive are still
    // pending.
    EXPECT_EQ(planner, (QStringList{"store", "open"}));
    EXPECT_EQ(handed, d);

    planner.clear();
    loaded = true;
    main.replay.buttonClick(QStringLiteral("SIMULATOR"));
    // An open planner is brought forward and is not handed the dive, so whatever it holds is left
    // alone. Pending edits are stored in this case too.
    EXPECT_EQ(planner, (QStringList{"store", "front"}));

    planner.clear();
    storeOk = false;
    main.replay.buttonClick(QStringLiteral("SIMULATOR"));
    // A failed store ends the action: the planner is neither opened nor brought forward.
    EXPECT_EQ(planner, QStringList{"store"});

    // The profile window has no SIMULATOR key.
    RecordingHost window(Host::ProfileWindow);
    // The copied callbacks still write to the same planner list, so a call made by this second
    // host would show up there.
    window.replay.planner = main.replay.planner;
    planner.clear();
    window.replay.buttonClick(QStringLiteral("SIMULATOR"));
    EXPECT_TRUE(planner.isEmpty());
}

}  // namespace
