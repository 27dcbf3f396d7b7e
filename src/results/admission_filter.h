#pragma once

#include "controls/controls.h"
#include "results/harvested_item.h"

// What became of an item handed to the admission filter.
enum class Admission {
  kNotAdmitted,  // the user's limits keep it out
  kListed,       // appended to 超级列表框1
  kListFull,     // admitted, but 超级列表框1 holds kMaxListRows rows and lists no more
};

// AdmissionFilter: appends item to 超级列表框1 when the user's limits admit it: no limit on, the
// price below the price limit, the discount below the discount limit, or both, by integer parts
// (TextToInt) and strict comparisons. The four filter controls are read once for the item, at
// the moment of the test, so a box toggled meanwhile can never append the item twice.
Admission AdmissionFilter(const HarvestedItem& item);

// AppendRow: one row at the end of table in one step: the running number RealToText(i + 1.0),
// then title, original price, price, discount, label and link (each cut to kMaxCellBytes).
// False when the table is full and nothing was appended.
bool AppendRow(ReportList& table, const HarvestedItem& item);

// The message of the entry a run writes when the list first refuses one of its items:
// "列表已满[" + kMaxListRows + "]行，其后的商品只计数，不再列出".
Text ListFullMessage();

// AdmitRunItem: AdmissionFilter for an item of a run whose notice flag is listFullTold; the first
// item the full list refuses writes the ListFullMessage entry and sets the flag, so the log says
// it once per run (the run clears its flag when it starts). Counting stays the caller's.
void AdmitRunItem(const HarvestedItem& item, bool& listFullTold);
