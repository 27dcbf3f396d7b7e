#include "results/column_sort.h"

#include <system_error>
#include <thread>

#include "text/text_numbers.h"

namespace {

void RunSort(ReportList& list, int column, Jobs::Id sort) {
  Jobs& sorts = SortsOf(list);
  sorts.AwaitEarlier(sort);
  if (!sorts.Stopped(sort)) {
    const int n = list.RowCount();
    int r = 0;
    for (; r < n && !sorts.Stopped(sort); ++r) {
      list.WriteSortValue(r, TextToInt(list.GetCell(r, column)));
    }
    if (r == n) list.ReorderRows(CompareSortKeys);
  }
  sorts.Finish(sort);
}

}  // namespace

Jobs& SortsOf(const ReportList& list) {
  // Never destroyed: detached sorts may still finish while the program ends.
  static Jobs* mainList = new Jobs;
  static Jobs* searchList = new Jobs;
  return &list == &Controls().超级列表框2 ? *searchList : *mainList;
}

int CompareSortKeys(int a, int b) { return (a > b) - (a < b); }

void SortByColumn(ReportList& list, int column) { RunSort(list, column, SortsOf(list).Start()); }

void StartSortByColumn(ReportList& list, int column) {
  Jobs& sorts = SortsOf(list);
  const Jobs::Id sort = sorts.Start();
  try {
    std::thread(RunSort, std::ref(list), column, sort).detach();
  } catch (const std::system_error&) {
    // No thread, no sort: the list stays as it is.
    sorts.Finish(sort);
  }
}
