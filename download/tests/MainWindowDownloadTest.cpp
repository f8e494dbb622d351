// The main window's download command as the user reaches it: the toolbar's
// DOWNLOAD button opens the download dialog over the main window, whose
// PREFERENCE button opens the preferences on their Data Download page.

#include "DownloadTestSupport.h"
#include "frame/frmMain.h"
#include "frmDownLoad.h"
#include "gui/platform/FormRegistry.h"
#include "preferences/frmSettings.h"
#include "platform/ScriptedMessageService.h"
#include "platform/TestEnvironment.h"
#include "store/Workspace.h"
#include "texts/Texts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindowDownload, TheToolbarButtonOpensTheDialogOverTheMainWindow) {
    TestEnvironment env;
    env.store("Language", "0");
    env.store("DiveComputer", "32");
    TemporaryLogbook logbook;
    ScriptedMessageService boxes;
    QPointer<frmMain> window = new frmMain;
    window->load();
    window->show();

    QString caption, preferencesBanner;
    QRect dialogFrame;
    int step = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* s = qobject_cast<frmSettings*>(w); s && s->isVisible() && step == 1) {
                preferencesBanner = s->lbl_Setting()->text();
                step = 2;
                QTimer::singleShot(0, s, [s] { s->cmdCancel_Click(); });
                return;
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<frmDownLoad*>(w);
            if (!d || !d->isVisible()) continue;
            if (step == 0) {
                caption = d->windowTitle();
                dialogFrame = d->frameGeometry();
                step = 1;
                // Queued: the preferences run their own modal loop, in which this
                // timer must go on firing.
                QTimer::singleShot(0, d, [d] { d->toolButton("PREFERENCE")->trigger(); });
            } else if (step == 2) {
                step = 3;
                QTimer::singleShot(0, d, [d] { d->btnCancel_Click(); });
            }
            return;
        }
    });
    driver.start(10);
    window->toolButton("DOWNLOAD")->trigger();
    driver.stop();

    EXPECT_EQ(step, 3);
    EXPECT_EQ(caption, "Download data from Tarsel/Mirel");
    EXPECT_EQ(preferencesBanner, getString(2076) + " ");
    // Centred on the main window, to the pixel that rounding in twips allows.
    const QRect main = window->frameGeometry();
    EXPECT_NEAR(dialogFrame.left(), main.left() + (main.width() - dialogFrame.width()) / 2, 1);
    EXPECT_NEAR(dialogFrame.top(), main.top() + (main.height() - dialogFrame.height()) / 2, 1);
    EXPECT_FALSE(forms::isFormLoaded("frmDownLoad"));
    EXPECT_EQ(Workspace::defaultWorkspace().transactionLevel(), 0);
    forms::unloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
