// The window's resident memory at the list cap, its worst case: 超级列表框1 offered more rows than
// it holds, the window's mirror of them, a sort of them, then a search that every row matches,
// so that 超级列表框2 and its mirror hold as many copies. Prints the rows each list holds and the
// process's resident and peak resident memory. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise. Usage: window_list_cap_benchmark   Budget: peak < 1 GiB.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "app/window_look.h"
#include "controls/controls.h"
#include "results/column_sort.h"
#include "results/keyword_search.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "window_bench_support.h"

namespace {
QTableView* View(MainWindow& window, const char* name) {
  return window.findChild<QTableView*>(QString::fromStdString(GbkToUtf8(name).str()));
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyWindowLook(app);
  const long baseline = StatusKilobytes("VmRSS:");
  auto window = std::make_unique<MainWindow>();
  window->show();
  WindowControls& c = Controls();
  QTableView* main = View(*window, "超级列表框1"_gbk);
  QTableView* search = View(*window, "超级列表框2"_gbk);

  QElapsedTimer clock;
  clock.start();
  const int offered = kMaxListRows + kMaxListRows / 10;
  int refused = 0;
  for (int i = 1; i <= offered; ++i)
    refused += c.超级列表框1.AppendNumberedRow(RealisticRow(i, "零食特产"_gbk)) < 0;
  RunEventsUntil([&] { return main->model()->rowCount() == c.超级列表框1.RowCount(); }, 120000);
  main->scrollToBottom();
  RunEventsUntil([] { return false; }, 100);
  std::printf(
      "%d rows offered, %d refused; the main list and its mirror hold %d: %.0f MB resident "
      "(%.0f MB before the window), %.1f s\n",
      offered, refused, main->model()->rowCount(), StatusKilobytes("VmRSS:") / 1024.0,
      baseline / 1024.0, clock.elapsed() / 1000.0);

  // The sort on a thread of its own, as the header click starts it, while the window drains.
  std::atomic<bool> sorted{false};
  std::thread sort([&] {
    SortByColumn(c.超级列表框1, 3);
    sorted = true;
  });
  RunEventsUntil([&] { return sorted.load(); }, 120000);
  sort.join();
  RunEventsUntil([] { return false; }, 200);

  c.编辑框2.WriteText("款"_gbk);
  StartSearch();
  Searches().AwaitAll();
  RunEventsUntil([&] { return search->model()->rowCount() == c.超级列表框2.RowCount(); }, 120000);
  search->scrollToBottom();
  RunEventsUntil([] { return false; }, 100);
  std::printf(
      "after a sort and a search matching every row, the search list and its mirror hold %d: "
      "%.0f MB resident, peak %.0f MB (budget < 1024 MB), %.1f s\n",
      search->model()->rowCount(), StatusKilobytes("VmRSS:") / 1024.0,
      StatusKilobytes("VmHWM:") / 1024.0, clock.elapsed() / 1000.0);
  window.reset();
  return 0;
}
