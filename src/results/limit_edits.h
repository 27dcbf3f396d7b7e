// The program's own edits of the two limit boxes: the arrows beside them and the price box's
// rewrite when the user leaves it. Each reads the box's control and writes the control; the
// window only mirrors what the control then holds.
#pragma once

#include <string_view>

#include "text/text.h"

// StepDiscountLimit: step is +1 or -1. v = TextToNumber of 折扣编辑框's text; below 0.1 by more
// than 1e-7 the box gets "0.1", otherwise RealToText(v + step / 10). 2.1 up gives 2.2.
void StepDiscountLimit(int step);

// StepPriceLimit: the integer arrows of 价格编辑框: TextToInt of its text plus step, wrapping
// within 0 to 600 (600 up gives 0, 0 down gives 600), written in decimal. 50 up gives 51.
void StepPriceLimit(int step);

// PriceLimitAfterEditing: the text 价格编辑框 gets when it loses the focus: its leading integer
// (clamped to 32 bits) in decimal, 0 and a text without digits giving the empty text.
// PriceLimitAfterEditing("0050") is "50".
Text PriceLimitAfterEditing(std::string_view text);

// RewritePriceLimit: 价格编辑框's text becomes PriceLimitAfterEditing of it (the user left the
// box).
void RewritePriceLimit();
