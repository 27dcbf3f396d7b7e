// Every reader on the hostile bodies of the sample marketplace's hostile page builders, around
// the readers' own markers: time per body and the
// peak resident memory while reading it. Budget: every reader under 2 s and 256 MiB per body.
// The peak is the process's high-water mark, reset once the body is built (/proc/self/clear_refs),
// so it includes the body itself and whatever the harness holds; read_MiB is the part the reading
// added.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "channel_pages.h"
#include "clearance/clearance_reader.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "hostile_pages.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace {

// A reader: its body's items taken and offered, and its page shape around its own markers.
struct Reader {
  const char* name;
  std::function<void(std::string_view body)> read;
  hostile::PageShape shape;
};

hostile::Markers MarkersOf(const ItemMarkers& m) {
  return {m.blockLeft, m.blockRight, m.titleLeft, m.titleRight};
}

// Every deal channel on its first list page, then the clearance feed.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = [] {
    std::vector<Reader> all;
    for (std::size_t i = 0; i < DealChannels().size(); ++i) {
      const DealChannel& ch = DealChannels()[i];
      const int channel = static_cast<int>(i);
      all.push_back({ch.name,
                     [&ch, channel](std::string_view b) { OfferDealItems(channel, ch.take(b, 1)); },
                     ChannelPagesOf(ch.name)->hostileShape(MarkersOf(ch.markers))});
    }
    all.push_back({"clearance",
                   [](std::string_view b) {
                     OfferClearanceItems(TakeClearanceItems(b), "1", "都市型男"_gbk);
                   },
                   hostile::ClearanceFeedShape(MarkersOf(kClearanceMarkers))});
    return all;
  }();
  return readers;
}

// The value of a "Name:   123 kB" line of /proc/self/status, in KiB; 0 when absent.
long StatusKb(const char* name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + std::strlen(name));
  }
  return 0;
}

// Starts the high-water mark of the resident set afresh at the current resident set.
void ResetPeakRss() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void BM_HostileBody(benchmark::State& state, const Reader* reader, hostile::Kind kind) {
  RestoreStartUpStates(Controls());
  const std::string body = hostile::Body(reader->shape, kind);
  // The body is the reader's input: it counts, the garbage of building it does not.
  const long before = StatusKb("VmRSS:");
  ResetPeakRss();
  for (auto _ : state) {
    ResetChannelCounters();
    ClearanceItemCounter() = 0;
    reader->read(body);
    state.PauseTiming();
    RestoreStartUpStates(Controls());
    state.ResumeTiming();
  }
  state.counters["body_MiB"] = static_cast<double>(body.size()) / (1 << 20);
  state.counters["peak_rss_MiB"] = static_cast<double>(StatusKb("VmHWM:")) / 1024;
  state.counters["read_MiB"] = static_cast<double>(StatusKb("VmHWM:") - before) / 1024;
}

const int registered = [] {
  for (const Reader& r : Readers()) {
    for (hostile::Kind kind : hostile::Kinds()) {
      const std::string name =
          "BM_HostileBody/" + GbkToUtf8(r.name).str() + "/" + hostile::KindName(kind);
      benchmark::RegisterBenchmark(name.c_str(), BM_HostileBody, &r, kind)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
    }
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
