#include "web/request_abort.h"

#include <atomic>

namespace {
std::atomic<bool> aborted{false};

int EndIfAborted(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return RequestsAborted() ? 1 : 0;
}
}  // namespace

void AbortRequests() { aborted.store(true); }

bool RequestsAborted() { return aborted.load(std::memory_order_relaxed); }

void EndOnAbort(CURL* handle) {
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &EndIfAborted);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}
