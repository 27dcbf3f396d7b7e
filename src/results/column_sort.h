#pragma once

#include "controls/controls.h"
#include "controls/jobs.h"

// SortByColumn: keys every row of list by TextToInt of its cell in column (one control operation
// per row), then reorders all rows the list holds by ascending sort value in one step (stable).
// The sort is a job of SortsOf(list): it begins once the earlier sorts of the list have ended,
// so that no reorder orders by a mix of two sorts' keys, and a stopped sort ends before its next
// row without reordering. Runs on the caller's thread.
void SortByColumn(ReportList& list, int column);

// StartSortByColumn: the header click. Opens the sort at once, in the order of the clicks, and
// runs it on a new detached thread.
void StartSortByColumn(ReportList& list, int column);

// The sorts of list: one series for 超级列表框2 and one for 超级列表框1 (and any other list).
Jobs& SortsOf(const ReportList& list);

// CompareSortKeys: the sign of a - b, without overflow.
int CompareSortKeys(int a, int b);
