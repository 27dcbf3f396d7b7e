#include "clearance/clearance_run.h"

#include <algorithm>

#include "clearance/clearance_reader.h"
#include "controls/activity_log.h"
#include "results/run_button.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"

namespace {
// The pages read of one category at most, whatever the feed announces: a feed of 100 items a
// page holds far fewer, and a huge count can then never keep a run going for days.
constexpr int kMaxClearancePages = 500;

// All three panels share one run state: the caption of this button.
RunButton RunState() { return RunButton{Controls().获取年末清仓夜场按钮, ClearanceRuns()}; }
}  // namespace

Jobs& ClearanceRuns() {
  // Never destroyed: a detached run may still finish while the program ends.
  static Jobs* runs = new Jobs;
  return *runs;
}

void RunClearancePanel(const ClearancePanel& panel, Jobs::Id run) {
  WindowControls& c = Controls();
  const RunButton state = RunState();
  // A stopped run may still be reading its page: this run begins once it has ended.
  state.runs.AwaitEarlier(run);

  ClearanceListFullTold() = false;
  for (const ClearanceCategory& category : panel.categories) {
    if (!(c.*category.box).ReadChecked()) continue;
    ClearanceItemCounter() = 0;
    // The page count is asked for whatever the run state is; its request is the category's page 1.
    FetchOutcome counted;
    const int pages =
        std::min(ReadClearancePageCount(ClearanceFeedAddress(category.id, "1"), counted),
                 kMaxClearancePages);
    ReportFailedClearancePage(category.caption, "1", counted);
    for (int page = 1; page <= pages; ++page) {
      if (HarvestStopped(state, run)) break;
      ReadClearancePage(category.id, IntToText(page), category.caption);
    }
    const Text caption(category.caption);
    ActivityLog("[" + caption + "]获取完毕!"_gbk);
    ActivityLog("[" + caption + "]全部获得"_gbk + IntToText(ClearanceItemCounter()) + "个商品"_gbk);
  }
  ActivityLog("年末清仓列表获取完毕!"_gbk);
  ActivityLog("一共获得商品["_gbk + IntToText(c.超级列表框1.RowCount()) + "]个"_gbk);
  FinishHarvest(state, run);
}

void ToggleClearanceRun(const ClearancePanel& panel) {
  ToggleHarvestRun(RunState(), [&panel](Jobs::Id run) { RunClearancePanel(panel, run); });
}
