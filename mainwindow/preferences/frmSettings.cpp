/*
 * Builds the preferences dialog in code and connects it to the presenter, which holds the values.
 * A click goes to a presenter method and then to sync(), which sets the controls from the
 * presenter again, so the controls keep no state of their own that counts. The five pages exist
 * from the start and are switched by moving them in and out of view. After construction load() has
 * to run, as it adds the texts, the tree, the pictures and the first page. Closing in any way ends
 * in done(), which unloads the dialog.
 */
#include "preferences/frmSettings.h"

#include "gui/controls/xpButton.h"
#include "gui/platform/ColorAndFontChoosers.h"
#include "gui/platform/FormControls.h"
#include "gui/platform/FormRegistry.h"
#include "gui/platform/Localize.h"
#include "gui/platform/FittedFace.h"
#include "gui/platform/WindowGrowth.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/WindowFrame.h"
#include "platform/Twips.h"
#include "preferences/PreferencesArtwork.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
// Tree items carry their page key under this role, so finding a page doesn't depend on the
// translated caption.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kWidth = 7080, kHeight = 4545;
// The pages' own size: the page frame less its margins (see SettingsPresenter::pageRect).
constexpr int kPageWidth = 4665, kPageHeight = 3045;

QRect px(int l, int t, int w, int h) { return twipsRectToPixels(l, t, w, h); }
// Turns a widget's real geometry back into twips, the unit in which the presenter works out the
// page layout.
SettingsPresenter::Rect tw(const QRect& r) {
    return {twips::fromPixels(r.left()), twips::fromPixels(r.top()), twips::fromPixels(r.width()),
            twips::fromPixels(r.height())};
}

using formControls::make;

// Checks one radio button of a group, or none: a value with no button clears them all.
template <size_t N>
void check(const std::array<QRadioButton*, N>& buttons, std::optional<int> index) {
    for (size_t i = 0; i < N; ++i) {
        const bool on = index && static_cast<size_t>(*index) == i;
        if (buttons[i]->isChecked() == on) continue;
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusiveness is
        // lifted for the change; without that, a null index could not clear the group. The loop
        // visits each button, so the former choice is unchecked in its own turn. setChecked()
        // doesn't emit clicked, so the click handlers don't run from here.
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(on);
        buttons[i]->setAutoExclusive(true);
    }
}
}  // namespace

