// The 天天特价 lists: items as <dl class=...> elements with a title element, the price in
// <dd><strong>, the list price in <dd><del> and, on the postage list, the postage after 邮费：.
#include "goods.h"
#include "list_page.h"
#include "market_pages.h"
#include "project/market_hosts.h"
#include "text/gbk_literal.h"

namespace {

enum class Odd {
  kNone,
  kLineBreaks,
  kOneChar,
  kTwoChars,
  kNoOriginal,   // no struck-through list price
  kPostageNote,  // a postage line on the main list, which the main list does not use
  kNoPostage,    // a postage-list item without its postage line
};

struct TenItem {
  Goods goods;
  Odd odd = Odd::kNone;
  std::string name;
  std::string price, original, postage;  // postage empty: no postage line
};

std::vector<TenItem> MakeItems(std::uint64_t seed, int list) {
  std::vector<TenItem> items;
  if (list != 1 && list != 2) return items;
  Rng rng(MakeStreamKey(seed, "daily", list));
  int count = rng.Between(60, 100);
  std::vector<Odd> odds =
      list == 1 ? SpreadOdds(rng, count,
                             {Odd::kLineBreaks, Odd::kLineBreaks, Odd::kOneChar, Odd::kTwoChars,
                              Odd::kNoOriginal, Odd::kPostageNote, Odd::kPostageNote})
                : SpreadOdds(rng, count,
                             {Odd::kLineBreaks, Odd::kOneChar, Odd::kNoPostage, Odd::kNoPostage,
                              Odd::kNoPostage, Odd::kNoOriginal});
  for (Odd odd : odds) {
    TenItem it;
    it.goods = list == 1 ? MakeGoods(rng, 59, 999, "") : MakeGoods(rng, 10, 99, "");
    const Goods& g = it.goods;
    it.odd = odd;
    it.name = SpaceName(rng, g.words);
    it.price = FormatMoney(g.priceTenths);
    it.original = FormatMoney(g.originalTenths * (list == 2 ? 4 : 1));
    if (list == 2 || odd == Odd::kPostageNote) it.postage = FormatDecimal(rng.Between(5, 20));
    switch (odd) {
      case Odd::kLineBreaks:
        it.name = BreakName(g.words);
        break;
      case Odd::kOneChar:
        it.name = "帽"_gbk;
        break;
      case Odd::kTwoChars:
        it.name = "雨伞"_gbk;
        break;
      case Odd::kNoOriginal:
        it.original.clear();
        break;
      case Odd::kNoPostage:
        it.postage.clear();
        break;
      case Odd::kPostageNote:
      case Odd::kNone:
        break;
    }
    items.push_back(std::move(it));
  }
  return items;
}

void WriteItem(std::string& out, const TenItem& it) {
  const Goods& g = it.goods;
  std::string link = MakeItemLink(g.id);
  Append(out, {"<dl class=\"ten-item\">\r\n  <dt><a href=\"", link,
               "\" target=\"_blank\"><img src=\"", MakeImageAddress(g, "200x200"),
               "\" alt=\"\" width=\"200\" height=\"200\" /></a></dt>\r\n",
               "  <dd class=\"title\"><a href=\"", link, "\" target=\"_blank\">", it.name,
               "</a></dd>\r\n  <dd><strong>", it.price, "</strong>元 <span class=\"post\">"_gbk,
               it.postage.empty() ? "包邮"_gbk : "不包邮"_gbk, "</span></dd>\r\n"});
  if (!it.original.empty()) {
    Append(out, {"  <dd><del>", it.original, "</del>元 <span class=\"sold\">已有<em>"_gbk,
                 FormatDecimal(g.sold), "</em>人购买</span></dd>\r\n"_gbk});
  } else {
    Append(out, {"  <dd><span class=\"sold\">已有<em>"_gbk, FormatDecimal(g.sold),
                 "</em>人购买</span></dd>\r\n"_gbk});
  }
  if (!it.postage.empty())
    Append(out, {"  <dd>邮费：<strong>"_gbk, it.postage, "</strong>元</dd>\r\n"_gbk});
  Append(out,
         {"  <dd class=\"thumbs\">", WriteThumbnails(g, 4), "</dd>\r\n  <dd class=\"desc\">",
          PickPitch(g), "</dd>\r\n  <dd class=\"place\">发货地："_gbk, PickShipsFrom(g),
          " <span class=\"tags\"><i>正品</i><i>七天退换</i><i>极速发货</i></span></dd>\r\n"_gbk,
          "  <dd class=\"rate\">好评率<em>"_gbk, FormatDecimal(90 + g.id % 10),
          "%</em> 收藏<em>"_gbk, FormatDecimal(g.sold / 3 + 12), "</em>次</dd>\r\n"_gbk});
  Append(out, {"  <dd class=\"shop\">掌柜：<a href=\"http://shop"_gbk, FormatDecimal(g.id % 99991),
               ".market.example/\" target=\"_blank\">", g.shop,
               "</a></dd>\r\n  <dd class=\"btn\"><a href=\"", link,
               "\" target=\"_blank\" class=\"go\">去抢购</a><span class=\"time\">"_gbk,
               FormatDecimal(g.id % 12 + 9), ":00开抢</span></dd>\r\n</dl>\r\n"_gbk});
}

TruthRow MakeTruthRow(const TenItem& it, int list) {
  TruthRow row;
  row.source = "天天特价"_gbk;
  row.page = list;
  row.title = RemoveBlanks(it.name);
  row.originalPrice = it.original;
  row.price = list == 2 ? it.postage : it.price;
  row.link = MakeItemLink(it.goods.id);
  row.plausible = row.title.size() >= 3 && row.link.size() >= 11;
  return row;
}

}  // namespace

