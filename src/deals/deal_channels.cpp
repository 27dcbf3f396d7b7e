#include "deals/deal_channels.h"

#include "deals/daily_deals_reader.h"
#include "deals/discount_shop_reader.h"
#include "deals/group_buy_reader.h"
#include "deals/nine_yuan_reader.h"

std::span<const DealChannel> DealChannels() {
  using W = WindowControls;
  static const DealChannel channels[] = {
      {market::kNineYuan,
       kNineYuanMarkers,
       [](std::string_view body, int) { return TakeNineYuanItems(body); },
       ReadNineYuanPage,
       &W::九块邮选择框,
       {8, 10}},
      {market::kGroupBuy,
       kGroupBuyMarkers,
       [](std::string_view body, int) { return TakeGroupBuyItems(body); },
       ReadGroupBuyPage,
       &W::聚划算选择框,
       {70, 10}},
      {market::kDiscountShop,
       kDiscountShopMarkers,
       [](std::string_view body, int) { return TakeDiscountShopItems(body); },
       ReadDiscountShopPage,
       &W::卷皮折扣选择框,
       {132, 10}},
      {market::kDailySpecials,
       kDailySpecialsMarkers,
       [](std::string_view body, int page) { return TakeDailySpecialsItems(body, page == 2); },
       ReadDailySpecialsPage,
       &W::天天特价选择框,
       {208, 9}},
  };
  return channels;
}

int DealChannelOf(ChannelPageReader reader) {
  for (std::size_t i = 0; i < DealChannels().size(); ++i) {
    if (DealChannels()[i].reader == reader) return static_cast<int>(i);
  }
  return -1;
}

Text DealPageAddress(int channel, int page) {
  const DealChannel& ch = DealChannels()[static_cast<std::size_t>(channel)];
  return Text("http://") + ch.host + market::ListPath(ch, page);
}
