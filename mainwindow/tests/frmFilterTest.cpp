// The dive filter dialog as a window: texts, enabling, and OK with a bad entry
// and then a good one.
#include "filter/frmFilter.h"
#include "gui/controls/xpButton.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// One dialog goes through both attempts in order. The rejected OK has to leave isOk() and the
// stored filter as they were, so that the second OK, after the end depth is corrected, is seen to
// change both.
TEST(frmFilterTest, EntriesFollowTheirCheckBoxesAndOkChecksThem) {
    TestEnvironment env;
    ScriptedMessageService boxes;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    // Settings is a shared instance, so the filter is reset first. When isFilterOn() is still
    // false after the rejected OK, that shows nothing was stored.
    Settings::instance().setCurrentFilter(Settings::instance().unfilteredQuery());
    frmFilter dialog;
    dialog.load();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Dive Filter"));
    EXPECT_EQ(dialog.findChild<QRadioButton*>("optNODEC")->text(), QStringLiteral("No-decompression dives (NODEC)"));
    EXPECT_EQ(dialog.findChild<QLabel*>("lbl_Depth(0)")->text(), QStringLiteral("(meters)"));
    auto* activity = dialog.findChild<QComboBox*>("cmbActivity");
    EXPECT_EQ(activity->count(), 13);
    EXPECT_EQ(activity->itemText(4), QStringLiteral("Night"));
    auto* lower = dialog.findChild<QLineEdit*>("fldStartDepth");
    auto* upper = dialog.findChild<QLineEdit*>("fldStopDepth");
    EXPECT_FALSE(lower->isEnabled());
    EXPECT_FALSE(activity->isEnabled());
    EXPECT_FALSE(dialog.findChild<QDateTimeEdit*>("startDTPicker")->isEnabled());

    dialog.findChild<QCheckBox*>("chkBetween")->setChecked(true);
    EXPECT_TRUE(lower->isEnabled());
    lower->setText(QStringLiteral("10"));
    // The start depth 10 is a number and this text is not, so the one message has to name the end
    // depth.
    upper->setText(QStringLiteral("3O"));  // a letter O
    emit dialog.findChild<xpButton*>("btnOk")->Click();
    EXPECT_FALSE(dialog.isOk());
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid end depth."});
    EXPECT_FALSE(Settings::instance().isFilterOn());

    upper->setText(QStringLiteral("30"));
    dialog.findChild<QRadioButton*>("optInDECO")->setChecked(true);
    emit dialog.findChild<xpButton*>("btnOk")->Click();
    EXPECT_TRUE(dialog.isOk());
    // The whole query is compared, double spaces included. Each choice adds its own AND clause
    // after the DIVE_ID condition: DECO_FLAG <> 0 from the radio button, then BETWEEN 10 AND 30
    // from the two depth fields.
    EXPECT_EQ(
        Settings::instance().currentFilter(),
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND DECO_FLAG <> 0  AND MAX_DEPTH BETWEEN 10 AND "
                       "30  ORDER BY [DATETIME] DESC"));
}

}  // namespace
