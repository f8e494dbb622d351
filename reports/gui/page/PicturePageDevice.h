#pragma once
// The page device of the preview: the page recorded once into a QPicture in
// twips, the printable area's top-left at its offset inside the paper, so the
// preview paints the picture at any zoom without drawing the page again.

#include "gui/page/QPainterPageDevice.h"

#include <QPicture>

class PicturePageDevice final : public QPainterPageDevice {
public:
    // `paper`: the whole sheet in twips; `printable`: the printable area inside it.
    PicturePageDevice(QSizeF paper, QRectF printable);
    ~PicturePageDevice() override;

    bool isPrinter() const override { return false; }
    // Ends the recording and gives the picture (in twips of the sheet).
    const QPicture& picture();
    QSizeF paperTwips() const { return m_paper; }
    QRectF printableTwips() const { return m_printable; }

    // Twips of one screen pixel.
    static constexpr double TWIPS_PER_PIXEL = 15.0;

protected:
    QPainter& painter() override;

private:
    QSizeF m_paper;
    QRectF m_printable;
    QPicture m_picture;
    QPainter m_painter;
    bool m_finished = false;
};
