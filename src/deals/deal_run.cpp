#include "deals/deal_run.h"

#include "controls/activity_log.h"
#include "deals/daily_deals_reader.h"
#include "deals/discount_shop_reader.h"
#include "deals/group_buy_reader.h"
#include "deals/nine_yuan_reader.h"
#include "project/market_hosts.h"
#include "results/admission_filter.h"
#include "results/failed_pages.h"
#include "results/run_button.h"
#include "text/text_numbers.h"
#include "web/fetch_page.h"

namespace {

// Touched only by the deal run's thread; runs never overlap (see ToggleDealRun).
std::array<int, 4> counters{};
// Whether the run going has told the log that the full list refuses its items.
bool listFullTold = false;

}  // namespace

const std::array<DealChannel, 4>& DealChannels() {
  static const std::array<DealChannel, 4> channels{{
      {"九块邮", &WindowControls::九块邮选择框, ReadNineYuanPage, kNineYuanLastPage,
       hosts::kNineYuan},
      {"聚划算", &WindowControls::聚划算选择框, ReadGroupBuyPage, kGroupBuyLastPage,
       hosts::kGroupBuy},
      {"卷皮折扣", &WindowControls::卷皮折扣选择框, ReadDiscountShopPage, kDiscountShopLastPage,
       hosts::kDiscountShop},
      {"天天特价", &WindowControls::天天特价选择框, ReadDailySpecialsPage, kDailySpecialsLastPage,
       hosts::kDailySpecials},
  }};
  return channels;
}

int DealChannelOf(ChannelPageReader reader) {
  for (std::size_t i = 0; i < DealChannels().size(); ++i) {
    if (DealChannels()[i].reader == reader) return static_cast<int>(i);
  }
  return -1;
}

int& ChannelItemCounter(int channel) { return counters.at(channel); }

Jobs& DealRuns() {
  // Never destroyed: a detached run may still finish while the program ends.
  static Jobs* runs = new Jobs;
  return *runs;
}

void CloseDealChannel(int channel) {
  const DealChannel& ch = DealChannels().at(channel);
  const Text count = IntToText(counters.at(channel));
  (Controls().*ch.box).WriteCaption(Text(ch.name) + "[" + count + "]");
  ActivityLog("获取" + Text(ch.name) + "完毕共[" + count + "]件商品");
}

bool IsPlausibleDealItem(const HarvestedItem& item) {
  return TextLength(item.title) >= 3 && TextLength(item.link) >= 11;
}

void ReportFailedDealPage(int channel, int page, const FetchOutcome& outcome) {
  if (outcome.Whole()) return;
  ReportFailedPage(Text(DealChannels().at(channel).name) + "第" + IntToText(page) + "页",
                   FailureReason(outcome));
}

std::string_view FetchDealPage(int channel, int page, std::string_view address) {
  FetchOutcome outcome;
  const std::string_view body = FetchPageToThreadBuffer(address, outcome);
  ReportFailedDealPage(channel, page, outcome);
  return body;
}

void OfferDealItems(int channel, std::vector<HarvestedItem> items) {
  const char* name = DealChannels().at(channel).name;
  for (HarvestedItem& item : items) {
    ++counters.at(channel);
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
    counters.at(i) = 0;
    box.WriteCaption(ch.name);
    for (int page = 1; page <= ch.lastPage; ++page) {
      // The stop test comes before every reader call, the closing call included.
      if (HarvestStopped(button, run)) break;
      ch.reader(page);
    }
  }
  ActivityLog("特价列表获取完毕!");
  ActivityLog("一共获得商品[" + IntToText(c.超级列表框1.RowCount()) + "]个");
  FinishHarvest(button, run);
}

void ToggleDealRun() { ToggleDealRun(DealChannels()); }

void ToggleDealRun(std::span<const DealChannel> channels) {
  ToggleHarvestRun(RunButton{Controls().获取特价列表按钮, DealRuns()},
                   [channels](Jobs::Id run) { RunDealChannels(run, channels); });
}
