#pragma once
// What the Settings and Technical Info pages show of the current dive, without
// widgets: each label's text, visibility and enabled state, and each
// indicator's glyph (viewMode 0 none, 1 check mark, 2 filled dot). The pages
// keep what the last fill put there: a group a fill skips keeps the previous
// dive's texts and is only disabled or hidden.
//
// The three enabling routines work on both pages; the dive filter calls
// enableTankControls too.

#include "model/Dive.h"

#include <QHash>
#include <QString>
#include <vector>

class DivePagesView {
public:
    struct Control {
        QString text;
        bool visible = true;
        bool enabled = true;
        int viewMode = 0;
    };
    // A control of a page as the window builds it; `textNumber` 0 for a value label.
    struct Item {
        QString name;
        QString frame;  // the frame that holds it
        int textNumber = 0;
        enum class Type { Frame, Caption, Value, Indicator } type = Type::Value;
    };

    enum class Mode { Nitrox, Air, BottomTime, FreeDive, None };
    // The first of the mode tests that holds for the dive.
    static Mode modeOf(const Dive& dive);

    static const std::vector<Item>& settingsItems();
    static const std::vector<Item>& technicalItems();

    DivePagesView();

    const Control& control(const QString& name) const;
    const QHash<QString, Control>& controls() const { return m_controls; }

    // Both do nothing without a dive.
    void fillSettingsPage(const Dive* dive);
    void fillTechnicalInfoPage(const Dive* dive);
    void enableNitroxControls(bool enabled);
    void enableDecoIndicators(bool freeDive);
    void enableTankControls(bool enabled);

private:
    void applyMode(const Dive& dive);
    Control& at(const QString& name) { return m_controls[name]; }
    void setEnabled(std::initializer_list<const char*> names, bool enabled);
    void setVisible(std::initializer_list<const char*> names, bool visible);

    QHash<QString, Control> m_controls;
};
