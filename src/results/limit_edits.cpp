#include "results/limit_edits.h"

#include "controls/controls.h"
#include "text/text_numbers.h"

void StepDiscountLimit(int step) {
  EditBox& box = Controls().折扣编辑框;
  const double value = TextToNumber(box.ReadText());
  if (value - 0.1 < -0.0000001) {
    box.WriteText("0.1");
  } else {
    box.WriteText(RealToText(value + step / 10.0));
  }
}

void StepPriceLimit(int step) {
  EditBox& box = Controls().价格编辑框;
  long long value = static_cast<long long>(TextToInt(box.ReadText())) + step;
  if (value > 600) {
    value = 0;
  } else if (value < 0) {
    value = 600;
  }
  box.WriteText(IntToText(static_cast<int>(value)));
}

Text PriceLimitAfterEditing(std::string_view text) {
  const int value = TextToInt(text);
  return value == 0 ? Text() : IntToText(value);
}

void RewritePriceLimit() {
  EditBox& box = Controls().价格编辑框;
  box.WriteText(PriceLimitAfterEditing(box.ReadText()));
}
