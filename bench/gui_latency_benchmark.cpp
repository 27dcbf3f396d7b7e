// The window under load. First the resident memory of the program holding 100,000 rows in the
// controls and the window's mirror, above the empty window shown. Then, while two threads (two
// runs) append rows to 超级列表框1 as fast as they can, a probe timer on the GUI thread measures
// how late it fires (the event latency a user would feel). Last, a sort of 100,000 rows until
// the window shows it. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: gui_latency_benchmark [rounds]   Budgets: p99 latency < 8 ms, 100,000 rows < 25 MB
// above the empty window, sorting them < 100 ms.
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/window_look.h"
#include "controls/controls.h"
#include "results/column_sort.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "window_bench_support.h"

namespace {
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t index =
      std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
  return values[index];
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyWindowLook(app);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  constexpr int kRows = 20000;
  constexpr int kProbeMs = 2;

  const long baseline = StatusKilobytes("VmRSS:");
  auto window = std::make_unique<MainWindow>();
  window->show();
  auto* view =
      window->findChild<QTableView*>(QString::fromStdString(GbkToUtf8("超级列表框1"_gbk).str()));
  ReportList& list = Controls().超级列表框1;
  RunEventsUntil([] { return false; }, 300);
  malloc_trim(0);
  const long emptyWindow = StatusKilobytes("VmRSS:");

  // Memory with 100,000 rows in the control and its mirror.
  constexpr int kManyRows = 100000;
  for (int i = 1; i <= kManyRows; ++i) list.AppendRow(RealisticRow(i, "九块邮"_gbk));
  RunEventsUntil([&] { return view->model()->rowCount() == kManyRows; }, 30000);
  view->scrollToBottom();
  RunEventsUntil([] { return false; }, 100);
  const long resident = StatusKilobytes("VmRSS:");
  std::printf(
      "Resident memory with %d rows: %.1f MB above the empty window, %.0f bytes a row (%.1f MB in "
      "all, %.1f MB before the window opened; budget < 25 MB above the empty window)\n",
      view->model()->rowCount(), (resident - emptyWindow) / 1024.0,
      (resident - emptyWindow) * 1024.0 / kManyRows, resident / 1024.0, baseline / 1024.0);

  // The probe: each tick records how much later than its interval it came.
  std::vector<double> lateness;
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed();
  bool probing = false;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (probing) lateness.push_back(std::max(0.0, (now - last) / 1e6 - kProbeMs));
    last = now;
  });
  probe.start(kProbeMs);

  double catchUpMs = 0;
  for (int round = 0; round < rounds; ++round) {
    list.DeleteAllRows();
    RunEventsUntil([&] { return view->model()->rowCount() == 0; }, 2000);
    RunEventsUntil([] { return false; }, 50);
    last = clock.nsecsElapsed();
    probing = true;
    QElapsedTimer roundClock;
    roundClock.start();
    // Two runs at once, each with half of the rows.
    std::atomic<int> appended{0};
    auto run = [&](int first) {
      for (int i = first; i <= kRows; i += 2) list.AppendRow(RealisticRow(i, "九块邮"_gbk));
      ++appended;
    };
    std::thread producer(run, 1);
    std::thread secondProducer(run, 2);
    RunEventsUntil([&] { return appended == 2 && view->model()->rowCount() == kRows; }, 30000);
    catchUpMs = std::max(catchUpMs, roundClock.nsecsElapsed() / 1e6);
    // Scrolling through the rows while they are there: the user's view of the list.
    for (int i = 0; i < 20; ++i) {
      view->scrollTo(view->model()->index((i * 997) % kRows, 1));
      RunEventsUntil([] { return false; }, 5);
    }
    probing = false;
    producer.join();
    secondProducer.join();
  }
  std::printf(
      "GUI event latency while %d rows are appended from two threads (%d rounds, "
      "%zu probes of %d ms)\n",
      kRows, rounds, lateness.size(), kProbeMs);
  std::printf("  p50 %.3f ms   p99 %.2f ms   max %.2f ms   (budget p99 < 8 ms)\n",
              Percentile(lateness, 0.50), Percentile(lateness, 0.99), Percentile(lateness, 1.0));
  std::printf("  slowest round until the mirror held every row: %.1f ms\n", catchUpMs);

  // Sorting 100,000 rows, the window's list included: from the header click until the mirror
  // shows the new order. The rows come in descending running numbers; the sort by 序 reverses
  // them.
  list.DeleteAllRows();
  RunEventsUntil([&] { return view->model()->rowCount() == 0; }, 2000);
  for (int i = 0; i < kManyRows; ++i) list.AppendRow(RealisticRow(kManyRows - i, "九块邮"_gbk));
  RunEventsUntil([&] { return view->model()->rowCount() == kManyRows; }, 30000);
  auto firstNumber = [&] { return view->model()->index(0, 0).data().toString(); };
  QElapsedTimer sortClock;
  sortClock.start();
  StartSortByColumn(list, 0);
  RunEventsUntil([&] { return firstNumber() == "1"; }, 30000);
  std::printf(
      "Sorting %d rows, keys read, reorder and the window's list updated: %.1f ms "
      "(budget < 100 ms)\n",
      kManyRows, sortClock.nsecsElapsed() / 1e6);
  window.reset();
  return 0;
}
