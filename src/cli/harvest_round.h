// One harvest of the CLI, as the one-shot command and each round of the watch make it: the
// click on the run button of the sub-command's page, the wait for the run, the sort and the
// search, and the activity log written out.
#pragma once

#include "cli_options.h"
#include "controls/controls.h"
#include "controls/jobs.h"

// StartHarvest: the click that starts o's run (the deal run or the panel's clearance run). The
// list is cleared and the run starts on its own thread.
void StartHarvest(const Options& o);

// HarvestRuns: the runs StartHarvest starts, to await.
Jobs& HarvestRuns(const Options& o);

// EndHarvest: the run ends as soon as it can: the run button's stop, and every request aborted
// (the one in flight and all those left). For a program that is ending.
void EndHarvest(const Options& o);

// HarvestedList: after the run, the list the rows are printed from: 超级列表框1 sorted by
// --sort, or 超级列表框2 when --search ran over it (the keyword is in 编辑框2).
const ReportList& HarvestedList(const Options& o);

// WriteOutLog: every entry of the log box on stderr, one per line (UTF-8), in one write; the box
// is emptied when empty is set (the watch), else left as it is.
void WriteOutLog(LogBox& log, bool empty);
