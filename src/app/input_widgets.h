// The single-line boxes of the window and the arrows beside the two limit boxes.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>

// A line edit whose key presses and focus loss the window can hook (the hooks run before the
// box's own handling; every key still reaches the box), with an optional typing filter: with
// allowed set, typed characters outside it are dropped, whether they come from a key or are
// committed by an input method. Control keys always pass, and so does text the user pastes (the
// clipboard keys, the context menu, a middle click) or drops into the box, as it is. Texts the
// program writes with setText are not filtered.
class HookedLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;
  std::function<void(const QKeyEvent&)> onKeyPress;
  std::function<void()> onFocusOut;  // not called when a popup (the context menu) takes the focus
  void SetAllowedCharacters(QString allowed) { allowed_ = std::move(allowed); }

  // The characters of typed text that the filter lets through. With "0123456789-", "4x5" gives
  // "45".
  QString Filtered(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  QString allowed_;
};

// An up and a down arrow stacked in one narrow control; onStep gets +1 or -1. The arrows never
// take the focus, so the box beside them keeps it while the user clicks; from the keyboard, the
// Up and Down keys in that box step through the same onStep, as in the platform's up-down
// controls.
class SpinArrows : public QWidget {
  Q_OBJECT

 public:
  explicit SpinArrows(QWidget* parent);
  std::function<void(int step)> onStep;

  // The Up and Down keys pressed in box call onStep(+1) and onStep(-1) and go no further.
  void StepOnArrowKeys(QWidget* box);
  // The names a screen reader speaks for the two arrows.
  void SetAccessibleNames(const QString& up, const QString& down);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* up_;
  QWidget* down_;
};
