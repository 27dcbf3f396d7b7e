// The notifier on a real session bus: a private dbus-daemon per test (so that a test can take the
// bus away and bring it back), the stand-in notification service of notification_stand_in.py,
// and a stand-in xdg-open first on PATH that records the address it is given.
#include "watch/desktop_notifier.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "watch/desktop_opener.h"

extern char** environ;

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

bool WaitFor(const std::function<bool()>& done,
             std::chrono::seconds limit = std::chrono::seconds(10)) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

RoundNews News(std::vector<NewsRow> rows, int drops = 0) {
  return RoundNews{std::move(rows), drops};
}

class DesktopNotifierTest : public testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/dbus-daemon", X_OK) != 0 || access("/usr/bin/python3", X_OK) != 0) {
      GTEST_SKIP() << "dbus-daemon or Debian's python3 is missing (scripts/setup installs them)";
    }
    if (std::system("/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null") != 0) {
      GTEST_SKIP() << "python3-dbus or python3-gi is missing (scripts/setup installs them)";
    }
    char pattern[] = "/tmp/dh-notifier-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::create_directory(dir_ / "bin");
    const fs::path opener = dir_ / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << (dir_ / "opened").string()
                          << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", ((dir_ / "bin").string() + ":" + savedPath_).c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir_ / "bus").string()).c_str(), 1);
  }

  void TearDown() override {
    Stop(service_);
    Stop(daemon_);
    if (!dir_.empty()) {
      setenv("PATH", savedPath_.c_str(), 1);
      fs::remove_all(dir_);
    }
  }

  void StartBus() {
    fs::remove(dir_ / "bus");
    daemon_ = Spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile",
                     "--address=unix:path=" + (dir_ / "bus").string()});
    ASSERT_GT(daemon_, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir_ / "bus"); }));
  }

  void StartService() {
    fs::remove(dir_ / "ready");
    const std::string script =
        std::string(std::getenv("DH_SOURCE_DIR") ? std::getenv("DH_SOURCE_DIR") : ".") +
        "/tests/watch/notification_stand_in.py";
    service_ =
        Spawn({"/usr/bin/python3", script, (dir_ / "record").string(), (dir_ / "ready").string()});
    ASSERT_GT(service_, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir_ / "ready"); }));
  }

  std::vector<std::vector<std::string>> Notices() {
    std::vector<std::vector<std::string>> notices;
    for (const std::string& line : Lines(dir_ / "record")) notices.push_back(Fields(line));
    return notices;
  }

  std::vector<std::string> Opened() { return Lines(dir_ / "opened"); }

  // The user clicks (action "default") on notification id, through the stand-in.
  void Invoke(std::uint32_t id, const char* action = "default") {
    sd_bus* bus = nullptr;
    ASSERT_GE(sd_bus_open_user(&bus), 0);
    sd_bus_error error{};  // SD_BUS_ERROR_NULL, without its C compound literal
    const int r = sd_bus_call_method(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "example.NotificationStandIn", "Invoke", &error, nullptr, "us", id, action);
    EXPECT_GE(r, 0) << (error.message ? error.message : "");
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
  }

  // Runs the notifier's part of a watch loop until done() or a time limit.
  bool ProcessUntil(DesktopNotifier& notifier, const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > end) return false;
      pollfd fd{notifier.Fd(), notifier.Events(), 0};
      if (fd.fd >= 0) poll(&fd, 1, 50);
      notifier.Process();
    }
    return true;
  }

  fs::path dir_;
  std::string savedPath_;
  pid_t daemon_ = -1;
  pid_t service_ = -1;
};

TEST_F(DesktopNotifierTest, OneNotificationWithCountsAndEscapedTitles) {
  StartBus();
  StartService();
  DesktopNotifier notifier;
  ASSERT_EQ(
      notifier.Notify(News({{"<b>红</b> & <img src=x>"_gbk, "9.9", "http://item.market.example/1"},
                            {"B", "19", "http://item.market.example/2"},
                            {"C", "5", "http://item.market.example/3"},
                            {"D", "1", "http://item.market.example/4"}},
                           1)),
      NotifyStatus::kSent);
  const auto notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  const std::vector<std::string> expected = {
      "1",
      "deal-harvester-cli",
      "example.dealharvester.DealHarvester",
      "3件新商品，1件降价"_gbk,
      "￥9.9 &lt;b&gt;红&lt;/b&gt; &amp; &lt;img src=x&gt;\\n￥19 B\\n￥5 C\\n……共4件"_gbk,
      "default,打开"_gbk,
      "desktop-entry"};
  std::vector<std::string> utf8;
  utf8.reserve(expected.size());
  for (const auto& e : expected) utf8.push_back(GbkToUtf8(e).str());
  EXPECT_EQ(notices[0], utf8);
  // A round with nothing new sends nothing.
  EXPECT_EQ(notifier.Notify(News({})), NotifyStatus::kNothing);
  EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(DesktopNotifierTest, EachNotificationOpensItsOwnRoundsItem) {
  StartBus();
  StartService();
  DesktopNotifier notifier;
  ASSERT_EQ(notifier.Notify(News({{"A", "1", "http://item.market.example/a b"}})),
            NotifyStatus::kSent);
  ASSERT_EQ(notifier.Notify(News(
                {{"B", "1", "javascript:alert(1)"}, {"C", "2", "https://item.market.example/c"}})),
            NotifyStatus::kSent);
  Invoke(2);
  ASSERT_TRUE(ProcessUntil(notifier, [&] { return Opened().size() == 1; }));
  Invoke(1);
  ASSERT_TRUE(ProcessUntil(notifier, [&] { return Opened().size() == 2; }));
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://item.market.example/c",
                                                "http://item.market.example/a%20b"}));
}

