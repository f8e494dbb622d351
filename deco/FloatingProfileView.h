#pragma once
// One of the two floating windows (the dive computer's screen, the tissue
// bars) as every host sees it: the main window's profile page, the profile
// window and the planner drive both windows through this one interface. The
// windows are shared by all hosts; hosts are told apart by address. The host
// that gave a window its profile last owns it, and only the owner's calls
// reach the window's control. Members a window has no use for (the tissue
// bars have no depth between samples) do nothing.
//
// Widget-free: the windows implement it over their controls, tests record it.

#include <cstdint>
#include <functional>
#include <memory>

class Profile;

class FloatingProfileView {
public:
    virtual ~FloatingProfileView() = default;

    virtual bool isLoaded() const = 0;
    // Loads the window when it is not loaded and makes it visible.
    virtual void show() = 0;
    // Gives the window the host's profile; the host becomes its owner.
    virtual void addProfile(const void* host, std::shared_ptr<Profile> profile) = 0;
    virtual bool isOwnedBy(const void* host) const = 0;
    // The owner's replay step, depth between two samples, reset and repaint.
    virtual void updateDisplay(const void* host, int16_t step) = 0;
    virtual void updateDepth(const void* host, float metres) = 0;
    virtual void resetDisplay(const void* host) = 0;
    virtual void refresh(const void* host) = 0;
    // Hides the window when it is loaded; it stays loaded.
    virtual void hide() = 0;
    // Unloads the window when it is loaded.
    virtual void unload() = 0;

    // Shows the window with the host's profile at `step`.
    void showFor(const void* host, std::shared_ptr<Profile> profile, int16_t step) {
        show();
        addProfile(host, std::move(profile));
        updateDisplay(host, step);
    }

    // Told when the window goes away (its close box, another host, the
    // program's end) after this view has shown it.
    std::function<void()> closed;
};
