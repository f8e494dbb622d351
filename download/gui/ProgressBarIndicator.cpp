#include "ProgressBarIndicator.h"

#include <QProgressBar>

int32_t ProgressBarIndicator::max() const { return m_bar->maximum(); }
void ProgressBarIndicator::setMax(int32_t v) { m_bar->setMaximum(v); }
int32_t ProgressBarIndicator::min() const { return m_bar->minimum(); }
void ProgressBarIndicator::setMin(int32_t v) { m_bar->setMinimum(v); }
int32_t ProgressBarIndicator::value() const { return m_bar->value(); }
// A value outside the range leaves the bar where it is.
void ProgressBarIndicator::setValue(int32_t v) { m_bar->setValue(v); }
