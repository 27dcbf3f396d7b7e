#include "watch/seen_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::string Address(int n) { return "http://item.market.example/i?id=" + std::to_string(n); }

// One step of a watch's life: offer address at price; expect whether it is announced.
struct Step {
  int item;
  double price;
  bool announced;
};

struct HistoryCase {
  const char* name;
  std::size_t capacity;
  std::vector<Step> steps;
};

class SeenItemsHistoryTest : public testing::TestWithParam<HistoryCase> {};

TEST_P(SeenItemsHistoryTest, AnnouncesNewAndCheaperItemsOnly) {
  SeenItems seen(GetParam().capacity);
  int n = 0;
  for (const Step& step : GetParam().steps) {
    EXPECT_EQ(seen.Offer(Address(step.item), step.price), step.announced)
        << "step " << n << ": item " << step.item << " at " << step.price;
    ++n;
  }
  EXPECT_LE(seen.size(), seen.capacity());
}

INSTANTIATE_TEST_SUITE_P(
    Seen, SeenItemsHistoryTest,
    testing::Values(
        HistoryCase{"new_then_seen", 10, {{1, 9.9, true}, {1, 9.9, false}, {2, 9.9, true}}},
        HistoryCase{
            "price_drop_announced_rise_not",
            10,
            {{1, 9.9, true}, {1, 19.9, false}, {1, 9.9, false}, {1, 8.8, true}, {1, 8.8, false}}},
        // A rise is not printed, so the price remembered stays the lower one printed.
        HistoryCase{"drop_measured_from_last_printed",
                    10,
                    {{1, 10, true}, {1, 30, false}, {1, 20, false}, {1, 9.99, true}}},
        HistoryCase{"oldest_forgotten_first",
                    2,
                    {{1, 1, true}, {2, 1, true}, {3, 1, true}, {2, 1, false}, {1, 1, true}}},
        // Item 1 sighted again before item 3 arrives: item 2 is the least recently seen.
        HistoryCase{
            "sighting_refreshes",
            2,
            {{1, 1, true}, {2, 1, true}, {1, 1, false}, {3, 1, true}, {1, 1, false}, {2, 1, true}}},
        HistoryCase{
            "a_drop_refreshes_too",
            2,
            {{1, 5, true}, {2, 5, true}, {1, 4, true}, {3, 5, true}, {1, 4, false}, {2, 5, true}}},
        HistoryCase{"capacity_one", 1, {{1, 1, true}, {1, 1, false}, {2, 1, true}, {1, 1, true}}},
        HistoryCase{"zero_price_and_free_drop", 10, {{1, 0, true}, {1, 0, false}, {1, -1, true}}}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

TEST(SeenItemsTest, QuestionsChangeNothing) {
  SeenItems seen(2);
  seen.Remember(Address(1), 5);
  seen.Remember(Address(2), 5);
  EXPECT_TRUE(seen.IsNewOrCheaper(Address(3), 5));
  EXPECT_TRUE(seen.IsNewOrCheaper(Address(1), 4));
  EXPECT_FALSE(seen.IsNewOrCheaper(Address(1), 5));
  seen.Sighting(Address(3));  // not remembered: stays unknown, forgets nothing
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen.IsNewOrCheaper(Address(1), 5));
  EXPECT_FALSE(seen.IsNewOrCheaper(Address(2), 5));
}

// Rounds of a changing offer far beyond the bound: the memory never holds more than its bound,
// and the items on offer in every round stay known however many others come and go.
TEST(SeenItemsTest, ItemsOnOfferOutliveAStreamOfOthers) {
  SeenItems seen(1000);
  for (int round = 0; round < 200; ++round) {
    for (int steady = 0; steady < 100; ++steady) {
      EXPECT_EQ(seen.Offer(Address(steady), 10), round == 0);
    }
    for (int passing = 0; passing < 500; ++passing) {
      ASSERT_TRUE(seen.Offer(Address(1'000'000 + round * 500 + passing), 10));
    }
    ASSERT_LE(seen.size(), 1000u);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // The passing items of the first rounds are forgotten, and new again.
  EXPECT_TRUE(seen.IsNewOrCheaper(Address(1'000'000), 10));
}

TEST(SeenItemsTest, AddressesAreKeptApartByTheirBytes) {
  EXPECT_NE(SeenItems::AddressHash("http://a.example/1"),
            SeenItems::AddressHash("http://a.example/2"));
  EXPECT_EQ(SeenItems::AddressHash(""), 0xcbf29ce484222325ull);  // FNV-1a's offset basis
  EXPECT_EQ(SeenItems::AddressHash("a"), 0xaf63dc4c8601ec8cull);
}
}  // namespace
