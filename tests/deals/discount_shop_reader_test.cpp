#include "deals/discount_shop_reader.h"

#include "reader_test_support.h"
#include "text/gbk_literal.h"

namespace {

// The channel's number in the run's table.
int Channel() { return DealChannelOf(ReadDiscountShopPage); }

constexpr const char* kPage1 = "/d/index?u=index/all/all/1";

std::string Piece(const std::string& title, const std::string& link, const std::string& price,
                  const std::string& discount) {
  return "list-good\"><a href=\"" + link +
         "\" target=\"_blank\"><img src=\"p.jpg\"></a>"
         "<h5 class=\"good-title\"><a href=\"" +
         link + "\" target=\"_blank\">" + title +
         "</a></h5><span class=\"price-current\"><em>￥</em>"_gbk + price +
         "</span><span class=\"price-old\"><em>￥</em>99</span><span class=\"discount\"><b>"_gbk +
         discount + "</b>折</span></li><li class=\""_gbk;
}

const std::string kMixedPage =
    "<html><ul><li class=\"" +
    Piece("新款 <b>T恤</b>\r\n"_gbk, "http://item.example/1", "34.5", "3.5") +
    Piece("整数折扣"_gbk, "http://item.example/2", "40", "4") +
    Piece("品牌团"_gbk, "http://shop.example/d/brand/8", "1", "1") +
    Piece("大写品牌"_gbk, "http://shop.example/D/BRAND/8", "1", "1") +
    Piece("相对地址"_gbk, "/item/123456789", "1", "1") + "</ul></html>";

TEST(TakeDiscountShopItemsTest, TakesThePagesOwnDiscountAndDropsBrandEntries) {
  ExpectTaken(TakeDiscountShopItems(kMixedPage),
              {{"新款T恤"_gbk, "99", "34.5", "3.5", "http://item.example/1"},
               {"整数折扣"_gbk, "99", "40", "4", "http://item.example/2"},
               {"大写品牌"_gbk, "99", "1", "1", "http://shop.example/D/BRAND/8"},
               {"相对地址"_gbk, "99", "1", "1", "/item/123456789"}});
}

class DiscountShopReaderTest : public ReaderTest {};

TEST_F(DiscountShopReaderTest, TheDiscountLimitCountsTheStatedFigureByItsIntegerPart) {
  Controls().折扣选择框.SetChecked(true);
  Controls().折扣编辑框.WriteText("4");
  OfferDealItems(Channel(), TakeDiscountShopItems(
                                "x" + Piece("三五折"_gbk, "http://item.example/1", "1", "3.5") +
                                Piece("四折"_gbk, "http://item.example/2", "1", "4")));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 1), "三五折"_gbk);
}

class DiscountShopPageReaderTest : public PageReaderTest {};

TEST_F(DiscountShopPageReaderTest, ReadsThePlausibleItemsIntoRows) {
  market.Serve(kPage1, kMixedPage);
  ReadDiscountShopPage(Channel(), 1);
  ASSERT_EQ(Rows(), 4);
  const char* first[] = {
      "1", "新款T恤"_gbk, "99", "34.5", "3.5", "卷皮折扣"_gbk, "http://item.example/1"};
  for (int col = 0; col < 7; ++col) EXPECT_EQ(Cell(0, col), first[col]) << col;
  EXPECT_EQ(ChannelItemCounter(Channel()), 4);
}

TEST_F(DiscountShopPageReaderTest, TheRequestCarriesTheShopAsReferer) {
  market.Serve(kPage1, "");
  ReadDiscountShopPage(Channel(), 1);
  const auto requests = market.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const loopback::RecordedRequest& r = requests[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, std::string("http://discountshop.market.example") + kPage1);
  EXPECT_EQ(r.Header("Referer").value_or(""), "http://discountshop.market.example");
  EXPECT_EQ(r.Header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
  EXPECT_FALSE(r.Header("X-FORWARDED-FOR"));
  EXPECT_EQ(r.Header("Cookie").value_or(""), "");  // given, and empty
}

TEST_F(DiscountShopPageReaderTest, TheClosingCallReportsWithoutARequest) {
  ChannelItemCounter(Channel()) = 12;
  ReadDiscountShopPage(Channel(), 10);
  EXPECT_TRUE(market.Requests().empty());
  EXPECT_EQ(Controls().卷皮折扣选择框.ReadCaption(), "卷皮折扣[12]"_gbk);
  EXPECT_FALSE(LogHas("第10页"_gbk));
  EXPECT_TRUE(LogEndsWith("]获取卷皮折扣完毕共[12]件商品"_gbk));
}

}  // namespace
