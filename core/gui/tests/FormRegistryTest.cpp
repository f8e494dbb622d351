/*
 * Registers three windows that log their own closing, then checks lookup by name, double
 * registration, deletion from outside and the order in which unloadAllForms closes them. Unloading
 * everything also ends the Settings instance, so the test creates one first.
 */
#include "gui/platform/FormRegistry.h"
#include "model/Settings.h"
#include "platform/TestEnvironment.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace {
// Records the order in which windows close.
class ClosingWindow : public QDialog {
public:
    // The registry is handed only the widget, so the object name is what isFormLoaded finds it by.
    ClosingWindow(const QString& name, QStringList& log) : m_log(log) { setObjectName(name); }

protected:
    void closeEvent(QCloseEvent* e) override {
        m_log << objectName();
        QDialog::closeEvent(e);
    }

private:
    QStringList& m_log;
};
}  // namespace

TEST(FormRegistry, LoadedWindowsAndUnloadOrder) {
    TestEnvironment env;
    Settings::instance();
    QStringList closed;
    QPointer<QWidget> a = new ClosingWindow("frmMain", closed);
    QPointer<QWidget> b = new ClosingWindow("frmDownLoad", closed);
    QPointer<QWidget> c = new ClosingWindow("frmAbout", closed);
    forms::registerLoaded(a);
    forms::registerLoaded(b);
    forms::registerLoaded(b);  // registering twice keeps one entry
    forms::registerLoaded(c);
    EXPECT_TRUE(forms::isFormLoaded("frmDownLoad"));
    EXPECT_FALSE(forms::isFormLoaded("frmdownload")) << "names compare with case";
    EXPECT_EQ(forms::loaded().size(), 3);

    delete c;  // a window deleted elsewhere is no longer loaded
    EXPECT_FALSE(forms::isFormLoaded("frmAbout"));

    forms::unloadAllForms();
    // Last registered closes first, and the double entry closes once. No flushDeletes follows, so
    // unloadAllForms must have deleted the windows before it returns.
    EXPECT_EQ(closed, (QStringList{"frmDownLoad", "frmMain"}));
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(Settings::exists());
    EXPECT_TRUE(forms::loaded().isEmpty());
    forms::unloadAllForms();  // a second time is harmless
    forms::unload(nullptr);
}
