#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "controls/jobs.h"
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

// ToggleDealRun: the click on 获取特价列表按钮. "获取列表" clears 超级列表框1, hides 超级列表框2,
// sets "暂停获取" and starts RunDealChannels on a new thread; "暂停获取" sets "获取列表", which
// stops the run that was going; any other caption does nothing. A start while a stopped run is
// still finishing its page waits, on the new run's thread, until that run has ended, so two
// runs never share counters, captions or rows.
void ToggleDealRun();

// ToggleDealRun(channels): the same click with a run over channels instead of DealChannels(), so
// that a test can give the run readers of its own; channels must outlive the run.
void ToggleDealRun(std::span<const DealChannel> channels);

// RunDealChannels: the body of one deal run (run is its id in DealRuns()): the checked channels
// in order, the stop test before every reader call, the two closing entries, and the caption
// back to "获取列表" unless a newer run has started.
void RunDealChannels(Jobs::Id run, std::span<const DealChannel> channels = DealChannels());

// The deal runs started so far, with 获取特价列表按钮 their RunButton (the CLI and tests await
// them here; StopHarvest stops them as the button's click does).
Jobs& DealRuns();

// The counter of plausible items of channel (its number in DealChannels()) in its current turn.
int& ChannelItemCounter(int channel);

// ResetChannelCounters: every channel's counter back to 0, as before a fresh run.
void ResetChannelCounters();

// The closing call of channel: the caption name[count] and the entry
// "获取" + name + "完毕共[" + count + "]件商品".
void CloseDealChannel(int channel);

// IsPlausibleDealItem: the test every channel's taker applies to an item it read: a title of at
// least 3 bytes and a link of at least 11. Implausible items are skipped without trace.
bool IsPlausibleDealItem(const HarvestedItem& item);

// OfferDealItems: each of a page's plausible items in turn counted for channel, labelled with the
// channel's name and handed to the admission filter.
void OfferDealItems(int channel, std::vector<HarvestedItem> items);
