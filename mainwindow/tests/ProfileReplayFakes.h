/*
 * Lets a ProfileReplay run against in-memory views, so that tests can check both the order of its
 * calls and the state they leave. Calls go from the replay to the views; an accepted marker move
 * comes back from the chart through DiverMovement into the replay, which then steps the other
 * views. RecordingHost ties this loop together and owns the log that its views write to by
 * reference.
 */
#pragma once
// Recording stand-ins for the views of a profile host: every call is written
// to one shared log, in order. The chart behaves as the real one does: it takes
// one profile until reset, has points 0 to n + 1 for a dive of n samples,
// ignores any other index, and raises the replay step synchronously.

#include "Profile.h"
#include "platform/AppError.h"
#include "profile/ProfileReplay.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One log for several views keeps the order between them, which separate logs would lose.
struct CallLog {
    QStringList calls;
    void add(const QString& c) { calls << c; }
};

class RecordingChart final : public ProfileChartView {
public:
    explicit RecordingChart(CallLog& log) : m_log(log) {}
    // Empty until a host connects it, so moveDiver tests it before calling.
    std::function<void(int16_t)> DiverMovement;

    // Rewinds the marker without raising DiverMovement, so a reset alone steps no other view.
    void resetProfile() override {
        m_log.add(QStringLiteral("chart.resetProfile"));
        m_profile.reset();
        m_position = 0;
    }
    // Logged before the check, so a refused second profile still leaves its entry. The first
    // profile stays in place when this throws.
    void addProfile(std::shared_ptr<Profile> profile) override {
        m_log.add(QStringLiteral("chart.addProfile"));
        if (m_profile)
            throw AppError(457, QStringLiteral("DiveGraph"),
                           QStringLiteral("This key is already associated with an element of this collection"));
        m_profile = std::move(profile);
    }
    void updateGraph() override { m_log.add(QStringLiteral("chart.updateGraph")); }
    void Refresh() override { m_log.add(QStringLiteral("chart.Refresh")); }
    void moveDiver(int16_t i) override {
        m_log.add(QStringLiteral("chart.moveDiver(%1)").arg(i));
        // With 10 samples, 0 to 11 are accepted while -1 and 12 are dropped. The missing profile
        // is tested first because the bound is read from its dive.
        if (!m_profile || i < 0 || i > m_profile->getCurrentDive()->getSamplesCount() + 1) return;
        // Stored before the callback, so a listener asking for the current position gets the new
        // one.
        m_position = i;
        if (DiverMovement) DiverMovement(i);
    }
    // Goes through moveDiver, so it is logged as a plain move with its target index. A refused
    // step leaves the position alone, and repeated presses at the end do not drift further.
    void moveDiverNext() override { moveDiver(static_cast<int16_t>(m_position + 1)); }
    void moveDiverPrevious() override { moveDiver(static_cast<int16_t>(m_position - 1)); }
    int16_t getCurrentDiverPosition() const override { return m_position; }
    const std::shared_ptr<Profile>& profile() const { return m_profile; }

private:
    CallLog& m_log;
    std::shared_ptr<Profile> m_profile;
    int16_t m_position = 0;
};

class RecordingScreen final : public ProfileScreenView {
public:
    explicit RecordingScreen(CallLog& log) : m_log(log) {}
    void setIcon(int16_t a, int16_t d) override { m_log.add(QStringLiteral("screen.setIcon(%1,%2)").arg(a).arg(d)); }
    void addProfile(std::shared_ptr<Profile> p) override {
        // The log tells a cleared view from a loaded one; p has to be tested before it is moved
        // from on the next line.
        m_log.add(p ? QStringLiteral("screen.addProfile") : QStringLiteral("screen.addProfile(none)"));
        profile = std::move(p);
    }
    void updateDisplay(int16_t step) override {
        m_log.add(QStringLiteral("screen.updateDisplay(%1)").arg(step));
        lastStep = step;
    }
    void setVisible(bool v) override {
        m_log.add(QStringLiteral("screen.setVisible(%1)").arg(v));
        visible = v;
    }
    std::shared_ptr<Profile> profile;
    // -1 means that no step has arrived yet, since 0 is a real step.
    int16_t lastStep = -1;
    bool visible = true;

private:
    CallLog& m_log;
};

class RecordingTissue final : public ProfileTissueView {
public:
    explicit RecordingTissue(CallLog& log) : m_log(log) {}
    void addProfile(std::shared_ptr<Profile> p) override {
        m_log.add(p ? QStringLiteral("tissue.addProfile") : QStringLiteral("tissue.addProfile(none)"));
        profile = std::move(p);
    }
    void updateDisplay(int16_t step) override {
        m_log.add(QStringLiteral("tissue.updateDisplay(%1)").arg(step));
        lastStep = step;
    }
    void setVisible(bool v) override {
        m_log.add(QStringLiteral("tissue.setVisible(%1)").arg(v));
        visible = v;
    }
    std::shared_ptr<Profile> profile;
    int16_t lastStep = -1;
    bool visible = true;

private:
    CallLog& m_log;
};

// A host's fakes wired to its replay as a window wires its controls.
struct RecordingHost {
    // The order of these members matters: the views keep a reference to log, and replay receives
    // the addresses of the views. Destruction runs the other way, so replay goes first.
    CallLog log;
    RecordingChart chart{log};
    RecordingScreen screen{log};
    RecordingTissue tissue{log};
    ProfileReplay replay;

    // Leaving both floating pointers null gives a host without floating windows.
    explicit RecordingHost(ProfileReplay::Host host, FloatingProfileView* floatingDisplay = nullptr,
                           FloatingProfileView* floatingTissue = nullptr)
        : replay(host, {&chart, &screen, &tissue, floatingDisplay, floatingTissue}) {
        // Captures this, so a RecordingHost must stay where it was built; a copy would still
        // report to the old object.
        chart.DiverMovement = [this](int16_t step) { replay.diverMovement(step); };
    }
};
