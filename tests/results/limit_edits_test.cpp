#include "results/limit_edits.h"

#include <gtest/gtest.h>

#include "controls/controls.h"
#include "controls/start_up_states.h"

namespace {

class LimitEditsTest : public ::testing::Test {
 protected:
  void SetUp() override { RestoreStartUpStates(Controls()); }
  void TearDown() override { RestoreStartUpStates(Controls()); }
};

TEST_F(LimitEditsTest, DiscountArrowsStepInTenthsFromWhatTheBoxHolds) {
  struct Case {
    const char* start;
    std::vector<int> steps;
    const char* shown;
  } cases[] = {
      {"2.1", {+1}, "2.2"},    {"2.1", {-1}, "2"},         {"0.1", {-1}, "0"},
      {"0", {+1}, "0.1"},      {"0", {-1}, "0.1"},         {"0.05", {-1}, "0.1"},
      {"abc", {+1}, "0.1"},    {"abc", {-1}, "0.1"},       {"59.9", {+1}, "60"},
      {"60", {+1}, "60.1"},    {"0.3", {-1, -1, -1}, "0"}, {"-5", {+1}, "0.1"},
      {"999.9", {+1}, "1000"},
  };
  EditBox& box = Controls().折扣编辑框;
  for (const Case& k : cases) {
    box.WriteText(k.start);
    for (int step : k.steps) StepDiscountLimit(step);
    EXPECT_EQ(box.ReadText(), k.shown) << k.start;
  }
}

TEST_F(LimitEditsTest, PriceArrowsWrapWithinZeroTo600) {
  struct Case {
    const char* start;
    int step;
    const char* shown;
  } cases[] = {
      {"600", +1, "0"}, {"0", -1, "600"},  {"50", +1, "51"},        {"50", -1, "49"},
      {"", +1, "1"},    {"-3", +1, "600"}, {"2147483647", +1, "0"}, {"12abc", +1, "13"},
  };
  EditBox& box = Controls().价格编辑框;
  for (const Case& k : cases) {
    box.WriteText(k.start);
    StepPriceLimit(k.step);
    EXPECT_EQ(box.ReadText(), k.shown) << k.start;
  }
}

TEST_F(LimitEditsTest, LeavingThePriceBoxRewritesItAsAWholeNumber) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"0050", "50"},
      {"0", ""},
      {"99999999999", "2147483647"},
      {"-99999999999", "-2147483648"},
      {"12-3", "12"},
      {"-", ""},
      {"", ""},
  };
  EditBox& box = Controls().价格编辑框;
  for (const Case& k : cases) {
    EXPECT_EQ(PriceLimitAfterEditing(k.typed), k.shown) << k.typed;
    box.UserSetText(k.typed);
    RewritePriceLimit();
    EXPECT_EQ(box.ReadText(), k.shown) << k.typed;
  }
}

}  // namespace
