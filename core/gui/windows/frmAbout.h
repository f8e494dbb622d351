#pragma once
// The about box: the program's version, a short notice on copying, the versions
// of the download drivers, and a button that starts the desktop's
// system-information program. Modal, owned by the main window; OK unloads it.

#include <QDialog>

class QFrame;
class QLabel;
class xpButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // Centres and localises the window, asks the drivers for their versions and
    // writes the version texts and the caption.
    void load();
    // Starts the system-information program; every failure shows text 3030.
    void StartSysInfo();

    QLabel* Image1 = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDllVersion = nullptr;
    QFrame* Line1_0 = nullptr;
    QFrame* Line1_1 = nullptr;
    xpButton* cmdSysInfo = nullptr;
    xpButton* cmdOK = nullptr;

public slots:
    void done(int result) override;

private:
    bool m_unloading = false;
};
