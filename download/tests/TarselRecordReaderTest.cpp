/*
 * Checks only that TarselRecordReader.h compiles; its one test always succeeds.
 */
#include "TarselRecordReader.h"

#include <gtest/gtest.h>

TEST(TarselRecordReader, Placeholder) { SUCCEED(); }
