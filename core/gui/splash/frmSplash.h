#pragma once
// The splash window: the program's picture and version while the main window
// is being prepared. Borderless, centred, no task-bar entry, nothing to close it.

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    // Localises, centres and writes the version; registers the window as loaded.
    void load();
    QLabel* lblVersion() const { return m_version; }

private:
    QLabel* m_picture = nullptr;
    QLabel* m_version = nullptr;
};
