#include "web/fetch_page.h"

#include <string>

#include "web/request_object.h"

namespace {

constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// The largest capacity a thread's buffer keeps from one page to the next; an oversized body's
// memory goes back at the next fetch.
constexpr std::size_t kKeptBufferBytes = std::size_t{1024} * 1024;

constexpr long kReceiveBufferBytes = 128L * 1024;

// The body of address's fetch into transfer, received wherever transfer was told to.
void Fetch(std::string_view address, http::EasyTransfer& transfer) {
  CURL* h = transfer.handle();
  if (h == nullptr) return;
  std::string url(address);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  // A page of a few hundred kilobytes arrives in a few reads instead of one per 16 KiB.
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  // Our headers are the user agent and this one; "Proxy-Connection:" keeps libcurl from adding
  // its own on a proxy hop. libcurl adds Host and nothing else (no Accept-Encoding is asked for).
  if (!transfer.AddHeader("Accept: */*") || !transfer.AddHeader("Proxy-Connection:")) return;
  transfer.Perform();
}

}  // namespace

// Whatever arrived of the body, also when the transfer broke off; nothing after a failure before
// the body.
std::string FetchPage(std::string_view address) {
  FetchOutcome ignored;
  return FetchPage(address, ignored);
}

std::string FetchPage(std::string_view address, FetchOutcome& outcome) {
  http::EasyTransfer transfer;
  Fetch(address, transfer);
  outcome = transfer.Outcome();
  return transfer.TakeBody();
}

std::string_view FetchPageToThreadBuffer(std::string_view address) {
  FetchOutcome ignored;
  return FetchPageToThreadBuffer(address, ignored);
}

std::string_view FetchPageToThreadBuffer(std::string_view address, FetchOutcome& outcome) {
  thread_local std::string buffer;
  if (buffer.capacity() > kKeptBufferBytes) std::string().swap(buffer);
  http::EasyTransfer transfer;
  transfer.ReceiveInto(buffer);
  Fetch(address, transfer);
  outcome = transfer.Outcome();
  return buffer;
}

void SetHttpTimeoutsForTesting(long connectMs, long lowSpeedSeconds, long totalMs) {
  http::SetLimits({connectMs, lowSpeedSeconds, totalMs});
}
