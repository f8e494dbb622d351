#pragma once
// What the floating "Dive Computer" window decides, without widgets: the screen
// it holds (by the configured model code), where it opens and what it stores
// when it closes, and which host fed it last. Only that host steps its screen,
// so a second host never replays its own dive over the first one's profile.

#include <QList>
#include <QRect>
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

    // Where the window opens (twips, the client area's size): the stored left
    // and top edges, 1000 for a value that is missing or not a number, kept on
    // one of the screens (their available areas in twips).
    static QRect restorePlace(const QList<QRect>& screens);
    // Stores the left and top edges.
    static void storePlace(const QRect& place);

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