// Red is the lowest byte: 33023 is 255 + 256 * 128 and gives red 255, green 128, blue 0. Clamping
// first keeps the shifts within a valid colour.
QColor frmSettings::toQColor(int32_t c) {
    const int32_t v = SettingsPresenter::drawableColor(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int32_t frmSettings::fromQColor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

frmSettings::frmSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSettings"));
    setProperty("Tag", QStringLiteral("2050"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    setWindowFrame(*this, WindowFrame::Dialog, QSize(twips::toPixels(kWidth), twips::toPixels(kHeight)));

    m_tree = make<QTreeWidget>(this, "tvSettings", px(45, -15, 1965, 4470));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { tvSettings_NodeClick(item); });

    m_banner = make<QLabel>(this, "lbl_Setting", px(2055, 15, 4965, 465));
    QFont bannerFont(QStringLiteral("Tahoma"));
    bannerFont.setPointSize(18);
    bannerFont.setBold(true);
    m_banner->setFont(bannerFont);
    m_banner->setAutoFillBackground(true);
    QPalette pal = m_banner->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    m_banner->setPalette(pal);

    // Parked out of sight to the left until showCurrentPage() gives it its place and size.
    m_frameBottom = make<QFrame>(this, "frameBottom", px(SettingsPresenter::kHiddenPageLeft, 0, 100, 100));
    m_frameBottom->setFrameShape(QFrame::Box);
    m_frameBottom->setFrameShadow(QFrame::Sunken);

    m_ok = make<xpButton>(this, "cmdOK", px(4290, 4080, 1245, 375), 1010);
    m_cancel = make<xpButton>(this, "cmdCancel", px(5670, 4080, 1245, 375), 1012);
    connect(m_ok, &xpButton::Click, this, &frmSettings::cmdOK_Click);
    connect(m_cancel, &xpButton::Click, this, &frmSettings::cmdCancel_Click);

    buildPages();

    // Held as a replaceable function: it gets the present colour and returns the chosen one, or
    // nothing to leave the colour as it is.
    chooseColor = [this](const QColor& preset) { return chooseColorBox(preset, this); };
}

void frmSettings::buildPages() {
    for (int i = 0; i < SettingsPresenter::kPages; ++i) {
        // Pages start out of view and disabled, so their controls can't take the keyboard focus;
        // showCurrentPage() enables just the one it brings in.
        auto* page = make<QWidget>(this, qPrintable(QStringLiteral("picOptions%1").arg(i)),
                                   px(SettingsPresenter::kHiddenPageLeft, 0, kPageWidth, kPageHeight));
        page->setEnabled(false);
        m_pages[static_cast<size_t>(i)] = page;
    }
    buildGeneralPage(m_pages[0]);
    buildMeasurementPage(m_pages[1]);
    buildDownloadPage(m_pages[2]);
    buildProfilePage(m_pages[3]);
    buildStatisticsPage(m_pages[4]);
}

void frmSettings::buildGeneralPage(QWidget* page) {
    auto* models = make<QGroupBox>(page, "Frame1", px(0, 0, 2300, kPageHeight), 2065);
    const auto& options = SettingsPresenter::modelOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        auto* r = make<QRadioButton>(models, qPrintable(options[i].control),
                                     px(120, 240 + static_cast<int>(i) * 330, 2100, 300));
        r->setText(options[i].caption);
        // The index i is the option's position in modelOptions(), which m_models repeats, so that
        // sync() can check the button by number. The clicked signal comes from the user's action
        // and not from setChecked(), so sync() doesn't start the handler again.
        connect(r, &QRadioButton::clicked, this, [this, i] {
            m_presenter.chooseModel(static_cast<int>(i));
            sync();
        });
        m_models[i] = r;
    }
    auto* languages = make<QGroupBox>(page, "Frame2", px(2400, 0, kPageWidth - 2400, kPageHeight), 2066);
    const auto& numbers = SettingsPresenter::languageTextNumbers();
    for (int i = 0; i < SettingsPresenter::kLanguages; ++i) {
        // The badge is 240 twips high and the button 300, so a top 30 lower puts both on the same
        // centre line.
        auto* badge = make<QLabel>(languages, qPrintable(QStringLiteral("imgLanguage%1").arg(i)),
                                   px(150, 330 + i * 420, 360, 240));
        badge->setPixmap(preferencesArtwork::languageBadge(i));
        auto* r = make<QRadioButton>(languages, qPrintable(QStringLiteral("optLanguage%1").arg(i)),
                                     px(600, 300 + i * 420, 1600, 300), numbers[static_cast<size_t>(i)]);
        connect(r, &QRadioButton::clicked, this, [this, i] {
            m_presenter.chooseLanguage(i);
            sync();
        });
        m_languages[static_cast<size_t>(i)] = r;
    }
}

void frmSettings::buildMeasurementPage(QWidget* page) {
    m_standard = make<QRadioButton>(page, "optMeasureStandard", px(120, 120, 2000, 300), 2051);
    m_imperial = make<QRadioButton>(page, "optMeasureImperial", px(2300, 120, 2000, 300), 2052);
    connect(m_standard, &QRadioButton::clicked, this, [this] {
        // The unit number also serves sync() as the button's index, 0 for m_standard and 1 for
        // m_imperial, so numbers and button order must agree.
        m_presenter.chooseMeasureUnit(0);
        sync();
    });
    connect(m_imperial, &QRadioButton::clicked, this, [this] {
        m_presenter.chooseMeasureUnit(1);
        sync();
    });
    auto* frame = make<QGroupBox>(page, "frameMeasure", px(0, 600, kPageWidth, 2300));
    // The order depth, temperature, pressure, volume has to match the texts array in sync(), which
    // fills the value labels by index.
    const std::pair<const char*, int> captions[]{
        {"lblDepth", 2053}, {"lblTemperature", 2054}, {"lblPressure", 2055}, {"lblVolume", 2056}};
    const char* values[]{"lbl_Depth", "lbl_Temperature", "lbl_Pressure", "lbl_Volume"};
    for (int i = 0; i < 4; ++i) {
        make<QLabel>(frame, captions[i].first, px(200, 300 + i * 480, 1400, 300), captions[i].second);
        auto* v = make<QLabel>(frame, values[i], px(1700, 300 + i * 480, 2700, 300));
        v->setAutoFillBackground(true);
        QPalette pal = v->palette();
        pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        v->setPalette(pal);
        m_valueLabels[static_cast<size_t>(i)] = v;
    }
}

void frmSettings::buildDownloadPage(QWidget* page) {
    auto* frame = make<QGroupBox>(page, "frameSerialPort", px(0, 0, kPageWidth, 1200), 2073);
    m_ports = make<QComboBox>(frame, "cmbCOM", px(300, 450, 1500, 330));
    for (int port = 1; port <= SettingsPresenter::kPorts; ++port) m_ports->addItem(QString::number(port));
    // Item 0 is port 1, the index that choosePortIndex() expects. The activated signal reports
    // user choices only, so setCurrentIndex() in sync() doesn't come back here.
    connect(m_ports, &QComboBox::activated, this, [this](int index) {
        m_presenter.choosePortIndex(index);
        sync();
    });
}

void frmSettings::buildProfilePage(QWidget* page) {
    auto* icons = make<QGroupBox>(page, "frameSub", px(0, 0, kPageWidth, 1150), 2083);
    for (int i = 0; i < SettingsPresenter::kDiverIcons; ++i) {
        // Six pairs at a step of 750 fill the row: the last button starts at 3870 and its picture
        // ends at 4620, within the page's 4665.
        const int left = 120 + i * 750;
        auto* r = make<QRadioButton>(icons, qPrintable(QStringLiteral("optDiver%1").arg(i)), px(left, 560, 300, 300));
        make<QLabel>(icons, qPrintable(QStringLiteral("imageSub%1").arg(i)), px(left + 270, 450, 480, 480));
        connect(r, &QRadioButton::clicked, this, [this, i] {
            m_presenter.chooseDiverOption(i);
            sync();
        });
        m_divers[static_cast<size_t>(i)] = r;
    }
    auto* colours = make<QGroupBox>(page, "Frame4", px(0, 1230, kPageWidth, kPageHeight - 1230), 2084);
    // The list holds the longest slot name ("DECO avec violation de remontée")
    // beside its scroll bar; the colour boxes and their captions follow it.
    m_colorList = make<QListWidget>(colours, "listProfileColor", px(120, 300, 2850, 1380));
    // Unlike clicked, this signal also follows changes made by the program, which is why load()
    // and sync() block the list's signals while they touch it.
    connect(m_colorList, &QListWidget::currentRowChanged, this, [this](int row) {
        m_presenter.selectColorSlot(row);
        sync();
    });
    const std::pair<const char*, int> labels[]{{"Label1", 2081}, {"Label2", 2085}};
    for (int i = 0; i < 2; ++i) {
        auto* box =
            make<QFrame>(colours, qPrintable(QStringLiteral("picColor%1").arg(i)), px(3030, 350 + i * 600, 450, 420));
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        box->setToolTip(QStringLiteral("2082"));
        // A QFrame has no signal for a double click, so eventFilter() watches for it.
        box->installEventFilter(this);
        box->hide();
        m_colorBoxes[static_cast<size_t>(i)] = box;
        // Beside its box and as high: a caption too long for one line takes two.
        QLabel* label = make<QLabel>(colours, labels[i].first, px(3540, 350 + i * 600, 1065, 420), labels[i].second);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_colorLabels[static_cast<size_t>(i)] = label;
    }
}

void frmSettings::buildStatisticsPage(QWidget* page) {
    m_askForStats = make<QCheckBox>(page, "chkAskForStats", px(120, 120, 4400, 300), 2089);
    connect(m_askForStats, &QCheckBox::clicked, this, [this](bool on) {
        m_presenter.setAskForStats(on);
        sync();
    });
    // Disabling this group disables both radio buttons in it; sync() does so while the box above
    // is ticked.
    m_statsMode = make<QGroupBox>(page, "frameStatsMode", px(0, 600, kPageWidth, 1400), 2090);
    m_allLogbooks = make<QRadioButton>(m_statsMode, "optAllStatsArchive", px(200, 400, 4300, 300), 2091);
    m_onlyLogbook = make<QRadioButton>(m_statsMode, "optOnlyStatsLogbook", px(200, 850, 4300, 300), 2092);
    connect(m_allLogbooks, &QRadioButton::clicked, this, [this] {
        m_presenter.chooseAllLogbooks();
        sync();
    });
    connect(m_onlyLogbook, &QRadioButton::clicked, this, [this] {
        m_presenter.chooseOnlyLogbook();
        sync();
    });
}

// The order counts: the tree must hold its translated entries before their overflow is measured,
// the dialog must have its final width before it is centred, and showCurrentPage() reads that
// width to lay out the page.
void frmSettings::load() {
    localizeForm(this);
    buildTree();
    // A page's name wider than the tree widens the tree and the dialog.
    windowGrowth::widenAt(*this, m_tree->geometry().right(), windowGrowth::entriesOverflow(*m_tree));
    centerForm(this);
    // The presenter has shown page A0 and copied the settings when it was made.
    for (int i = 0; i < SettingsPresenter::kDiverIcons; ++i)
        findChild<QLabel*>(QStringLiteral("imageSub%1").arg(i))->setPixmap(preferencesArtwork::diverIcon(i + 1));
    {
        // No row change reported during filling may choose a colour slot before the presenter
        // fills the Profile page.
        const QSignalBlocker block(m_colorList);
        for (const QString& name : m_presenter.colorSlotNames()) m_colorList->addItem(name);
    }
    showCurrentPage();
    forms::registerLoaded(this);
}

void frmSettings::buildTree() {
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree, {getString(2050)});
    // This is no page key, so the presenter ignores a click on the root and the page stays.
    root->setData(0, kKeyRole, QStringLiteral("settings"));
    for (const auto& n : SettingsPresenter::pageNodes()) {
        auto* child = new QTreeWidgetItem(root, {getString(n.textNumber)});
        child->setData(0, kKeyRole, n.key);
    }
    root->setExpanded(true);
}

