// The reading bounds never touch an ordinary page: every page the sample marketplace serves
// for its default seed, built in-process by its own page builders, is cut into blocks by the
// readers' markers and harvested by the readers themselves. No page comes near the bounds, and
// the rows are exactly the page's ground truth.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "categories.h"
#include "channel_pages.h"
#include "clearance/clearance_reader.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "gtest/gtest.h"
#include "integration/cli_harness.h"
#include "results/page_bounds.h"
#include "support/print_text.h"
#include "text/text_between.h"
#include "text/text_pieces.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 1;  // sample-market's seed without --seed

// One reader with the markers it cuts a body into blocks by.
struct Reader {
  const char* name;
  std::function<TextViews(std::string_view body)> blocks;
  bool cutsBlocks;  // the reader reads only the first kMaxItemBlockBytes of a block
  bool computesDiscount, padsDiscount;
  std::function<void(std::string_view body, int page)> harvest;
};

// The deal channels' readers: their markers cut a body into blocks, and a computed discount is
// padded.
const std::vector<Reader>& DealReaders() {
  static const std::vector<Reader> readers = [] {
    std::vector<Reader> all;
    for (std::size_t i = 0; i < DealChannels().size(); ++i) {
      const DealChannel& ch = DealChannels()[i];
      const int channel = static_cast<int>(i);
      const ItemMarkers m = ch.markers;
      const bool computes = !ChannelPagesOf(ch.name)->statesDiscount;
      all.push_back({ch.name,
                     [m](std::string_view b) {
                       return m.blockRight.empty() ? SplitText(b, m.blockLeft)
                                                   : TextBetweenAll(b, m.blockLeft, m.blockRight);
                     },
                     !m.blockRight.empty(), computes, computes,
                     [&ch, channel](std::string_view b, int page) {
                       OfferDealItems(channel, ch.take(b, page));
                     }});
    }
    return all;
  }();
  return readers;
}
const Reader kFeed{"clearance",
                   [](std::string_view b) {
                     return TextBetweenAll(b, kClearanceMarkers.blockLeft,
                                           kClearanceMarkers.blockRight);
                   },
                   true,
                   true,
                   false,
                   nullptr};

struct Page {
  const Reader* reader;
  int page;
  MarketPage built;
  std::string label;  // GBK
};

std::vector<Page> AllPages() {
  std::vector<Page> pages;
  for (const Reader& reader : DealReaders()) {
    const ChannelPages& channel = *ChannelPagesOf(reader.name);
    for (int p = 1; p < channel.site->lastPage; ++p) {
      pages.push_back({&reader, p, channel.build(kDefaultSeed, p), reader.name});
    }
  }
  for (const FeedCategory& c : FeedCategories()) {
    for (int p = 1; p <= ClearancePageCount(c.id); ++p) {
      pages.push_back({&kFeed, p, BuildClearanceFeed(kDefaultSeed, c.id, p, ""), c.caption});
    }
  }
  return pages;
}

using GbkRow = std::vector<ShownText>;

GbkRow RowOf(const Cells& cells) {
  GbkRow row;
  for (const Text& cell : cells) row.push_back(Shown(cell));
  return row;
}

TEST(OrdinaryPagesTest, NoPageComesNearTheBoundsAndEveryItemReadsAsGenerated) {
  std::size_t mostBlocks = 0, longestCutBlock = 0, longestField = 0;
  int pageCount = 0;
  for (Page& page : AllPages()) {
    SCOPED_TRACE(cli_test::U8(page.label) + " page " + std::to_string(page.page));
    ++pageCount;
    const TextViews blocks = page.reader->blocks(page.built.body);
    mostBlocks = std::max(mostBlocks, blocks.size());
    EXPECT_LE(blocks.size(), kMaxItemBlocks);
    if (page.reader->cutsBlocks) {
      for (std::string_view block : blocks) {
        longestCutBlock = std::max(longestCutBlock, block.size());
        EXPECT_LE(block.size(), kMaxItemBlockBytes);
      }
    }

    RestoreStartUpStates(Controls());
    ResetChannelCounters();
    ClearanceItemCounter() = 0;
    if (page.reader->harvest) {
      page.reader->harvest(page.built.body, page.page);
    } else {
      OfferClearanceItems(TakeClearanceItems(page.built.body), std::to_string(page.page),
                          page.label);
    }

    std::vector<GbkRow> expected, actual;
    for (const TruthRow& t : page.built.items) {
      if (!t.plausible) continue;
      for (const std::string* field : {&t.title, &t.originalPrice, &t.price, &t.link}) {
        longestField = std::max(longestField, field->size());
        EXPECT_LE(field->size(), kMaxCellBytes);
      }
      const std::string discount =
          page.reader->computesDiscount
              ? cli_test::ReaderDiscount(t.price, t.originalPrice, page.reader->padsDiscount)
              : t.discount;
      expected.push_back({Shown(std::to_string(expected.size() + 1)), Shown(t.title),
                          Shown(t.originalPrice), Shown(t.price), Shown(discount),
                          Shown(page.label), Shown(t.link)});
    }
    const ReportList& list = Controls().超级列表框1;
    for (int r = 0; r < list.RowCount(); ++r) actual.push_back(RowOf(list.GetRow(r).ToCells()));
    ASSERT_EQ(actual, expected);
  }
  RestoreStartUpStates(Controls());
  std::printf(
      "[ figures  ] %d pages: at most %zu blocks a page (bound %zu), cut blocks of at "
      "most %zu bytes (bound %zu), fields of at most %zu bytes (bound %zu)\n",
      pageCount, mostBlocks, kMaxItemBlocks, longestCutBlock, kMaxItemBlockBytes, longestField,
      kMaxCellBytes);
}

}  // namespace
