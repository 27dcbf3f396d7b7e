// A RunButton: a button whose caption is its run's state and stop signal ("获取列表" idle,
// "暂停获取" running), with the series of runs its clicks start. A stop binds the runs that were
// going when it was made, so that a stopped run that has not yet noticed its stop never carries
// on beside a newer one; a run's closing step leaves a newer run's caption alone.
#pragma once

#include <functional>

#include "controls/controls.h"
#include "controls/jobs.h"

struct RunButton {
  Button& caption;
  Jobs& runs;
};

// The run body of a harvest, started on a thread of its own with the run's id.
using HarvestBody = std::function<void(Jobs::Id run)>;

// ToggleHarvestRun: a click on a RunButton. "获取列表": delete all rows of 超级列表框1, hide
// 超级列表框2, set "暂停获取" and open the run in one step (before the run can make its first
// stop test), and start body on a new detached thread. "暂停获取": StopHarvest. Any other
// caption: nothing.
void ToggleHarvestRun(RunButton button, HarvestBody body);

// StopHarvest: sets "获取列表" and stops every run started so far, in one step.
void StopHarvest(RunButton button);

// The run body's own stop test (the caption reads "获取列表", or a stop reached the run) and its
// closing step (the run finished; "获取列表" unless a newer run has started since).
bool HarvestStopped(RunButton button, Jobs::Id run);
void FinishHarvest(RunButton button, Jobs::Id run);
