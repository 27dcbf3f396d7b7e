#pragma once

#include <string_view>
#include <vector>

#include "project/market_channels.h"
#include "results/harvested_item.h"
#include "results/item_markers.h"

inline constexpr int kDailySpecialsLastPage = market::kDailySpecials.lastPage;

// The blocks lie between the block markers; the title's link lies between the title markers.
inline constexpr ItemMarkers kDailySpecialsMarkers{"<dl class=", "</dl>", "<dd class=\"title\">",
                                                   "</dd>"};

// ReadDailySpecialsPage: reads list page `page` of the channel (channel: its number in
// DealChannels()) into 超级列表框1 through the admission filter, counting every plausible item;
// page kDailySpecialsLastPage is the closing call.
void ReadDailySpecialsPage(int channel, int page);

// TakeDailySpecialsItems: the plausible items of the body of one list page, in page order,
// unlabelled; on the postage page the postage is the price.
std::vector<HarvestedItem> TakeDailySpecialsItems(std::string_view body, bool postagePage);
