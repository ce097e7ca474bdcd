#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "ui/numbertext.h"

namespace {

// The HUD's numbers come out exactly as printf wrote them: every width the HUD uses, both pads,
// numbers shorter and longer than the width, zero, negative ones and the ends of int.
TEST(PaddedNumber, WritesWhatPrintfWrites) {
  const int values[] = {0, 7, -7, 42, 100, 999, -12345, 123456, 1234567, -1234567, INT_MAX, INT_MIN};
  const int widths[] = {0, 2, 3, 6};
  for (int value : values) {
    for (int width : widths) {
      char zeros[32], spaces[32];
      std::snprintf(zeros, sizeof zeros, "%0*d", width, value);
      std::snprintf(spaces, sizeof spaces, "%*d", width, value);
      EXPECT_EQ(paddedNumber(value, width, '0'), zeros) << value << " width " << width;
      EXPECT_EQ(paddedNumber(value, width, ' '), spaces) << value << " width " << width;
    }
  }
}

}  // namespace
