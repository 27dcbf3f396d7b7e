// A clearance run past the list's cap against the sample marketplace, through the CLI: two
// categories of 130 pages of 2,000 records each, 520,000 plausible items for a list that holds
// 500,000. The run goes on to its closing entries, every category total counts all its items,
// the list holds the first 500,000, and the log tells the loss once, where it happened.
#include <string>
#include <vector>

#include "controls/controls.h"
#include "gtest/gtest.h"
#include "integration/cli_harness.h"
#include "market_pages.h"
#include "results/admission_filter.h"
#include "text/gbk_literal.h"

namespace cli_test {
namespace {

constexpr int kPages = 130;
constexpr int kRecords = 2000;

// The rows the CLI should list of one feed page of category id, numbered from first.
std::vector<Row> PageRows(const char* id, int page, const char* caption, int first) {
  std::vector<Row> rows;
  const MarketPage feed = BuildClearanceFeed(1, id, page, "", FeedSize{kPages, kRecords});
  for (const TruthRow& t : feed.items) {
    TruthItem item{
        t.source,   static_cast<int>(t.page), U8(t.title), t.originalPrice, t.price, "", t.link,
        t.plausible};
    EXPECT_TRUE(item.plausible);
    rows.push_back(ExpectedRow(first++, item, U8(caption), true, false));
  }
  return rows;
}

TEST(CliListCapTest, PastTheCapTheRunCountsEverythingListsTheCapAndSaysSoOnce) {
  static_assert(2 * kPages * kRecords > kMaxListRows && kPages * kRecords < kMaxListRows);
  MarketProcess market(
      {"--feed-pages", std::to_string(kPages), "--feed-records", std::to_string(kRecords)});
  ASSERT_GT(market.port(), 0) << "sample-market did not start";
  const CliRun run =
      RunCli({"clearance", U8("年末清仓夜场"_gbk), "--categories", U8("居家床品,都市型男"_gbk)},
             market.Proxy(), 600);
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);

  // The log: every page entry, the notice once, right where the first item was refused, both
  // totals in full and the closing count of the rows the list holds.
  const int firstRefusedPage = (kMaxListRows - kPages * kRecords) / kRecords + 1;
  std::vector<std::string> expected;
  for (const char* caption : {"居家床品"_gbk, "都市型男"_gbk}) {
    const int total = kPages * kRecords;
    for (int page = 1; page <= kPages; ++page) {
      if (std::string(caption) == "都市型男"_gbk && page == firstRefusedPage) {
        expected.push_back(U8(ListFullMessage()));
      }
      expected.push_back(U8("[" + std::string(caption) + "]==>第"_gbk) + std::to_string(page) +
                         U8("页共获得"_gbk) + std::to_string(kRecords) + U8("个商品"_gbk));
    }
    expected.push_back(U8("[" + std::string(caption) + "]获取完毕!"_gbk));
    expected.push_back(U8("[" + std::string(caption) + "]全部获得"_gbk) + std::to_string(total) +
                       U8("个商品"_gbk));
  }
  expected.push_back(U8("年末清仓列表获取完毕!"_gbk));
  expected.push_back(U8("一共获得商品["_gbk) + std::to_string(kMaxListRows) + U8("]个"_gbk));
  ExpectSameLines(run.Messages(), expected);

  // The rows: the first 500,000 items in feed order, numbered 1 to 500,000; the first page of
  // each category and the last page listed in full checked cell by cell.
  const std::vector<Row> rows = run.Rows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMaxListRows));
  const int secondStart = kPages * kRecords;
  const std::pair<int, std::vector<Row>> pages[] = {
      {0, PageRows("50008163", 1, "居家床品"_gbk, 1)},
      {secondStart, PageRows("30", 1, "都市型男"_gbk, secondStart + 1)},
      {kMaxListRows - kRecords,
       PageRows("30", firstRefusedPage - 1, "都市型男"_gbk, kMaxListRows - kRecords + 1)},
  };
  for (const auto& [start, want] : pages) {
    ExpectSameRows(std::vector<Row>(rows.begin() + start, rows.begin() + start + kRecords), want);
  }
  for (int i = 0; i < kMaxListRows; i += 997) {
    ASSERT_EQ(rows[i][0], std::to_string(i + 1));
    ASSERT_EQ(rows[i][5], U8(i < secondStart ? "居家床品"_gbk : "都市型男"_gbk)) << i;
  }
}

}  // namespace
}  // namespace cli_test
