#include "notes/GeneralInfoPage.h"

#include "gui/platform/FormControls.h"
#include "gui/platform/WindowHelpers.h"
#include "platform/Twips.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }

// Rows of the page in twips: captions at the left, fields beside them, the
// picture at the right.
// The captions' column holds the longest caption ("Nome do mergulhador");
// the fields keep their right edge.
constexpr int kCaptionLeft = 120, kCaptionWidth = 1710;
constexpr int kFieldLeft = 1860, kFieldWidth = 2640, kRowHeight = 315, kRowStep = 405, kFirstRow = 150;
constexpr int kPictureLeft = 4680, kPictureTop = 150, kPictureWidth = 2250, kPictureHeight = 1690;

// The image: stretched to its fixed size, with a border; forwards the mouse.
class PictureBox : public QLabel {
public:
    explicit PictureBox(QWidget* parent) : QLabel(parent) {}
    std::function<void()> doubleClicked;
    std::function<void(Qt::MouseButton, const QPoint&)> pressed;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && doubleClicked) doubleClicked();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (pressed) pressed(e->button(), e->position().toPoint());
    }
};
}  // namespace

namespace {
// Reads a picture no larger than the program's limit, whatever the decoder's
// own default limit of this Qt version is; `tooLarge` tells one refused for it.
QImage readPicture(const QByteArray& bytes, bool* tooLarge) {
    *tooLarge = false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // In megabytes, at 4 bytes a pixel, with room for the decoder's rounding.
    reader.setAllocationLimit(static_cast<int>(GeneralInfoPresenter::kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    if (!reader.canRead()) return QImage();
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > GeneralInfoPresenter::kMaxPicturePixels) {
        *tooLarge = true;
        return QImage();
    }
    return reader.read();
}
}  // namespace

GeneralInfoPresenter::PictureKind GeneralInfoPage::inspect(const QByteArray& bytes) {
    bool tooLarge = false;
    const QImage image = readPicture(bytes, &tooLarge);
    if (tooLarge) return GeneralInfoPresenter::PictureKind::TooLarge;
    return image.isNull() ? GeneralInfoPresenter::PictureKind::NotAPicture : GeneralInfoPresenter::PictureKind::Picture;
}

QImage GeneralInfoPage::decode(const QByteArray& bytes) {
    bool tooLarge = false;
    return readPicture(bytes, &tooLarge);
}

GeneralInfoPage::GeneralInfoPage(QWidget* frame, BrowserPresenter& browser)
    : QObject(frame), m_presenter(browser), m_frame(frame) {
    // Rows in the page's order; the lists stand among the fields.
    struct Row {
        const char* control;
        bool isList;
    };
    const Row rows[]{{"fldDiver", false},      {"fldLocation", false},       {"fldInstructor", false},
                     {"fldDiveMaster", false}, {"fldFriend", false},         {"cmbActivity", true},
                     {"cmbWeather", true},     {"fldAirTemperature", false}, {"cmbWetsuit", true},
                     {"fldWeight", false},     {"fldPoint", false}};
    int top = kFirstRow;
    for (const Row& r : rows) {
        const QString control = QLatin1String(r.control);
        if (r.isList) {
            for (const auto& l : GeneralInfoPresenter::choiceLists()) {
                if (control != QLatin1String(l.control)) continue;
                formControls::captioned<QLabel>(frame, l.label, px(kCaptionLeft, top + 30, kCaptionWidth, 255),
                                                l.caption);
                auto* combo = frame->findChild<QComboBox*>(control);
                if (!combo) combo = formControls::make<QComboBox>(frame, l.control, QRect());
                combo->setGeometry(px(kFieldLeft, top, kFieldWidth, kRowHeight));
                const QString column = QLatin1String(l.column);
                // Only the diver's choice stores: assignments in code raise nothing.
                // The list then shows what is stored, not a choice that was not.
                connect(combo, &QComboBox::activated, this, [this, combo, column] {
                    combo->setCurrentIndex(m_presenter.listClick(column, combo->currentIndex()));
                });
                m_lists.insert(control, combo);
            }
            top += kRowStep;
            continue;
        }
        for (const auto& f : GeneralInfoPresenter::textFields()) {
            if (control != QLatin1String(f.control)) continue;
            formControls::captioned<QLabel>(frame, f.label, px(kCaptionLeft, top + 30, kCaptionWidth, 255), f.caption);
            const bool air = control == QLatin1String("fldAirTemperature");
            auto* edit = formControls::make<QLineEdit>(frame, f.control,
                                                       px(kFieldLeft, top, air ? 900 : kFieldWidth, kRowHeight));
            if (air)
                m_airUnit =
                    formControls::make<QLabel>(frame, "lbl_AirTemperature", px(kFieldLeft + 960, top + 30, 600, 255));
            const QString column = QLatin1String(f.column);
            // The field takes what its column holds: the diver meets the limit while typing or pasting.
            edit->setMaxLength(GeneralInfoPresenter::maxLength(column));
            // textEdited: the diver's typing only, never the page's own filling.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, column](const QString& text) { m_presenter.fieldEdited(column, text); });
            m_fields.insert(control, edit);
        }
        top += kRowStep;
    }

    auto* box = new PictureBox(frame);
    formControls::place(box, "pictureLocation", px(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight));
    box->setFrameShape(QFrame::Box);
    box->setScaledContents(true);
    box->setToolTip(QStringLiteral("1421"));
    box->setProperty("Tag", QStringLiteral("1421"));
    box->doubleClicked = [this] { pictureLocation_DblClick(); };
    box->pressed = [this](Qt::MouseButton b, const QPoint& at) { pictureLocation_MouseDown(b, at); };
    m_pictureBox = box;
}

void GeneralInfoPage::fillGeneralInfoPage() {
    const GeneralInfoPresenter::Page page = m_presenter.fillGeneralInfoPage();
    m_airUnit->setText(page.airTemperatureUnit);
    for (const auto& f : GeneralInfoPresenter::textFields()) {
        QLineEdit* field = m_fields.value(QLatin1String(f.control));
        const QString text = page.texts.value(QLatin1String(f.column));
        // Before the text: a field cuts what is longer than it takes.
        field->setMaxLength(GeneralInfoPresenter::maxLength(QLatin1String(f.column), text));
        field->setText(text);
    }
    for (const auto& l : GeneralInfoPresenter::choiceLists()) {
        QComboBox* combo = m_lists.value(QLatin1String(l.control));
        combo->setCurrentIndex(page.choices.value(QLatin1String(l.column), -1));
    }
    showPicture(page.picture);
}

void GeneralInfoPage::showPicture(const QByteArray& stored) {
    m_picture = QPixmap();
    if (!stored.isEmpty()) {
        // Bytes that are no picture show none; they stay stored as they are.
        QImage image = decode(GeneralInfoPresenter::imageData(stored));
        if (!image.isNull()) m_picture = QPixmap::fromImage(std::move(image));
    }
    m_pictureBox->setPixmap(m_picture);
}

void GeneralInfoPage::pictureLocation_DblClick() {
    QByteArray loaded;
    if (m_presenter.pictureLocation_DblClick(&GeneralInfoPage::inspect, &loaded) ==
        GeneralInfoPresenter::PictureChoice::Loaded)
        showPicture(loaded);
}

void GeneralInfoPage::pictureLocation_MouseDown(Qt::MouseButton button, const QPoint& at) {
    if (button != Qt::RightButton || !showImagePopup) return;
    const QPoint tab = tabControlPlace ? tabControlPlace() : QPoint();
    const QPoint where(tab.x() + twips::fromPixels(m_frame->x()) + 1000 + twips::fromPixels(at.x()),
                       tab.y() + twips::fromPixels(m_frame->y()) + twips::fromPixels(m_pictureBox->y()) / 2 +
                           twips::fromPixels(at.y()));
    showImagePopup(where, hasPicture());
}

void GeneralInfoPage::mnuPopupDeleteImage_Click() {
    m_presenter.mnuPopupDeleteImage_Click();
    showPicture(QByteArray());
}
