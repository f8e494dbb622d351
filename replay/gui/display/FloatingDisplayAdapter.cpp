/*
 * Passes a host's calls on to the one shared window, which is looked up again through loaded() for
 * each call. Only show() loads it; the other calls do nothing, or answer false, while no window is
 * loaded. The data calls carry the host pointer along, so that the window can tell which host is
 * speaking.
 */
#include "display/FloatingDisplayAdapter.h"

#include "gui/platform/FormRegistry.h"
#include "gui/platform/HourglassCursor.h"

bool FloatingDisplayAdapter::isLoaded() const { return frmDiveComputerDisplay::loaded() != nullptr; }

void FloatingDisplayAdapter::show() {
    HourglassCursor busy;
    frmDiveComputerDisplay* window = frmDiveComputerDisplay::load();
    // show() may run many times on one window; a second connection would call `closed` twice for
    // one closing.
    if (window != m_watched) {
        m_watched = window;
        // With `this` as the context, the connection ends when the adapter is destroyed.
        connect(window, &frmDiveComputerDisplay::closed, this, [this] {
            if (closed) closed();
        });
    }
    window->show();
}

void FloatingDisplayAdapter::addProfile(const void* host, std::shared_ptr<Profile> profile) {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded())
        window->addProfileFrom(host, std::move(profile));
}

bool FloatingDisplayAdapter::isOwnedBy(const void* host) const {
    const frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded();
    return window && window->isOwner(host);
}

void FloatingDisplayAdapter::updateDisplay(const void* host, int16_t step) {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->updateDisplayFrom(host, step);
}

void FloatingDisplayAdapter::updateDepth(const void* host, float metres) {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->updateDepthFrom(host, metres);
}

void FloatingDisplayAdapter::resetDisplay(const void* host) {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->resetDisplayFrom(host);
}

void FloatingDisplayAdapter::refresh(const void* host) {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->refreshFrom(host);
}

// No host is passed here or in unload(), so both act on the window whoever owns it.
void FloatingDisplayAdapter::hide() {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) window->hide();
}

void FloatingDisplayAdapter::unload() {
    if (frmDiveComputerDisplay* window = frmDiveComputerDisplay::loaded()) forms::unload(window);
}
