// The inputs the fuzzers keep, run through the targets' own entry procedures without libFuzzer:
// every regression input (a crash, hang or leak once found) and the whole minimized corpus.
// A finding that comes back fails here, under the sanitizer of the build that runs the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  void (*entry)(std::string_view input);
};

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

constexpr Target kTargets[] = {
    {"fuzz_text_services", FuzzTextServices},
    {"fuzz_page_readers", FuzzPageReaders},
    {"fuzz_charset_decoding", FuzzCharsetDecoding},
};

fs::path SourceDir() {
  const char* dir = std::getenv("DH_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(DH_SOURCE_DIR_DEFAULT);
}

// The files directly under dir, in name order (none when dir is missing).
std::vector<fs::path> InputsIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, RegressionInputsRunClean) {
  const Target& t = GetParam();
  for (const fs::path& file : InputsIn(SourceDir() / "fuzz" / "regressions" / t.name)) {
    SCOPED_TRACE(file.string());
    t.entry(ReadAll(file));
  }
}

TEST_P(FuzzReplay, KeptCorpusRunsClean) {
  const Target& t = GetParam();
  const std::vector<fs::path> files = InputsIn(SourceDir() / "fuzz" / "corpus" / t.name);
  // A target without its corpus would replay nothing and pass unseen.
  ASSERT_FALSE(files.empty()) << "no corpus for " << t.name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    t.entry(ReadAll(file));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
