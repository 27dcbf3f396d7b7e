#include "deals/discount_shop_reader.h"

#include "controls/activity_log.h"
#include "deals/deal_run.h"
#include "results/page_bounds.h"
#include "text/find_text.h"
#include "text/gbk_literal.h"
#include "text/text_between.h"
#include "text/text_numbers.h"
#include "text/text_pieces.h"
#include "web/web_request.h"

void ReadDiscountShopPage(int channel, int page) {
  if (page == kDiscountShopLastPage) {
    CloseDealChannel(channel);
    return;
  }
  ActivityLog("正在获取卷皮折扣第"_gbk + IntToText(page) + "页商品"_gbk);
  WebRequestParams request;
  request.url = DealPageAddress(channel, page);
  request.cookies = Text();
  request.referer = Text("http://") + market::kDiscountShop.host;
  const Text body = WebRequest(request);
  ReportFailedDealPage(channel, page, request.outcome);
  OfferDealItems(channel, TakeDiscountShopItems(body));
}

std::vector<HarvestedItem> TakeDiscountShopItems(std::string_view body) {
  const ItemMarkers& m = kDiscountShopMarkers;
  const TextViews pieces = SplitText(body, m.blockLeft, kMaxItemBlocks);
  std::vector<HarvestedItem> items;
  items.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    HarvestedItem item;
    Text title(TextBetween(TextBetween(piece, m.titleLeft, m.titleRight), "_blank\">", "</a>"));
    title = RemoveAll(RemoveAll(title, "<b>"), "</b>");
    item.title = RemoveBytes(title, " \r\n");
    item.price = TextBetween(TextBetween(piece, "price-current", "span>"), "</em>", "</");
    item.originalPrice = TextBetween(TextBetween(piece, "price-old", "span>"), "</em>", "</");
    item.discount = TextBetween(piece, "discount\"><b>", "</b>");
    item.link = TextBetween(piece, "href=\"", "\"");
    // Brand entries are no items.
    if (FindText(item.link, "/d/brand") != -1) item.link.clear();
    if (IsPlausibleDealItem(item)) items.push_back(std::move(item));
  }
  return items;
}
