#include "clearance/clearance_reader.h"

#include <gtest/gtest.h>

#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "results/admission_filter.h"
#include "support/page_server.h"
#include "support/print_text.h"
#include "text/gbk_literal.h"

namespace {

std::string FeedPath(const std::string& id, const std::string& page) {
  return "/json/qItems4EOYSale.htm?type=3&catId=" + id + "&page=" + page +
         "&pageSize=100&_ksTS=&callback=callback2";
}

std::string Record(const std::string& title, const std::string& price, const std::string& id,
                   const std::string& original) {
  return "{\"act_id\":7,\"title\":\"" + title + "\",\"_price\":" + price + ",\"num_iid\":" + id +
         ",\"price\":" + original + ",\"pic\":\"x.jpg\"}";
}

class ClearanceReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreStartUpStates(Controls());
    ClearanceItemCounter() = 0;
  }
  void TearDown() override { RestoreStartUpStates(Controls()); }
  static Text Cell(int row, int column) { return Controls().超级列表框1.GetCell(row, column); }
  PageServer market;
};

TEST_F(ClearanceReaderTest, TheAddressHasItsFixedParts) {
  EXPECT_EQ(ClearanceFeedAddress("50008163", "3"),
            "http://feed.market.example" + FeedPath("50008163", "3"));
}

TEST_F(ClearanceReaderTest, PageCountIsTheLeadingIntegerAfterItsMarker) {
  struct Case {
    const char* body;
    int count;
  } cases[] = {
      {"callback2({\"data\":{\"list\":[],\"totalPage\":12}})", 12},
      {"callback2({\"data\":{\"totalPage\":12,\"pageSize\":100}})", 12},
      {"callback2({\"data\":{\"list\":[]}})", 0},
      {"callback2({\"TOTALPAGE\":3})", 3},
      {"", 0},
  };
  FetchOutcome outcome;
  for (const Case& k : cases) {
    market.Serve(FeedPath("30", "1"), k.body);
    EXPECT_EQ(ReadClearancePageCount(ClearanceFeedAddress("30", "1"), outcome), k.count) << k.body;
    EXPECT_TRUE(outcome.Whole());
  }
  EXPECT_EQ(ReadClearancePageCount(ClearanceFeedAddress("31", "1"), outcome), 0);  // 404
  EXPECT_EQ(outcome.failure, FetchFailure::kStatus);
  EXPECT_EQ(outcome.status, 404);
}

const std::string kMixedFeed = "callback2({\"data\":{\"list\":[" +
                               Record("纯棉四件套"_gbk, "19", "123456", "39") + "," +
                               Record("半价枕头"_gbk, "15", "223344", "30") + "," +
                               Record("毛毯"_gbk, "39.90", "334455", "99.00") + "," +
                               Record("同价"_gbk, "20", "445566", "20") + "," +
                               Record("单"_gbk, "1", "556677", "2") + "," +  // 2-byte title
                               Record("短号"_gbk, "1", "7", "2") + "," +     // 1-digit item id
                               Record("最后一件"_gbk, "1", "667788", "2") +  // followed by "]"
                               "],\"totalPage\":3}})";

TEST(TakeClearanceItemsTest, RecordsBecomeItemsWithComputedDiscounts) {
  struct Expected {
    const char *title, *original, *price, *discount, *id;
  } expected[] = {{"纯棉四件套"_gbk, "39", "19", "4.9", "123456"},
                  {"半价枕头"_gbk, "30", "15", "5", "223344"},
                  {"毛毯"_gbk, "99.00", "39.90", "3.9", "334455"},
                  {"同价"_gbk, "20", "20", "10", "445566"}};
  const std::vector<HarvestedItem> items = TakeClearanceItems(kMixedFeed);
  ASSERT_EQ(items.size(), 4u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(Shown(items[i].title), Shown(expected[i].title));
    EXPECT_EQ(items[i].originalPrice, expected[i].original);
    EXPECT_EQ(items[i].price, expected[i].price);
    EXPECT_EQ(items[i].discount, expected[i].discount);
    EXPECT_EQ(items[i].link,
              std::string("http://item.market.example/item.htm?id=") + expected[i].id);
    EXPECT_EQ(items[i].label, "");
  }
  EXPECT_TRUE(TakeClearanceItems("").empty());
}

