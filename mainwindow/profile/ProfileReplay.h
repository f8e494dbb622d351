#pragma once
// What a profile host (the main window's profile page, the profile window)
// does with a logged dive, without widgets: it computes the dive's Profile with
// the configured model, hands it to the chart, the screen and the tissue bars,
// forwards every replay step to them and to the floating windows it owns,
// answers the profile toolbar's keys and prints the profile page at the marker.
//
// The window owns the views and this object; it forwards the chart's
// DiverMovement to diverMovement and the toolbar's clicks to buttonClick, and
// draws the two toggles from isFloating.

#include "DecoModel.h"
#include "model/Dive.h"
#include "profile/ProfileViews.h"

#include <QString>
#include <functional>
#include <memory>

class PrinterManager;
class Profile;

class ProfileReplay {
public:
    enum class Host { MainWindow, ProfileWindow };
    enum class Floating { Display, Tissue };

    // The views; the floating windows may be left out (tests of one host).
    struct Views {
        ProfileChartView* chart = nullptr;
        ProfileScreenView* screen = nullptr;  // none for a model code without a screen
        ProfileTissueView* tissue = nullptr;
        FloatingProfileView* floatingDisplay = nullptr;
        FloatingProfileView* floatingTissue = nullptr;
    };

    // The planner as the SIMULATOR key reaches it. Until the planner window
    // exists `openWith` stays empty and the key does nothing.
    struct Planner {
        std::function<bool()> isLoaded;
        std::function<void()> bringToFront;
        // Loads the planner continuing the dive, tells it the main window and shows it.
        std::function<void(DivePtr)> openWith;
    };

    explicit ProfileReplay(Host host);
    ProfileReplay(Host host, Views views);
    ~ProfileReplay();
    ProfileReplay(const ProfileReplay&) = delete;
    ProfileReplay& operator=(const ProfileReplay&) = delete;

    // The window's views, once it has made them.
    void setViews(Views views) { m_views = views; }

    // setProfileDive (main window) and addDive (profile window): computes the
    // dive and shows it from step 0. A dive the model cannot compute is told in
    // the house error box and the views are left empty; false then. With a
    // model code that names no model the views stay empty without a word.
    bool showDive(DivePtr cDive, DiveCollectionPtr pDives);

    // The chart's DiverMovement.
    void diverMovement(int16_t step);
    // A toolbar key; `pressed` is the check buttons' value after the click.
    void buttonClick(const QString& key, bool pressed = false);
    // The user closed a floating window with its own close box (or another
    // host closed it): its toggle is released and the host's own view shows.
    void floatingClosed(Floating which);
    // The host goes away: it lets go of the floating windows it owns.
    void unloadFloatingWindows();

    DivePtr currentDive() const { return m_currentDive; }
    std::shared_ptr<Profile> profile() const { return m_profile; }
    bool isFloating(Floating which) const { return which == Floating::Display ? m_displayFloating : m_tissueFloating; }
    // The toggle's picture: "dcON"/"dcOFF", "tissueON"/"tissueOFF".
    QString toggleImage(Floating which) const;

    // Hooks of the host window.
    // The main window stores the pending edits of its bound row; false stops the command.
    std::function<bool(const QString& routine)> storePendingEdits;
    // Runs the print dialog, unseen, with the job: doPreview or doPrinter.
    std::function<void(PrinterManager& job, bool preview)> printJob;
    // The loader; replaced by tests that count the loads.
    std::function<DivePtr(int32_t diveID, bool withInfo)> loadDive;
    // The earlier dive for the carry-over icons; replaced by tests.
    std::function<DivePtr(const Dive& dive)> previousDive;
    Planner planner;
    // Told whenever a toggle changed, so the window redraws its buttons.
    std::function<void()> changed;

private:
    void emptyViews();
    void print(bool preview);
    void toggle(Floating which, bool pressed);
    void openPlanner();
    void errorBox(const QString& routine, const QString& what, int32_t number, const QString& description) const;
    void notify() {
        if (changed) changed();
    }

    Host m_host;
    Views m_views;
    DivePtr m_currentDive;
    std::shared_ptr<Profile> m_profile;
    bool m_displayFloating = false;
    bool m_tissueFloating = false;
};
