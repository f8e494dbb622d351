/*
 * Passes a host's calls on to the one floating tissue window, which it looks up again for each
 * call because the user can close it at any time; only show() creates a window, and the other
 * calls do nothing when none is loaded.
 */
#include "FloatingTissueAdapter.h"

#include "DisplayTissue.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"

bool FloatingTissueAdapter::isLoaded() const { return frmDisplayTissue::loaded() != nullptr; }

void FloatingTissueAdapter::show() {
    HourglassCursor busy;
    frmDisplayTissue* window = frmDisplayTissue::instance();
    // Connects once per window; connecting at every show would run the host's closed callback
    // several times for one close.
    if (window != m_watched) {
        m_watched = window;
        connect(window, &frmDisplayTissue::closed, this, [this] {
            if (closed) closed();
        });
    }
    window->show();
}

void FloatingTissueAdapter::addProfile(const void* host, std::shared_ptr<Profile> profile) {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) window->addProfileFrom(host, std::move(profile));
}

bool FloatingTissueAdapter::isOwnedBy(const void* host) const {
    const frmDisplayTissue* window = frmDisplayTissue::loaded();
    return window && window->isOwner(host);
}

void FloatingTissueAdapter::updateDisplay(const void* host, int16_t step) {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) window->updateDisplayFrom(host, step);
}

void FloatingTissueAdapter::refresh(const void* host) {
    frmDisplayTissue* window = frmDisplayTissue::loaded();
    // Calls the control directly, so it must check the owner itself.
    if (window && window->isOwner(host)) window->DisplayTissue1->Refresh();
}

void FloatingTissueAdapter::hide() {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) window->hide();
}

void FloatingTissueAdapter::unload() {
    if (frmDisplayTissue* window = frmDisplayTissue::loaded()) forms::unload(window);
}
