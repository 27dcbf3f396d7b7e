// The change journal of the controls: every change a control makes to its state, typed and
// numbered in the order it was applied, for the one listener that mirrors the controls (the
// window). A control records its change while it still holds its own lock and remembers the
// number, so that its snapshot tells which changes it already holds: a listener that starts
// from a control's snapshot (its state as of change N) and then applies that control's changes
// numbered after N shows nothing twice and loses nothing, however early a run begins. Without a
// listener nothing is recorded.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "controls/row_cells.h"
#include "text/text.h"

struct Button;
struct CheckBox;
struct EditBox;
struct LogBox;
struct ReportList;

// The number of a change; 0 is "before every recorded change".
using ChangeNumber = std::uint64_t;

struct ButtonCaptionWritten {
  const Button* button;
  Text caption;
};
struct CheckBoxCaptionWritten {
  const CheckBox* box;
  Text caption;
};
struct CheckBoxCheckedSet {
  const CheckBox* box;
  bool checked;
};
struct EditBoxTextWritten {
  const EditBox* box;
  Text text;
};
struct LogAppended {
  const LogBox* log;
  Text text;
  std::size_t length;  // the log's length in bytes right after it (a user's later edit of the
                       // box changes what that length counts)
};
struct ListVisibilitySet {
  const ReportList* list;
  bool visible;
};
struct RowAppended {
  const ReportList* list;
  RowCells row;  // at the end
};
struct RowsDeleted {
  const ReportList* list;
};
struct CellSet {
  const ReportList* list;
  int row;
  int column;
  Text text;
};
struct RowsReordered {
  const ReportList* list;
  std::vector<int> order;  // new row i is old row order[i]
  int selected;            // the selected row after it, or -1
};

using ControlChange = std::variant<ButtonCaptionWritten, CheckBoxCaptionWritten, CheckBoxCheckedSet,
                                   EditBoxTextWritten, LogAppended, ListVisibilitySet, RowAppended,
                                   RowsDeleted, CellSet, RowsReordered>;

struct NumberedChange {
  ChangeNumber number;
  ControlChange change;
};

class ChangeJournal {
 public:
  // Starts recording for a listener (or, with an empty function, stops and drops what was
  // recorded). wake is called on the thread that made a change, with no control lock held; it
  // must only schedule the listener's drain.
  void Listen(std::function<void()> wake);
  // True while a listener is set: only then are changes recorded.
  bool Observed() const { return observed_.load(std::memory_order_acquire); }

  // Records change and returns its number; called by a control under its own lock, only while
  // Observed().
  ChangeNumber Record(ControlChange change);
  // Calls the listener, if any, after a change was recorded.
  void Wake();

  // Takes every change recorded so far, oldest first.
  std::vector<NumberedChange> Take();

 private:
  std::atomic<bool> observed_{false};
  std::mutex mutex_;
  ChangeNumber last_ = 0;
  std::vector<NumberedChange> changes_;
  std::mutex listenerMutex_;
  std::shared_ptr<std::function<void()>> wake_;
};
