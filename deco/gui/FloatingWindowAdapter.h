#pragma once
// One of the two floating windows (frmDiveComputerDisplay, frmDisplayTissue)
// as one host drives it, through the window's own members: `loaded()` and
// `instance()` (which loads and shows it, or answers the loaded one), the
// host-aware `addProfileFrom`, `isOwner`, `updateDisplayFrom`, `refreshFrom`
// and, where the window has them, `updateDepthFrom` and `resetDisplayFrom`;
// its signal `closed` is passed on to the host.

#include "FloatingProfileView.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"

#include <QObject>
#include <QPointer>

template <class Window>
class FloatingWindowAdapter : public QObject, public FloatingProfileView {
public:
    bool isLoaded() const override { return Window::loaded() != nullptr; }

    void show() override {
        HourglassCursor busy;
        Window* window = Window::instance();
        if (window != m_watched) {
            m_watched = window;
            connect(window, &Window::closed, this, [this] {
                if (closed) closed();
            });
        }
        window->show();
    }

    void addProfile(const void* host, std::shared_ptr<Profile> profile) override {
        if (Window* window = Window::loaded()) window->addProfileFrom(host, std::move(profile));
    }

    bool isOwnedBy(const void* host) const override {
        const Window* window = Window::loaded();
        return window && window->isOwner(host);
    }

    void updateDisplay(const void* host, int16_t step) override {
        if (Window* window = Window::loaded()) window->updateDisplayFrom(host, step);
    }

    void updateDepth(const void* host, float metres) override {
        if constexpr (requires(Window * w) { w->updateDepthFrom(host, metres); }) {
            if (Window* window = Window::loaded()) window->updateDepthFrom(host, metres);
        }
    }

    void resetDisplay(const void* host) override {
        if constexpr (requires(Window * w) { w->resetDisplayFrom(host); }) {
            if (Window* window = Window::loaded()) window->resetDisplayFrom(host);
        }
    }

    void refresh(const void* host) override {
        if (Window* window = Window::loaded()) window->refreshFrom(host);
    }

    void hide() override {
        if (Window* window = Window::loaded()) window->hide();
    }

    void unload() override {
        if (Window* window = Window::loaded()) forms::unload(window);
    }

private:
    QPointer<Window> m_watched;
};
