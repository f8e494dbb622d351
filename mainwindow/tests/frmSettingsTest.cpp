/*
 * Operates the settings dialog through its tree, options, colour boxes and buttons, and checks
 * what ends up in the stored settings. A click on a tree node brings one page into view and
 * disables the others, while choices already made stay with the dialog. Only OK writes them;
 * Cancel and the close box drop them. The colour dialog is replaced by a function and message
 * boxes by queued answers, so no test waits for a user.
 */
#include "preferences/frmSettings.h"

#include "PreferencesTestSupport.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "platform/Twips.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
struct Fixture {
    TestEnvironment env;
    ScriptedMessageService boxes;
    QPointer<frmSettings> dialog;

    Fixture() {
        // Code 8 is the one whose option, optLORVEK, the first test expects to be checked.
        env.store(QStringLiteral("DiveComputer"), QStringLiteral("8"));
        dialog = new frmSettings;
        dialog->load();
        dialog->show();
    }
    ~Fixture() {
        forms::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename W>
    W* child(const QString& name) const {
        return dialog->findChild<W*>(name);
    }
    // The OK and Cancel handlers unload the dialog that owns the clicked button, so the deletion
    // is carried out only after the click has returned. Afterwards the dialog pointer can be
    // tested for null.
    void click(const char* button) {
        QTest::mouseClick(child<xpButton>(QLatin1String(button)), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int twipsOf(int pixels) { return twips::fromPixels(pixels); }
}  // namespace

TEST(frmSettings, LoadsWithItsTreeAndTheGeneralPage) {
    Fixture f;
    EXPECT_TRUE(forms::isFormLoaded(QStringLiteral("frmSettings")));
    EXPECT_EQ(f.dialog->windowTitle(), getString(2050));
    QTreeWidget* tree = f.dialog->tvSettings();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->childCount(), 5);
    EXPECT_EQ(root->child(4)->text(0), getString(2087));
    EXPECT_EQ(f.dialog->lbl_Setting()->text(), getString(2074) + QLatin1Char(' '));
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("optLORVEK"))->isChecked());
    // The page stands inside the frame below the banner; the others are out of view and disabled.
    QWidget* general = f.child<QWidget>(QStringLiteral("picOptions0"));
    QFrame* frame = f.child<QFrame>(QStringLiteral("frameBottom"));
    EXPECT_TRUE(general->isEnabled());
    // 530 twips are 35.3 pixels at 96 dpi, so a tolerance of one pixel is needed; 2055 twips are
    // exactly 137 pixels and can be compared for equality.
    EXPECT_NEAR(twipsOf(frame->y()), 15 + 465 + 50, 15);
    EXPECT_EQ(twipsOf(frame->x()), 2055);
    EXPECT_NEAR(twipsOf(general->x()), 2055 + 80, 15);
    for (int i = 1; i < 5; ++i) {
        QWidget* page = f.child<QWidget>(QStringLiteral("picOptions%1").arg(i));
        EXPECT_FALSE(page->isEnabled());
        // Measured in pixels, not twips: the page is parked far to the left of the dialog.
        EXPECT_LT(page->x(), -1000);
    }
}

TEST(frmSettings, TreeClickShowsThePageAndOkStoresTheClickedChoices) {
    Fixture f;
    f.dialog->tvSettings_NodeClick(f.dialog->node(QStringLiteral("A3")));
    EXPECT_TRUE(f.child<QWidget>(QStringLiteral("picOptions3"))->isEnabled());
    EXPECT_FALSE(f.child<QWidget>(QStringLiteral("picOptions0"))->isEnabled());
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("optDiver0"))->isChecked());
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optDiver4")), Qt::LeftButton);
    // Back to the first page before clicking its option, since a disabled page takes no mouse
    // clicks. The diver chosen on the other page has to survive the change.
    f.dialog->tvSettings_NodeClick(f.dialog->node(QStringLiteral("A0")));
    QTest::mouseClick(f.child<QRadioButton>(QStringLiteral("optTARSEL")), Qt::LeftButton);
    // Queued before the click, because OK shows a message box before the dialog goes.
    f.boxes.queueAnswer(MsgResult::Ok);
    f.click("cmdOK");
    EXPECT_TRUE(f.dialog.isNull()) << "OK unloads the dialog";
    EXPECT_FALSE(forms::isFormLoaded(QStringLiteral("frmSettings")));
    // The stored number is one more than the option's index: optDiver4 gives 5.
    EXPECT_EQ(stored("DiverIcon"), QStringLiteral("5"));
    EXPECT_EQ(stored("DiveComputer"), QStringLiteral("32"));
    EXPECT_EQ(f.boxes.texts(), QStringList{getString(2080)});
}

