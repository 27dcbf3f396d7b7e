#pragma once

#include <string_view>
#include <vector>

#include "project/market_channels.h"
#include "results/harvested_item.h"
#include "results/item_markers.h"

inline constexpr int kNineYuanLastPage = market::kNineYuan.lastPage;

// The page is split at the block marker; the title lies between the title markers.
inline constexpr ItemMarkers kNineYuanMarkers{"list-good buy", "", "<a class=\"title\"", "</h5>"};

// ReadNineYuanPage: reads list page `page` of the channel (channel: its number in DealChannels())
// into 超级列表框1 through the admission filter, counting every plausible item; page
// kNineYuanLastPage is the closing call.
void ReadNineYuanPage(int channel, int page);

// TakeNineYuanItems: the plausible items of the body of one list page, in page order, unlabelled.
std::vector<HarvestedItem> TakeNineYuanItems(std::string_view body);
