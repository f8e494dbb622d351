// The drawing state every page relies on: where the current position goes
// after a text, a line or a circle, and which operations only the printer gets.
#include "page/RecordingPageDevice.h"

#include <gtest/gtest.h>

using Kind = RecordingPageDevice::Kind;

TEST(PageDevice, PrintEndsTheLineAtTheLeftEdgeOneLineLower) {
    RecordingPageDevice d;
    d.setFont(DeviceFont{QStringLiteral("Tahoma"), false, false, 8});
    d.moveTo(2400, 900);
    d.print(QStringLiteral("Computer Model: "), false);
    EXPECT_DOUBLE_EQ(d.currentX(), 2400 + 16 * 80);
    EXPECT_DOUBLE_EQ(d.currentY(), 900);
    d.print(QStringLiteral("kavo"));
    EXPECT_DOUBLE_EQ(d.currentX(), 0);
    EXPECT_DOUBLE_EQ(d.currentY(), 900 + 192);
    ASSERT_EQ(d.texts().size(), 2u);
    EXPECT_DOUBLE_EQ(d.texts()[1].x1, 2400 + 16 * 80);
}

TEST(PageDevice, ATurnedTextStandsInItsBoxBelowTheCurrentPosition) {
    RecordingPageDevice d;
    d.setFont(DeviceFont{QStringLiteral("Tahoma"), false, false, 8});
    d.moveTo(1000, 500);
    d.printTurned(QStringLiteral("Night"));
    ASSERT_EQ(d.ofKind(Kind::TurnedText).size(), 1u);
    const RecordingPageDevice::Op op = d.ofKind(Kind::TurnedText)[0];
    // A line high across, the text's width down.
    EXPECT_DOUBLE_EQ(op.x1, 1000);
    EXPECT_DOUBLE_EQ(op.y1, 500);
    EXPECT_DOUBLE_EQ(op.x2, 1000 + 192);
    EXPECT_DOUBLE_EQ(op.y2, 500 + 5 * 80);
    EXPECT_DOUBLE_EQ(d.currentX(), 1000 + 192);
    EXPECT_DOUBLE_EQ(d.currentY(), 500);
    EXPECT_TRUE(d.texts().empty());
}

TEST(PageDevice, LinesAndCirclesMoveTheCurrentPosition) {
    RecordingPageDevice d;
    d.line(10, 20, 30, 40);
    EXPECT_DOUBLE_EQ(d.currentX(), 30);
    EXPECT_DOUBLE_EQ(d.currentY(), 40);
    d.lineTo(50, 60, rgbColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(d.ops().back().x1, 30);
    EXPECT_EQ(d.ops().back().color, 0x0000FF);
    d.circle(100, 200, 100);
    EXPECT_DOUBLE_EQ(d.currentX(), 100);
    EXPECT_DOUBLE_EQ(d.currentY(), 200);
}

TEST(PageDevice, ForegroundColourAndWidthAreRecordedWithEachOperation) {
    RecordingPageDevice d;
    d.setForeColor(rgbColor(128, 128, 128));
    d.setDrawWidth(0);
    d.box(0, 0, 10, 10);
    EXPECT_EQ(d.ops().back().color, 0x808080);
    EXPECT_EQ(d.ops().back().width, 1);
}

TEST(PageDevice, TheSymbolCheckCharacterIsACheckMark) {
    RecordingPageDevice d;
    d.setFont(DeviceFont{QStringLiteral("Wingdings"), false, false, 8});
    d.print(PageDevice::CHECK_CHAR);
    d.setFont(DeviceFont{QStringLiteral("Tahoma"), false, false, 8});
    d.print(PageDevice::CHECK_CHAR);
    ASSERT_EQ(d.ops().size(), 2u);
    EXPECT_EQ(d.ops()[0].kind, Kind::CheckMark);
    EXPECT_EQ(d.ops()[1].kind, Kind::Text);
}

TEST(PageDevice, PageBreaksAndEndOfDocumentReachOnlyThePrinter) {
    RecordingPageDevice printer(15000, 11000, true);
    RecordingPageDevice picture(15000, 11000, false);
    for (RecordingPageDevice* d : {&printer, &picture}) {
        d->newPage();
        d->endDoc();
    }
    EXPECT_EQ(printer.pageBreaks(), 1);
    EXPECT_EQ(printer.endDocs(), 1);
    EXPECT_TRUE(picture.ops().empty());
}

TEST(PageDevice, AnEmptyTextDrawsNothingButEndsTheLine) {
    RecordingPageDevice d;
    d.moveTo(500, 500);
    d.print(QString());
    EXPECT_TRUE(d.ops().empty());
    EXPECT_DOUBLE_EQ(d.currentX(), 0);
    EXPECT_DOUBLE_EQ(d.currentY(), 500 + 192);
}
