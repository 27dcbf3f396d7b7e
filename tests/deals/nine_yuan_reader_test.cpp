#include "deals/nine_yuan_reader.h"

#include "reader_test_support.h"
#include "text/gbk_literal.h"

namespace {

// The channel's number in the run's table.
int Channel() { return DealChannelOf(ReadNineYuanPage); }

constexpr const char* kPage1 = "/d/jiu?&u=jiu/all/1";

std::string Block(const std::string& title, const std::string& link, const std::string& price,
                  const std::string& discount = "3.5") {
  return "list-good buy\"><div class=\"pic\"><a href=\"" + link +
         "\" target=\"_blank\"><img src=\"x.jpg\"></a></div><h5><a class=\"title\" href=\"" + link +
         "\" target=\"_blank\">" + title + "</a></h5><p>原价59.9元</p><p>拍下价格"_gbk + price +
         "元</p><span class=\"discount\"><b>"_gbk + discount + "</b>折</span></li><li class=\""_gbk;
}

const std::string kMixedPage =
    "<html><head><title>九块邮</title></head><ul><li class=\""_gbk +
    Block("新款 T恤\r\n"_gbk, "http://item.example/1", "9.9", "1.7") +
    Block("夏装"_gbk, "http://item.example/2", "19") +
    Block("鞋"_gbk, "http://item.example/3", "5") +          // 2-byte title
    Block("凉鞋"_gbk, "http://x/4", "5") +                   // 10-byte link
    Block("拖鞋"_gbk, "http://x/45", "5") +                  // 11-byte link
    Block("店内"_gbk, "http://nine.example/d/jiu?x", "5") +  // the shop's own page
    Block("大写"_gbk, "http://nine.example/D/JIU?x", "5") +  // not the same letters
    "</ul></html>";

TEST(TakeNineYuanItemsTest, Cases) {
  const TakerCase cases[] = {
      {"the fields of each plausible block",
       kMixedPage,
       {{"新款T恤"_gbk, "59.9", "9.9", "1.7", "http://item.example/1"},
        {"夏装"_gbk, "59.9", "19", "3.5", "http://item.example/2"},
        {"拖鞋"_gbk, "59.9", "5", "3.5", "http://x/45"},
        {"大写"_gbk, "59.9", "5", "3.5", "http://nine.example/D/JIU?x"}}},
      // A missing marker gives an empty field.
      {"a body without the marker is one block",
       "<h5><a class=\"title\" href=\"http://item.example/9\">单品</a></h5>拍下价格8元"_gbk,
       {{"单品"_gbk, "", "8", "", "http://item.example/9"}}},
      {"an empty body", "", {}},
  };
  for (const TakerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectTaken(TakeNineYuanItems(c.body), c.items);
  }
}

class NineYuanReaderTest : public ReaderTest {};

TEST_F(NineYuanReaderTest, ThePriceLimitCountsWholeUnits) {
  Controls().价格选择框.SetChecked(true);
  OfferDealItems(Channel(),
                 TakeNineYuanItems("head" + Block("便宜货"_gbk, "http://item.example/1", "49.9") +
                                   Block("整五十"_gbk, "http://item.example/2", "50")));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 1), "便宜货"_gbk);
  EXPECT_EQ(ChannelItemCounter(Channel()), 2);  // counted, admitted or not
}

class NineYuanPageReaderTest : public PageReaderTest {};

TEST_F(NineYuanPageReaderTest, ReadsThePlausibleItemsIntoRows) {
  market.Serve(kPage1, kMixedPage);
  ReadNineYuanPage(Channel(), 1);
  ASSERT_EQ(Rows(), 4);
  const char* first[] = {"1",          "新款T恤"_gbk,          "59.9", "9.9", "1.7",
                         "九块邮"_gbk, "http://item.example/1"};
  for (int col = 0; col < 7; ++col) EXPECT_EQ(Cell(0, col), first[col]) << col;
  EXPECT_EQ(ChannelItemCounter(Channel()), 4);
  EXPECT_TRUE(LogHas("]正在获取九块邮第1页商品"_gbk));
  const auto requests = market.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, std::string("http://") + "nine.market.example" + kPage1);
}

TEST_F(NineYuanPageReaderTest, AFailedFetchYieldsNothing) {
  ReadNineYuanPage(Channel(), 2);  // 404 with an empty body
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(LogHas("]正在获取九块邮第2页商品"_gbk));
}

TEST_F(NineYuanPageReaderTest, TheClosingCallReportsWithoutARequest) {
  ChannelItemCounter(Channel()) = 37;
  ReadNineYuanPage(Channel(), 10);
  EXPECT_TRUE(market.Requests().empty());
  EXPECT_EQ(Controls().九块邮选择框.ReadCaption(), "九块邮[37]"_gbk);
  const Text log = Controls().编辑框1.Content();
  const auto progress = log.find("]正在获取九块邮第10页商品\r\n["_gbk);
  ASSERT_NE(progress, Text::npos);
  EXPECT_TRUE(LogEndsWith("]获取九块邮完毕共[37]件商品"_gbk));
}

}  // namespace
