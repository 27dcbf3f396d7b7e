#pragma once

#include <string_view>
#include <vector>

#include "project/market_channels.h"
#include "results/harvested_item.h"
#include "results/item_markers.h"

inline constexpr int kGroupBuyLastPage = market::kGroupBuy.lastPage;

// The blocks lie between the block markers inside the list (from "J_JuHomeList" to "</html>").
inline constexpr ItemMarkers kGroupBuyMarkers{"<li class=", "</li>", "<h3 title=", "3>"};

// ReadGroupBuyPage: reads list page `page` of the channel (channel: its number in DealChannels())
// into 超级列表框1 through the admission filter, counting every plausible item; page
// kGroupBuyLastPage is the closing call.
void ReadGroupBuyPage(int channel, int page);

// TakeGroupBuyItems: the plausible items of the body of one list page, in page order, unlabelled.
std::vector<HarvestedItem> TakeGroupBuyItems(std::string_view body);
