#pragma once

#include "clearance/clearance_categories.h"
#include "controls/controls.h"
#include "controls/jobs.h"

// ToggleClearanceRun: the click on any of the three clearance buttons. The shared run state is
// the caption of 获取年末清仓夜场按钮: "获取列表" clears 超级列表框1, hides 超级列表框2, sets
// "暂停获取" and starts RunClearancePanel(panel) on a new thread; "暂停获取" sets "获取列表",
// which stops the run that was going. A run started while a stopped one is finishing its page
// waits for it, and a stopped run's closing step leaves the newer run's caption alone.
void ToggleClearanceRun(const ClearancePanel& panel);

// RunClearancePanel: the body of one clearance run (run is its id in ClearanceRuns()).
void RunClearancePanel(const ClearancePanel& panel, Jobs::Id run);

// The clearance runs of all three panels started so far, with 获取年末清仓夜场按钮 their RunButton
// (the CLI and tests await them here).
Jobs& ClearanceRuns();
