// A deal run and a clearance run at once, started and stopped again and again, while both lists
// are sorted and searched, check boxes toggled and limits edited: no row may ever hold cells of
// two items, and afterwards an undisturbed run counts exactly what its pages hold.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <tuple>

#include "channel_pages.h"
#include "clearance/clearance_reader.h"
#include "clearance/clearance_run.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "results/column_sort.h"
#include "results/keyword_search.h"
#include "support/page_server.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"

namespace {

constexpr std::uint64_t kSeed = 1;
const char* const kCategories[] = {"30", "50008163"};  // 都市型男, 居家床品

using Item = std::tuple<Text, Text, Text>;  // title, original price, price

class HarvestSoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreStartUpStates(Controls());
    for (const ChannelPages& channel : MarketChannelPages()) {
      for (int p = 1; p < channel.site->lastPage; ++p) {
        Take(channel.build(kSeed, p), market::ListPath(*channel.site, p));
      }
    }
    for (const char* id : kCategories) {
      for (int p = 1; p <= ClearancePageCount(id); ++p) {
        const std::string page = std::to_string(p);
        Take(BuildClearanceFeed(kSeed, id, p, ""),
             "/json/qItems4EOYSale.htm?type=3&catId=" + std::string(id) + "&page=" + page +
                 "&pageSize=100&_ksTS=&callback=callback2");
      }
    }
  }
  void TearDown() override { RestoreStartUpStates(Controls()); }

  void Take(const MarketPage& page, const std::string& path) {
    market.Serve(path, page.body);
    for (const TruthRow& row : page.items) {
      if (!row.plausible) continue;
      ++plausible[row.source];
      items[row.link].insert({row.title, row.originalPrice, row.price});
    }
  }

  // Every row of list is one item of the pages, whole.
  void ExpectWholeRows(const ReportList& list) {
    for (int r = 0; r < list.RowCount(); ++r) {
      const RowCells row = list.GetRow(r);
      if (!row) continue;
      const auto known = items.find(Text(row.Cell(6)));
      ASSERT_NE(known, items.end()) << "row " << r;
      EXPECT_TRUE(known->second.count({Text(row.Cell(1)), Text(row.Cell(2)), Text(row.Cell(3))}))
          << "row " << r;
    }
  }

  PageServer market;
  std::map<Text, int> plausible;         // by channel name or category id
  std::map<Text, std::set<Item>> items;  // by the address in column 6
};

TEST_F(HarvestSoakTest, RunsSortsSearchesAndEditsAtOnceKeepRowsWholeAndCountsExact) {
  WindowControls& c = Controls();
  const ClearancePanel& night = ClearancePanels()[2];
  c.居家床品选择框.SetChecked(true);
  std::atomic<bool> stop{false};
  std::vector<std::thread> users;
  auto every = [&](int seed, auto action) {
    users.emplace_back([&stop, seed, action] {
      std::mt19937 random(seed);
      while (!stop) {
        action(random);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
      }
    });
  };
  every(1, [](std::mt19937&) { ToggleDealRun(); });
  every(2, [&night](std::mt19937&) { ToggleClearanceRun(night); });
  std::atomic<int> mostRows{0};
  every(3, [&c, &mostRows](std::mt19937& r) {
    SortByColumn(r() % 2 ? c.超级列表框1 : c.超级列表框2, static_cast<int>(r() % 7));
    mostRows = std::max(mostRows.load(), c.超级列表框1.RowCount());
  });
  every(4, [&c](std::mt19937& r) {
    c.编辑框2.WriteText(r() % 2 ? "款"_gbk : "");
    if (r() % 3)
      StartSearch();
    else
      ToggleSearch();
  });
  every(5, [&c](std::mt19937& r) {
    c.价格选择框.SetChecked(r() % 2);
    c.折扣选择框.SetChecked(r() % 4 == 0);
    c.价格编辑框.WriteText(IntToText(static_cast<int>(r() % 600)));
    c.折扣编辑框.WriteText(RealToText((r() % 100) / 10.0));
    c.聚划算选择框.SetChecked(r() % 2);
    c.都市型男选择框.SetChecked(r() % 2);
  });
  std::this_thread::sleep_for(std::chrono::seconds(3));
  stop = true;
  for (std::thread& user : users) user.join();
  if (c.获取特价列表按钮.ReadCaption() == "暂停获取"_gbk) ToggleDealRun();
  if (c.获取年末清仓夜场按钮.ReadCaption() == "暂停获取"_gbk) ToggleClearanceRun(night);
  DealRuns().AwaitAll();
  ClearanceRuns().AwaitAll();
  Searches().AwaitAll();
  EXPECT_GT(mostRows.load(), 0);  // the runs did harvest while all this went on
  ExpectWholeRows(c.超级列表框1);
  ExpectWholeRows(c.超级列表框2);
  EXPECT_EQ(c.获取特价列表按钮.ReadCaption(), "获取列表"_gbk);
  EXPECT_EQ(c.获取年末清仓夜场按钮.ReadCaption(), "获取列表"_gbk);

  // Undisturbed runs afterwards count exactly what the pages hold.
  RestoreStartUpStates(c);
  c.居家床品选择框.SetChecked(true);
  ToggleDealRun();
  DealRuns().AwaitAll();
  int deals = 0;
  for (std::size_t i = 0; i < DealChannels().size(); ++i) {
    const DealChannel& channel = DealChannels()[i];
    if (!(c.*channel.box).ReadChecked()) continue;
    const int held = plausible[channel.name];
    EXPECT_EQ(ChannelItemCounter(static_cast<int>(i)), held) << i;
    EXPECT_EQ((c.*channel.box).ReadCaption(), Text(channel.name) + "[" + IntToText(held) + "]");
    deals += held;
  }
  EXPECT_EQ(c.超级列表框1.RowCount(), deals);
  ExpectWholeRows(c.超级列表框1);
  ToggleClearanceRun(night);
  ClearanceRuns().AwaitAll();
  EXPECT_EQ(ClearanceItemCounter(), plausible["30"]);  // the last category of the run
  EXPECT_EQ(c.超级列表框1.RowCount(), plausible["30"] + plausible["50008163"]);
  ExpectWholeRows(c.超级列表框1);
}

}  // namespace
