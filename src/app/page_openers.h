// The pages the window opens in the user's browser: a channel's home page (right-click on its
// check box) and the item of a list's selected row (double-click on the list).
#pragma once

#include "controls/controls.h"

// OpenChannelHome: opens "http://" + the channel's host + "/" (channel its number in
// DealChannels()). OpenChannelHome(2) opens http://discountshop.market.example/.
void OpenChannelHome(int channel);

// OpenSelectedItem: opens column 6 of the list's selected row; nothing when no row is selected.
// Only http and https addresses reach the browser (OpenAddress).
void OpenSelectedItem(ReportList& list);
