#pragma once

#include <span>

#include "controls/controls.h"

struct ClearanceCategory {
  CheckBox WindowControls::*box;
  const char* caption;  // also the label in the log and in the column 活动
  const char* id;       // the feed's category id, inserted into the address unchanged
};

struct ClearancePanel {
  const char* page;  // the tab page's caption
  Button WindowControls::*button;
  std::span<const ClearanceCategory> categories;  // in run order
};

// The three panels, in the order of the tab pages: 年末清仓白天1, 年末清仓白天2, 年末清仓夜场.
std::span<const ClearancePanel> ClearancePanels();
