// Jobs: one series of background jobs of one kind (the deal runs, the clearance runs, the
// searches, the sorts of one list). Each start opens the next job and gives its id; a stop marks
// every job up to an id as stopped, which the job sees at its own next look; a job may wait for
// the jobs started before it to end; its finish says whether it was still the newest. Nothing
// here starts a thread or cancels one: the jobs run where their starter puts them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

class Jobs {
 public:
  using Id = std::uint64_t;

  // Opens the next job and returns its id (1 for the first, then 2, 3, ...). alongside, if
  // given, runs in the same step, so that no other start, stop or finish of this series comes
  // between the two (a RunButton's caption is written this way).
  Id Start(const std::function<void()>& alongside = {});

  // Marks every job with an id up to id as stopped; alongside runs in the same step.
  void StopThrough(Id id, const std::function<void()>& alongside = {});
  // Marks every job started so far as stopped; alongside runs in the same step.
  void StopAll(const std::function<void()>& alongside = {});
  // True once a stop has reached job id. Never blocks.
  bool Stopped(Id id) const;

  // Blocks until every job started before id has finished.
  void AwaitEarlier(Id id) const;
  // Marks job id finished. ifNewest runs in the same step when no job has been started after
  // id; returns whether job id was the newest.
  bool Finish(Id id, const std::function<void()>& ifNewest = {});
  // Blocks until every job started so far has finished.
  void AwaitAll() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  Id newest_ = 0;
  std::atomic<Id> stoppedThrough_{0};
  Id finishedThrough_ = 0;      // every job up to here has finished
  std::set<Id> finishedAhead_;  // jobs beyond finishedThrough_ that finished before an earlier one
};
