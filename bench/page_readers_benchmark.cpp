// Reading one list page of each channel (the items taken, then offered to the admission filter
// and appended as rows, as the page readers do after their fetch), on the very
// pages the sample marketplace sends, built in-process by its page generators. The rows and the
// log are cleared between rounds outside the timed part, so every round appends to an empty
// list, as the first page of a run does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "categories.h"
#include "channel_pages.h"
#include "clearance/clearance_reader.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "text/gbk.h"

namespace {

constexpr std::size_t kWantedItems = 100;

// The generator draws 60 to 100 items per list page from the seed; the first seed that gives
// the wanted count makes a full page. Falls back to the fullest page of the seeds tried.
struct SeededPage {
  MarketPage page;
  std::uint64_t seed = 0;
};

SeededPage FullPage(const std::function<MarketPage(std::uint64_t)>& build) {
  SeededPage best;
  for (std::uint64_t s = 1; s <= 2000; ++s) {
    MarketPage page = build(s);
    if (page.items.size() > best.page.items.size()) best = {std::move(page), s};
    if (best.page.items.size() >= kWantedItems) break;
  }
  return best;
}

std::size_t PlausibleItems(const MarketPage& page) {
  std::size_t n = 0;
  for (const TruthRow& row : page.items) n += row.plausible ? 1 : 0;
  return n;
}

void ClearRowsAndLog() {
  Controls().超级列表框1.DeleteAllRows();
  EmptyLog(Controls().编辑框1);
  ResetChannelCounters();
  ClearanceItemCounter() = 0;
}

// Runs read(body) once per round on a cleared list; checks that the rows are the page's
// plausible items, so a reader that silently finds nothing cannot look fast.
void ReadPage(benchmark::State& state, const SeededPage& seeded,
              const std::function<void(std::string_view)>& read) {
  const MarketPage& page = seeded.page;
  RestoreStartUpStates(Controls());
  ClearRowsAndLog();
  read(page.body);
  const int rows = Controls().超级列表框1.RowCount();
  if (static_cast<std::size_t>(rows) != PlausibleItems(page)) {
    state.SkipWithError("the rows differ from the page's plausible items");
    return;
  }
  ClearRowsAndLog();
  for (auto _ : state) {
    read(page.body);
    state.PauseTiming();
    ClearRowsAndLog();
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(page.items.size());
  state.counters["rows"] = rows;
  state.counters["KiB"] = static_cast<double>(page.body.size()) / 1024.0;
  state.counters["seed"] = static_cast<double>(seeded.seed);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.body.size()));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(page.items.size()));
}

// One list page of each kind of every deal channel (a numbered channel's pages are all alike),
// registered as BM_DealPage/<channel>/<page>.
void BM_DealPage(benchmark::State& state, int channel, int page) {
  const DealChannel& ch = DealChannels()[static_cast<std::size_t>(channel)];
  // Found once: the benchmark runs several times.
  static std::map<std::pair<int, int>, SeededPage> found;
  auto [at, fresh] = found.try_emplace({channel, page});
  if (fresh) {
    at->second = FullPage([&](std::uint64_t s) { return ChannelPagesOf(ch.name)->build(s, page); });
  }
  ReadPage(state, at->second,
           [&](std::string_view body) { OfferDealItems(channel, ch.take(body, page)); });
}

const int registered = [] {
  for (std::size_t i = 0; i < DealChannels().size(); ++i) {
    const DealChannel& ch = DealChannels()[i];
    for (int page = 1; page <= market::ListKinds(ch); ++page) {
      const std::string name =
          "BM_DealPage/" + GbkToUtf8(ch.name).str() + "/" + std::to_string(page);
      benchmark::RegisterBenchmark(name.c_str(), BM_DealPage, static_cast<int>(i), page)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return 0;
}();

// Every feed page but a category's last holds 100 records.
void BM_ClearanceFeedPage(benchmark::State& state) {
  const FeedCategory& category = FeedCategories().front();
  static const SeededPage page =
      FullPage([&](std::uint64_t s) { return BuildClearanceFeed(s, category.id, 1, ""); });
  const std::string label = category.caption;
  ReadPage(state, page, [&](std::string_view body) {
    OfferClearanceItems(TakeClearanceItems(body), "1", label);
  });
}
BENCHMARK(BM_ClearanceFeedPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
