#pragma once
// "Tissue Display": a sizable floating tool window that holds a second set of
// tissue bars (DisplayTissue1), above the other windows without taking the
// focus. One per program. It opens where it was last closed (settings values
// TissueDisplayLeft/Top/Width/Height, twips) and saves its place when it unloads.
// It tells its hosts when it is closed, and remembers which host attached its
// profile last so that only that host steps its bars.

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>

class DisplayTissue;
class Profile;

class frmDisplayTissue : public QWidget {
    Q_OBJECT

public:
    // Defaults when nothing usable is stored, twips.
    static constexpr QRect DefaultPlace{1000, 1000, 3165, 1950};

    // The loaded window, or a new one, loaded (not shown again when it is).
    static frmDisplayTissue* instance();
    // The loaded window, or nullptr.
    static frmDisplayTissue* loaded();

    explicit frmDisplayTissue(QWidget* parent = nullptr);
    ~frmDisplayTissue() override;

    // Shows itself topmost without taking the focus, then takes its stored place.
    void load();
    // The window's place and size in twips as stored: its inner area, which
    // the load restores.
    QRect placeInTwips() const;

    DisplayTissue* DisplayTissue1 = nullptr;

    // The hosts feed it through these: attaching makes a host the owner, and
    // a step of any other host does nothing.
    void addProfileFrom(const void* host, std::shared_ptr<const Profile> profile);
    void updateDisplayFrom(const void* host, int16_t step);
    void refreshFrom(const void* host);
    bool isOwner(const void* host) const { return host && host == m_owner; }

signals:
    // The window is being unloaded (close box, a host, program end).
    void closed();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_loaded = false;
    QRect m_restoredPlace;  // twips
    const void* m_owner = nullptr;
};
