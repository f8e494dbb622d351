#pragma once
// The splash window: the program's picture and version while the program starts.
// Borderless, without a way to close it; the start-up unloads it.

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    // Localises and centres the window and writes its version text.
    void load();

    QLabel* Image1 = nullptr;
    QLabel* lblVersion = nullptr;
};
