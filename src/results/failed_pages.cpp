#include "results/failed_pages.h"

#include <atomic>

#include "controls/activity_log.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace {
// Raised by the run threads, read by whoever waits for them.
std::atomic<int> failedRequests{0};
}  // namespace

void ReportFailedPage(std::string_view page, std::string_view reason) {
  if (reason.empty()) return;
  ++failedRequests;
  ActivityLog(Text(page) + "读取失败："_gbk + Text(reason));
}

int FailedRequestCount() { return failedRequests.load(); }
