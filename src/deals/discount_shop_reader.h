#pragma once

#include <string_view>
#include <vector>

#include "project/market_channels.h"
#include "results/harvested_item.h"
#include "results/item_markers.h"

inline constexpr int kDiscountShopLastPage = market::kDiscountShop.lastPage;

// The page is split at the block marker; the title's link lies between the title markers.
inline constexpr ItemMarkers kDiscountShopMarkers{"list-good", "", "good-title\"", "</h5>"};

// ReadDiscountShopPage: reads list page `page` of the channel (channel: its number in
// DealChannels()) into 超级列表框1 through the admission filter, counting every plausible item;
// page kDiscountShopLastPage is the closing call.
void ReadDiscountShopPage(int channel, int page);

// TakeDiscountShopItems: the plausible items of the body of one list page, in page order,
// unlabelled.
std::vector<HarvestedItem> TakeDiscountShopItems(std::string_view body);
