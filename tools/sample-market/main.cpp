// sample-market: the sample marketplace, a loopback HTTP server for tests, benchmarks and the
// demo. See FormatUsage() in options.cpp for the command line.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "list_page.h"
#include "loopback-http/http_server.h"
#include "market_answers.h"
#include "options.h"
#include "print_items.h"

namespace {

// How long a client may keep a connection open without sending its request.
constexpr int kIdleMs = 15000;
constexpr std::size_t kMaxHeadBytes = std::size_t{64} * 1024;
constexpr std::size_t kMaxBodyBytes = std::size_t{8} * 1024 * 1024;

int stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  char byte = 1;
  ssize_t ignored = write(stopPipe[1], &byte, 1);
  (void)ignored;
}

// Written to a temporary name and renamed, so a reader never sees half a port number.
bool WritePortFile(const std::string& path, int port) {
  std::string temp = path + ".tmp." + std::to_string(getpid());
  std::FILE* f = std::fopen(temp.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = std::fprintf(f, "%d\n", port) > 0;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

// Blocks until SIGTERM or SIGINT.
void AwaitStopSignal() {
  char byte = 0;
  while (read(stopPipe[0], &byte, 1) < 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "sample-market: %s\n%s", error.c_str(), FormatUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(FormatUsage().c_str(), stdout);
    return 0;
  }
  SetSeedPages(options.seedPages);
  if (options.printItems) return PrintItems(options.seed, stdout);
  if (options.printChannelPages) return PrintChannelPages(stdout);

  RequestLog log;
  if (!options.log.empty() && !log.Open(options.log)) {
    std::fprintf(stderr, "sample-market: cannot open the log %s\n", options.log.c_str());
    return 1;
  }
  if (pipe2(stopPipe, O_CLOEXEC) != 0) {
    std::perror("sample-market: pipe");
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);

  MarketSettings market;
  market.seed = options.seed;
  market.versionAnswer = options.versionAnswer;
  market.faults = options.faults;
  market.feed = {options.feedPages, options.feedRecords};
  market.shiftEvery = options.shiftEvery;
  market.log = options.log.empty() ? nullptr : &log;
  market.port = options.port;
  loopback::ServerSettings settings;
  settings.port = options.port;
  settings.maxHeadBytes = kMaxHeadBytes;
  settings.maxBodyBytes = kMaxBodyBytes;
  settings.idleMs = kIdleMs;
  settings.refusal = RefuseMarketRequest;
  loopback::HttpServer server(
      [&market](const loopback::Request& request) { return AnswerMarketRequest(request, market); },
      settings);
  if (server.port() == 0) {
    std::fprintf(stderr, "sample-market: %s\n", server.error().c_str());
    return 1;
  }
  market.port = server.port();
  std::printf("port %d\n", server.port());
  std::fflush(stdout);
  if (!options.portFile.empty() && !WritePortFile(options.portFile, server.port())) {
    std::fprintf(stderr, "sample-market: cannot write %s\n", options.portFile.c_str());
    return 1;
  }
  AwaitStopSignal();
  // Every connection, stalled ones included, is cut and its thread joined before the settings
  // and the log go.
  server.Stop();
  return 0;
}
