#pragma once
// What the floating "Dive Computer" window decides, without widgets: the screen
// it holds (by the configured model code), where it opens and what it stores
// when it closes, and which host fed it last. Only that host steps its screen,
// so a second host never replays its own dive over the first one's profile.

#include <QString>
#include <optional>

class FloatingDisplayPresenter {
public:
    // The client area, twips; the same for every model's screen.
    static constexpr int kClientWidth = 3915;
    static constexpr int kClientHeight = 4770;
    // The screen inside it.
    static constexpr int kDisplayLeft = 1, kDisplayTop = 1, kDisplayWidth = 3975, kDisplayHeight = 4830;
    static constexpr int kDefaultPlace = 1000;

    // The screen's class identifier for the configured model code; none when
    // the code names no model.
    static std::optional<QString> classIdentifier();

    // The stored left and top edges in twips; 1000 for a value that is missing
    // or not a whole number.
    static int storedLeft();
    static int storedTop();
    static void storePlace(int left, int top);

    // The host that attached its profile last; hosts are told apart by address.
    void attach(const void* host) { m_owner = host; }
    bool isOwner(const void* host) const { return host && host == m_owner; }
    void detach(const void* host) {
        if (m_owner == host) m_owner = nullptr;
    }
    const void* owner() const { return m_owner; }

private:
    const void* m_owner = nullptr;
};
