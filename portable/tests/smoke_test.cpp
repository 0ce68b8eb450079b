/*
 * Passes once the test program compiles with embedded_archive.h and links.
 */
#include <gtest/gtest.h>
#include "embedded_archive.h"
TEST(Smoke, Builds) { SUCCEED(); }
