#pragma once
// The floating "Dive Computer" window: a small tool window, above the other
// windows without taking the focus and not in the task bar, holding a second
// screen of the configured dive computer so the user can keep it beside the
// chart. One for the whole program. It remembers its place, tells its hosts when
// the user closes it, and remembers which host attached its profile so that only
// that host steps it.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

class DisplayControl;
class FloatingDisplayPresenter;
class Profile;

class frmDiveComputerDisplay : public QWidget {
    Q_OBJECT
public:
    // The loaded window, loading it first when needed; it is placed, topmost and shown.
    static frmDiveComputerDisplay* load();
    static frmDiveComputerDisplay* instance() { return load(); }
    // The loaded window, or nullptr.
    static frmDiveComputerDisplay* loaded();

    ~frmDiveComputerDisplay() override;

    // The screen the window created; nullptr when the configured model code has none.
    QPointer<DisplayControl> DiveComputerDisplay;

    // The hosts feed it through these: attaching makes a host the owner, and the
    // other calls do nothing for any other host.
    void addProfileFrom(const void* host, std::shared_ptr<Profile> profile);
    void updateDisplayFrom(const void* host, int16_t step);
    void updateDepthFrom(const void* host, float depth);
    void resetDisplayFrom(const void* host);
    void refreshFrom(const void* host);
    // A host that goes away lets go of the window.
    void detach(const void* host);
    bool isOwner(const void* host) const;

signals:
    // The window is being unloaded (close box, its host, program end).
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmDiveComputerDisplay();
    std::unique_ptr<FloatingDisplayPresenter> m_presenter;
    bool m_unloading = false;
    QRect m_restoredPlace;  // twips
};
