// What the reader tests share: tables of page snippets and the items a taker should take out of
// them; fresh controls and counters; a page server behind http_proxy for the page readers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "results/harvested_item.h"
#include "support/page_server.h"
#include "support/print_text.h"

// The fields a taker derives for one item (texts are GBK); the label is the offer's.
struct TakenItem {
  std::string title, originalPrice, price, discount, link;
};

// One table row: a page body and the items taken from it, in page order.
struct TakerCase {
  const char* name;
  std::string body;
  std::vector<TakenItem> items;
};

inline void ExpectTaken(const std::vector<HarvestedItem>& taken,
                        const std::vector<TakenItem>& expected) {
  ASSERT_EQ(taken.size(), expected.size());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(Shown(taken[i].title), Shown(expected[i].title));
    EXPECT_EQ(Shown(taken[i].originalPrice), Shown(expected[i].originalPrice));
    EXPECT_EQ(Shown(taken[i].price), Shown(expected[i].price));
    EXPECT_EQ(Shown(taken[i].discount), Shown(expected[i].discount));
    EXPECT_EQ(Shown(taken[i].link), Shown(expected[i].link));
    EXPECT_EQ(taken[i].label, "");
  }
}

// Fresh controls and counters for tests that offer taken items to the admission filter.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreStartUpStates(Controls());
    ResetChannelCounters();
  }
  void TearDown() override { RestoreStartUpStates(Controls()); }

  static int Rows() { return Controls().超级列表框1.RowCount(); }
  static Text Cell(int row, int column) { return Controls().超级列表框1.GetCell(row, column); }
  static bool LogHas(std::string_view message) {
    return Controls().编辑框1.Content().find(message) != Text::npos;
  }

  static bool LogEndsWith(std::string_view message) {
    const Text log = Controls().编辑框1.Content();
    return log.size() >= message.size() &&
           log.compare(log.size() - message.size(), message.size(), message) == 0;
  }
};

// The same with a page server, for the page readers: their addresses, entries and closing calls.
class PageReaderTest : public ReaderTest {
 protected:
  PageServer market;
};
