// Every reader on hostile bodies, in-process: the rows stay within the block bound, every cell
// within the cell bound, the counters agree with the rows, and nothing crashes. Time and memory
// of the same cases are measured by bench/hostile_pages_benchmark.cpp, not here.
#include "hostile_pages.h"

#include <functional>
#include <string>
#include <vector>

#include "channel_pages.h"
#include "clearance/clearance_reader.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "gtest/gtest.h"
#include "results/page_bounds.h"
#include "support/print_text.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"

namespace {

using hostile::Kind;

// A reader with its page shape, built around the reader's own markers, and its counter.
struct Reader {
  const char* name;
  std::function<void(std::string_view body)> harvest;
  hostile::PageShape shape;
  std::function<int()> counter;
};

hostile::Markers MarkersOf(const ItemMarkers& m) {
  return {m.blockLeft, m.blockRight, m.titleLeft, m.titleRight};
}

// Every deal channel on its first list page, then the clearance feed.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = [] {
    std::vector<Reader> all;
    for (std::size_t i = 0; i < DealChannels().size(); ++i) {
      const DealChannel& ch = DealChannels()[i];
      const int channel = static_cast<int>(i);
      all.push_back({ch.name,
                     [&ch, channel](std::string_view b) { OfferDealItems(channel, ch.take(b, 1)); },
                     ChannelPagesOf(ch.name)->hostileShape(MarkersOf(ch.markers)),
                     [channel] { return ChannelItemCounter(channel); }});
    }
    all.push_back({"clearance",
                   [](std::string_view b) {
                     OfferClearanceItems(TakeClearanceItems(b), "1", "都市型男"_gbk);
                   },
                   hostile::ClearanceFeedShape(MarkersOf(kClearanceMarkers)),
                   [] { return ClearanceItemCounter(); }});
    return all;
  }();
  return readers;
}

struct Expectation {
  Kind kind;
  std::size_t splittingRows;  // rows of a reader that splits its body into pieces
  std::size_t cuttingRows;    // rows of a reader that takes blocks between markers and cuts them
};

// Blocks between markers are read only in their first part, so a block that opens millions of
// times before it closes, or whose title outgrows that part, yields no item; a splitting reader
// reads the huge title, cut to the cell bound. Overlapping blocks each hold a whole item: as
// many rows as blocks are read (a splitting reader's first piece is the page's head).
const Expectation kExpectations[] = {
    {Kind::kLeftFlood, 0, 0},
    {Kind::kFarRight, 0, 0},
    {Kind::kHugeField, 1, 0},
    {Kind::kOverlappingBlocks, kMaxItemBlocks - 1, kMaxItemBlocks},
};

TEST(HostilePagesTest, ReadersStayWithinTheirBounds) {
  for (const Reader& r : Readers()) {
    for (const Expectation& e : kExpectations) {
      SCOPED_TRACE(std::string(hostile::KindName(e.kind)) + " for " + GbkToUtf8(r.name).str());
      RestoreStartUpStates(Controls());
      ResetChannelCounters();
      ClearanceItemCounter() = 0;
      {
        const std::string body = hostile::Body(r.shape, e.kind);
        r.harvest(body);
      }
      const ReportList& list = Controls().超级列表框1;
      const std::size_t rows = static_cast<std::size_t>(list.RowCount());
      EXPECT_EQ(rows, r.shape.blockRight.empty() ? e.splittingRows : e.cuttingRows);
      EXPECT_EQ(r.counter(), static_cast<int>(rows));
      for (int i = 0; i < list.RowCount(); ++i) {
        const Cells cells = list.GetRow(i).ToCells();
        for (const Text& cell : cells) ASSERT_LE(cell.size(), kMaxCellBytes);
        if (e.kind == Kind::kHugeField) {
          EXPECT_EQ(Shown(cells[1]), Shown(hostile::HugeTitle().substr(0, kMaxCellBytes)));
        } else {
          EXPECT_EQ(Shown(cells[1]), Shown(hostile::PlainTitle()));
        }
        EXPECT_EQ(cells[0], IntToText(i + 1));
      }
      if (std::string(r.name) == "clearance") {
        // The feed page's own entry reports the items it counted.
        const Text log = Controls().编辑框1.Content();
        EXPECT_NE(log.find("[都市型男]==>第1页共获得"_gbk + IntToText(static_cast<int>(rows)) +
                           "个商品"_gbk),
                  Text::npos);
      }
    }
  }
  RestoreStartUpStates(Controls());
}

}  // namespace
