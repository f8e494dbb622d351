#include "gui/platform/Localize.h"

#include "texts/Texts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QSet>
#include <QToolButton>
#include <QVariant>

namespace {
// The whole text as a number (blanks around it ignored); nothing when it is no number.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The number a text begins with (leading blanks skipped), 0 when it begins otherwise.
int leadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    int start = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && i - start < 9) ++i;
    return text.mid(start, i - start).toInt();
}

std::optional<int> firstFourNumber(const QString& text) { return wholeNumber(text.left(4)); }

QString tagOf(const QObject* o) { return o->property("Tag").toString(); }

void localizeToolTip(QWidget* w) {
    const int n = leadingNumber(w->toolTip());
    if (n > 0) w->setToolTip(getString(n));
}

// Each action is translated once, wherever it is reachable from.
void localizeAction(QAction* a, QSet<QAction*>& done) {
    if (done.contains(a)) return;
    done.insert(a);
    if (a->isSeparator()) return;
    if (const auto n = firstFourNumber(a->text())) a->setText(getString(*n));
    if (QMenu* sub = a->menu())
        for (QAction* child : sub->actions()) localizeAction(child, done);
}

void localizeToolBar(QToolBar* bar) {
    for (QAction* a : bar->actions()) {
        const int n = leadingNumber(a->toolTip());
        if (n > 0) a->setToolTip(getString(n));
        if (QMenu* m = a->menu())
            for (QAction* entry : m->actions())
                if (const auto t = wholeNumber(tagOf(entry))) entry->setText(getString(*t));
    }
}

void localizeHeaders(QAbstractItemView* view) {
    QAbstractItemModel* model = view->model();
    if (!model) return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QVariant tag = model->headerData(c, Qt::Horizontal, localize::kTagRole);
        if (const auto n = wholeNumber(tag.toString()))
            model->setHeaderData(c, Qt::Horizontal, getString(*n), Qt::DisplayRole);
    }
}

void localizeTabBar(QTabBar* bar) {
    for (int i = 0; i < bar->count(); ++i) {
        if (const auto n = wholeNumber(bar->tabData(i).toString())) bar->setTabText(i, getString(*n));
        if (const auto n = wholeNumber(bar->tabToolTip(i))) bar->setTabToolTip(i, getString(*n));
    }
}

void localizeTabWidget(QTabWidget* tabs) {
    for (int i = 0; i < tabs->count(); ++i)
        if (const auto n = firstFourNumber(tabs->tabText(i))) tabs->setTabText(i, getString(*n));
}

void setCaption(QWidget* w, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (w->metaObject()->indexOfProperty("text") >= 0)
        w->setProperty("text", text);
    else if (w->metaObject()->indexOfProperty("caption") >= 0)
        w->setProperty("caption", text);
}

void localizeControl(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (const auto n = wholeNumber(tagOf(label))) label->setText(getString(*n));
        localizeToolTip(w);
        return;
    }
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        // The bar inside a QTabWidget is handled with its widget.
        if (!qobject_cast<QTabWidget*>(bar->parentWidget())) localizeTabBar(bar);
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        localizeTabWidget(tabs);
        return;
    }
    if (auto* bar = qobject_cast<QToolBar*>(w)) {
        localizeToolBar(bar);
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) localizeHeaders(view);
    if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) return;  // actions are visited separately
    const int n = leadingNumber(tagOf(w));
    if (n > 0) setCaption(w, getString(n));
    localizeToolTip(w);
}
}  // namespace

void localizeForm(QWidget* form) {
    if (!form) return;
    if (const auto n = wholeNumber(tagOf(form))) form->setWindowTitle(getString(*n));
    // Texts 20 and 21 would name a window font; the table holds neither, so
    // windows keep their designed fonts unless a translation adds them.
    const QString fontName = getString(20);
    const QString fontSize = getString(21);
    if (!fontName.isEmpty() || !fontSize.isEmpty()) {
        QFont f = form->font();
        if (!fontName.isEmpty()) f.setFamily(fontName);
        if (const auto size = wholeNumber(fontSize); size && *size > 0) f.setPointSize(*size);
        form->setFont(f);
    }
    // Toolbar drop-down entries carry their number in "Tag" and are done with
    // their toolbar; every other action of a menu has it in its caption.
    QSet<QAction*> done;
    for (QToolBar* tb : form->findChildren<QToolBar*>())
        for (QAction* a : tb->actions())
            if (QMenu* m = a->menu())
                for (QAction* entry : m->actions()) done.insert(entry);
    for (QMenuBar* mb : form->findChildren<QMenuBar*>())
        for (QAction* a : mb->actions()) localizeAction(a, done);
    for (QMenu* m : form->findChildren<QMenu*>())
        for (QAction* a : m->actions()) localizeAction(a, done);
    for (QWidget* w : form->findChildren<QWidget*>()) localizeControl(w);
}
