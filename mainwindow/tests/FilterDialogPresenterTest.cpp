// The dive filter dialog's decisions: enabled entries, the unit text, and OK's
// checks with their boxes, without the window.
#include "filter/FilterDialogPresenter.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from English texts and an unfiltered query, because both live in the Settings
// singleton rather than in the presenter. The texts are compared literally below, so the language
// has to be fixed first. Googletest builds the fixture's members before it calls SetUp, so the
// environment already stands when the settings are written.
class FilterDialogPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
        Settings::instance().setCurrentFilter(Settings::instance().unfilteredQuery());
    }
    TestEnvironment env;
    ScriptedMessageService boxes;
};

TEST_F(FilterDialogPresenterTest, CheckBoxesEnableTheirEntries) {
    FilterDialogPresenter p;
    EXPECT_FALSE(p.datePickersEnabled() || p.depthFieldsEnabled() || p.activityListEnabled() || p.gasOptionsEnabled());
    // The colour follows the enabled state: grey while the depth box is unchecked, white once it
    // is checked.
    EXPECT_EQ(p.depthFieldBackground(), 0xC0C0C0u);
    p.choices().byDepth = true;
    p.choices().byGas = true;
    EXPECT_TRUE(p.depthFieldsEnabled());
    EXPECT_EQ(p.depthFieldBackground(), 0xFFFFFFu);
    EXPECT_TRUE(p.gasOptionsEnabled());
    EXPECT_EQ(p.depthUnitText(), QStringLiteral("(meters)"));
    // The unit is switched while the same presenter lives on, so the text has to be worked out at
    // each call and not kept from construction.
    Internationalization::instance().setMeasureUnit(Internationalization::IMPERIAL);
    EXPECT_EQ(p.depthUnitText(), QStringLiteral("(feet)"));
}

TEST_F(FilterDialogPresenterTest, FailedChecksShowEachBoxAndKeepTheFilter) {
    const QString before = Settings::instance().currentFilter();
    FilterDialogPresenter p;
    p.choices().byDate = true;
    // Only the start is emptied; the end keeps its value, so the date check gives one box. In the
    // depth pair "10" passes and "deep" does not, which gives the second. The expected list also
    // fixes the order, dates before depths.
    p.choices().start.reset();
    p.choices().byDepth = true;
    p.choices().lowerDepth = QStringLiteral("10");
    p.choices().upperDepth = QStringLiteral("deep");
    EXPECT_FALSE(p.ok());
    EXPECT_FALSE(p.isOk());
    EXPECT_EQ(boxes.texts(), (QStringList{"Invalid start date.", "Invalid end depth."}));
    EXPECT_EQ(boxes.shown()[0].style, MsgStyle::Critical);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Warning!"));
    p.cancel();
    EXPECT_EQ(Settings::instance().currentFilter(), before);
    EXPECT_FALSE(Settings::instance().isFilterOn());
}

TEST_F(FilterDialogPresenterTest, OkStoresTheFilterWithTheBottomTimeOfTheConfiguredFamily) {
    Settings::instance().setCurrentDiveComputer(128);
    FilterDialogPresenter p;
    p.choices().byGas = true;
    p.choices().gas = FilterChoices::Gas::BottomTime;
    EXPECT_TRUE(p.ok());
    EXPECT_TRUE(boxes.shown().empty());
    // The comparison is exact, double spaces included. The condition on DIVE_ID lets each further
    // condition start with AND, and with computer 128 the bottom time choice becomes DIVE_MODE =
    // 3.
    EXPECT_EQ(
        Settings::instance().currentFilter(),
        QStringLiteral("SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL  AND DIVE_MODE = 3  ORDER BY [DATETIME] DESC"));
    EXPECT_TRUE(Settings::instance().isFilterOn());
}

TEST_F(FilterDialogPresenterTest, UntouchedPickersSelectTheMinuteTheDialogOpened) {
    FilterDialogPresenter p;
    p.choices().byDate = true;
    ASSERT_TRUE(p.ok());
    // The minute is read from the presenter's own choices and not from the clock, so a test that
    // runs across a full minute still passes. Both ends of the BETWEEN are this one value, as
    // arg() fills in every %1.
    const QString minute = p.choices().start->toString(QStringLiteral("MM'/'dd'/'yyyy HH:mm"));
    EXPECT_TRUE(Settings::instance().currentFilter().contains(QStringLiteral("BETWEEN #%1# AND #%1#").arg(minute)));
}

}  // namespace
