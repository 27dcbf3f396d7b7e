#include "controls/control_records.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "text/text_numbers.h"

namespace {

bool InRange(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

// Each operation records its change while it holds the control's lock, so that the journal
// keeps the order of the control's states and the control knows the number of the last change
// it holds; the listener is woken once the lock is released.

// ---- Button ----

Button::Button(ChangeJournal& journal, const char* name, const char* caption)
    : name(name), journal_(journal), caption_(caption) {}

Text Button::ReadCaption() const {
  std::lock_guard lock(mutex_);
  return caption_;
}

void Button::WriteCaption(std::string_view caption) {
  {
    std::lock_guard lock(mutex_);
    caption_ = caption;
    if (journal_.Observed()) lastChange_ = journal_.Record(ButtonCaptionWritten{this, caption_});
  }
  journal_.Wake();
}

Button::Snapshot Button::Snap() const {
  std::lock_guard lock(mutex_);
  return Snapshot{caption_, lastChange_};
}

// ---- CheckBox ----

CheckBox::CheckBox(ChangeJournal& journal, const char* name, const char* caption, bool checked)
    : name(name), journal_(journal), caption_(caption), checked_(checked) {}

bool CheckBox::ReadChecked() const {
  std::lock_guard lock(mutex_);
  return checked_;
}

Text CheckBox::ReadCaption() const {
  std::lock_guard lock(mutex_);
  return caption_;
}

void CheckBox::WriteCaption(std::string_view caption) {
  {
    std::lock_guard lock(mutex_);
    caption_ = caption;
    if (journal_.Observed()) lastChange_ = journal_.Record(CheckBoxCaptionWritten{this, caption_});
  }
  journal_.Wake();
}

void CheckBox::SetChecked(bool checked) {
  {
    std::lock_guard lock(mutex_);
    checked_ = checked;
    if (journal_.Observed()) lastChange_ = journal_.Record(CheckBoxCheckedSet{this, checked});
  }
  journal_.Wake();
}

void CheckBox::UserSetChecked(bool checked) {
  std::lock_guard lock(mutex_);
  checked_ = checked;
}

CheckBox::Snapshot CheckBox::Snap() const {
  std::lock_guard lock(mutex_);
  return Snapshot{caption_, checked_, lastChange_};
}

// ---- EditBox ----

EditBox::EditBox(ChangeJournal& journal, const char* name, const char* text)
    : name(name), journal_(journal), text_(text) {}

Text EditBox::ReadText() const {
  std::lock_guard lock(mutex_);
  return text_;
}

void EditBox::WriteText(std::string_view text) {
  {
    std::lock_guard lock(mutex_);
    text_ = text;
    if (journal_.Observed()) lastChange_ = journal_.Record(EditBoxTextWritten{this, text_});
  }
  journal_.Wake();
}

void EditBox::UserSetText(std::string_view text) {
  std::lock_guard lock(mutex_);
  text_ = text;
}

EditBox::Snapshot EditBox::Snap() const {
  std::lock_guard lock(mutex_);
  return Snapshot{text_, lastChange_};
}

// ---- LogBox ----

LogBox::LogBox(ChangeJournal& journal, const char* name) : name(name), journal_(journal) {}

void LogBox::Append(std::string_view text) {
  {
    std::lock_guard lock(mutex_);
    text_.append(text);
    if (journal_.Observed()) {
      lastChange_ = journal_.Record(LogAppended{this, Text(text), text_.size()});
    }
  }
  journal_.Wake();
}

Text LogBox::Content() const {
  std::lock_guard lock(mutex_);
  return text_;
}

Text LogBox::TakeContent() {
  std::lock_guard lock(mutex_);
  return std::exchange(text_, Text());
}

void LogBox::UserReplace(std::size_t mirroredLength, std::string_view newText) {
  std::lock_guard lock(mutex_);
  Text rest = mirroredLength < text_.size() ? text_.substr(mirroredLength) : Text();
  text_.assign(newText);
  text_.append(rest);
}

LogBox::Snapshot LogBox::Snap() const {
  std::lock_guard lock(mutex_);
  return Snapshot{text_, lastChange_};
}

// ---- ReportList ----

ReportList::ReportList(ChangeJournal& journal, const char* name, bool visible, int maxRows)
    : name(name),
      journal_(journal),
      maxRows_(static_cast<std::size_t>(std::max(maxRows, 0))),
      visible_(visible) {}

void ReportList::DeleteAllRows() {
  {
    std::lock_guard lock(mutex_);
    rows_.clear();
    selected_ = -1;
    if (journal_.Observed()) lastChange_ = journal_.Record(RowsDeleted{this});
  }
  journal_.Wake();
}

int ReportList::AppendRow() { return AppendCells(CellViews{}, false); }

int ReportList::AppendRow(const Cells& cells) { return AppendCells(ViewsOf(cells), false); }

int ReportList::AppendNumberedRow(const Cells& cells) { return AppendCells(ViewsOf(cells), true); }

int ReportList::AppendNumberedRow(const CellViews& cells) { return AppendCells(cells, true); }

int ReportList::AppendCells(CellViews cells, bool numbered) {
  int index;
  {
    std::lock_guard lock(mutex_);
    if (rows_.size() >= maxRows_) return -1;
    index = static_cast<int>(rows_.size());
    const Text number = numbered ? RealToText(index + 1.0) : Text();
    if (numbered) cells[0] = number;
    RowCells shared(cells);
    if (journal_.Observed()) lastChange_ = journal_.Record(RowAppended{this, shared});
    rows_.push_back(Row{std::move(shared), 0});
  }
  journal_.Wake();
  return index;
}

void ReportList::SetCell(int row, int column, std::string_view text) {
  if (column < 0 || column >= 7) return;
  {
    std::lock_guard lock(mutex_);
    if (!InRange(row, rows_.size())) return;
    // Cells are shared with the window's mirror: a change makes a copy of its own.
    rows_[row].cells = rows_[row].cells.WithCell(column, text);
    if (journal_.Observed()) lastChange_ = journal_.Record(CellSet{this, row, column, Text(text)});
  }
  journal_.Wake();
}

Text ReportList::GetCell(int row, int column) const {
  if (column < 0 || column >= 7) return Text();
  std::lock_guard lock(mutex_);
  if (!InRange(row, rows_.size())) return Text();
  return Text(rows_[row].cells.Cell(column));
}

RowCells ReportList::GetRow(int row) const {
  std::lock_guard lock(mutex_);
  if (!InRange(row, rows_.size())) return nullptr;
  return rows_[row].cells;
}

int ReportList::RowCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(rows_.size());
}

void ReportList::WriteSortValue(int row, int value) {
  std::lock_guard lock(mutex_);
  if (!InRange(row, rows_.size())) return;
  rows_[row].sortValue = value;
}

void ReportList::ReorderRows(int (*compare)(int a, int b)) {
  {
    std::lock_guard lock(mutex_);
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return compare(rows_[a].sortValue, rows_[b].sortValue) < 0;
    });
    std::vector<Row> reordered;
    reordered.reserve(rows_.size());
    int selected = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
      reordered.push_back(std::move(rows_[order[i]]));
      if (order[i] == selected_) selected = static_cast<int>(i);
    }
    rows_ = std::move(reordered);
    selected_ = selected;
    if (journal_.Observed()) {
      lastChange_ = journal_.Record(RowsReordered{this, std::move(order), selected});
    }
  }
  journal_.Wake();
}

int ReportList::SelectedRow() const {
  std::lock_guard lock(mutex_);
  return selected_;
}

void ReportList::UserSelectRow(int row) {
  std::lock_guard lock(mutex_);
  selected_ = InRange(row, rows_.size()) ? row : -1;
}

bool ReportList::Visible() const {
  std::lock_guard lock(mutex_);
  return visible_;
}

void ReportList::SetVisible(bool visible) {
  {
    std::lock_guard lock(mutex_);
    visible_ = visible;
    if (journal_.Observed()) lastChange_ = journal_.Record(ListVisibilitySet{this, visible});
  }
  journal_.Wake();
}

ReportList::Snapshot ReportList::Snap() const {
  std::lock_guard lock(mutex_);
  Snapshot snapshot{{}, selected_, visible_, lastChange_};
  snapshot.rows.reserve(rows_.size());
  for (const Row& row : rows_) snapshot.rows.push_back(row.cells);
  return snapshot;
}