TEST(frmSettings, CancelAndTheCloseBoxStoreNothing) {
    for (bool closeBox : {false, true}) {
        Fixture f;
        f.dialog->tvSettings_NodeClick(f.dialog->node(QStringLiteral("A3")));
        // Stands in for the modal colour dialog and returns a new colour, so that there is a
        // change for Cancel to discard.
        f.dialog->chooseColor = [](const QColor&) { return QColor(Qt::green); };
        QTest::mouseDClick(f.child<QFrame>(QStringLiteral("picColor0")), Qt::LeftButton);
        if (closeBox) {
            f.dialog->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            f.click("cmdCancel");
        }
        EXPECT_TRUE(f.dialog.isNull());
        // The fixture's own entry is the only key allowed; a single extra one means that something
        // was written without OK.
        EXPECT_EQ(storedKeys(), QStringList{"DiveComputer"}) << "only what the test stored itself";
        EXPECT_EQ(Settings::instance().getProfileColor(0), Settings::defaultProfileColor(0));
    }
}

TEST(frmSettings, ColourDialogPresetAndCancel) {
    Fixture f;
    f.dialog->tvSettings_NodeClick(f.dialog->node(QStringLiteral("A3")));
    QFrame* printer = f.child<QFrame>(QStringLiteral("picColor1"));
    ASSERT_TRUE(printer->isVisible());
    QColor preset;
    // Keeps the colour it was offered and returns no value, which is how a cancelled colour dialog
    // is reported.
    f.dialog->chooseColor = [&](const QColor& c) -> std::optional<QColor> {
        preset = c;
        return std::nullopt;
    };
    QTest::mouseDClick(printer, Qt::LeftButton);
    EXPECT_EQ(preset, frmSettings::toQColor(Settings::defaultPrinterColor(0)));
    EXPECT_EQ(f.dialog->presenter().boxColor(1), Settings::defaultPrinterColor(0)) << "cancelled: unchanged";
    f.dialog->chooseColor = [](const QColor&) { return QColor(10, 20, 30); };
    QTest::mouseDClick(printer, Qt::LeftButton);
    // Red is the lowest byte, then green, then blue: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(f.dialog->presenter().boxColor(1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(printer->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST(frmSettings, ReducedToTheGeneralPage) {
    Fixture f;
    f.dialog->setEnabledOnlyA0();
    QTreeWidget* tree = f.dialog->tvSettings();
    EXPECT_FALSE(tree->isEnabled());
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), getString(2074));
    // The nodes of the other pages are removed, not just hidden, so looking one up gives null.
    EXPECT_EQ(f.dialog->node(QStringLiteral("A2")), nullptr);
    EXPECT_TRUE(f.child<QWidget>(QStringLiteral("picOptions0"))->isEnabled());
}

TEST(frmSettings, ModelCodeWithoutOptionLeavesEveryOptionClear) {
    TestEnvironment env;
    // Neither 200 nor 9 has an option on the page. The dialog must then leave the buttons clear
    // and not fall back to a default, which would look like the user's choice.
    env.store(QStringLiteral("DiveComputer"), QStringLiteral("200"));
    env.store(QStringLiteral("Language"), QStringLiteral("9"));
    auto* dialog = new frmSettings;
    dialog->load();
    // Searches the whole first page, so the options for computer and language are covered in one
    // loop.
    for (QRadioButton* r : dialog->findChild<QWidget*>(QStringLiteral("picOptions0"))->findChildren<QRadioButton*>())
        EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
    forms::unloadAllForms();
}
