// MainWindow's construction over the controls, and its draining of their changes. A control
// change wakes the window from whatever thread made it; the wake only schedules one drain on
// the GUI thread (coalesced by a flag), and the drain applies the journal in order: bursts of
// row appends become one insertion into the list's mirror, bursts of log entries one insertion
// into the log box.
#include "app/main_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <atomic>
#include <variant>

#include "app/caption_widgets.h"
#include "app/gui_thread.h"
#include "app/qt_text.h"
#include "app/result_list_model.h"
#include "app/result_list_view.h"

namespace {
MainWindow* theWindow = nullptr;        // GUI thread only
std::atomic<bool> drainPending{false};  // a drain is queued and has not yet started

void WakeWindow() {
  if (drainPending.exchange(true)) return;
  const bool posted = PostToGui([] {
    drainPending = false;
    if (theWindow != nullptr) theWindow->DrainChanges();
  });
  if (!posted) drainPending = false;
}

// The program's own changes to a widget must not read as the user's.
struct ProgramChange {
  explicit ProgramChange(int& depth) : depth_(depth) { ++depth_; }
  ~ProgramChange() { --depth_; }
  int& depth_;
};

QString LogText(std::string_view gbk) {
  // CR LF is one line break in the box (a bare CR would make a second one).
  QString text = FromGbk(gbk);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}
}  // namespace

MainWindow::MainWindow() {
  BuildLayout();
  BindControls();
  BindEvents();
  theWindow = this;
  OpenGuiGate();
  drainPending = false;
  // Listening first, then each control's state as of its last change: the drain applies only
  // the changes numbered after it, so a change made in between is shown once.
  Controls().journal.Listen(WakeWindow);
  ShowControlStates();
}