// Returns null for a page taken out of the tree; both uses accept that, since deleting null does
// nothing and tvSettings_NodeClick() returns at once.
QTreeWidgetItem* frmSettings::node(const QString& key) const {
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

// Call it after load(), because buildTree() puts all page nodes in again. The presenter is
// restricted first, and its remaining keys then decide which nodes are deleted; deleting an item
// also takes it out of the tree.
void frmSettings::setEnabledOnlyA0() {
    m_presenter.setEnabledOnlyA0();
    const QStringList keep = m_presenter.nodeKeys();
    for (const auto& n : SettingsPresenter::pageNodes())
        if (!keep.contains(n.key)) delete node(n.key);
    m_tree->setEnabled(m_presenter.isTreeEnabled());
    tvSettings_NodeClick(node(QStringLiteral("A0")));
}

void frmSettings::tvSettings_NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    m_presenter.nodeClick(item->data(0, kKeyRole).toString());
    showCurrentPage();
}

void frmSettings::showCurrentPage() {
    const auto current = m_presenter.currentPage();
    if (!current) return;
    // Measured from the controls as they stand, so a dialog widened in load() gets wider pages
    // too.
    const auto frame = SettingsPresenter::pageFrameRect(tw(m_banner->geometry()), twips::fromPixels(m_ok->y()),
                                                        twips::fromPixels(width()));
    m_frameBottom->setGeometry(px(frame.left, frame.top, frame.width, frame.height));
    // A page's name longer than the banner is written smaller than the design's 18 points.
    QFont bannerFont = m_banner->font();
    // Set back to full size for each page, or a name shrunk earlier would leave the following ones
    // small.
    bannerFont.setPointSize(18);
    m_banner->setFont(bannerFont);
    m_banner->setText(m_presenter.bannerText());
    shrinkToFit(*m_banner, 12);
    const auto page = SettingsPresenter::pageRect(frame);
    for (int i = 0; i < SettingsPresenter::kPages; ++i) {
        QWidget* w = m_pages[static_cast<size_t>(i)];
        const bool shown = i == *current;
        // Pages out of use are moved aside rather than hidden, and get the same size as the
        // current one.
        w->setGeometry(px(shown ? page.left : SettingsPresenter::kHiddenPageLeft, page.top, page.width, page.height));
        w->setEnabled(shown);
        // Keeps the page above the frame that surrounds it.
        if (shown) w->raise();
    }
    sync();
}

