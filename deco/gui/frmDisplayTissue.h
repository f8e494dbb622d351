#pragma once
// "Tissue Display": a sizable floating tool window that holds a second set of
// tissue bars (DisplayTissue1), above the other windows without taking the
// focus. One per program. It opens where it was last closed (settings values
// TissueDisplayLeft/Top/Width/Height, twips) and saves its place when it unloads.

#include <QRect>
#include <QWidget>

class DisplayTissue;

class frmDisplayTissue : public QWidget {
    Q_OBJECT

public:
    // Defaults when nothing usable is stored, twips.
    static constexpr QRect DefaultPlace{1000, 1000, 3165, 1950};

    // The loaded window, or a new one, loaded (not shown again when it is).
    static frmDisplayTissue* instance();

    explicit frmDisplayTissue(QWidget* parent = nullptr);
    ~frmDisplayTissue() override;

    // Shows itself topmost without taking the focus, then takes its stored place.
    void load();
    // The window's place and size in twips as stored.
    QRect placeInTwips() const;

    DisplayTissue* DisplayTissue1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_loaded = false;
};
