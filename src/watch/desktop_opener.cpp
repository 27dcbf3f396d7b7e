#include "watch/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "results/openable_address.h"

extern char** environ;

namespace {
std::vector<pid_t>& Running() {
  static std::vector<pid_t> running;
  return running;
}
}  // namespace

bool OpenWithDesktop(std::string_view address) {
  ReapOpeners();
  const std::optional<std::string> url = OpenableAddress(address);
  if (!url) return false;
  std::string program = "xdg-open";
  std::string argument = *url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The watch blocks SIGINT and SIGTERM for its signal descriptor; the opener and the browser it
  // starts get an empty mask, so that they end on those signals as usual.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  Running().push_back(child);
  return true;
}

int ReapOpeners() {
  std::vector<pid_t>& running = Running();
  std::erase_if(running, [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0;  // ended (or not ours any more)
  });
  return static_cast<int>(running.size());
}