// Sets all controls from the presenter and can be called at any time. The later pages are skipped
// until they have been filled, since before that the presenter has no port index, diver option or
// colour slot for them. Nothing done here may reach a handler, as the handlers call sync()
// themselves.
void frmSettings::sync() {
    const SettingsPresenter& p = m_presenter;
    check(m_models, p.selectedModelOption());
    for (int i = 0; i < SettingsPresenter::kLanguages; ++i)
        m_languages[static_cast<size_t>(i)]->setEnabled(p.isLanguageEnabled(i));
    check(m_languages, p.selectedLanguage());
    if (p.isPageFilled(1)) {
        const auto unit = p.selectedMeasureUnit();
        check(std::array<QRadioButton*, 2>{m_standard, m_imperial}, unit ? std::optional<int>(*unit) : std::nullopt);
        const auto labels = p.measureLabels();
        const QString texts[]{labels.depth, labels.temperature, labels.pressure, labels.volume};
        for (int i = 0; i < 4; ++i) m_valueLabels[static_cast<size_t>(i)]->setText(texts[i]);
    }
    // An index of -1 leaves the box without a current entry.
    if (p.isPageFilled(2)) m_ports->setCurrentIndex(p.selectedPortIndex().value_or(-1));
    if (p.isPageFilled(3)) {
        check(m_divers, p.selectedDiverOption());
        {
            const QSignalBlocker block(m_colorList);
            m_colorList->setCurrentRow(p.selectedColorSlot().value_or(-1));
        }
        for (int box = 0; box < 2; ++box) {
            QFrame* b = m_colorBoxes[static_cast<size_t>(box)];
            b->setVisible(p.areColorBoxesVisible());
            QPalette pal = b->palette();
            pal.setColor(QPalette::Window, toQColor(p.boxColor(box)));
            b->setPalette(pal);
        }
    }
    if (p.isPageFilled(4)) {
        m_askForStats->setChecked(p.isAskForStatsTicked());
        m_statsMode->setEnabled(p.isStatsModeEnabled());
        // Index 0 is the choice of all logbooks. It is shown even while the group is disabled,
        // because ticking the box keeps that choice.
        check(std::array<QRadioButton*, 2>{m_allLogbooks, m_onlyLogbook}, p.isAllLogbooksSelected() ? 0 : 1);
    }
}

