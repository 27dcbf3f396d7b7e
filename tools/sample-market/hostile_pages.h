// Hostile page bodies for a reader, built from the reader's own markers around one small
// plausible item of its page: floods of markers, a right marker far behind millions of left
// ones, a field that encloses megabytes, and overlapping blocks that all pass the plausibility
// test. All texts are GBK.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hostile {

inline constexpr std::size_t kFloodBytes = 16u << 20;

// The markers that frame a reader's item blocks and, inside a block, an item's title.
struct Markers {
  std::string_view blockLeft;
  std::string_view blockRight;  // empty: the reader splits its page at blockLeft
  std::string_view titleLeft;
  std::string_view titleRight;
};

// A reader's page as the hostile bodies need it.
struct PageShape {
  std::string head, tail;               // what stands around the item list
  std::string blockLeft, blockRight;    // blockRight empty: the blocks are split at blockLeft
  std::string beforeTitle, afterTitle;  // one item with its title left out between the two
  std::string titleLeft, titleRight;    // the markers right around the title
  std::string Item(std::string_view title) const;
};

// The page shapes of the four deal channels and of the clearance feed, each around its reader's
// markers.
PageShape NineYuanShape(const Markers& m);
PageShape GroupBuyShape(const Markers& m);
PageShape DiscountShopShape(const Markers& m);
PageShape DailySpecialsShape(const Markers& m);
PageShape ClearanceFeedShape(const Markers& m);

// The kinds of hostile body, for every reader.
enum class Kind {
  // 16 MiB of the block's left marker (of the split marker for splitting readers), then one
  // plausible item and the right marker at the very end.
  kLeftFlood,
  // Millions of left markers, 8 MiB of text without markers, and a single right marker: at the
  // block (readers that take blocks between markers) or at the title (splitting readers).
  kFarRight,
  // One item whose title, between its two markers, is 8 MiB long.
  kHugeField,
  // A plausible item after every left marker and a single right marker at the end, so that
  // every block runs to the end of the page and passes the plausibility test (for splitting
  // readers the blocks cannot overlap: as many plausible items as fit into 16 MiB).
  kOverlappingBlocks,
};

const char* KindName(Kind kind);
const std::vector<Kind>& Kinds();

// Repeat: text repeated until at least bytes long.
std::string Repeat(std::string_view text, std::size_t bytes);

// The title of every plausible item: 毛衣围巾.
std::string PlainTitle();

// The title of the huge field: "毛衣" repeated to 8 MiB.
std::string HugeTitle();

// Body: the hostile body of kind for the page shape.
std::string Body(const PageShape& shape, Kind kind);

}  // namespace hostile
