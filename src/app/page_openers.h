// The pages the window opens in the user's browser: a channel's home page (right-click on its
// check box) and the item of a list's selected row (double-click on the list).
#pragma once

#include "controls/controls.h"

// OpenChannelHome: opens "http://" + the channel's host + "/" (channel 0 to 3 in run order:
// 九块邮, 聚划算, 卷皮折扣, 天天特价). OpenChannelHome(2) opens
// http://discountshop.market.example/.
void OpenChannelHome(int channel);

// OpenSelectedItem: opens column 6 of the list's selected row; nothing when no row is selected.
// Only http and https addresses reach the browser (OpenAddress).
void OpenSelectedItem(ReportList& list);
