#include "results/run_button.h"

#include <system_error>
#include <thread>

#include "text/gbk_literal.h"

namespace {
constexpr std::string_view kIdle = "获取列表"_gbk;
constexpr std::string_view kRunning = "暂停获取"_gbk;
}  // namespace

void ToggleHarvestRun(RunButton button, HarvestBody body) {
  WindowControls& c = Controls();
  const Text caption = button.caption.ReadCaption();
  if (caption == kIdle) {
    c.超级列表框1.DeleteAllRows();
    c.超级列表框2.SetVisible(false);
    const Jobs::Id run = button.runs.Start([&] { button.caption.WriteCaption(kRunning); });
    try {
      std::thread(std::move(body), run).detach();
    } catch (const std::system_error&) {
      // Nothing runs: the button goes back to idle so that the next click starts again.
      FinishHarvest(button, run);
    }
  } else if (caption == kRunning) {
    StopHarvest(button);
  }
}

void StopHarvest(RunButton button) {
  button.runs.StopAll([&] { button.caption.WriteCaption(kIdle); });
}

bool HarvestStopped(RunButton button, Jobs::Id run) {
  return button.caption.ReadCaption() == kIdle || button.runs.Stopped(run);
}

void FinishHarvest(RunButton button, Jobs::Id run) {
  button.runs.Finish(run, [&] { button.caption.WriteCaption(kIdle); });
}
