/*
 * Records a page into a picture through one painter that is open from construction until the
 * picture is taken.
 */
#include "gui/page/PicturePageDevice.h"

#include "platform/AppError.h"

PicturePageDevice::PicturePageDevice(QSizeF paper, QRectF printable)
    : QPainterPageDevice(1.0, TWIPS_PER_PIXEL, printable.size()), m_paper(paper), m_printable(printable) {
    m_painter.begin(&m_picture);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.translate(printable.topLeft());
}

PicturePageDevice::~PicturePageDevice() {
    if (m_painter.isActive()) m_painter.end();
}

QPainter& PicturePageDevice::painter() {
    // The picture is complete once taken; nothing is drawn over it later.
    if (m_finished)
        throw AppError(ErrorNumber::ObjectRequired, QStringLiteral("Preview"), QStringLiteral("Page already drawn"));
    return m_painter;
}

// Later calls find the painter ended and return the same picture. The reference is to a member, so
// it must not outlive the device.
const QPicture& PicturePageDevice::picture() {
    if (m_painter.isActive()) m_painter.end();
    m_finished = true;
    return m_picture;
}
