#include "results/page_bounds.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gbk_literal.h"

namespace {

// A cell's cut lands on a character boundary counted from the cell's start: a two-byte
// character that would straddle the bound goes whole, never half of it.
TEST(BoundedCellTest, TheCutNeverHalvesATwoByteCharacter) {
  const std::string twoByte = "毛"_gbk;  // two GBK bytes
  ASSERT_EQ(twoByte.size(), 2u);
  struct Case {
    const char* name;
    std::string text;
    std::size_t kept;
  } cases[] = {
      {"short text kept whole", "a" + twoByte, 3},
      {"exactly the bound", std::string(kMaxCellBytes, 'a'), kMaxCellBytes},
      {"two-byte characters ending on the bound",
       [&] {
         std::string t;
         while (t.size() < kMaxCellBytes + 10) t += twoByte;
         return t;
       }(),
       kMaxCellBytes},
      {"a two-byte character across the bound",
       [&] {
         std::string t(kMaxCellBytes - 1, 'a');
         return t + twoByte + "bbb";
       }(),
       kMaxCellBytes - 1},
      {"odd start: every character across the bound is dropped",
       [&] {
         std::string t = "a";
         while (t.size() < kMaxCellBytes + 10) t += twoByte;
         return t;
       }(),
       kMaxCellBytes - 1},
      // An ASCII byte after a lead byte is that character's second byte.
      {"lead byte and ASCII second byte across the bound",
       std::string(kMaxCellBytes - 1, 'a') + "\xB0\x41" + "x", kMaxCellBytes - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view cell = BoundedCell(c.text);
    EXPECT_EQ(cell.size(), c.kept);
    EXPECT_EQ(cell, c.text.substr(0, c.kept));
  }
}

}  // namespace
