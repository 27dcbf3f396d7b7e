// The seven cells of a result row, and a row as the controls and the window share it: published
// once, never changed afterwards (a changed cell makes a new row).
#pragma once

#include <array>
#include <memory>

#include "text/text.h"

using Cells = std::array<Text, 7>;
using RowCells = std::shared_ptr<const Cells>;
