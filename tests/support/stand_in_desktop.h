// A stand-in desktop for the watch's tests, as a test fixture to derive from: a directory of its
// own per test; a stand-in xdg-open first on PATH that records each address it is given; a private
// session bus (dbus-daemon) that the test starts, stops and starts again at will; the stand-in
// notification service of tests/watch/notification_stand_in.py on it, which records each
// notification and clicks one on request. Until the test starts the bus, DBUS_SESSION_BUS_ADDRESS
// names a socket that is not there and XDG_RUNTIME_DIR an empty directory, so there is no bus at
// all. PATH, DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR are given back after the test.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stand_in {

// WaitFor: polls done every 10 ms; false when it is still not true after limit.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::seconds limit = std::chrono::seconds(10));

class StandInDesktopTest : public testing::Test {
 protected:
  // The test's directory is /tmp/dh-<name>-XXXXXX.
  explicit StandInDesktopTest(std::string name) : name_(std::move(name)) {}

  void SetUp() override;
  void TearDown() override;

  // dbus-daemon and Debian's python3 with python3-dbus and python3-gi, which the stand-in needs.
  static bool BusToolsPresent();

  // Each one waits until its part is up: the bus's socket, the service's name on the bus.
  [[nodiscard]] bool StartBus();
  [[nodiscard]] bool StartService();
  // Takes the service and the bus away (a later StartBus brings a new bus at the same address).
  void StopBus();

  // Each notification the service took: id, app, icon, summary, body, actions, hints.
  std::vector<std::vector<std::string>> Notices() const;
  // Each address the stand-in xdg-open was given, in order.
  std::vector<std::string> Opened() const;
  // The user clicks (action "default") on notification id, through the stand-in.
  static void Invoke(std::uint32_t id, const char* action = "default");

  std::filesystem::path dir_;

 private:
  std::string name_;
  std::map<std::string, std::optional<std::string>> saved_;
  pid_t daemon_ = -1;
  pid_t service_ = -1;
};

}  // namespace stand_in