TEST_F(ClearanceReaderTest, RecordsBecomeRowsWithTheirLabelAndThePagesEntry) {
  market.Serve(FeedPath("50008163", "3"), kMixedFeed);
  ReadClearancePage("50008163", "3", "居家床品"_gbk);
  ASSERT_EQ(Controls().超级列表框1.RowCount(), 4);
  const char* first[] = {"1",
                         "纯棉四件套"_gbk,
                         "39",
                         "19",
                         "4.9",
                         "居家床品"_gbk,
                         "http://item.market.example/item.htm?id=123456"};
  for (int col = 0; col < 7; ++col) EXPECT_EQ(Cell(0, col), first[col]) << col;
  EXPECT_EQ(Cell(3, 4), "10");
  EXPECT_EQ(ClearanceItemCounter(), 4);
  const Text log = Controls().编辑框1.Content();
  EXPECT_NE(log.find("][居家床品]==>第3页共获得4个商品"_gbk), Text::npos);
}

TEST_F(ClearanceReaderTest, TheEntryCountsPlausibleItemsAdmittedOrNot) {
  Controls().价格选择框.SetChecked(true);
  Controls().价格编辑框.WriteText("1");
  OfferClearanceItems(TakeClearanceItems("[" + Record("男士夹克"_gbk, "199", "9876", "399") + "," +
                                         Record("男士衬衫"_gbk, "99", "9877", "199") + ","),
                      "1", "都市型男"_gbk);
  EXPECT_EQ(Controls().超级列表框1.RowCount(), 0);
  EXPECT_EQ(ClearanceItemCounter(), 2);
  EXPECT_NE(Controls().编辑框1.Content().find("[都市型男]==>第1页共获得2个商品"_gbk), Text::npos);
}

TEST_F(ClearanceReaderTest, AnUnreadablePageStillGetsItsEntry) {
  ReadClearancePage("29", "2", "家有爱宠"_gbk);
  EXPECT_EQ(Controls().超级列表框1.RowCount(), 0);
  EXPECT_NE(Controls().编辑框1.Content().find("[家有爱宠]==>第2页共获得0个商品"_gbk), Text::npos);
}

// With one row left in the list, a page of three items lists one; both pages count and report
// all of theirs; the log tells the loss once for the run, whatever pages follow.
TEST_F(ClearanceReaderTest, PastTheListCapItemsAreCountedNotListedAndToldOnce) {
  ReportList& list = Controls().超级列表框1;
  while (list.RowCount() < kMaxListRows - 1) list.AppendRow();
  ClearanceListFullTold() = false;
  const std::string page = "[" + Record("男士夹克"_gbk, "199", "9876", "399") + "," +
                           Record("男士衬衫"_gbk, "99", "9877", "199") + "," +
                           Record("男士长裤"_gbk, "89", "9878", "179") + ",";
  OfferClearanceItems(TakeClearanceItems(page), "1", "都市型男"_gbk);
  OfferClearanceItems(TakeClearanceItems(page), "2", "都市型男"_gbk);
  EXPECT_EQ(ClearanceItemCounter(), 6);
  ASSERT_EQ(list.RowCount(), kMaxListRows);
  EXPECT_EQ(list.GetCell(kMaxListRows - 1, 1), "男士夹克"_gbk);
  const Text log = Controls().编辑框1.Content();
  EXPECT_NE(log.find("[都市型男]==>第1页共获得3个商品"_gbk), Text::npos);
  EXPECT_NE(log.find("[都市型男]==>第2页共获得3个商品"_gbk), Text::npos);
  const std::size_t told = log.find(ListFullMessage());
  ASSERT_NE(told, Text::npos);
  EXPECT_LT(told, log.find("第1页"_gbk));
  EXPECT_EQ(log.find(ListFullMessage(), told + 1), Text::npos);
  ClearanceListFullTold() = false;
}

}  // namespace
