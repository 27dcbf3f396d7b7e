#include "controls/change_journal.h"

void ChangeJournal::Listen(std::function<void()> wake) {
  std::lock_guard lock(listenerMutex_);
  if (wake) {
    wake_ = std::make_shared<std::function<void()>>(std::move(wake));
    observed_ = true;
  } else {
    wake_.reset();
    observed_ = false;
    std::lock_guard changesLock(mutex_);
    changes_.clear();
  }
}

ChangeNumber ChangeJournal::Record(ControlChange change) {
  std::lock_guard lock(mutex_);
  // Numbers keep rising across listeners, so a snapshot's number never reads as later than a
  // change recorded after it.
  const ChangeNumber number = ++last_;
  changes_.push_back(NumberedChange{number, std::move(change)});
  return number;
}

void ChangeJournal::Wake() {
  if (!Observed()) return;
  std::shared_ptr<std::function<void()>> wake;
  {
    std::lock_guard lock(listenerMutex_);
    wake = wake_;
  }
  if (wake) (*wake)();
}

std::vector<NumberedChange> ChangeJournal::Take() {
  std::vector<NumberedChange> taken;
  std::lock_guard lock(mutex_);
  taken.swap(changes_);
  return taken;
}
