#pragma once
// A page device that draws nothing and remembers every operation, in twips,
// with the state it was drawn in. Text metrics are fixed by the font size
// alone (a line is 24 twips a point high, a character 10 twips a point wide),
// so recorded positions do not depend on the fonts installed; a test that
// checks what fits hands in the metrics of the faces instead.

#include "page/PageDevice.h"

#include <functional>
#include <vector>

class RecordingPageDevice final : public PageDevice {
public:
    // TurnedText: its box from (x1, y1) to (x2, y2), the text reading upwards.
    enum class Kind { Line, Box, FilledBox, Circle, Text, TurnedText, CheckMark, NewPage, EndDoc };

    struct Op {
        Kind kind = Kind::Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre in x1, y1 and radius in x2
        int32_t color = 0;
        int width = 1;
        LineStyle style = LineStyle::Solid;
        DeviceFont font;
        QString text;
    };

    RecordingPageDevice(double width = 15000, double height = 11000, bool printer = true)
        : m_width(width), m_height(height), m_printer(printer) {}

    double scaleWidth() const override { return m_width; }
    double scaleHeight() const override { return m_height; }
    bool isPrinter() const override { return m_printer; }

    const std::vector<Op>& ops() const { return m_ops; }
    void clear() { m_ops.clear(); }
    // Called before every recorded drawing operation; a test throws from it to
    // make the device fail part-way.
    std::function<void(const Op&)> beforeOp;
    // The metrics of real faces, in twips, for tests that check what fits;
    // without them the fixed metrics below apply.
    std::function<double(const DeviceFont&, const QString&)> measureTextWidth;
    std::function<double(const DeviceFont&)> measureLineHeight;

    // Reading helpers for tests.
    std::vector<Op> ofKind(Kind kind) const;
    std::vector<Op> texts() const { return ofKind(Kind::Text); }
    // The first text equal to `text`, or nullptr.
    const Op* findText(const QString& text) const;
    // Recorded pages: new-page marks plus one when anything was drawn after the last.
    int pageBreaks() const { return static_cast<int>(ofKind(Kind::NewPage).size()); }
    int endDocs() const { return static_cast<int>(ofKind(Kind::EndDoc).size()); }
    // Documents delivered, and a hook a test throws from to fail the delivery.
    int deliveries() const { return m_deliveries; }
    std::function<void()> onDeliver;

    static double lineHeight(double points) { return points * 24; }
    static double charWidth(double points) { return points * 10; }

protected:
    void drawLine(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawBox(double x1, double y1, double x2, double y2, int32_t color, bool filled) override;
    void drawCircle(double x, double y, double radius, int32_t color) override;
    void drawText(double x, double y, const QString& text) override;
    void drawTurnedText(double x, double y, const QString& text) override;
    void drawCheckMark(double x, double y, double size, int32_t color) override;
    double measureWidth(const QString& text) const override;
    double measureHeight(const QString& text) const override;
    void doNewPage() override;
    void doEndDoc() override;
    void doDeliver() override;

private:
    void record(Op op);

    double m_width;
    double m_height;
    bool m_printer;
    std::vector<Op> m_ops;
    int m_deliveries = 0;
};
