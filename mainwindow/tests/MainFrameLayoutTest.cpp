#include "frame/MainFrameLayout.h"

#include <gtest/gtest.h>

TEST(MainFrameLayout, Placeholder) { SUCCEED(); }