TEST_F(DesktopNotifierTest, AnAddressTheGateRefusesNeverReachesTheOpener) {
  StartBus();
  StartService();
  DesktopNotifier notifier;
  ASSERT_EQ(
      notifier.Notify(News({{"A", "1", "javascript:alert(1)"}, {"B", "1", "file:///etc/passwd"}})),
      NotifyStatus::kSent);
  EXPECT_EQ(Notices().at(0).size(), 7u);
  EXPECT_EQ(Notices().at(0)[5], "");  // no action to invoke
  ASSERT_EQ(notifier.Notify(News({{"C", "1", "http://item.market.example/c"}})),
            NotifyStatus::kSent);
  // Clicks on the refused round, an action that is not the default one, an unknown id; then one
  // that opens: the signals come in order, so the opener's record holds that one only.
  Invoke(1);
  Invoke(2, "other");
  Invoke(77);
  Invoke(2);
  ASSERT_TRUE(ProcessUntil(notifier, [&] { return !Opened().empty(); }));
  ASSERT_TRUE(WaitFor([&] { return ReapOpeners() == 0; }));
  EXPECT_EQ(Opened(), std::vector<std::string>{"http://item.market.example/c"});
}

TEST_F(DesktopNotifierTest, NoBusAtAllIsAFailureResult) {
  DesktopNotifier notifier;
  EXPECT_EQ(notifier.Notify(News({{"A", "1", "http://item.market.example/a"}})),
            NotifyStatus::kNoBus);
  EXPECT_FALSE(notifier.Connected());
  EXPECT_EQ(notifier.Fd(), -1);
  EXPECT_FALSE(notifier.LastError().empty());
  notifier.Process();  // harmless without a bus
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  EXPECT_EQ(notifier.Notify(News({{"A", "1", "http://item.market.example/a"}})),
            NotifyStatus::kNoBus);
}

TEST_F(DesktopNotifierTest, BusWithoutServiceThenBusThatComesBack) {
  StartBus();
  DesktopNotifier notifier;
  const RoundNews news = News({{"A", "1", "http://item.market.example/a"}});
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kNoService);
  EXPECT_EQ(notifier.LastError(), "org.freedesktop.DBus.Error.ServiceUnknown");
  StartService();
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kSent);

  Stop(service_);
  Stop(daemon_);
  notifier.Process();
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kNoBus);
  EXPECT_FALSE(notifier.Connected());

  StartBus();
  StartService();
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kSent);
  Invoke(1);
  ASSERT_TRUE(ProcessUntil(notifier, [&] { return !Opened().empty(); }));
  EXPECT_EQ(Opened(), std::vector<std::string>{"http://item.market.example/a"});
}

struct NoticeCase {
  int rows;
  int drops;
  const char* summary;  // GBK
};

class NoticeSummaryTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeSummaryTest, CountsNewItemsAndPriceDropsApart) {
  RoundNews news;
  for (int i = 0; i < GetParam().rows; ++i) news.rows.push_back({"T", "1", "http://a.example/"});
  news.priceDrops = GetParam().drops;
  EXPECT_EQ(NoticeFor(news).summary, GbkToUtf8(GetParam().summary));
}

INSTANTIATE_TEST_SUITE_P(Summary, NoticeSummaryTest,
                         testing::Values(NoticeCase{3, 0, "3件新商品"_gbk},
                                         NoticeCase{3, 1, "2件新商品，1件降价"_gbk},
                                         NoticeCase{2, 2, "2件降价"_gbk}));

TEST(MarkupEscapedTest, EscapesTheThreeMarkupCharacters) {
  EXPECT_EQ(MarkupEscaped(Utf8Text("a&b<c>d&amp;\"'")).str(), "a&amp;b&lt;c&gt;d&amp;amp;\"'");
}
}  // namespace
