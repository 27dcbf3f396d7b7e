// The 卷皮折扣 list page: pieces that begin with "list-good", a good-title heading whose name
// may hold bold parts, price-current/price-old prices after the yen entity, the shop's own
// discount figure, and brand entries that link to the shop's /d/brand pages.
#include "goods.h"
#include "list_page.h"
#include "market_pages.h"
#include "project/market_hosts.h"
#include "text/gbk_literal.h"

namespace {

enum class Odd {
  kNone,
  kBrand,        // a brand entry: its link holds /d/brand, dropped
  kUpperBrand,   // an item whose link holds /D/BRAND: kept, the test is case-sensitive
  kRelative,     // a link relative to the shop, long enough
  kTenBytes,     // a relative link of 10 bytes: too short
  kElevenBytes,  // a relative link of 11 bytes: just long enough
  kLineBreaks,
  kOneChar,
  kNoPrice,  // a coupon price instead of price-current
};

struct ShopItem {
  Goods goods;
  Odd odd = Odd::kNone;
  std::string name;  // as written, with its bold parts
  std::string link;
  std::string price, original, discount;
};

std::string BoldenName(Rng& rng, const std::vector<std::string>& words) {
  std::vector<std::string> marked = words;
  if (rng.Percent(40)) {
    std::string& w =
        marked[static_cast<std::size_t>(rng.Between(0, static_cast<int>(marked.size()) - 1))];
    w = "<b>" + w + "</b>";
  }
  return SpaceName(rng, marked);
}

std::vector<ShopItem> MakeItems(std::uint64_t seed, std::int64_t page) {
  std::vector<ShopItem> items;
  if (page < 1 || page > kDiscountShopPages) return items;
  Rng rng(MakeStreamKey(seed, "discountshop", page));
  int count = rng.Between(60, 100);
  std::vector<Odd> odds =
      SpreadOdds(rng, count,
                 {Odd::kBrand, Odd::kBrand, page % 2 ? Odd::kBrand : Odd::kNone, Odd::kUpperBrand,
                  Odd::kRelative, Odd::kRelative, page % 2 ? Odd::kElevenBytes : Odd::kTenBytes,
                  Odd::kLineBreaks, Odd::kLineBreaks, Odd::kOneChar, Odd::kNoPrice});
  for (Odd odd : odds) {
    ShopItem it;
    it.goods = MakeGoods(rng, 49, 999, "");
    const Goods& g = it.goods;
    it.odd = odd;
    it.name = BoldenName(rng, g.words);
    it.link = MakeItemLink(g.id);
    it.price = FormatMoney(g.priceTenths);
    it.original = FormatMoney(g.originalTenths);
    it.discount = FormatStatedDiscount(g.priceTenths, g.originalTenths);
    switch (odd) {
      case Odd::kBrand:
        it.discount = FormatDecimal(rng.Between(1, 5));
        it.name = g.shop + "品牌特卖 全场<b>"_gbk + it.discount + "</b>折起"_gbk;
        it.link = std::string("http://") + hosts::kDiscountShop +
                  "/d/brand?id=" + FormatDecimal(g.id % 90000 + 10000);
        it.price.clear();
        it.original.clear();
        break;
      case Odd::kUpperBrand:
        it.link += "&from=/D/BRAND/list";
        break;
      case Odd::kRelative:
        it.link = "/deal/" + FormatDecimal(g.id) + ".html";
        break;
      case Odd::kTenBytes:
        it.link = "/i/" + FormatDecimal(1000000 + g.id % 9000000);
        break;
      case Odd::kElevenBytes:
        it.link = "/i/" + FormatDecimal(10000000 + g.id % 90000000);
        break;
      case Odd::kLineBreaks:
        it.name = BreakName(g.words);
        break;
      case Odd::kOneChar:
        it.name = "<b>袜</b>"_gbk;
        break;
      case Odd::kNoPrice:
      case Odd::kNone:
        break;
    }
    items.push_back(std::move(it));
  }
  return items;
}

void WriteBrand(std::string& out, const ShopItem& it) {
  const Goods& g = it.goods;
  Append(out,
         {"<li class=\"list-good list-brand\" data-brandid=\"", FormatDecimal(g.id % 90000 + 10000),
          "\">\n  <div class=\"brand-pic\"><a href=\"", it.link,
          "\" target=\"_blank\"><img class=\"lazy\" src=\"http://static.", hosts::kDiscountShop,
          "/images/grey.gif\" data-original=\"", MakeImageAddress(g, "460x230"),
          "\" alt=\"\" width=\"460\" height=\"230\" /></a></div>\n",
          "  <div class=\"good-info\">\n    <h5 class=\"good-title\"><a href=\"", it.link,
          "\" target=\"_blank\">", it.name,
          "</a></h5>\n    <div class=\"good-price\"><span class=\"discount\"><b>", it.discount,
          "</b>折起</span><span class=\"brand-left\">剩余<em>"_gbk, FormatDecimal(g.id % 5 + 1),
          "</em>天</span></div>\n  </div>\n</li>\n"_gbk});
}

void WriteItem(std::string& out, const ShopItem& it, int position) {
  const Goods& g = it.goods;
  Append(
      out,
      {"<li class=\"list-good\" data-goodsid=\"", FormatDecimal(g.id), "\" data-pos=\"",
       FormatDecimal(position), "\">\n  <div class=\"good-pic\">\n    <a href=\"", it.link,
       "\" target=\"_blank\" class=\"pic\"><img class=\"lazy\" src=\"http://static.",
       hosts::kDiscountShop, "/images/grey.gif\" data-original=\"", MakeImageAddress(g, "220x220"),
       "\" alt=\"\" width=\"220\" height=\"220\" /></a>\n",
       "    <div class=\"good-mark\"><span class=\"mark-post\">包邮</span>"_gbk,
       g.sold > 10000 ? "<span class=\"mark-hot\">热卖</span>"_gbk : "",
       "</div>\n  </div>\n  <div class=\"good-info\">\n    <h5 class=\"good-title\"><a href=\"",
       it.link, "\" target=\"_blank\">", it.name, "</a></h5>\n    <div class=\"good-price\">\n"});
  if (it.odd == Odd::kNoPrice) {
    Append(out, {"      <span class=\"price-coupon\"><em>&yen;</em>", it.price, "</span>\n"});
  } else {
    Append(out, {"      <span class=\"price-current\"><em>&yen;</em>", it.price, "</span>\n"});
  }
  Append(out,
         {"      <span class=\"price-old\"><em>&yen;</em>",
          it.original,
          "</span>\n      <span class=\"discount\"><b>",
          it.discount,
          "</b>折</span>\n    </div>\n    <div class=\"good-other\">\n"_gbk,
          "      <span class=\"sold\">已售<i>"_gbk,
          FormatDecimal(g.sold),
          "</i>件</span>\n      <a class=\"shop\" href=\"http://shop"_gbk,
          FormatDecimal(g.id % 99991),
          ".market.example/\" target=\"_blank\" rel=\"nofollow\">",
          g.shop,
          "</a>\n    </div>\n    <p class=\"good-desc\">",
          PickPitch(g),
          "</p>\n    <div class=\"good-thumbs\">",
          WriteThumbnails(g, 2),
          "</div>\n",
          "    <div class=\"good-btns\">\n",
          "      <a class=\"btn-like\" href=\"javascript:;\" data-id=\"",
          FormatDecimal(g.id),
          "\">喜欢</a>\n      <a class=\"btn-go\" href=\""_gbk,
          it.link,
          "\" target=\"_blank\" rel=\"nofollow\">去看看</a>\n    </div>\n  </div>\n</li>\n"_gbk});
}

std::string RemoveBold(std::string_view name) {
  std::string out(name);
  for (std::string_view tag : {std::string_view("<b>"), std::string_view("</b>")}) {
    for (std::size_t at; (at = out.find(tag)) != std::string::npos;) out.erase(at, tag.size());
  }
  return out;
}

TruthRow MakeTruthRow(const ShopItem& it, std::int64_t page) {
  TruthRow row;
  row.source = "卷皮折扣"_gbk;
  row.page = page;
  row.title = RemoveBlanks(RemoveBold(it.name));
  row.originalPrice = it.original;
  row.price = it.odd == Odd::kNoPrice ? "" : it.price;
  row.discount = it.discount;
  row.link = it.odd == Odd::kBrand ? "" : it.link;
  row.plausible = row.title.size() >= 3 && row.link.size() >= 11;
  return row;
}

}  // namespace

