// The kinds of control as plain records without Qt: button, check box, edit box, log box and
// report list. The controls are the system's only state: every operation is atomic and complete
// when it returns (a short critical section of the control's own lock), no lock spans two
// operations, and every change is recorded in the controls' change journal in the order it was
// applied. Operations named User... carry what the
// user did in the window; the window applies them itself, so they are not recorded for it. A
// control's Snap gives its whole state with the number of the last change it holds.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "controls/change_journal.h"
#include "text/text.h"

// A button: its caption. A RunButton's caption is its run's state and stop signal (the runs
// themselves are a Jobs series beside it).
struct Button {
  Button(ChangeJournal& journal, const char* name, const char* caption);
  const char* const name;

  Text ReadCaption() const;
  void WriteCaption(std::string_view caption);

  struct Snapshot {
    Text caption;
    ChangeNumber asOf;  // the state holds every change up to this number
  };
  Snapshot Snap() const;

 private:
  ChangeJournal& journal_;
  mutable std::mutex mutex_;
  Text caption_;
  ChangeNumber lastChange_ = 0;
};

struct CheckBox {
  CheckBox(ChangeJournal& journal, const char* name, const char* caption, bool checked);
  const char* const name;

  bool ReadChecked() const;
  Text ReadCaption() const;
  void WriteCaption(std::string_view caption);
  // Sets the check mark as the user (or the CLI acting for one) does; published.
  void SetChecked(bool checked);
  void UserSetChecked(bool checked);

  struct Snapshot {
    Text caption;
    bool checked;
    ChangeNumber asOf;
  };
  Snapshot Snap() const;

 private:
  ChangeJournal& journal_;
  mutable std::mutex mutex_;
  Text caption_;
  bool checked_;
  ChangeNumber lastChange_ = 0;
};

// The state of a control that holds one text (edit box, log box), as of the change asOf.
struct TextSnapshot {
  Text text;
  ChangeNumber asOf;
};

struct EditBox {
  EditBox(ChangeJournal& journal, const char* name, const char* text);
  const char* const name;

  Text ReadText() const;
  void WriteText(std::string_view text);
  void UserSetText(std::string_view text);

  using Snapshot = TextSnapshot;
  Snapshot Snap() const;

 private:
  ChangeJournal& journal_;
  mutable std::mutex mutex_;
  Text text_;
  ChangeNumber lastChange_ = 0;
};

// The multi-line log box: append only for the logic, editable by the user.
struct LogBox {
  LogBox(ChangeJournal& journal, const char* name);
  const char* const name;

  // Appends after the last character, whatever the box holds.
  void Append(std::string_view text);
  Text Content() const;
  // TakeContent: the content, the box left empty in the same step. For the CLI's watch, which
  // writes the box out after each round so that it does not grow; it has no window, so the
  // change is not recorded in the journal.
  Text TakeContent();
  // The user edited the box: the first mirroredLength bytes (all the window had shown) become
  // newText; whatever was appended after them and not yet shown stays behind it.
  void UserReplace(std::size_t mirroredLength, std::string_view newText);

  using Snapshot = TextSnapshot;
  Snapshot Snap() const;

 private:
  ChangeJournal& journal_;
  mutable std::mutex mutex_;
  Text text_;
  ChangeNumber lastChange_ = 0;
};

// The rows a report list holds at most, whatever pages and feeds hold. A row costs about 240
// bytes in the window (its cells shared with the window's mirror) and the search list copies
// up to every row of the main list, so the window with both lists full stays well under the
// 1 GiB a process may take. No ordinary harvest comes near it: a deal run lists a few thousand
// rows.
inline constexpr int kMaxListRows = 500000;

// A report list: rows of seven text cells and a sort value, the selected row, visibility.
// Appends past maxRows list nothing and return -1.
struct ReportList {
  ReportList(ChangeJournal& journal, const char* name, bool visible, int maxRows = kMaxListRows);
  const char* const name;

  void DeleteAllRows();
  // Appends an empty row; returns its index, or -1 when the list is full.
  int AppendRow();
  // Appends a row with its seven cells in one step; returns its index, or -1 when the list is
  // full.
  int AppendRow(const Cells& cells);
  // Appends a row in one step with column 0 set to its running number, RealToText(index + 1.0);
  // returns its index, or -1 when the list is full. Whatever cells holds in column 0 is not
  // used.
  int AppendNumberedRow(const Cells& cells);
  int AppendNumberedRow(const CellViews& cells);
  // Out of range: nothing changes.
  void SetCell(int row, int column, std::string_view text);
  // Out of range: the empty text.
  Text GetCell(int row, int column) const;
  // All seven cells of a row in one step; null out of range.
  RowCells GetRow(int row) const;
  int RowCount() const;
  void WriteSortValue(int row, int value);
  // Reorders all rows so that their sort values ascend by compare (negative: a before b);
  // stable. Rows move with their cells and the selection travels with its row.
  void ReorderRows(int (*compare)(int a, int b));
  // The selected row, or -1.
  int SelectedRow() const;
  void UserSelectRow(int row);
  bool Visible() const;
  void SetVisible(bool visible);

  struct Snapshot {
    std::vector<RowCells> rows;
    int selected;
    bool visible;
    ChangeNumber asOf;
  };
  Snapshot Snap() const;

 private:
  int AppendCells(CellViews cells, bool numbered);

  struct Row {
    RowCells cells;
    int sortValue = 0;
  };
  ChangeJournal& journal_;
  const std::size_t maxRows_;
  mutable std::mutex mutex_;
  std::vector<Row> rows_;
  int selected_ = -1;
  bool visible_;
  ChangeNumber lastChange_ = 0;
};
