#include "controls/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(JobsTest, StopsReachTheJobsUpToAnIdAndNoLaterOnes) {
  Jobs jobs;
  const Jobs::Id first = jobs.Start();
  const Jobs::Id second = jobs.Start();
  const Jobs::Id third = jobs.Start();
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  EXPECT_EQ(third, 3u);
  EXPECT_FALSE(jobs.Stopped(first));
  jobs.StopThrough(second);
  EXPECT_TRUE(jobs.Stopped(first));
  EXPECT_TRUE(jobs.Stopped(second));
  EXPECT_FALSE(jobs.Stopped(third));
  jobs.StopThrough(first);  // a stop never takes back a later one
  EXPECT_TRUE(jobs.Stopped(second));
  jobs.StopAll();
  EXPECT_TRUE(jobs.Stopped(third));
  // A job started after a stop is not stopped by it.
  EXPECT_FALSE(jobs.Stopped(jobs.Start()));
}

TEST(JobsTest, OnlyTheNewestJobsFinishRunsItsClosingStep) {
  Jobs jobs;
  const Jobs::Id older = jobs.Start();
  int closings = 0;
  const Jobs::Id newer = jobs.Start([&] { ++closings; });  // alongside runs with the start
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(jobs.Finish(older, [&] { ++closings; }));
  EXPECT_EQ(closings, 1);
  EXPECT_TRUE(jobs.Finish(newer, [&] { ++closings; }));
  EXPECT_EQ(closings, 2);
  jobs.StopAll([&] { ++closings; });
  EXPECT_EQ(closings, 3);
}

// A job waits for every job started before it, also when a later one finished first.
TEST(JobsTest, AJobWaitsForEveryEarlierJobToFinish) {
  Jobs jobs;
  const Jobs::Id first = jobs.Start();
  const Jobs::Id second = jobs.Start();
  const Jobs::Id third = jobs.Start();
  std::atomic<bool> thirdBegan{false};
  std::thread waiter([&] {
    jobs.AwaitEarlier(third);
    thirdBegan = true;
  });
  jobs.Finish(second);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(thirdBegan);  // the first has not finished
  jobs.Finish(first);
  waiter.join();
  EXPECT_TRUE(thirdBegan);
  jobs.AwaitEarlier(first);  // nothing before the first: returns at once
}

TEST(JobsTest, AwaitAllReturnsOnceEveryJobStartedSoFarHasFinished) {
  Jobs jobs;
  jobs.AwaitAll();  // none started
  std::vector<std::thread> workers;
  std::atomic<int> finished{0};
  for (int k = 0; k < 8; ++k) {
    const Jobs::Id id = jobs.Start();
    workers.emplace_back([&jobs, &finished, id] {
      jobs.AwaitEarlier(id);
      ++finished;
      jobs.Finish(id);
    });
  }
  jobs.AwaitAll();
  EXPECT_EQ(finished.load(), 8);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace
