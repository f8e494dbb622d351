#pragma once
// The page device on a painter that a widget already holds in its paint
// event: twips become screen pixels at the program's fixed 15 twips a pixel,
// so a chart drawn here has the geometry it has on the page.

#include "gui/page/QPainterPageDevice.h"

class ScreenPageDevice final : public QPainterPageDevice {
public:
    // `painter` must stay active while the device draws; `size` in twips.
    ScreenPageDevice(QPainter& painter, QSizeF size);

    bool isPrinter() const override { return false; }

protected:
    QPainter& painter() override { return m_painter; }

private:
    QPainter& m_painter;
};
