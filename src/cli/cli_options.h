// What the command line asked for, as the CLI's option table reads it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "clearance/clearance_categories.h"
#include "output/row_output.h"
#include "text/utf8_text.h"

struct Options {
  bool clearance = false;
  const ClearancePanel* panel = nullptr;
  std::optional<Utf8Text> list;  // --channels or --categories
  std::optional<std::string> priceBelow;
  std::optional<std::string> discountBelow;
  int sortColumn = -1;
  std::optional<Utf8Text> keyword;
  RowFormat format = RowFormat::kTsv;

  // The watch: a harvest every period until rounds (0: until SIGINT or SIGTERM).
  bool watch = false;
  std::optional<std::chrono::seconds> every;
  int rounds = 0;
  bool notify = false;
  bool quietFirst = false;
};
