#include "app/page_openers.h"

#include "app/desktop_actions.h"
#include "deals/deal_run.h"

void OpenChannelHome(int channel) {
  if (channel < 0 || channel >= static_cast<int>(DealChannels().size())) return;
  OpenAddress(Text("http://") + DealChannels()[channel].host + "/");
}

void OpenSelectedItem(ReportList& list) {
  const int row = list.SelectedRow();
  if (row == -1) return;
  OpenAddress(list.GetCell(row, 6));
}
