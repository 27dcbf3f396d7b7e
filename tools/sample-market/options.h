// The command line of sample-market.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "faults.h"
#include "project/version.h"

struct Options {
  int port = 0;  // 0: the system chooses
  std::string portFile;
  std::uint64_t seed = 1;
  std::string log;
  std::string versionAnswer = project::kVersion;
  std::vector<Fault> faults;
  int feedPages = 0;    // 0: each category's own count
  int feedRecords = 0;  // 0: 100 a page, the last page fewer
  int shiftEvery = 0;   // 0: the offer never changes
  bool printItems = false;
  bool seedPages = false;  // list pages as the fuzzers' seeds: no frame, few items
  bool printChannelPages = false;
  bool help = false;
};

// ParseOptions: the arguments after the program name, as "--name value" or "--name=value";
// false with error set on an unknown switch or a bad value.
// Example: {"--port", "0", "--fault", "status=503@/ten.htm"}.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// FormatUsage: the usage text, ending in a line feed.
std::string FormatUsage();
