#pragma once

#include <string_view>

// The markers that frame a page's item blocks and, inside a block, an item's title: each reader
// states its own once, beside its taker, and whatever builds pages for it uses the same ones.
struct ItemMarkers {
  std::string_view blockLeft;
  std::string_view blockRight;  // empty: the page is split at blockLeft
  std::string_view titleLeft;
  std::string_view titleRight;
};
