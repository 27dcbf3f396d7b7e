#include "output/row_output.h"

#include <array>

#include "output/csv_rows.h"
#include "output/json_lines.h"
#include "text/gbk.h"

namespace {

constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

std::array<Utf8Text, 7> Utf8Cells(const RowCells& row) {
  std::array<Utf8Text, 7> cells;
  for (int col = 0; col < 7; ++col) cells[col] = GbkToUtf8(row.Cell(col));
  return cells;
}

}  // namespace

void RowPrinter::Print(std::span<const RowCells> rows) {
  Begin();
  for (const RowCells& row : rows) {
    if (row) Add(row);
  }
  Write();
}

void RowPrinter::Print(const ReportList& list) {
  Begin();
  const int n = list.RowCount();
  for (int r = 0; r < n; ++r) {
    const RowCells row = list.GetRow(r);
    if (!row) break;
    Add(row);
  }
  Write();
}

void RowPrinter::Begin() {
  if (begun_) return;
  begun_ = true;
  block_.reserve(kBlockBytes + 4096);
  if (format_ == RowFormat::kCsv) block_ += CsvHeader();
}

// Each cell is converted on its own; TSV's go straight into the block.
void RowPrinter::Add(const RowCells& row) {
  switch (format_) {
    case RowFormat::kTsv:
      for (int col = 0; col < 7; ++col) {
        if (col) block_ += '\t';
        AppendGbkToUtf8(block_, row.Cell(col));
      }
      block_ += '\n';
      break;
    case RowFormat::kJsonLines:
      block_ += JsonRow(Utf8Cells(row));
      break;
    case RowFormat::kCsv:
      block_ += CsvRecord(Utf8Cells(row));
      break;
  }
  if (block_.size() >= kBlockBytes) Write();
}

void RowPrinter::Write() {
  std::fwrite(block_.view().data(), 1, block_.size(), out_);
  block_.clear();
}

void PrintList(const ReportList& list, RowFormat format, std::FILE* out) {
  RowPrinter(format, out).Print(list);
}
