#include "deals/daily_deals_reader.h"

#include "controls/activity_log.h"
#include "deals/deal_run.h"
#include "results/discount.h"
#include "results/page_bounds.h"
#include "text/gbk_literal.h"
#include "text/text_between.h"
#include "text/text_numbers.h"
#include "text/text_pieces.h"

void ReadDailySpecialsPage(int channel, int page) {
  if (page == kDailySpecialsLastPage) {
    CloseDealChannel(channel);
    return;
  }
  ActivityLog("正在获取天天特价第"_gbk + IntToText(page) + "页商品"_gbk);
  // The number chooses the page; it is no part of the address.
  const bool postagePage = page == 2;
  const Text address = DealPageAddress(channel, page);
  OfferDealItems(channel, TakeDailySpecialsItems(BytesToText(FetchDealPage(channel, page, address)),
                                                 postagePage));
}

std::vector<HarvestedItem> TakeDailySpecialsItems(std::string_view body, bool postagePage) {
  const ItemMarkers& m = kDailySpecialsMarkers;
  const TextViews blocks = TextBetweenAll(body, m.blockLeft, m.blockRight, kMaxItemBlocks);
  std::vector<HarvestedItem> items;
  items.reserve(blocks.size());
  for (std::string_view fragment : blocks) {
    const std::string_view block = BoundedBlock(fragment);
    HarvestedItem item;
    item.title = RemoveBytes(
        TextBetween(TextBetween(block, m.titleLeft, m.titleRight), "\">", "</a>"), "\n\r ");
    // On the postage page the postage is the price; a block without it has none.
    item.price =
        TextBetween(block, postagePage ? "<dd>邮费：<strong>"_gbk : "<dd><strong>", "</strong>");
    item.originalPrice = TextBetween(block, "<dd><del>", "</del>");
    item.link = TextBetween(block, "href=\"", "\"");
    const ComputedDiscount discount = ComputeDiscount(item.price, item.originalPrice, true);
    item.discount = discount.text;
    item.discountKnown = discount.known;
    if (IsPlausibleDealItem(item)) items.push_back(std::move(item));
  }
  return items;
}
