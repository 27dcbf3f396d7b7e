#include "deals/group_buy_reader.h"

#include "controls/activity_log.h"
#include "deals/deal_run.h"
#include "results/discount.h"
#include "results/page_bounds.h"
#include "text/find_text.h"
#include "text/gbk_literal.h"
#include "text/text_between.h"
#include "text/text_numbers.h"
#include "text/text_pieces.h"

void ReadGroupBuyPage(int channel, int page) {
  if (page == kGroupBuyLastPage) {
    CloseDealChannel(channel);
    return;
  }
  ActivityLog("正在获取聚划算第"_gbk + IntToText(page) + "页商品"_gbk);
  const Text address = DealPageAddress(channel, page);
  OfferDealItems(channel, TakeGroupBuyItems(BytesToText(FetchDealPage(channel, page, address))));
}

std::vector<HarvestedItem> TakeGroupBuyItems(std::string_view body) {
  const ItemMarkers& m = kGroupBuyMarkers;
  const std::string_view list = TextBetween(body, "J_JuHomeList", "</html>");
  const TextViews blocks = TextBetweenAll(list, m.blockLeft, m.blockRight, kMaxItemBlocks);
  std::vector<HarvestedItem> items;
  items.reserve(blocks.size());
  for (std::string_view fragment : blocks) {
    const std::string_view block = BoundedBlock(fragment);
    HarvestedItem item;
    Text title = RemoveBytes(TextBetween(TextBetween(block, m.titleLeft, m.titleRight), ">", "</h"),
                             "\n\r ");
    // The free-shipping badge, as it reads once its space is gone.
    item.title = RemoveAll(title, "<spanclass=\"benefit\">包邮</span>"_gbk);
    const std::string_view area = TextBetween(block, "class=\"price\"", "pan>");
    if (FindText(area, "&yen;") == -1) {
      item.price = Text(TextBetween(area, "<em>", "</em>")) + "积分"_gbk;
    } else {
      item.price = RemoveAll(TextBetween(area, "<em>", "</s"), "</em>");
    }
    item.originalPrice = RemoveAll(TextBetween(block, "orig-price\">", "<"), "&yen;");
    item.link = TextBetween(block, "href=\"", "\"");
    const ComputedDiscount discount = ComputeDiscount(item.price, item.originalPrice, true);
    item.discount = discount.text;
    item.discountKnown = discount.known;
    if (IsPlausibleDealItem(item)) items.push_back(std::move(item));
  }
  return items;
}