MarketPage BuildDiscountShopPage(std::uint64_t seed, std::int64_t page) {
  std::vector<ShopItem> items = MakeItems(seed, page);
  ListPage list;
  list.frame = {hosts::kDiscountShop, "卷皮折扣"_gbk, "卷皮折扣 - 每日精选 超值折扣 全场包邮"_gbk,
                "卷皮,卷皮折扣,折扣,包邮,白菜价,品牌特卖"_gbk, 3};
  Append(list.opening,
         {"<div class=\"main wrap\">\n  <div class=\"crumbs\"><a href=\"/\">首页</a> "_gbk,
          "&gt; <span>全部折扣</span> &gt; <span>第"_gbk, FormatDecimal(page),
          "页</span></div>\n  <ul class=\"goods-wrap clearfix\">\n"_gbk});
  list.closing = "  </ul>\n";
  list.emptyNote = "  <div class=\"empty-tip\">没有更多折扣了，明天10点准时上新！</div>\n"_gbk;
  list.ending = "  <div class=\"pagination\">\n";
  for (int p = 1; p <= kDiscountShopPages; ++p) {
    Append(list.ending,
           {"    <a", p == page ? " class=\"current\"" : "", " href=\"/d/index?u=index/all/all/",
            FormatDecimal(p), "\">", FormatDecimal(p), "</a>\n"});
  }
  list.ending += "  </div>\n</div>\n";
  int position = 0;  // brand entries take no position
  return WriteListPage(list, items, [&](std::string& body, const ShopItem& it) {
    if (it.odd == Odd::kBrand) {
      WriteBrand(body, it);
    } else {
      WriteItem(body, it, ++position);
    }
    return MakeTruthRow(it, page);
  });
}
