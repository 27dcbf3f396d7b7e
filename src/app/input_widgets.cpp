#include "app/input_widgets.h"

#include <QKeyEvent>
#include <QToolButton>

QString HookedLineEdit::Filtered(const QString& text) const {
  if (allowed_.isEmpty()) return text;
  QString kept;
  for (const QChar c : text) {
    if (allowed_.contains(c)) kept.push_back(c);
  }
  return kept;
}

void HookedLineEdit::keyPressEvent(QKeyEvent* event) {
  if (onKeyPress) onKeyPress(*event);
  if (!allowed_.isEmpty()) {
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint() && Filtered(typed) != typed) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void HookedLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The box's own context menu does not count as leaving it.
  if (onFocusOut && event->reason() != Qt::PopupFocusReason) onFocusOut();
}

void HookedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (allowed_.isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent copy(event->preeditString(), event->attributes());
  copy.setCommitString(Filtered(event->commitString()), event->replacementStart(),
                       event->replacementLength());
  QLineEdit::inputMethodEvent(&copy);
}

namespace {
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType type, const char* name) {
  auto* arrow = new QToolButton(parent);
  arrow->setObjectName(QString::fromLatin1(name));
  arrow->setArrowType(type);
  arrow->setAutoRepeat(true);
  arrow->setFocusPolicy(Qt::NoFocus);
  arrow->setIconSize(QSize(7, 5));
  return arrow;
}
}  // namespace

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent) {
  auto* up = MakeArrow(this, Qt::UpArrow, "up");
  auto* down = MakeArrow(this, Qt::DownArrow, "down");
  QObject::connect(up, &QToolButton::clicked, this, [this] {
    if (onStep) onStep(+1);
  });
  QObject::connect(down, &QToolButton::clicked, this, [this] {
    if (onStep) onStep(-1);
  });
  up_ = up;
  down_ = down;
}

void SpinArrows::StepOnArrowKeys(QWidget* box) { box->installEventFilter(this); }

void SpinArrows::SetAccessibleNames(const QString& up, const QString& down) {
  up_->setAccessibleName(up);
  down_->setAccessibleName(down);
}

bool SpinArrows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  const int step = key->key() == Qt::Key_Up ? +1 : key->key() == Qt::Key_Down ? -1 : 0;
  if (step == 0) return false;
  if (onStep) onStep(step);
  return true;
}

void SpinArrows::resizeEvent(QResizeEvent*) {
  const int upper = height() / 2;
  up_->setGeometry(0, 0, width(), upper);
  down_->setGeometry(0, upper, width(), height() - upper);
}
