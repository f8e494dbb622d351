#pragma once
// The connection confirmation: on which serial port the program waits, what to
// do with the dive computer, a picture of the model in its interface, OK and
// Cancel. It draws what ConnectionConfirmPresenter decides.

#include "ConnectionConfirmPresenter.h"

#include <QDialog>

class QLabel;
class xpButton;

class frmDownloadConfirmDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmDownloadConfirmDialog(QWidget* parent = nullptr);

    // The loading sequence; registers the dialog as loaded.
    void load();
    bool isOk() const { return m_presenter.isOk(); }
    const ConnectionConfirmPresenter& presenter() const { return m_presenter; }

public slots:
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void reject() override;

private:
    ConnectionConfirmPresenter m_presenter;
    QLabel* m_banner = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_title1 = nullptr;
    QLabel* m_shape = nullptr;
    QLabel* m_images[4] = {};
    xpButton* m_ok = nullptr;
    xpButton* m_cancel = nullptr;
};
