#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "controls/jobs.h"
#include "results/harvested_item.h"
#include "web/fetch_outcome.h"

// A channel's page reader: called with each page number from 1 to the channel's last number;
// the last number is the closing call, which fetches nothing and reports the channel's count.
using ChannelPageReader = void (*)(int page);

struct DealChannel {
  const char* name;  // also the caption set at the channel's turn and the rows' label
  CheckBox WindowControls::*box;
  ChannelPageReader reader;
  int lastPage;
  const char* host;  // of the channel's pages and of its home page "http://" + host + "/"
};

// The channels in run order: 九块邮, 聚划算, 卷皮折扣, 天天特价. A channel's position in this table
// is its number for ChannelItemCounter and CloseDealChannel.
const std::array<DealChannel, 4>& DealChannels();

// DealChannelOf: the number of the channel whose page reader is reader, or -1.
int DealChannelOf(ChannelPageReader reader);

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

// The counter of plausible items of channel (0 to 3, the table's order) in its current turn.
int& ChannelItemCounter(int channel);

// The closing call of channel: the caption name[count] and the entry
// "获取" + name + "完毕共[" + count + "]件商品".
void CloseDealChannel(int channel);

// IsPlausibleDealItem: the test every channel's taker applies to an item it read: a title of at
// least 3 bytes and a link of at least 11. Implausible items are skipped without trace.
bool IsPlausibleDealItem(const HarvestedItem& item);

// ReportFailedDealPage: for a page of channel whose request did not bring it whole, the entry
// name + "第" + page + "页读取失败：" + reason (ReportFailedPage); nothing for a whole page. A
// reader calls it right after the page's request, before the page's items are offered.
void ReportFailedDealPage(int channel, int page, const FetchOutcome& outcome);

// FetchDealPage: the body of page of channel, fetched from address into the thread's buffer
// (FetchPageToThreadBuffer), after its failure entry when it did not come whole.
std::string_view FetchDealPage(int channel, int page, std::string_view address);

// OfferDealItems: each of a page's plausible items in turn counted for channel, labelled with the
// channel's name and handed to the admission filter.
void OfferDealItems(int channel, std::vector<HarvestedItem> items);
