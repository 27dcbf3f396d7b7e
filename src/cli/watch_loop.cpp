#include "watch_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "controls/activity_log.h"
#include "harvest_round.h"
#include "output/row_output.h"
#include "results/failed_pages.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"
#include "watch/desktop_notifier.h"
#include "watch/seen_items.h"

namespace {

using Clock = std::chrono::steady_clock;

// The CLOCK_MONOTONIC time in µs, the clock of the notifier's timeouts.
std::uint64_t MonotonicUsec() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

// How long poll may sleep: until deadline, or until the notifier wants processing.
int PollTimeoutMs(Clock::time_point deadline, const DesktopNotifier& notifier) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  const std::uint64_t busBy = notifier.TimeoutUsec();
  if (busBy != UINT64_MAX) {
    const std::uint64_t now = MonotonicUsec();
    const auto busLeft = static_cast<long long>(busBy > now ? (busBy - now + 999) / 1000 : 0);
    left = std::min<long long>(left, busLeft);
  }
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

enum class Woken { kReady, kDeadline, kSignal };

// Wait: until ready (a descriptor, or -1 for none) is readable, deadline passes or a signal
// arrives; the bus's messages are handled meanwhile, so that a notification's action opens its
// item during a round too.
Woken Wait(int signals, int ready, Clock::time_point deadline, DesktopNotifier& notifier) {
  for (;;) {
    pollfd fds[3] = {
        {signals, POLLIN, 0}, {ready, POLLIN, 0}, {notifier.Fd(), notifier.Events(), 0}};
    const int woken = poll(fds, 3, PollTimeoutMs(deadline, notifier));
    if (fds[0].revents & POLLIN) {
      signalfd_siginfo info{};
      if (read(signals, &info, sizeof info) > 0) return Woken::kSignal;
    }
    if (woken >= 0) notifier.Process();
    if (fds[1].revents & POLLIN) return Woken::kReady;
    if (Clock::now() >= deadline) return Woken::kDeadline;
  }
}

// AwaitRun: waits for the round's run while handling the bus; a signal ends the run (the stop,
// every request aborted) and the wait goes on until it has ended. True when a signal came.
bool AwaitRun(const Options& o, int signals, DesktopNotifier& notifier) {
  const int finished = eventfd(0, EFD_CLOEXEC);
  if (finished < 0) {
    HarvestRuns(o).AwaitAll();
    return false;
  }
  std::thread waiter([&] {
    HarvestRuns(o).AwaitAll();
    const std::uint64_t one = 1;
    while (write(finished, &one, sizeof one) < 0 && errno == EINTR) {
    }
  });
  bool signalled = false;
  Woken woken;
  while ((woken = Wait(signals, finished, Clock::time_point::max(), notifier)) != Woken::kReady) {
    if (woken == Woken::kSignal && !signalled) {
      signalled = true;
      EndHarvest(o);
    }
  }
  waiter.join();
  close(finished);
  return signalled;
}

// What the watch has printed and told.
struct WatchState {
  explicit WatchState(const Options& o) : printer(o.format, stdout) {}
  SeenItems seen;
  RowPrinter printer;
  DesktopNotifier notifier;
  enum class Notices { kUntried, kWorking, kDown } notices = Notices::kUntried;
};

// TakeNews: the rows of list that are new in this watch or cheaper than when last printed, in
// the list's order, each remembered (the others sighted).
std::vector<RowCells> TakeNews(const ReportList& list, SeenItems& seen, RoundNews& news) {
  std::vector<RowCells> fresh;
  for (RowCells& row : list.Snap().rows) {
    const std::string_view address = row.Cell(6);
    const double price = TextToNumber(row.Cell(3));
    const bool known = seen.Remembers(address);
    if (!seen.Offer(address, price)) continue;
    if (known) ++news.priceDrops;
    news.rows.push_back({Text(row.Cell(1)), Text(row.Cell(3)), Text(address)});
    fresh.push_back(std::move(row));
  }
  return fresh;
}

// Tell: the round's news to the desktop; the first failure after working notifications (or at
// the start) and the first success after a failure get an entry in the log.
void Tell(const RoundNews& news, WatchState& state) {
  using Notices = WatchState::Notices;
  const NotifyStatus status = state.notifier.Notify(news);
  if (status == NotifyStatus::kSent) {
    if (state.notices == Notices::kDown) ActivityLog("桌面通知已恢复"_gbk);
    state.notices = Notices::kWorking;
  } else if (status == NotifyStatus::kNoBus || status == NotifyStatus::kNoService) {
    if (state.notices != Notices::kDown) {
      ActivityLog("桌面通知暂不可用（"_gbk + Text(state.notifier.LastError()) +
                  "），下一轮再试"_gbk);
    }
    state.notices = Notices::kDown;
  }
}

}  // namespace

int BlockWatchSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return -1;
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

int RunWatch(const Options& o, int signals) {
  WatchState state(o);
  // CSV's header goes out at the start, once.
  state.printer.Print(std::span<const RowCells>());
  std::fflush(stdout);
  bool signalled = false;
  for (int round = 1;; ++round) {
    const Clock::time_point start = Clock::now();
    StartHarvest(o);
    signalled = AwaitRun(o, signals, state.notifier);
    RoundNews news;
    std::vector<RowCells> fresh = TakeNews(HarvestedList(o), state.seen, news);
    const bool baseline = round == 1 && o.quietFirst;
    if (!baseline) {
      state.printer.Print(fresh);
      std::fflush(stdout);
      if (o.notify && !news.rows.empty() && !signalled) Tell(news, state);
    }
    WriteOutLog(Controls().编辑框1, true);
    if (signalled || round == o.rounds) break;
    if (Wait(signals, -1, start + *o.every, state.notifier) == Woken::kSignal) {
      signalled = true;
      break;
    }
  }
  // A failed page leaves its entry and the watch goes on; only a watch that ran its rounds says
  // so in its status.
  return !signalled && FailedRequestCount() > 0 ? 3 : 0;
}
