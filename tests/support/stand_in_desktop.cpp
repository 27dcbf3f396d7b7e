#include "support/stand_in_desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace stand_in {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

pid_t Spawn(std::vector<std::string> argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0 ? pid : -1;
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}
}  // namespace

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void StandInDesktopTest::SetUp() {
  std::string pattern = "/tmp/dh-" + name_ + "-XXXXXX";
  dir_ = mkdtemp(pattern.data());
  fs::create_directories(dir_ / "bin");
  fs::create_directories(dir_ / "runtime");
  const fs::path opener = dir_ / "bin" / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << (dir_ / "opened").string()
                        << "'\n";
  fs::permissions(opener, fs::perms::owner_all);
  for (const char* name : {"PATH", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
    const char* value = std::getenv(name);
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  setenv("PATH", ((dir_ / "bin").string() + ":" + saved_["PATH"].value_or("/usr/bin:/bin")).c_str(),
         1);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir_ / "bus").string()).c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir_ / "runtime").string().c_str(), 1);
}

void StandInDesktopTest::TearDown() {
  StopBus();
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  if (!dir_.empty()) fs::remove_all(dir_);
}

bool StandInDesktopTest::BusToolsPresent() {
  return access("/usr/bin/dbus-daemon", X_OK) == 0 && access("/usr/bin/python3", X_OK) == 0 &&
         std::system("/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null") == 0;
}

bool StandInDesktopTest::StartBus() {
  fs::remove(dir_ / "bus");
  daemon_ = Spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile",
                   "--address=unix:path=" + (dir_ / "bus").string()});
  return daemon_ > 0 && WaitFor([&] { return fs::exists(dir_ / "bus"); });
}

bool StandInDesktopTest::StartService() {
  fs::remove(dir_ / "ready");
  const char* source = std::getenv("DH_SOURCE_DIR");
  const std::string script =
      std::string(source ? source : ".") + "/tests/watch/notification_stand_in.py";
  service_ =
      Spawn({"/usr/bin/python3", script, (dir_ / "record").string(), (dir_ / "ready").string()});
  return service_ > 0 && WaitFor([&] { return fs::exists(dir_ / "ready"); });
}

void StandInDesktopTest::StopBus() {
  Stop(service_);
  Stop(daemon_);
}

std::vector<std::vector<std::string>> StandInDesktopTest::Notices() const {
  std::vector<std::vector<std::string>> notices;
  for (const std::string& line : Lines(dir_ / "record")) notices.push_back(Fields(line));
  return notices;
}

std::vector<std::string> StandInDesktopTest::Opened() const { return Lines(dir_ / "opened"); }

void StandInDesktopTest::Invoke(std::uint32_t id, const char* action) {
  sd_bus* bus = nullptr;
  ASSERT_GE(sd_bus_open_user(&bus), 0);
  sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
  EXPECT_GE(sd_bus_call_method(bus, "org.freedesktop.Notifications",
                               "/org/freedesktop/Notifications", "example.NotificationStandIn",
                               "Invoke", &error, nullptr, "us", id, action),
            0)
      << (error.message ? error.message : "");
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
}

}  // namespace stand_in
