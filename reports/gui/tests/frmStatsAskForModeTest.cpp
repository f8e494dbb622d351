// The statistics-mode question as a window: its texts, and each button's answer.
#include "gui/controls/xpButton.h"
#include "gui/stats/frmStatsAskForMode.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(frmStatsAskForModeTest, TextsAndAnswers) {
    TestEnvironment env;
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    Settings::instance().setCurrentStatisticsMode(3);
    // The rows depend on their order, because the setting carries over from one to the next. It
    // starts at 3 and stays there without the check mark, becomes 2 with it, and a cancel leaves
    // that 2 alone even though the box is checked.
    struct Case {
        const char* button;
        bool check;
        int16_t mode;
        int16_t setting;
    };
    const Case cases[] = {
        {"btnAllLogbooks", false, 2, 3}, {"btnCurrentLogbook", true, 0, 2}, {"btnCancel", true, -1, 2}};
    for (const Case& c : cases) {
        // A new dialog for each row, so no answer is left from the row before.
        frmStatsAskForMode dialog;
        dialog.load();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Statistics Mode"));
        EXPECT_EQ(dialog.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Statistics Mode"));
        EXPECT_EQ(dialog.findChild<xpButton*>("btnCurrentLogbook")->Caption(), QStringLiteral("Current Logbook"));
        dialog.findChild<QCheckBox*>("chkDontShowInFuture")->setChecked(c.check);
        // The signal is emitted directly, so the answer is tested without a modal loop.
        emit dialog.findChild<xpButton*>(c.button)->Click();
        EXPECT_EQ(dialog.getStatsMode(), c.mode) << c.button;
        EXPECT_EQ(Settings::instance().currentStatisticsMode(), c.setting) << c.button;
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace
