// The deal channels: one row each, which the run, the window, the CLI, the tests, benchmarks
// and fuzzers all take the channels from.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "project/market_channels.h"
#include "results/harvested_item.h"
#include "results/item_markers.h"

// A channel's page reader: called with the channel's number and each page number from 1 to the
// channel's last number; the last number is the closing call, which fetches nothing and reports
// the channel's count.
using ChannelPageReader = void (*)(int channel, int page);

// A channel's item taker: the plausible items of the body of its list page `page`, in page
// order, unlabelled.
using ChannelItemTaker = std::vector<HarvestedItem> (*)(std::string_view body, int page);

// Where a channel's check box stands in 分组框4 (every channel box is 72 x 35).
struct BoxPlace {
  int x, y;
};

// A deal channel: its name, host, list pages and last page (name also the caption set at the
// channel's turn and the rows' label), the markers its taker cuts a page by, its taker, its
// reader, its check box and where the box stands.
struct DealChannel : market::ChannelSite {
  ItemMarkers markers;
  ChannelItemTaker take;
  ChannelPageReader reader;
  CheckBox WindowControls::*box;
  BoxPlace place;
};

// The channels in run order: 九块邮, 聚划算, 卷皮折扣, 天天特价. A channel's position in this table
// is its number for its reader, ChannelItemCounter, OfferDealItems and CloseDealChannel.
std::span<const DealChannel> DealChannels();

// DealChannelOf: the number of the channel whose page reader is reader, or -1 (for tests and
// tools that call a reader of their choice).
int DealChannelOf(ChannelPageReader reader);

// DealPageAddress: the address of list page `page` of channel. Example: DealPageAddress(0, 3) is
// "http://nine.market.example/d/jiu?&u=jiu/all/3".
Text DealPageAddress(int channel, int page);
