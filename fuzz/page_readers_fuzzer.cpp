// Every reader on an arbitrary body, under each filter setting the input's first byte chooses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "clearance/clearance_reader.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/daily_specials_reader.h"
#include "deals/deal_run.h"
#include "deals/discount_shop_reader.h"
#include "deals/group_buy_reader.h"
#include "deals/nine_yuan_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  WindowControls& c = Controls();
  c.价格选择框.SetChecked(data[0] & 1);
  c.折扣选择框.SetChecked(data[0] & 2);
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  OfferDealItems(DealChannelOf(ReadNineYuanPage), TakeNineYuanItems(body));
  OfferDealItems(DealChannelOf(ReadGroupBuyPage), TakeGroupBuyItems(body));
  OfferDealItems(DealChannelOf(ReadDiscountShopPage), TakeDiscountShopItems(body));
  OfferDealItems(DealChannelOf(ReadDailySpecialsPage), TakeDailySpecialsItems(body, false));
  OfferDealItems(DealChannelOf(ReadDailySpecialsPage), TakeDailySpecialsItems(body, true));
  OfferClearanceItems(TakeClearanceItems(body), "1", "label");
  // Rows, log and counters go with each input, so that nothing grows over a long run.
  c.超级列表框1.DeleteAllRows();
  EmptyLog(c.编辑框1);
  for (int channel = 0; channel < 4; ++channel) ChannelItemCounter(channel) = 0;
  ClearanceItemCounter() = 0;
  return 0;
}
