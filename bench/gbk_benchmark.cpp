// GbkToUtf8 on the cells the CLI and the window convert: a title, a source label, a link, and a
// title with a byte that only iconv handles. The first conversion of each benchmark reads the
// title's codes from iconv; the timed ones find them in the table.
#include <benchmark/benchmark.h>

#include <string>

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace {

const std::string kTitle = "新款夏季女装纯棉短袖T恤 宽松百搭 包邮"_gbk;
const std::string kSource = "聚划算"_gbk;
const std::string kLink = "http://item.market.example/item.htm?id=24846435838";
const std::string kTitleWithLoneByte = kTitle + "\x80";

void Convert(benchmark::State& state, const std::string& cell) {
  benchmark::DoNotOptimize(GbkToUtf8(cell));
  for (auto _ : state) benchmark::DoNotOptimize(GbkToUtf8(cell));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cell.size()));
}

BENCHMARK_CAPTURE(Convert, title, kTitle);
BENCHMARK_CAPTURE(Convert, source_label, kSource);
BENCHMARK_CAPTURE(Convert, link, kLink);
BENCHMARK_CAPTURE(Convert, title_through_iconv, kTitleWithLoneByte);

}  // namespace

BENCHMARK_MAIN();
