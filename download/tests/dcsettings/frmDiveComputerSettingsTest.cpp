/*
 * Drives the dive computer settings window through real mouse and key events and compares the
 * controls with the dcSettings record behind it. The fixture picks the model, loads and shows the
 * form, and deletes it after each test unless the test has already closed it. Edits stay in the
 * controls until one of the two Set buttons copies them to the record: Set Data for the settings,
 * Set Date Time for the two dates. Tests that click a control on another tab turn to that page
 * first.
 */
#include "dcsettings/frmDiveComputerSettings.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {
QStringList entries(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// The window as the main window opens it: modeless, loaded and shown.
struct Window : ::testing::Test {
    TestEnvironment env;
    // Goes back to null by itself when the form is deleted, so a test can see that closing has
    // destroyed the window, and TearDown never deletes it twice.
    QPointer<frmDiveComputerSettings> form;

    void open(int32_t model = dcKavo) {
        // The mode list depends on the current model, so the model has to be set before the form
        // is built and loaded.
        Settings::instance().setCurrentDiveComputer(model);
        form = new frmDiveComputerSettings;
        form->load();
        form->show();
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Runs before the fixture's members are destroyed, so the form goes while env still exists.
    // Deleting null, after a test that closed the window, does nothing.
    void TearDown() override { delete form.data(); }

    // Check boxes and radio buttons react only over their indicator and caption. A click in the
    // middle of a wide one could miss, so this one lands five pixels from the left edge.
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }
    void click(xpButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    void page(int index) {
        form->tabSettings->setCurrentIndex(index);
        // Lets the new page be shown and laid out before a test clicks on it or measures it.
        QApplication::processEvents();
    }
};

using DiveComputerSettingsWindow = Window;
}  // namespace

TEST_F(DiveComputerSettingsWindow, OpensOnTheFirstTabWithTheNewRecord) {
    open();
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->size(), QSize(651, 378));
    EXPECT_FALSE(form->isModal());
    EXPECT_TRUE(forms::isFormLoaded("frmDiveComputerSettings"));
    EXPECT_EQ(form->tabSettings->currentIndex(), 0);
    EXPECT_EQ(form->tabSettings->tabText(2), "Tab 2");
    EXPECT_EQ(form->lblTitle->text(), "xxxx Dive Computer Settings");

    EXPECT_TRUE(form->otpMT->isChecked());
    EXPECT_FALSE(form->optFT->isChecked());
    EXPECT_TRUE(form->optC->isChecked());
    EXPECT_EQ(form->cmbProgram->currentText(), "P1");
    EXPECT_TRUE(form->optSalt->isChecked());
    for (QCheckBox* c : {form->chkUNCAscent, form->chkBeep, form->chkReserveAlarm}) {
        EXPECT_FALSE(c->isChecked());
        EXPECT_EQ(c->text(), "OFF");
    }
    EXPECT_EQ(entries(form->cmbMode), QStringList({"Air", "Bottom Time", "Nitrox"}));
    EXPECT_EQ(form->cmbMode->currentText(), "Air");
    EXPECT_EQ(form->sliderO2Mix->value(), 21);
    EXPECT_EQ(form->sliderO2Mix->minimum(), 21);
    EXPECT_EQ(form->sliderO2Mix->maximum(), 50);
    EXPECT_EQ(form->sliderO2Mix->pageStep(), 5);
    EXPECT_EQ(form->txtO2Mix->text(), "21");
    EXPECT_TRUE(form->txtO2Mix->isReadOnly());
    EXPECT_EQ(form->cmbPPO2Max->currentText(), "1.2");
    EXPECT_TRUE(form->optBAR->isChecked());
    EXPECT_FALSE(form->optPSI->isChecked());
    EXPECT_EQ(form->txtVolume->text(), "0");
    EXPECT_FALSE(form->sliderPressure->isEnabled());
    EXPECT_EQ(form->cmb100Reserve->currentText(), "80");
    EXPECT_EQ(form->cmb50Reserve->currentText(), "50");
    for (QSlider* s : {form->sliderO2Mix, form->sliderVolume, form->sliderPressure}) EXPECT_EQ(s->toolTip(), "1909");

    // The controls are compared with the record rather than with the clock, so a second that
    // passes while the window opens cannot fail the test.
    const QDateTime dc = form->currentSettings()->dateDC();
    EXPECT_EQ(form->dateDC->date(), dc.date());
    EXPECT_EQ(form->timeDC->time(), dc.time());
    EXPECT_EQ(form->dateUser->date(), form->currentSettings()->dateUser().date());
}