MarketPage BuildDailySpecialsPage(std::uint64_t seed, int list) {
  std::vector<TenItem> items = MakeItems(seed, list);
  ListPage page;
  page.frame = {
      hosts::kDailySpecials, "天天特价"_gbk,
      list == 2 ? "付邮试用 - 天天特价 只付邮费免费试用"_gbk : "天天特价 - 每天10点 特价抢不停"_gbk,
      "天天特价,特价,付邮试用,10元包邮,白菜价"_gbk, list == 2 ? 5 : 4};
  page.opening =
      "<div class=\"ten-main wrap\">\r\n<dl class=\"ten-nav\">\r\n  <dt>今日特价：</dt>\r\n"_gbk;
  const char* const tabs[] = {"全部"_gbk, "10元包邮"_gbk, "20元封顶"_gbk, "付邮试用"_gbk,
                              "明日预告"_gbk};
  for (const char* t : tabs) {
    Append(page.opening,
           {"  <dd><a href=\"http://", hosts::kDailySpecials, "/ten.htm\">", t, "</a></dd>\r\n"});
  }
  page.opening += "</dl>\r\n<div class=\"ten-list clearfix\">\r\n";
  page.closing = "</div>\r\n";
  page.emptyNote = "<p class=\"ten-empty\">今日特价已结束，明天10点不见不散！</p>\r\n"_gbk;
  page.ending =
      "<dl class=\"ten-rule\">\r\n  <dt>活动规则</dt>\r\n"
      "  <dd>1. 每天10点更新，数量有限，抢完为止；</dd>\r\n"
      "  <dd>2. 付邮试用商品只需支付邮费，每个账号限领一件；</dd>\r\n"
      "  <dd>3. 如有疑问请<a href=\"http://help.market.example/ten.htm\">联系客服</a>。</dd>\r\n"
      "</dl>\r\n</div>\r\n"_gbk;
  return WriteListPage(page, items, [list](std::string& body, const TenItem& it) {
    WriteItem(body, it);
    return MakeTruthRow(it, list);
  });
}