void frmSettings::picColor_DblClick(int box) {
    if (!m_presenter.areColorBoxesVisible()) return;
    const QColor preset = toQColor(m_presenter.boxColor(box));
    // An empty function or an empty result leaves the stored number alone, even one that
    // toQColor() had to clamp for display.
    if (const auto chosen = chooseColor ? chooseColor(preset) : std::nullopt) {
        m_presenter.setBoxColor(box, fromQColor(*chosen));
        sync();
    }
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int box = 0; box < 2; ++box)
            if (watched == m_colorBoxes[static_cast<size_t>(box)]) {
                picColor_DblClick(box);
                // The double click has been dealt with and goes no further; other events continue
                // to the base class.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// Storing comes first, since accept() leads to done(), which unloads the dialog.
void frmSettings::cmdOK_Click() {
    m_presenter.ok();
    accept();
}

// Nothing has to be undone: the choices exist only in the presenter's copies.
void frmSettings::cmdCancel_Click() { reject(); }

void frmSettings::done(int result) {
    QDialog::done(result);
    // OK, Cancel, Escape and the close box all end here: the dialog unloads itself.
    if (m_unloading) return;
    // Set before unloading, so a further done() arriving during the unload returns above instead
    // of unloading a second time.
    m_unloading = true;
    forms::unload(this);
}