TEST_F(DiveComputerSettingsWindow, TheAirFamilyHasNoBottomTimeMode) {
    open(dcSelkorAir);
    EXPECT_EQ(entries(form->cmbMode), QStringList({"Air", "Nitrox"}));
}

TEST_F(DiveComputerSettingsWindow, CheckBoxCaptionsFollowTheirValue) {
    open();
    for (QCheckBox* c : {form->chkUNCAscent, form->chkBeep}) {
        click(c);
        EXPECT_TRUE(c->isChecked());
        EXPECT_EQ(c->text(), "ON");
        click(c);
        EXPECT_EQ(c->text(), "OFF");
    }
    page(2);
    click(form->chkReserveAlarm);
    EXPECT_EQ(form->chkReserveAlarm->text(), "ON");
}

TEST_F(DiveComputerSettingsWindow, ChoosingATankUnitSwitchesTheTankRows) {
    open();
    page(2);
    // Moves the choice away from the default, so that 1160 below shows the unit switch choosing
    // afresh instead of keeping the old position.
    form->cmb100Reserve->setCurrentIndex(3);
    click(form->optPSI);
    EXPECT_TRUE(form->optPSI->isChecked());
    EXPECT_FALSE(form->optBAR->isChecked());
    EXPECT_EQ(entries(form->cmb100Reserve), QStringList({"1160", "1305", "1450", "1595", "1740"}));
    // The defaults correspond at 14.5 psi to the bar: 80 becomes 1160 and 50 becomes 725.
    EXPECT_EQ(form->cmb100Reserve->currentText(), "1160");
    EXPECT_EQ(form->cmb50Reserve->currentText(), "725");
    EXPECT_TRUE(form->sliderPressure->isEnabled());
    EXPECT_EQ(form->sliderPressure->maximum(), 3999);
    EXPECT_EQ(form->sliderVolume->singleStep(), 1);

    form->sliderPressure->setValue(2500);
    EXPECT_EQ(form->txtPressure->text(), "2500");
    form->sliderVolume->setValue(155);
    EXPECT_EQ(form->txtVolume->text(), "155");

    click(form->optBAR);
    EXPECT_EQ(entries(form->cmb50Reserve), QStringList({"50", "60", "70"}));
    EXPECT_EQ(form->cmb100Reserve->currentText(), "80");
    EXPECT_FALSE(form->sliderPressure->isEnabled());
    // Switching to bar disables the pressure slider but keeps its position, so the figure is still
    // there if the user goes back to psi.
    EXPECT_EQ(form->sliderPressure->value(), 2500);
    EXPECT_EQ(form->sliderVolume->singleStep(), 10);
    EXPECT_EQ(form->txtVolume->text(), "155") << "switching alone writes no text";
    // In bar the slider counts tenths: 150 reads as 15, and the single step of 10 moves the text
    // by one whole unit. In psi the text is the slider value itself, as with 155 above.
    form->sliderVolume->setValue(150);
    EXPECT_EQ(form->txtVolume->text(), "15");
    form->sliderVolume->setValue(155);
    // One step from 155 gives 165, shown as 16.5. The step is added to the current value and does
    // not snap to a multiple of 10.
    QTest::keyClick(form->sliderVolume, Qt::Key_Right);
    EXPECT_EQ(form->sliderVolume->value(), 165);
    EXPECT_EQ(form->txtVolume->text(), "16.5");
}

TEST_F(DiveComputerSettingsWindow, SetDataStoresWhatTheControlsShow) {
    open();
    page(1);
    form->cmbPPO2Max->setCurrentIndex(2);
    // One page step is 5, so the mix goes from 21 to 26.
    QTest::keyClick(form->sliderO2Mix, Qt::Key_PageUp);
    EXPECT_EQ(form->txtO2Mix->text(), "26");
    form->cmbMode->setCurrentIndex(1);
    page(0);
    click(form->chkUNCAscent);
    click(form->optFresh);
    click(form->optFT);
    // The first program is stored as altitude "0"; the default "1" is the one shown as P1.
    form->cmbProgram->setCurrentIndex(0);
    page(2);
    // The unit has to be chosen before the reserve, because switching refills both reserve lists
    // and selects their defaults. Index 2 then means 1015, the psi entry for 70 bar.
    click(form->optPSI);
    form->cmb50Reserve->setCurrentIndex(2);

    // The pointer is taken before the click and read after it, so the test also relies on Set Data
    // changing this record in place rather than replacing it.
    dcSettings* s = form->currentSettings();
    EXPECT_FLOAT_EQ(s->PPO2Max(), 1.2f) << "nothing is written before Set Data";
    click(form->btnSetData);
    EXPECT_FLOAT_EQ(s->PPO2Max(), 1.4f);
    EXPECT_EQ(s->PercO2(), 26);
    EXPECT_EQ(s->diveType(), 1);
    EXPECT_EQ(s->SetUncontrolledAscent(), 1);
    EXPECT_EQ(s->FlagReserve100(), 0);
    EXPECT_EQ(s->SetBeep(), 0);
    EXPECT_EQ(s->WaterType(), 1);
    EXPECT_EQ(s->UnitDepth(), 1);
    EXPECT_EQ(s->UnitTemperature(), 0);
    EXPECT_EQ(s->Altitude(), "0");
    EXPECT_EQ(s->UnitTank(), 0);
    EXPECT_EQ(s->Reserve100(), 1160);
    EXPECT_EQ(s->Reserve50(), 1015);
}

