// The rows of a report list on an output stream, in one of the CLI's formats: TSV, JSON Lines or
// CSV, each cell converted from GBK to UTF-8.
#pragma once

#include <cstdio>
#include <span>

#include "controls/control_records.h"
#include "controls/row_cells.h"
#include "text/utf8_text.h"

enum class RowFormat {
  kTsv,        // a line per row, the seven cells separated by TAB, never quoted
  kJsonLines,  // a JSON object per line (JsonRow)
  kCsv,        // a header record, then a CSV record per row (CsvRecord)
};

// A stream of rows in one format. The rows go out in blocks of about 64 KiB; CSV's header
// record goes before the first rows printed, once, even when there are none. Rows printed in
// several calls (a part of a list, then another) read as one output.
class RowPrinter {
 public:
  RowPrinter(RowFormat format, std::FILE* out) : format_(format), out_(out) {}

  // Print(rows): the given rows, in their order; a null row is left out.
  void Print(std::span<const RowCells> rows);
  // Print(list): every row of list, in its order.
  void Print(const ReportList& list);

 private:
  void Begin();
  void Add(const RowCells& row);
  void Write();

  RowFormat format_;
  std::FILE* out_;
  bool begun_ = false;
  Utf8Text block_;
};

// PrintList: every row of list on out in format. Example: PrintList(list, RowFormat::kCsv,
// stdout).
void PrintList(const ReportList& list, RowFormat format, std::FILE* out);
