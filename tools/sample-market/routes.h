// Which page answers which request: routing on path and query, whatever the host.
#pragma once

#include <cstdint>
#include <string>

#include "loopback-http/http_message.h"
#include "market_pages.h"
#include "page_answer.h"
#include "project/version.h"

struct RouteContext {
  std::uint64_t seed = 1;
  std::string versionAnswer = project::kVersion;
  std::string announcedPages;  // from a pagecount fault; empty: the feed's own count
  FeedSize feed;               // from --feed-pages and --feed-records
  int shiftEvery = 0;          // from --shift-every; 0: list pages never change
};

// RoutePage: the answer to request, before any fault shapes it: a list page, a feed page, the
// version text, an item or home page, or a 404 page. Example: a GET of "/ten.htm" gives the
// main 天天特价 list as "text/html; charset=gbk". Thread-safe; pages with items are built once.
PageAnswer RoutePage(const loopback::Request& request, const RouteContext& context);
