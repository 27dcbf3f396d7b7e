// What the window benchmarks share: a realistic row, the process's memory as the kernel counts
// it, and an event loop run until a condition holds.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "controls/row_cells.h"
#include "text/gbk_literal.h"
#include "text/text.h"

// RealisticRow: the cells of row i as a deal page gives them, labelled with label.
inline Cells RealisticRow(int i, std::string_view label) {
  const Text n = std::to_string(i);
  return Cells{n,
               "厂家直销特产精选芒果干 休闲零食 独立小包装 第"_gbk + n + "款"_gbk,
               "72.9",
               "12.5",
               "1.7",
               Text(label),
               "http://item.market.example/item.htm?id=" + std::to_string(100000000 + i)};
}

// StatusKilobytes: a line of /proc/self/status, in kilobytes: "VmRSS:" now, "VmHWM:" at the
// peak; -1 when the line is missing.
inline long StatusKilobytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

// RunEventsUntil: keeps the event loop going until done() or limitMs have passed.
template <typename Done>
void RunEventsUntil(Done done, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}
