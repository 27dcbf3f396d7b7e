#include "deals/daily_deals_reader.h"

#include "reader_test_support.h"
#include "text/gbk_literal.h"

namespace {

// The channel's number in the run's table.
int Channel() { return DealChannelOf(ReadDailySpecialsPage); }

std::string Block(const std::string& title, const std::string& price, const std::string& original,
                  const std::string& postage = "") {
  std::string block =
      "<dl class=\"item\"><dt><a href=\"http://item.example/5\"><img></a></dt>"
      "<dd class=\"title\"><a href=\"http://item.example/5\">" +
      title + "</a></dd><dd><strong>" + price + "</strong></dd><dd><del>" + original +
      "</del></dd>";
  if (!postage.empty()) block += "<dd>邮费：<strong>"_gbk + postage + "</strong></dd>";
  return block + "</dl>\n";
}

const std::string kMainPage = "<html>" + Block("新款 T恤\r\n"_gbk, "29.9", "99") +
                              Block("平价"_gbk, "20", "20") + Block("单"_gbk, "1", "2") + "</html>";
const std::string kPostagePage = Block("邮费款"_gbk, "299", "59", "10") +
                                 Block("无邮费"_gbk, "299", "59") +
                                 Block("贵邮费"_gbk, "1", "59", "60");

TEST(TakeDailySpecialsItemsTest, Cases) {
  const std::string link = "http://item.example/5";
  ExpectTaken(TakeDailySpecialsItems(kMainPage, false),
              {{"新款T恤"_gbk, "99", "29.9", "2.9", link}, {"平价"_gbk, "20", "20", "10", link}});
  // On the postage page the postage is the price; a block without it has none.
  ExpectTaken(TakeDailySpecialsItems(kPostagePage, true),
              {{"邮费款"_gbk, "59", "10", "1.7", link},
               {"无邮费"_gbk, "59", "", "0.0", link},
               {"贵邮费"_gbk, "59", "60", "10.2", link}});
}

class DailySpecialsPageReaderTest : public PageReaderTest {};

TEST_F(DailySpecialsPageReaderTest, MainListComputesTheDiscount) {
  market.Serve("/ten.htm", kMainPage);
  ReadDailySpecialsPage(Channel(), 1);
  ASSERT_EQ(Rows(), 2);
  const char* first[] = {
      "1", "新款T恤"_gbk, "99", "29.9", "2.9", "天天特价"_gbk, "http://item.example/5"};
  for (int col = 0; col < 7; ++col) EXPECT_EQ(Cell(0, col), first[col]) << col;
  EXPECT_EQ(Cell(1, 4), "10");
  EXPECT_EQ(ChannelItemCounter(Channel()), 2);
  ASSERT_EQ(market.Requests().size(), 1u);
  EXPECT_EQ(market.Requests()[0].Path(), "/ten.htm");
}

TEST_F(DailySpecialsPageReaderTest, ThePostagePageTakesThePostageAsThePrice) {
  Controls().价格选择框.SetChecked(true);
  market.Serve("/ten/fuyou.htm", kPostagePage);
  ReadDailySpecialsPage(Channel(), 2);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 3), "10");
  EXPECT_EQ(Cell(0, 4), "1.7");
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(Cell(1, 4), "0.0");
  EXPECT_EQ(ChannelItemCounter(Channel()), 3);
  EXPECT_EQ(market.Requests()[0].Path(), "/ten/fuyou.htm");
}

TEST_F(DailySpecialsPageReaderTest, TheClosingCallReportsWithoutARequest) {
  ChannelItemCounter(Channel()) = 7;
  ReadDailySpecialsPage(Channel(), 3);
  EXPECT_TRUE(market.Requests().empty());
  EXPECT_EQ(Controls().天天特价选择框.ReadCaption(), "天天特价[7]"_gbk);
  EXPECT_TRUE(LogEndsWith("]获取天天特价完毕共[7]件商品"_gbk));
}

}  // namespace
