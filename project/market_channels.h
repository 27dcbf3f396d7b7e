// The marketplace's deal channels as the program and the sample marketplace both know them: a
// channel's name, its host and the paths of its list pages. The program's channel table and the
// sample marketplace's routes are both built on these.
#pragma once

#include <span>
#include <string>

#include "project/market_hosts.h"
#include "text/gbk_literal.h"

namespace market {

struct ChannelSite {
  const char* name;  // GBK: the caption of its box and the label of its rows
  const char* host;  // of its list pages and of its home page "http://" + host + "/"
  // Numbered lists: list page n is at pageLead + n. A channel whose lists are not numbered has
  // no pageLead and names each list's path in fixedLists instead, list 1 first.
  const char* pageLead;
  std::span<const char* const> fixedLists;
  int lastPage;  // the reader's closing call: pages 1 to lastPage - 1 are read
};

// ListPath: the path of list page page (1 to lastPage - 1). Example: ListPath(kNineYuan, 3) is
// "/d/jiu?&u=jiu/all/3".
inline std::string ListPath(const ChannelSite& site, int page) {
  if (site.pageLead != nullptr) return site.pageLead + std::to_string(page);
  return site.fixedLists[static_cast<std::size_t>(page - 1)];
}

// ListKinds: the kinds of list page the channel has, pages 1 to ListKinds read in their own way
// each: one for numbered lists (every page alike), each fixed list its own.
inline int ListKinds(const ChannelSite& site) {
  return site.pageLead != nullptr ? 1 : static_cast<int>(site.fixedLists.size());
}

inline constexpr const char* kDailySpecialsLists[] = {"/ten.htm", "/ten/fuyou.htm"};

inline constexpr ChannelSite kNineYuan{
    "九块邮"_gbk, hosts::kNineYuan, "/d/jiu?&u=jiu/all/", {}, 10};
inline constexpr ChannelSite kGroupBuy{
    "聚划算"_gbk, hosts::kGroupBuy, "/tg/today_items.htm?&stype=newest&reverse=down&page=", {}, 20};
inline constexpr ChannelSite kDiscountShop{
    "卷皮折扣"_gbk, hosts::kDiscountShop, "/d/index?u=index/all/all/", {}, 10};
inline constexpr ChannelSite kDailySpecials{"天天特价"_gbk, hosts::kDailySpecials, nullptr,
                                            kDailySpecialsLists, 3};

}  // namespace market
