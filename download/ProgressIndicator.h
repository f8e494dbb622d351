#pragma once
// The progress bar a download and its store move: the dialog's bar in the
// program, a recording one in the tests. Values are whole numbers.

#include <cstdint>

class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;
    virtual int32_t max() const = 0;
    virtual void setMax(int32_t v) = 0;
    virtual int32_t min() const = 0;
    virtual void setMin(int32_t v) = 0;
    virtual int32_t value() const = 0;
    virtual void setValue(int32_t v) = 0;
};
