// The marketplace's answer to each request the loopback server reads: the request logged, the
// page routed, the faults scoped to it applied, and the answer framed as every answer of the
// marketplace is ("Connection: close", one request per connection).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "faults.h"
#include "loopback-http/http_message.h"
#include "market_pages.h"
#include "project/version.h"
#include "request_log.h"

struct MarketSettings {
  std::uint64_t seed = 1;
  std::string versionAnswer = project::kVersion;
  std::vector<Fault> faults;
  FeedSize feed;
  int shiftEvery = 0;         // --shift-every; 0: the offer never changes
  RequestLog* log = nullptr;  // nullptr: no log
  // The port listened on: names the server in logged addresses of requests that carry no host.
  std::atomic<int> port{0};
};

// AnswerMarketRequest: the answer to request: a list page, a feed page, the version text, an
// item or home page, 404, or 405 for a method other than GET, HEAD and POST; then shaped and
// delivered as the faults whose prefix begins the request's path and query ask.
loopback::Response AnswerMarketRequest(const loopback::Request& request,
                                       const MarketSettings& settings);

// RefuseMarketRequest: the answer to a request that cannot be read (400, 413, 431).
loopback::Response RefuseMarketRequest(int status);
