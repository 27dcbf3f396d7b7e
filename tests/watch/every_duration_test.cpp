#include "watch/every_duration.h"

#include <gtest/gtest.h>

namespace {
struct EveryCase {
  const char* text;
  long long seconds;  // 0: refused
};

class ParseEveryTest : public testing::TestWithParam<EveryCase> {};

TEST_P(ParseEveryTest, ReadsWholeSecondsMinutesAndHours) {
  const auto every = ParseEvery(GetParam().text);
  if (GetParam().seconds == 0) {
    EXPECT_FALSE(every.has_value()) << every->count();
  } else {
    ASSERT_TRUE(every.has_value());
    EXPECT_EQ(every->count(), GetParam().seconds);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Every, ParseEveryTest,
    testing::Values(EveryCase{"1", 1}, EveryCase{"90", 90}, EveryCase{"90s", 90},
                    EveryCase{"10m", 600}, EveryCase{"1h", 3600}, EveryCase{"007", 7},
                    EveryCase{"8784h", 8784LL * 3600},  // a year of 366 days, the longest
                    EveryCase{"8785h", 0}, EveryCase{"99999999999999999999", 0}, EveryCase{"0", 0},
                    EveryCase{"0s", 0}, EveryCase{"0h", 0}, EveryCase{"", 0}, EveryCase{"s", 0},
                    EveryCase{"-5", 0}, EveryCase{"+5", 0}, EveryCase{"1.5m", 0},
                    EveryCase{"5 s", 0}, EveryCase{" 5", 0}, EveryCase{"5S", 0}, EveryCase{"5d", 0},
                    EveryCase{"5ms", 0}, EveryCase{"1m30s", 0}, EveryCase{"0x10", 0}));
}  // namespace
