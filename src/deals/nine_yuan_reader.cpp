#include "deals/nine_yuan_reader.h"

#include "controls/activity_log.h"
#include "deals/deal_run.h"
#include "results/page_bounds.h"
#include "text/find_text.h"
#include "text/gbk_literal.h"
#include "text/text_between.h"
#include "text/text_numbers.h"
#include "text/text_pieces.h"

void ReadNineYuanPage(int channel, int page) {
  // This channel writes its progress entry for the closing call too.
  ActivityLog("正在获取九块邮第"_gbk + IntToText(page) + "页商品"_gbk);
  if (page == kNineYuanLastPage) {
    CloseDealChannel(channel);
    return;
  }
  const Text address = DealPageAddress(channel, page);
  OfferDealItems(channel, TakeNineYuanItems(BytesToText(FetchDealPage(channel, page, address))));
}

std::vector<HarvestedItem> TakeNineYuanItems(std::string_view body) {
  const ItemMarkers& m = kNineYuanMarkers;
  const TextViews blocks = SplitText(body, m.blockLeft, kMaxItemBlocks);
  std::vector<HarvestedItem> items;
  items.reserve(blocks.size());
  for (std::string_view block : blocks) {
    HarvestedItem item;
    item.title = RemoveBytes(
        TextBetween(TextBetween(block, m.titleLeft, m.titleRight), "\">", "</a>"), " \r\n");
    item.originalPrice = TextBetween(block, "原价"_gbk, "元"_gbk);
    item.price = TextBetween(block, "拍下价格"_gbk, "元"_gbk);
    item.discount = TextBetween(block, "discount\"><b>", "</b>");
    item.link = TextBetween(block, "href=\"", "\"");
    // Links to the shop's own pages are no items.
    if (FindText(item.link, "/d/jiu") != -1) item.link.clear();
    if (IsPlausibleDealItem(item)) items.push_back(std::move(item));
  }
  return items;
}
