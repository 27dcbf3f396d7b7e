// The clearance feed: JSONP text whose item objects begin with {"act and are joined by commas,
// so every object but the list's last is followed by "},"; the page count after "totalPage":.
#include "categories.h"
#include "goods.h"
#include "market_pages.h"
#include "project/market_hosts.h"
#include "text/gbk_literal.h"

namespace {

enum class Odd {
  kNone,
  kOneDigitId,  // an item id of one digit: too short
  kOneChar,     // a title of one character: too short
  kQuote,       // a title with an escaped quote: the title ends at the backslash
};

std::uint64_t HashId(std::string_view id) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : id) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

int CountPages(std::string_view id, FeedSize size) {
  return size.pages > 0 && FindFeedCategory(id) != nullptr ? size.pages : ClearancePageCount(id);
}

int CountRecords(std::string_view id, std::int64_t page, FeedSize size) {
  int pages = CountPages(id, size);
  if (page < 1 || page > pages) return 0;
  if (size.records > 0) return size.records;
  if (page < pages) return 100;
  return 10 + static_cast<int>(HashId(id) / 7 % 81);
}

std::int64_t CountAllRecords(std::string_view id, FeedSize size) {
  std::int64_t total = 0;
  for (int p = 1; p <= CountPages(id, size); ++p) total += CountRecords(id, p, size);
  return total;
}

}  // namespace

int ClearancePageCount(std::string_view categoryId) {
  if (FindFeedCategory(categoryId) == nullptr) return 0;
  return 2 + static_cast<int>(HashId(categoryId) % 4);
}

MarketPage BuildClearanceFeed(std::uint64_t seed, std::string_view categoryId, std::int64_t page,
                              std::string_view announced, FeedSize size) {
  MarketPage out;
  std::string& b = out.body;
  const FeedCategory* category = FindFeedCategory(categoryId);
  int count = CountRecords(categoryId, page, size);
  const bool allPlausible = size.records > 0;
  b.reserve(static_cast<std::size_t>(count) * 480 + 256);
  b += "callback2({\"status\":200,\"message\":\"success\",\"data\":{\"list\":[";
  Rng rng(MakeStreamKey(seed ^ HashId(categoryId), "feed", page));
  std::vector<Odd> odds = allPlausible
                              ? std::vector<Odd>(static_cast<std::size_t>(count), Odd::kNone)
                              : SpreadOdds(rng, count,
                                           {page % 2 ? Odd::kOneDigitId : Odd::kNone, Odd::kOneChar,
                                            page == 2 ? Odd::kQuote : Odd::kNone});
  for (int i = 0; i < count; ++i) {
    Odd odd = odds[static_cast<std::size_t>(i)];
    Goods g = MakeGoods(rng, 90, 9999, category->nouns);
    std::string title = SpaceName(rng, g.words);
    std::string foundTitle = title;
    std::string id = FormatDecimal(g.id);
    bool cents = rng.Percent(55);
    std::string price = cents ? FormatCents(g.priceTenths) : FormatMoney(g.priceTenths);
    std::string original = cents ? FormatCents(g.originalTenths) : FormatMoney(g.originalTenths);
    if (odd == Odd::kOneDigitId) id = FormatDecimal(rng.Between(1, 9));
    if (odd == Odd::kOneChar) title = foundTitle = "被"_gbk;
    if (odd == Odd::kQuote) {
      title = "【年末清仓】\\\""_gbk + g.words.back() + "\\\"" + g.shop + "特供"_gbk;
      foundTitle = "【年末清仓】\\"_gbk;
    }
    if (i > 0) b += ',';
    Append(b, {"{\"act_id\":",
               FormatDecimal(86000 + static_cast<std::int64_t>(g.id % 9000)),
               ",\"title\":\"",
               title,
               "\",\"pic_url\":\"http:\\/\\/img0",
               FormatDecimal(g.imageServer),
               ".market.example\\/bao\\/uploaded\\/i",
               FormatDecimal(g.imageServer),
               "\\/T1",
               FormatDecimal(g.id % 99991),
               "X",
               FormatDecimal(g.id),
               ".jpg\",\"_price\":",
               price,
               ",\"num_iid\":",
               id,
               ",\"price\":",
               original,
               ",\"discount\":\"",
               FormatStatedDiscount(g.priceTenths, g.originalTenths),
               "\",\"sold_num\":",
               FormatDecimal(g.sold),
               ",\"shop_name\":\"",
               g.shop,
               "\",\"is_free_post\":",
               rng.Percent(80) ? "1" : "0",
               ",\"start_time\":\"2014-12-26 10:00:00\",\"end_time\":\"2015-01-0",
               FormatDecimal(rng.Between(1, 5)),
               " 23:59:59\"}"});
    TruthRow row;
    row.source = categoryId;
    row.page = page;
    row.title = foundTitle;
    row.originalPrice = original;
    row.price = price;
    row.link = std::string("http://") + hosts::kItemPage + "/item.htm?id=" + id;
    // The list's last object is followed by "]", not "},", so the reader never sees it, unless
    // an empty object closes the list.
    row.plausible = row.title.size() >= 3 && id.size() >= 2 && (allPlausible || i + 1 < count);
    out.items.push_back(std::move(row));
  }
  if (allPlausible && count > 0) b += ",{}";
  std::string pages =
      announced.empty() ? FormatDecimal(CountPages(categoryId, size)) : std::string(announced);
  Append(b,
         {"],\"totalPage\":", pages, ",\"currentPage\":", FormatDecimal(page),
          ",\"pageSize\":100,\"total\":", FormatDecimal(CountAllRecords(categoryId, size)), "}})"});
  return out;
}
