#include "channel_pages.h"

#include <string_view>

const std::vector<ChannelPages>& MarketChannelPages() {
  static const std::vector<ChannelPages> channels = {
      {&market::kNineYuan, BuildNineYuanPage, true, hostile::NineYuanShape},
      {&market::kGroupBuy, BuildGroupBuyPage, false, hostile::GroupBuyShape},
      {&market::kDiscountShop, BuildDiscountShopPage, true, hostile::DiscountShopShape},
      {&market::kDailySpecials,
       [](std::uint64_t seed, std::int64_t list) {
         return BuildDailySpecialsPage(seed, static_cast<int>(list));
       },
       false, hostile::DailySpecialsShape},
  };
  return channels;
}

const ChannelPages* ChannelPagesOf(const char* name) {
  for (const ChannelPages& channel : MarketChannelPages()) {
    if (std::string_view(channel.site->name) == name) return &channel;
  }
  return nullptr;
}
