#include "deals/deal_run.h"

#include <algorithm>

#include "controls/activity_log.h"
#include "results/admission_filter.h"
#include "results/failed_pages.h"
#include "results/run_button.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"
#include "web/fetch_page.h"

namespace {

// Whether the run going has told the log that the full list refuses its items.
bool listFullTold = false;

// Every channel's counter, one per row of DealChannels(). Touched only by the deal run's
// thread; runs never overlap (see ToggleDealRun).
std::vector<int>& Counters() {
  static std::vector<int> counters(DealChannels().size());
  return counters;
}

}  // namespace

int& ChannelItemCounter(int channel) { return Counters().at(static_cast<std::size_t>(channel)); }

void ResetChannelCounters() { std::fill(Counters().begin(), Counters().end(), 0); }

Jobs& DealRuns() {
  // Never destroyed: a detached run may still finish while the program ends.
  static Jobs* runs = new Jobs;
  return *runs;
}

void CloseDealChannel(int channel) {
  const DealChannel& ch = DealChannels()[static_cast<std::size_t>(channel)];
  const Text count = IntToText(ChannelItemCounter(channel));
  (Controls().*ch.box).WriteCaption(Text(ch.name) + "[" + count + "]");
  ActivityLog("获取"_gbk + Text(ch.name) + "完毕共["_gbk + count + "]件商品"_gbk);
}

bool IsPlausibleDealItem(const HarvestedItem& item) {
  return TextLength(item.title) >= 3 && TextLength(item.link) >= 11;
}

void ReportFailedDealPage(int channel, int page, const FetchOutcome& outcome) {
  if (outcome.Whole()) return;
  ReportFailedPage(Text(DealChannels()[static_cast<std::size_t>(channel)].name) + "第"_gbk +
                       IntToText(page) + "页"_gbk,
                   FailureReason(outcome));
}

std::string_view FetchDealPage(int channel, int page, std::string_view address) {
  FetchOutcome outcome;
  const std::string_view body = FetchPageToThreadBuffer(address, outcome);
  ReportFailedDealPage(channel, page, outcome);
  return body;
}

void OfferDealItems(int channel, std::vector<HarvestedItem> items) {
  const char* name = DealChannels()[static_cast<std::size_t>(channel)].name;
  int& counter = ChannelItemCounter(channel);
  for (HarvestedItem& item : items) {
    ++counter;
    item.label = name;
    AdmitRunItem(item, listFullTold);
  }
}

void RunDealChannels(Jobs::Id run, std::span<const DealChannel> channels) {
  WindowControls& c = Controls();
  const RunButton button{c.获取特价列表按钮, DealRuns()};
  // A stopped run may still be reading its page: this run begins once it has ended.
  button.runs.AwaitEarlier(run);

  listFullTold = false;
  c.超级列表框1.DeleteAllRows();
  c.超级列表框2.SetVisible(false);
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const DealChannel& ch = channels[i];
    CheckBox& box = c.*ch.box;
    if (!box.ReadChecked()) continue;
    const int channel = static_cast<int>(i);
    ChannelItemCounter(channel) = 0;
    box.WriteCaption(ch.name);
    for (int page = 1; page <= ch.lastPage; ++page) {
      // The stop test comes before every reader call, the closing call included.
      if (HarvestStopped(button, run)) break;
      ch.reader(channel, page);
    }
  }
  ActivityLog("特价列表获取完毕!"_gbk);
  ActivityLog("一共获得商品["_gbk + IntToText(c.超级列表框1.RowCount()) + "]个"_gbk);
  FinishHarvest(button, run);
}

void ToggleDealRun() { ToggleDealRun(DealChannels()); }

void ToggleDealRun(std::span<const DealChannel> channels) {
  ToggleHarvestRun(RunButton{Controls().获取特价列表按钮, DealRuns()},
                   [channels](Jobs::Id run) { RunDealChannels(run, channels); });
}
