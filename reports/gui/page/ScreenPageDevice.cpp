/*
 * Makes one painter unit one screen pixel and draws on the caller's painter.
 */
#include "gui/page/ScreenPageDevice.h"

#include "platform/Twips.h"

ScreenPageDevice::ScreenPageDevice(QPainter& painter, QSizeF size)
    : QPainterPageDevice(1.0 / twips::PerPixel, twips::PerPixel, size), m_painter(painter) {}
