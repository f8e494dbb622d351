// The check that finds cut texts, on small windows built to hold one fault
// each (and a few that hold none): what it must see and what it must let be.
#include "TextFit.h"
#include "gui/controls/SmartCheckBox.h"
#include "gui/controls/xpButton.h"
#include "gui/platform/WindowHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window in the program's dialog face with `build` placing its controls.
struct Case {
    // Goes into SCOPED_TRACE, so a failure inside the shared loop says which window it came from.
    const char* what;
    // Runs before the window is shown. It makes each control a child of the window it is given, so
    // the window deletes them all when the case ends.
    std::function<void(QWidget&)> build;
    // A word every fault found holds (the control's name), or nullptr for none.
    const char* fault;
};

// The size is a fraction, hence setPointSizeF: setPointSize takes whole points only. The widths
// and heights in the cases below are chosen against this face, so another size could turn a whole
// text into a cut one or the reverse.
QFont dialogFace() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}

// The parent owns the new control, and `where` is relative to that parent. The object name
// matters: the test looks for it in the text of each fault.
template <typename W>
W* at(QWidget& parent, const char* name, const QRect& where) {
    auto* w = new W(&parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(where);
    return w;
}

QLabel* label(QWidget& parent, const char* name, const QRect& where, const QString& text) {
    auto* l = at<QLabel>(parent, name, where);
    l->setText(text);
    return l;
}

const QString kLong = QStringLiteral("Reserve 100 bar eingestellt:");

std::vector<Case> cases() {
    return {
        {"a label as wide as its text", [](QWidget& w) { label(w, "whole", QRect(10, 10, 200, 17), kLong); }, nullptr},
        {"a label narrower than its text", [](QWidget& w) { label(w, "narrow", QRect(10, 10, 100, 17), kLong); },
         "narrow"},
        {"a label lower than its line", [](QWidget& w) { label(w, "low", QRect(10, 10, 200, 8), kLong); }, "low"},
        {"a wrapped label high enough for its lines",
         [](QWidget& w) { label(w, "wrapped", QRect(10, 10, 100, 40), kLong)->setWordWrap(true); }, nullptr},
        {"a wrapped label lower than its lines",
         [](QWidget& w) { label(w, "short", QRect(10, 10, 100, 17), kLong)->setWordWrap(true); }, "short"},
        {"a wrapped label whose colon goes on a line of its own",
         [](QWidget& w) {
             // The colon follows an ordinary space, so the wrapping may break the line there. The
             // width of 60 set here is replaced two lines further down.
             auto* l = label(w, "orphan", QRect(10, 10, 60, 60), QStringLiteral("Nombre de plongées :"));
             l->setWordWrap(true);
             // Measured without the " :" and given 2 pixels to spare, so the words fit on one line
             // and only the colon is pushed to the next. Measuring keeps the case true whatever
             // font is really used.
             l->setFixedWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Nombre de plongées")) + 2);
         },
         "orphan"},
        {"a label cut by the frame around it",
         [](QWidget& w) {
             // The label is 200 wide and would hold its text by itself, but it starts at 5 inside
             // a group only 80 wide, so the group clips it at its right edge.
             auto* frame = at<QGroupBox>(w, "frame", QRect(10, 10, 80, 60));
             label(*frame, "inside", QRect(5, 20, 200, 17), kLong);
         },
         "inside"},
        {"a label running under the box beside it",
         [](QWidget& w) {
             // The label covers x from 10 to 209 and the box begins at 100. The box is created
             // later, so it lies on top and hides the end of the text.
             label(w, "caption", QRect(10, 10, 200, 17), kLong);
             at<QLineEdit>(w, "box", QRect(100, 8, 100, 21));
         },
         "caption"},
        {"two labels over each other",
         [](QWidget& w) {
             // The second label starts 50 pixels to the right and 4 lower, so the two lines of
             // text cross. Every fault reported has to name "first", even one raised for the
             // second label.
             label(w, "first", QRect(10, 10, 200, 17), kLong);
             label(w, "second", QRect(60, 14, 200, 17), kLong);
         },
         "first"},
        {"a text and its shadow two pixels away",
         [](QWidget& w) {
             // The same text, offset by (2, 2), and created first so that it lies beneath. This
             // overlap is wanted and must not be reported like the two labels above.
             label(w, "shadow", QRect(12, 12, 200, 17), kLong);
             label(w, "title", QRect(10, 10, 200, 17), kLong);
         },
         nullptr},
        {"a text on its own opaque panel over another",
         [](QWidget& w) {
             auto* under = label(w, "under", QRect(14, 16, 200, 40), QString());
             under->setAutoFillBackground(true);
             // Created after the other label, so it is stacked above it, and its filled background
             // covers what lies beneath.
             auto* panel = label(w, "panel", QRect(10, 10, 200, 40), kLong);
             panel->setAutoFillBackground(true);
         },
         nullptr},
        {"the program's button with a word wider than itself",
         [](QWidget& w) {
             // A single word has no place to wrap, so it has to fit into the 89 pixels in one
             // piece.
             at<xpButton>(w, "button", QRect(10, 10, 89, 25))->setCaption(QStringLiteral("Druckereinstellungen"));
         },
         "button"},
        {"the program's button with two lines in one line's height",
         [](QWidget& w) {
             // Here there is a space to wrap at, so the width can be met, but the two lines then
             // need more than the 25 pixels of height.
             at<xpButton>(w, "button", QRect(10, 10, 89, 25))->setCaption(QStringLiteral("Impostazioni stampante"));
         },
         "button"},
        {"an option narrower than its text",
         [](QWidget& w) {
             at<QRadioButton>(w, "option", QRect(10, 10, 150, 17))
                 ->setText(QStringLiteral("Alle Tauchgänge (Filter ignorieren)"));
         },
         "option"},
        {"an indicator narrower than its text",
         [](QWidget& w) { at<SmartCheckBox>(w, "indicator", QRect(10, 10, 120, 23))->setCaption(kLong); }, "indicator"},
        {"a group title wider than its group",
         [](QWidget& w) { at<QGroupBox>(w, "group", QRect(10, 10, 60, 60))->setTitle(kLong); }, "group"},
        {"tabs wider than their bar",
         [](QWidget& w) {
             auto* tabs = at<QTabWidget>(w, "tabs", QRect(10, 10, 180, 100));
             for (const char* t : {"Infos générales", "Paramètres", "Infos techniques"})
                 tabs->addTab(new QWidget, QString::fromUtf8(t));
         },
         "tabs"},
        {"an entry broken onto two lines",
         [](QWidget& w) {
             // The tree is wide enough for either half; the line break inside the text is the
             // fault.
             auto* tree = at<QTreeWidget>(w, "tree", QRect(10, 10, 200, 100));
             tree->setHeaderHidden(true);
             new QTreeWidgetItem(tree, {QStringLiteral("Art des\nTauchanzugs")});
         },
         "tree"},
        {"an entry wider than its tree",
         [](QWidget& w) {
             auto* tree = at<QTreeWidget>(w, "tree", QRect(10, 10, 80, 100));
             tree->setHeaderHidden(true);
             new QTreeWidgetItem(tree, {QStringLiteral("Condiciones meteorológicas")});
         },
         "tree"},
    };
}

TEST(TextFitCheck, SeesEachCutTextAndLetsWholeOnesBe) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        QWidget window;
        // Set before the controls are built: they inherit the font, and the colon case already
        // measures with it while building.
        window.setFont(dialogFace());
        window.resize(300, 200);
        c.build(window);
        // Child widgets count as visible only once their window is shown, so this comes before the
        // check.
        window.show();
        const QStringList found = textFit::faultsOnEveryPage(window);
        if (!c.fault) {
            EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Without this an empty list would pass, since the loop below would have nothing to look
        // at. ASSERT leaves the whole test, so later cases do not run after such a failure.
        ASSERT_FALSE(found.isEmpty());
        for (const QString& f : found) EXPECT_TRUE(f.contains(QLatin1String(c.fault))) << f.toStdString();
    }
}

TEST(TextFitCheck, ACaptionLongerThanTheWindowManagersBarIsCut) {
    QWidget window;
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    window.setWindowTitle(QString::fromUtf8("Guardar simulación Tarsel/Mirel"));
    window.resize(308, 100);
    // At 308 pixels the caption is too long. The window is never shown; the title and the width
    // are enough for this check.
    EXPECT_FALSE(textFit::captionFault(window).isEmpty());
    // Exactly the width the helper asks for, no pixel more, so the check and captionFitWidth have
    // to agree on the limit.
    window.resize(captionFitWidth(window.windowTitle()), 100);
    EXPECT_TRUE(textFit::captionFault(window).isEmpty());
}

}  // namespace
