#include "market_answers.h"

#include <ctime>

#include "goods.h"
#include "routes.h"

namespace {

std::string HttpDate() {
  char date[64] = "";
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (gmtime_r(&now, &tm) != nullptr) {
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  }
  return date;
}

// FrameAnswer: the answer's status line and headers, always with "Connection: close".
loopback::Response FrameAnswer(PageAnswer page) {
  loopback::Response wire;
  wire.statusLine = loopback::StatusLine(page.status);
  wire.headers = {{"Server", "sample-market"}, {"Date", HttpDate()}};
  if (!page.contentType.empty()) wire.headers.emplace_back("Content-Type", page.contentType);
  if (!page.location.empty()) wire.headers.emplace_back("Location", page.location);
  wire.headers.emplace_back("Content-Length",
                            FormatDecimal(static_cast<std::int64_t>(page.body.size())));
  wire.headers.emplace_back("Cache-Control", "no-cache");
  wire.headers.emplace_back("Connection", "close");
  wire.body = std::move(page.body);
  return wire;
}

// AbsoluteUrl: scheme, host, path and query of the request as one address; fallbackHost stands
// in when the request names no host. Example: "http://nine.market.example/d/jiu?&u=..".
std::string AbsoluteUrl(const loopback::Request& request, const std::string& fallbackHost) {
  return request.scheme + "://" + (request.host.empty() ? fallbackHost : request.host) +
         request.origin;
}

}  // namespace

loopback::Response RefuseMarketRequest(int status) { return FrameAnswer(BuildErrorPage(status)); }

loopback::Response AnswerMarketRequest(const loopback::Request& request,
                                       const MarketSettings& settings) {
  if (settings.log != nullptr) {
    settings.log->Write(request, AbsoluteUrl(request, "127.0.0.1:" + FormatDecimal(settings.port)));
  }
  std::vector<const Fault*> faults = SelectFaults(settings.faults, request.origin);
  const std::string& method = request.method;
  PageAnswer page;
  if (method == "GET" || method == "HEAD" || method == "POST") {
    page = RoutePage(request, {settings.seed, settings.versionAnswer, FindAnnouncedPages(faults),
                               settings.feed, settings.shiftEvery});
  } else {
    page = BuildErrorPage(405);
  }
  ShapeAnswer(page, faults, settings.seed, request.origin);
  loopback::Response wire = FrameAnswer(std::move(page));

  Delivery delivery = ChooseDelivery(faults);
  wire.stallMs = delivery.latencyMs;
  long half = method == "HEAD" ? 0 : static_cast<long>(wire.body.size() / 2);
  switch (delivery.mode) {
    case SendMode::kWhole:
      break;
    case SendMode::kStall:
      wire.stallMs = -1;
      break;
    case SendMode::kStallBody:
      wire.holdAfterBodyBytes = half;
      break;
    case SendMode::kReset:
      wire.resetAfterBodyBytes = half;
      break;
    case SendMode::kShortBody:
      wire.closeAfterBodyBytes = half;
      break;
  }
  return wire;
}
