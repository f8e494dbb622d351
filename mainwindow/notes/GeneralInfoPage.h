#pragma once
// The General Info page: the diver's fields bound to the current dive row,
// the three choice lists, the air temperature's unit and the site picture.
// It draws what GeneralInfoPresenter reads and forwards the diver's input;
// filling it never writes.

#include "notes/GeneralInfoPresenter.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class GeneralInfoPage : public QObject {
public:
    // Builds the page's controls in `frame`; the three lists are those the
    // window made there (named as the lists of GeneralInfoPresenter). The page
    // shows the browser's bound row.
    GeneralInfoPage(QWidget* frame, BrowserPresenter& browser);

    void fillGeneralInfoPage();
    // The pop-up's Delete Image.
    void mnuPopupDeleteImage_Click();
    // The picture's double click and mouse press (x, y in the image, pixels).
    void pictureLocation_DblClick();
    void pictureLocation_MouseDown(Qt::MouseButton button, const QPoint& at);

    bool hasPicture() const { return !m_picture.isNull(); }
    QLabel* picture() const { return m_pictureBox; }
    QLineEdit* field(const QString& control) const { return m_fields.value(control); }
    QComboBox* list(const QString& control) const { return m_lists.value(control); }
    QLabel* airTemperatureUnit() const { return m_airUnit; }

    // Opens the image pop-up with Delete Image enabled or not, at a point in
    // the window's client coordinates (twips); set by the window.
    std::function<void(const QPoint& clientTwips, bool deleteEnabled)> showImagePopup;
    // Where the tab control stands in the window's client (twips).
    std::function<QPoint()> tabControlPlace;

    // What bytes are as a site picture: one that decodes within the limits of
    // GeneralInfoPresenter, one larger than those, or none.
    static GeneralInfoPresenter::PictureKind inspect(const QByteArray& bytes);
    // The picture in stored bytes, decoded within the same limits; null when
    // there is none.
    static QImage decode(const QByteArray& bytes);

private:
    void showPicture(const QByteArray& stored);

    GeneralInfoPresenter m_presenter;
    QWidget* m_frame;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, QComboBox*> m_lists;
    QLabel* m_airUnit = nullptr;
    QLabel* m_pictureBox = nullptr;
    QPixmap m_picture;
};
