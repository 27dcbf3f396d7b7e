#include "controls/jobs.h"

Jobs::Id Jobs::Start(const std::function<void()>& alongside) {
  std::lock_guard lock(mutex_);
  const Id id = ++newest_;
  if (alongside) alongside();
  return id;
}

void Jobs::StopThrough(Id id, const std::function<void()>& alongside) {
  std::lock_guard lock(mutex_);
  if (id > stoppedThrough_.load(std::memory_order_relaxed)) {
    stoppedThrough_.store(id, std::memory_order_release);
  }
  if (alongside) alongside();
}

void Jobs::StopAll(const std::function<void()>& alongside) {
  std::lock_guard lock(mutex_);
  stoppedThrough_.store(newest_, std::memory_order_release);
  if (alongside) alongside();
}

bool Jobs::Stopped(Id id) const { return id <= stoppedThrough_.load(std::memory_order_acquire); }

void Jobs::AwaitEarlier(Id id) const {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return finishedThrough_ + 1 >= id; });
}

bool Jobs::Finish(Id id, const std::function<void()>& ifNewest) {
  bool newest = false;
  {
    std::lock_guard lock(mutex_);
    if (id > finishedThrough_) finishedAhead_.insert(id);
    while (!finishedAhead_.empty() && *finishedAhead_.begin() == finishedThrough_ + 1) {
      finishedAhead_.erase(finishedAhead_.begin());
      ++finishedThrough_;
    }
    if (id == newest_) {
      newest = true;
      if (ifNewest) ifNewest();
    }
  }
  finished_.notify_all();
  return newest;
}

void Jobs::AwaitAll() const {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return finishedThrough_ >= newest_; });
}
