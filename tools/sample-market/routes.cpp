#include "routes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "channel_pages.h"
#include "faults.h"
#include "goods.h"
#include "plain_pages.h"

namespace {

using loopback::QueryValue;

constexpr const char* kHtml = "text/html; charset=gbk";
constexpr const char* kScript = "application/javascript; charset=gbk";

// A page number as the readers write it: decimal digits with an optional minus sign. Anything
// else reads as 0, which like every number without items gives an empty list.
std::int64_t ParsePageNumber(std::optional<std::string_view> text) {
  if (!text || text->empty() || text->size() > 18) return 0;
  std::string_view t = *text;
  bool negative = t[0] == '-';
  if (negative) t.remove_prefix(1);
  if (t.empty()) return 0;
  std::int64_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

// Pages with items are the same bytes every time and few: each is built once and kept for the
// life of the process (never freed, so a connection still sending one at exit is safe). Other
// pages (empty lists, overridden page counts) are built per request.
std::string KeepPage(const std::string& key, bool keep, const std::function<std::string()>& build) {
  static std::mutex mutex;
  static auto* cache = new std::map<std::string, std::shared_ptr<const std::string>>;
  if (!keep) return build();
  {
    std::lock_guard lock(mutex);
    auto it = cache->find(key);
    if (it != cache->end()) return *it->second;
  }
  auto page = std::make_shared<const std::string>(build());
  std::lock_guard lock(mutex);
  return *cache->emplace(key, std::move(page)).first->second;
}

PageAnswer AnswerHtml(std::string body) { return {200, kHtml, std::move(body)}; }

// The shift a list page is built at: with --shift-every N, the page's requests 1 to N get
// shift 0, the next N shift 1, and so on.
int ShiftOf(const std::string& key, int every) {
  if (every <= 0) return 0;
  static std::mutex mutex;
  static auto* asked = new std::map<std::string, std::int64_t>;
  std::lock_guard lock(mutex);
  return static_cast<int>(std::min<std::int64_t>((*asked)[key]++ / every, 1'000'000));
}

PageAnswer AnswerList(const ChannelPages& channel, std::int64_t page, const RouteContext& c) {
  const std::string key = std::string(channel.site->name) + ":" + FormatDecimal(page);
  const bool listed = page >= 1 && page < channel.site->lastPage;
  const int shift = listed ? ShiftOf(key, c.shiftEvery) : 0;
  return AnswerHtml(
      KeepPage(shift ? key + "@" + FormatDecimal(shift) : key, listed && shift == 0, [&] {
        OfferShift shifted(shift);
        return channel.build(c.seed, page).body;
      }));
}

// The value after a fixed lead, e.g. the page number of "jiu/all/3" after "jiu/all/".
std::optional<std::string_view> TakeAfter(std::optional<std::string_view> value,
                                          std::string_view lead) {
  if (!value || value->substr(0, lead.size()) != lead) return std::nullopt;
  return value->substr(lead.size());
}

// A channel's list page for the request, if the path is one of the channel's lists. Numbered
// lists take their number from the last query value of the page lead (after the value's fixed
// lead, e.g. "jiu/all/"); a value that does not start with that lead finds no page (404).
std::optional<PageAnswer> RouteChannelList(const ChannelPages& channel, std::string_view path,
                                           std::string_view query, const RouteContext& c) {
  const market::ChannelSite& site = *channel.site;
  if (site.pageLead == nullptr) {
    for (int list = 1; list <= market::ListKinds(site); ++list) {
      if (path == site.fixedLists[static_cast<std::size_t>(list - 1)]) {
        return AnswerList(channel, list, c);
      }
    }
    return std::nullopt;
  }
  const std::string_view lead = site.pageLead;
  const std::size_t mark = lead.find('?');
  if (path != lead.substr(0, mark)) return std::nullopt;
  std::string_view last = lead.substr(mark + 1);
  last.remove_prefix(last.rfind('&') + 1);
  const std::size_t equals = last.find('=');
  const std::string_view valueLead = last.substr(equals + 1);
  std::optional<std::string_view> value = QueryValue(query, last.substr(0, equals));
  if (!valueLead.empty()) {
    value = TakeAfter(value, valueLead);
    if (!value) return BuildErrorPage(404);
  }
  return AnswerList(channel, ParsePageNumber(value), c);
}

}  // namespace

PageAnswer RoutePage(const loopback::Request& r, const RouteContext& c) {
  std::string_view path = r.origin;
  path = path.substr(0, path.find('?'));
  std::string_view query = r.Query();
  for (const ChannelPages& channel : MarketChannelPages()) {
    if (auto answer = RouteChannelList(channel, path, query, c)) return *answer;
  }
  if (path == "/json/qItems4EOYSale.htm") {
    std::string category(QueryValue(query, "catId").value_or(""));
    std::int64_t page = ParsePageNumber(QueryValue(query, "page"));
    bool keep = c.announcedPages.empty() && c.feed.pages == 0 && c.feed.records == 0 && page >= 1 &&
                page <= ClearancePageCount(category);
    return {200, kScript, KeepPage("feed:" + category + ":" + FormatDecimal(page), keep, [&] {
              return BuildClearanceFeed(c.seed, category, page, c.announcedPages, c.feed).body;
            })};
  } else if (path == "/soft/renew/quelmar.php") {
    return {200, "text/plain", c.versionAnswer};
  } else if (path == "/soft/" || path == "/soft") {
    return AnswerHtml(BuildDownloadPage());
  } else if (path == "/item.htm") {
    return AnswerHtml(BuildItemPage(QueryValue(query, "id").value_or("")));
  } else if (path == "/") {
    return AnswerHtml(BuildHomePage(r.host));
  }
  return BuildErrorPage(404);
}