TEST_F(DiveComputerSettingsWindow, SetDateTimeStoresEachDateWithItsOwnTime) {
    open();
    // The two dates and the two times all differ, so a date stored with the other one's time would
    // be noticed.
    form->dateDC->setDate(QDate(2004, 6, 1));
    form->timeDC->setTime(QTime(8, 15, 0));
    form->dateUser->setDate(QDate(2005, 1, 2));
    form->timeUser->setTime(QTime(22, 1, 59));
    dcSettings* s = form->currentSettings();
    // Set Data has to be tried first: once Set Date Time has stored the new dates, nothing would
    // show whether Set Data had touched them.
    click(form->btnSetData);
    EXPECT_NE(s->dateDC().date(), QDate(2004, 6, 1)) << "Set Data leaves the dates alone";
    click(form->btnSetDateTime);
    EXPECT_EQ(s->dateDC(), QDateTime(QDate(2004, 6, 1), QTime(8, 15, 0)));
    EXPECT_EQ(s->dateUser(), QDateTime(QDate(2005, 1, 2), QTime(22, 1, 59)));
}

TEST_F(DiveComputerSettingsWindow, ReadAndCloseButtonsDoNothingAndTheTitleBarUnloads) {
    open();
    click(form->btnSetData);
    // A copy by value, since a pointer would follow the live record and the comparison below would
    // compare it with itself.
    dcSettings before = *form->currentSettings();
    click(form->btnReadData);
    click(form->btnReadDateTime);
    click(form->btnClose);
    // Stops the test here if the form is gone, as the following lines dereference it.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->currentSettings()->PPO2Max(), before.PPO2Max());
    EXPECT_EQ(form->currentSettings()->dateDC(), before.dateDC());

    form->close();
    QApplication::processEvents();
    // Closing only posts the deletion, and processEvents called outside a running event loop does
    // not carry out deferred deletes. They have to be sent explicitly before the pointer can turn
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "closing unloads the window and its record";
    EXPECT_FALSE(forms::isFormLoaded("frmDiveComputerSettings"));
}

TEST_F(DiveComputerSettingsWindow, EveryControlLiesInsideItsBandAndTheWindow) {
    open();
    const QRect window = form->rect();
    for (int tab = 0; tab < 3; ++tab) {
        page(tab);
        for (QWidget* w : form->tabSettings->widget(tab)->findChildren<QWidget*>()) {
            // Skips controls that are hidden on purpose, whose geometry need not fit anywhere.
            if (!w->isVisibleTo(form)) continue;
            // A widget's geometry is relative to its parent, so nested controls are mapped to form
            // coordinates before they are compared with the window.
            const QRect inWindow(w->mapTo(form, QPoint(0, 0)), w->size());
            EXPECT_TRUE(window.contains(inWindow)) << w->objectName().toStdString() << " on tab " << tab;
            // A control placed directly on the page has no band around it, so the window check
            // above is enough for it.
            if (QWidget* band = w->parentWidget(); band != form->tabSettings->widget(tab)) {
                EXPECT_TRUE(band->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
        }
        // Screenshots for a look by eye, when asked for.
        if (const QByteArray dir = qgetenv("VUMO_SCREENSHOT_DIR"); !dir.isEmpty())
            form->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QString("frmDiveComputerSettings-tab%1.png").arg(tab)));
    }
    // These rectangles are compared without mapping, which is right only while the tabs, the frame
    // and the buttons are all direct children of the form.
    const QRect tabs = form->tabSettings->geometry(), frame = form->frameDateTime->geometry();
    EXPECT_FALSE(tabs.intersects(frame));
    for (xpButton* b :
         {form->btnReadData, form->btnSetData, form->btnReadDateTime, form->btnSetDateTime, form->btnClose}) {
        EXPECT_TRUE(window.contains(b->geometry())) << b->objectName().toStdString();
        EXPECT_FALSE(b->geometry().intersects(tabs));
        EXPECT_FALSE(b->geometry().intersects(frame));
    }
}
