#include "watch/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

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
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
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
