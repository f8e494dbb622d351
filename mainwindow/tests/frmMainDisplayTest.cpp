/*
 * Builds the main window once for each of eight stored model codes and checks which display class
 * appears on the second page of the left tabs, along with its name, parent, size and left edge.
 */
#include "frame/frmMain.h"

#include "display/DisplayControl.h"
#include "gui/platform/FormRegistry.h"
#include "platform/TestEnvironment.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(frmMainDisplay, TheConfiguredFamilysScreenForEachModelCode) {
    // Several codes share a class: 1 and 4 both expect DisplayKavo, 8 and 16 both DisplayLorvek.
    const std::vector<std::pair<int32_t, const char*>> codes{
        {1, "DisplayKavo"},    {2, "DisplaySelkor"},  {4, "DisplayKavo"},    {8, "DisplayLorvek"},
        {16, "DisplayLorvek"}, {32, "DisplayTarsel"}, {64, "DisplaySelkor"}, {128, "DisplayTarselBrevan"}};
    for (const auto& [code, className] : codes) {
        TestEnvironment env;
        env.store(QStringLiteral("DiveComputer"), QString::number(code));
        QPointer<frmMain> w = new frmMain;
        w->load();
        auto* display = qobject_cast<DisplayControl*>(w->diveComputerDisplay());
        ASSERT_NE(display, nullptr) << code;
        EXPECT_STREQ(display->metaObject()->className(), className) << code;
        EXPECT_EQ(display->objectName(), QStringLiteral("DiveComputerDisplay1"));
        EXPECT_EQ(display->parentWidget(), w->tabLeft()->widget(1));
        EXPECT_EQ(display->size(), QSize(twips::toPixels(3975), twips::toPixels(4830)));
        EXPECT_EQ(display->x(), twips::toPixels(90));
        forms::unloadAllForms();
        QCoreApplication::processEvents();
        // processEvents() does not deliver deferred deletes when called outside an event loop, so
        // they are sent by hand before the QPointer is expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}