MainWindow::~MainWindow() {
  Controls().journal.Listen({});
  CloseGuiGate();
  drainPending = false;
  if (theWindow == this) theWindow = nullptr;
  // The widgets go first, while the members their handlers use are still there.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

MainWindow* MainWindow::Current() { return theWindow; }

void MainWindow::BindControls() {
  WindowControls& c = Controls();
  for (Button* button : c.Buttons()) buttons_[button] = {Named<QPushButton>(button->name), 0};
  for (CheckBox* box : c.CheckBoxes()) checkBoxes_[box] = {Named<QCheckBox>(box->name), 0};
  for (EditBox* box : c.EditBoxes()) editBoxes_[box] = {Named<QLineEdit>(box->name), 0};
}

void MainWindow::ShowControlStates() {
  ProgramChange program(applying_);
  for (auto& [button, mirror] : buttons_) {
    const Button::Snapshot state = button->Snap();
    mirror.widget->setText(FromGbk(state.caption));
    mirror.asOf = state.asOf;
  }
  for (auto& [box, mirror] : checkBoxes_) {
    const CheckBox::Snapshot state = box->Snap();
    mirror.widget->setText(FromGbk(state.caption));
    mirror.widget->setChecked(state.checked);
    mirror.asOf = state.asOf;
  }
  for (auto& [box, mirror] : editBoxes_) {
    const EditBox::Snapshot state = box->Snap();
    mirror.widget->setText(FromGbk(state.text));
    mirror.asOf = state.asOf;
  }
  const LogBox::Snapshot log = Controls().编辑框1.Snap();
  log_->setPlainText(LogText(log.text));
  logMirrored_ = log.text.size();
  logAsOf_ = log.asOf;
  for (ListView& list : lists_) {
    ReportList::Snapshot state = list.list->Snap();
    list.model->ResetRows(std::move(state.rows));
    list.view->SelectRow(state.selected);
    list.view->setVisible(state.visible);
    list.asOf = state.asOf;
  }
}

void MainWindow::DrainChanges() {
  // A handler that a drain sets off (a box losing the focus) leaves its own change to the next
  // drain, so that changes are applied in their order.
  if (draining_) return;
  draining_ = true;
  for (const NumberedChange& change : Controls().journal.Take()) Apply(change);
  draining_ = false;
  for (ListView& list : lists_) FlushRows(list);
  FlushLog();
}

namespace {
template <typename... Applies>
struct Overloaded : Applies... {
  using Applies::operator()...;
};
template <typename... Applies>
Overloaded(Applies...) -> Overloaded<Applies...>;

// The mirror of control in mirrors when it does not yet show the change numbered number.
template <typename Mirrors, typename Control>
auto* Unshown(Mirrors& mirrors, const Control* control, ChangeNumber number) {
  const auto found = mirrors.find(control);
  return found == mirrors.end() || number <= found->second.asOf ? nullptr : &found->second;
}
}  // namespace

void MainWindow::Apply(const NumberedChange& numbered) {
  const ChangeNumber number = numbered.number;
  auto listOf = [this, number](const ReportList* control) -> ListView* {
    for (ListView& list : lists_) {
      if (list.list == control) return number <= list.asOf ? nullptr : &list;
    }
    return nullptr;
  };
  // Every change of a list but an append first hands the appends before it to the model.
  auto otherListChange = [this, &listOf](const ReportList* control, auto apply) {
    ListView* list = listOf(control);
    if (list == nullptr) return;
    FlushRows(*list);
    ProgramChange program(applying_);
    apply(*list);
  };
  std::visit(Overloaded{
                 [&](const ButtonCaptionWritten& change) {
                   if (auto* mirror = Unshown(buttons_, change.button, number)) {
                     mirror->widget->setText(FromGbk(change.caption));
                   }
                 },
                 [&](const CheckBoxCaptionWritten& change) {
                   if (auto* mirror = Unshown(checkBoxes_, change.box, number)) {
                     mirror->widget->setText(FromGbk(change.caption));
                   }
                 },
                 [&](const CheckBoxCheckedSet& change) {
                   if (auto* mirror = Unshown(checkBoxes_, change.box, number)) {
                     mirror->widget->setChecked(change.checked);
                   }
                 },
                 [&](const EditBoxTextWritten& change) {
                   if (auto* mirror = Unshown(editBoxes_, change.box, number)) {
                     ProgramChange program(applying_);
                     const QString text = FromGbk(change.text);
                     if (mirror->widget->text() != text) mirror->widget->setText(text);
                   }
                 },
                 [&](const LogAppended& change) {
                   if (change.log == &Controls().编辑框1 && number > logAsOf_)
                     pendingLog_ += change.text;
                 },
                 [&](const ListVisibilitySet& change) {
                   otherListChange(change.list,
                                   [&](ListView& list) { list.view->setVisible(change.visible); });
                 },
                 [&](const RowAppended& change) {
                   if (ListView* list = listOf(change.list))
                     list->pendingRows.push_back(change.row);
                 },
                 [&](const RowsDeleted& change) {
                   otherListChange(change.list, [](ListView& list) { list.model->ClearRows(); });
                 },
                 [&](const CellSet& change) {
                   otherListChange(change.list, [&](ListView& list) {
                     list.model->SetCell(change.row, change.column, change.text);
                   });
                 },
                 [&](const RowsReordered& change) {
                   otherListChange(change.list, [&](ListView& list) {
                     list.model->Reorder(change.order);
                     list.view->SelectRow(change.selected);
                   });
                 },
             },
             numbered.change);
}

void MainWindow::FlushRows(ListView& list) {
  if (list.pendingRows.empty()) return;
  ProgramChange program(applying_);
  list.model->AppendRows(std::move(list.pendingRows));
  list.pendingRows.clear();
}

void MainWindow::FlushLog() {
  if (pendingLog_.empty()) return;
  ProgramChange program(applying_);
  QTextCursor end(log_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(LogText(pendingLog_));
  logMirrored_ += pendingLog_.size();
  pendingLog_.clear();
  QScrollBar* bar = log_->verticalScrollBar();
  bar->setValue(bar->maximum());
}

void MainWindow::LogEditedByUser() {
  if (applying_ > 0) return;
  QString text = log_->toPlainText();
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  const Text gbk = ToGbk(text);
  Controls().编辑框1.UserReplace(logMirrored_, gbk);
  logMirrored_ = gbk.size();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (onClosed) onClosed();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabStack_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    PlaceTabContents();
  }
  return QWidget::eventFilter(watched, event);
}
