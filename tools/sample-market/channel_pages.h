// The marketplace's deal channels with the pages it writes for them: every route, home page,
// printed item and hostile body of a deal channel comes from this table.
#pragma once

#include <cstdint>
#include <vector>

#include "hostile_pages.h"
#include "market_pages.h"
#include "project/market_channels.h"

struct ChannelPages {
  const market::ChannelSite* site;
  // The list page page (1 to site->lastPage - 1 hold items; any other number an empty list).
  MarketPage (*build)(std::uint64_t seed, std::int64_t page);
  bool statesDiscount;  // the page states each item's discount; else its reader computes it
  // The page's shape around its reader's markers, for the hostile bodies.
  hostile::PageShape (*hostileShape)(const hostile::Markers& m);
};

// The deal channels in the program's run order.
const std::vector<ChannelPages>& MarketChannelPages();

// ChannelPagesOf: the row of the channel named name (GBK), or nullptr.
const ChannelPages* ChannelPagesOf(const char* name);
