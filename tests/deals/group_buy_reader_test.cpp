#include "deals/group_buy_reader.h"

#include "reader_test_support.h"
#include "text/gbk_literal.h"

namespace {

// The channel's number in the run's table.
int Channel() { return DealChannelOf(ReadGroupBuyPage); }

constexpr const char* kPage1 = "/tg/today_items.htm?&stype=newest&reverse=down&page=1";

std::string Money(const std::string& amount) {
  return "<span class=\"price\">&yen;<em>" + amount + "</em></span>";
}
std::string Points(const std::string& amount) {
  return "<span class=\"price\"><em>" + amount + "</em>积分</span>"_gbk;
}
std::string Block(const std::string& title, const std::string& priceArea,
                  const std::string& original, const std::string& link = "http://item.example/7") {
  return "<li class=\"item\"><a href=\"" + link +
         "\" target=\"_blank\"><img src=\"a.jpg\"></a><h3 title=\"x\">" + title + "</h3>" +
         priceArea + "<del class=\"orig-price\">&yen;" + original + "</del></li>\n";
}
std::string Page(const std::string& blocks) {
  return "<html><head><title>团购</title></head><body><li class=\"nav\">导航</li>"
         "<div id=\"J_JuHomeList\"><ul>"_gbk +
         blocks + "</ul></div></body></html>";
}

const std::string kPricesPage =
    Page(Block("新款 T恤\r\n"_gbk, Money("19.9"), "39.9") + Block("半价"_gbk, Money("15"), "30") +
         Block("原价"_gbk, Money("20"), "20") + Block("积分兑换"_gbk, Points("500"), "39.9") +
         Block("包邮好货<span class=\"benefit\">包邮</span>"_gbk,
               "<span class=\"price\">&yen;<em>9</em>.9</span>", "29"));

TEST(TakeGroupBuyItemsTest, Cases) {
  const std::string link = "http://item.example/7";
  const TakerCase cases[] = {
      // The navigation before the item list is no item.
      {"the discount computed from the integer prices",
       kPricesPage,
       {{"新款T恤"_gbk, "39.9", "19.9", "4.9", link},
        {"半价"_gbk, "30", "15", "5.0", link},
        {"原价"_gbk, "20", "20", "10", link},
        {"积分兑换"_gbk, "39.9", "500积分"_gbk, "128.2", link},
        {"包邮好货"_gbk, "29", "9.9", "3.1", link}}},
      {"a missing original price gives no discount",
       Page(Block("无原价"_gbk, Money("19.9"), "")),
       {{"无原价"_gbk, "", "19.9", "", link}}},
      {"a page without the item list",
       "<html>" + Block("商品"_gbk, Money("1"), "2") + "</html>",
       {}},
  };
  for (const TakerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectTaken(TakeGroupBuyItems(c.body), c.items);
  }
}

class GroupBuyReaderTest : public ReaderTest {
 protected:
  static void Offer(const std::string& body) { OfferDealItems(Channel(), TakeGroupBuyItems(body)); }
};

TEST_F(GroupBuyReaderTest, TheDiscountLimitCountsWholeTenths) {
  Controls().折扣选择框.SetChecked(true);
  Offer(Page(Block("一折九"_gbk, Money("19"), "100") + Block("二折三"_gbk, Money("23"), "100")));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 4), "1.9");
}

TEST_F(GroupBuyReaderTest, AnUnknownDiscountPassesNoDiscountLimit) {
  const std::string page = Page(Block("无原价"_gbk, Money("19.9"), ""));
  Offer(page);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 4), "");
  Controls().折扣选择框.SetChecked(true);
  Offer(page);
  EXPECT_EQ(Rows(), 1);
}

class GroupBuyPageReaderTest : public PageReaderTest {};

TEST_F(GroupBuyPageReaderTest, ReadsThePlausibleItemsIntoRows) {
  market.Serve(kPage1, kPricesPage);
  ReadGroupBuyPage(Channel(), 1);
  ASSERT_EQ(Rows(), 5);
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(Cell(r, 5), "聚划算"_gbk);
    EXPECT_EQ(Cell(r, 6), "http://item.example/7");
  }
  EXPECT_EQ(Cell(3, 3), "500积分"_gbk);
  EXPECT_EQ(ChannelItemCounter(Channel()), 5);
}

TEST_F(GroupBuyPageReaderTest, APageWithoutTheItemListYieldsNothing) {
  market.Serve(kPage1, "<html>" + Block("商品"_gbk, Money("1"), "2") + "</html>");
  ReadGroupBuyPage(Channel(), 1);
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(LogHas("]正在获取聚划算第1页商品"_gbk));
}

TEST_F(GroupBuyPageReaderTest, TheClosingCallWritesNoProgressEntry) {
  ChannelItemCounter(Channel()) = 5;
  ReadGroupBuyPage(Channel(), 20);
  EXPECT_TRUE(market.Requests().empty());
  EXPECT_EQ(Controls().聚划算选择框.ReadCaption(), "聚划算[5]"_gbk);
  EXPECT_FALSE(LogHas("第20页"_gbk));
  EXPECT_TRUE(LogEndsWith("]获取聚划算完毕共[5]件商品"_gbk));
}

}  // namespace
