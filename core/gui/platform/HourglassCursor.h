#pragma once
// Shows the busy pointer for the lifetime of the object, and always restores it,
// also when the work in between throws.

class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};
