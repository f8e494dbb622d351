#pragma once
// The logic of a dive computer screen, on its widget-free ScreenState: what the
// screen shows for one sample of a computed Profile and its Dive. Each family
// (Tarsel, Kavo, Selkor, Lorvek) derives its own reset and update; the members
// every family shares live here. The screen only reads the Profile and the
// Dive, and asks them afresh at every call.
//
// Calls with no profile attached, a profile without a dive, or a step outside
// 0..n + 1 change nothing.

#include "display/ScreenState.h"

#include "Profile.h"

#include <initializer_list>
#include <memory>

class DisplayScreen {
public:
    explicit DisplayScreen(const ScreenLayout& layout);
    virtual ~DisplayScreen() = default;
    DisplayScreen(const DisplayScreen&) = delete;
    DisplayScreen& operator=(const DisplayScreen&) = delete;

    const ScreenState& state() const { return m_state; }
    ScreenState& state() { return m_state; }
    const std::shared_ptr<Profile>& currentProfile() const { return m_profile; }

    // Keeps the profile (shared with its host) and resets the screen.
    void addProfile(std::shared_ptr<Profile> cProfile);
    // Shows or hides the two violation icons; non-zero means shown.
    virtual void setIcon(int16_t ascentIcon, int16_t decoStopIcon);
    // Returns every element to its layout state (the violation icons excepted),
    // then blanks the screen and sets the marks of the attached dive.
    void resetDisplay();
    // The screen for one sample: 0 the surface before the dive, n + 1 after it.
    void updateDisplay(int16_t step);
    // Rewrites the depth digits alone (metres).
    void updateDepth(float depth);

    // Raised by every change, so a control knows when to repaint.
    uint64_t revision() const { return m_revision; }

    // The dive modes as the screens see them, tested in this order.
    enum class Mode { Stop, Nitrox, Air, Gauge, FreeDive, Other };
    static Mode modeOf(const Dive& dive, bool withFreeDive);

protected:
    virtual void reset(const Dive& dive) = 0;
    virtual void update(const Dive& dive, int16_t step) = 0;
    // Elements that resetDisplay leaves as setIcon made them.
    virtual std::vector<const char*> iconElements() const;

    const Profile& profile() const { return *m_profile; }
    static bool isMetric();
    // Marks the screen changed outside resetDisplay and updateDisplay (a click).
    void changed() { ++m_revision; }

    // The reset's steps every screen shares: water, unit and altitude marks, no
    // slow sign, the digits blanked (the common ones and `moreDigits`), and
    // "bt" in both time fields of a bottom-time dive.
    void resetCommonMarks(const Dive& dive, std::initializer_list<const char*> moreDigits = {});
    // A decompression stop's digits at `step`: the stop's depth (stop index
    // `tappa`, in the user's unit) and the decompression time, with their tips.
    void showStopDigits(int16_t step, int16_t tappa);
    // The ascent time in the second time field, with its tip.
    void showAscentTime(int16_t step);

    // Shared steps of the reset.
    void showWaterMarks(const Dive& dive);
    void showUnitMarks();
    void showAltitude(const Dive& dive);
    // The stop-depth unit mark of the current unit system.
    const char* stopDepthUnitMark() const;
    // Arrows at a decompression stop of index `tappa`, the diver at depth d (metres).
    void setArrows(int16_t tappa, float depth);
    // Picture-list index of an ascent-rate code, 0 for none; `first` is the
    // index of rate code 5 (the others follow it).
    static int ratePicture(int16_t code, int first);

    ScreenState m_state;

private:
    std::shared_ptr<Profile> m_profile;
    uint64_t m_revision = 0;
};
