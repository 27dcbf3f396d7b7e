#include "harvest_round.h"

#include <cstdio>
#include <string>

#include "clearance/clearance_run.h"
#include "deals/deal_run.h"
#include "results/column_sort.h"
#include "results/keyword_search.h"
#include "results/run_button.h"
#include "text/gbk.h"
#include "text/text_pieces.h"
#include "web/request_abort.h"

void StartHarvest(const Options& o) {
  if (o.clearance) {
    ToggleClearanceRun(*o.panel);
  } else {
    ToggleDealRun();
  }
}

Jobs& HarvestRuns(const Options& o) { return o.clearance ? ClearanceRuns() : DealRuns(); }

void EndHarvest(const Options& o) {
  WindowControls& c = Controls();
  StopHarvest(RunButton{o.clearance ? c.获取年末清仓夜场按钮 : c.获取特价列表按钮, HarvestRuns(o)});
  AbortRequests();
}

const ReportList& HarvestedList(const Options& o) {
  WindowControls& c = Controls();
  if (o.sortColumn >= 0) SortByColumn(c.超级列表框1, o.sortColumn);
  if (!o.keyword) return c.超级列表框1;
  StartSearch();
  Searches().AwaitAll();
  return c.超级列表框2;
}

// An entry per line; the CR LF that leads the first entry gives no empty line. The lines go out
// in one write: standard error has no buffer of its own.
void WriteOutLog(LogBox& log, bool empty) {
  const Text content = empty ? log.TakeContent() : log.Content();
  Utf8Text lines;
  for (std::string_view entry : SplitText(content, "\r\n")) {
    if (entry.empty()) continue;
    AppendGbkToUtf8(lines, entry);
    lines += '\n';
  }
  std::fwrite(lines.c_str(), 1, lines.size(), stderr);
}
