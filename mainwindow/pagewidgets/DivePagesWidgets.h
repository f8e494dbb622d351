#pragma once
// The controls of the Settings and Technical Info pages, made from the
// pages' view (DivePagesView) and drawn from it: caption labels, red value
// labels on pale grey bands, SmartCheckBox indicators and their frames.

#include "pages/DivePagesView.h"

#include <QHash>
#include <QString>

class QWidget;

class DivePagesWidgets {
public:
    // Makes the controls inside the two page frames.
    void build(QWidget* frameSettings, QWidget* frameTechnicalInfo);
    void draw(const DivePagesView& view);
    QWidget* control(const QString& name) const { return m_controls.value(name); }

private:
    QHash<QString, QWidget*> m_controls;
};
