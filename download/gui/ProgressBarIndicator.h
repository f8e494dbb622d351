#pragma once
// The dialog's progress bar as the download classes see it.

#include "ProgressIndicator.h"

class QProgressBar;

class ProgressBarIndicator final : public ProgressIndicator {
public:
    explicit ProgressBarIndicator(QProgressBar* bar) : m_bar(bar) {}
    int32_t max() const override;
    void setMax(int32_t v) override;
    int32_t min() const override;
    void setMin(int32_t v) override;
    int32_t value() const override;
    void setValue(int32_t v) override;

private:
    QProgressBar* m_bar;
};
