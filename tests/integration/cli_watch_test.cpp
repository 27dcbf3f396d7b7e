// deal-harvester-cli watch against the sample marketplace, unchanging and changing
// (--shift-every), on a private session bus with the stand-in notification service
// (tests/watch/notification_stand_in.py) and a stand-in xdg-open first on PATH that records the
// address it is given. Quick: one small channel, --every 1, a few rounds.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "integration/cli_harness.h"
#include "support/stand_in_desktop.h"
#include "text/gbk_literal.h"

namespace {
using namespace cli_test;
using stand_in::WaitFor;
using Clock = std::chrono::steady_clock;

// The rows of a watch's stdout by round: column 0 restarts with each round's numbers.
std::vector<std::vector<Row>> Rounds(const CliRun& run) {
  std::vector<std::vector<Row>> rounds;
  int last = 0;
  for (const Row& row : run.Rows()) {
    const int number = std::atoi(row.at(0).c_str());
    if (rounds.empty() || number <= last) rounds.emplace_back();
    rounds.back().push_back(row);
    last = number;
  }
  return rounds;
}

int CountStarting(const CliRun& run, const std::string& prefix) {
  return static_cast<int>(run.MessagesStartingWith(prefix).size());
}

class CliWatchTest : public stand_in::StandInDesktopTest {
 protected:
  CliWatchTest() : StandInDesktopTest("watch") {}

  // The private session bus and the stand-in notification service on it.
  bool StartBusAndService() { return StartBus() && StartService(); }
};

const std::vector<std::string> kDaily = {"watch",   "deals", "--channels", U8("天天特价"_gbk),
                                         "--every", "1"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Usage errors as the one-shot harvest has them: one line, status 2, no request, no rows.
TEST_F(CliWatchTest, UsageErrorsRequestNothing) {
  MarketProcess market;
  ASSERT_GT(market.port(), 0);
  const std::vector<std::vector<std::string>> cases = {
      {"watch"},
      {"watch", "deals"},
      {"watch", "deals", "--every", "0"},
      {"watch", "deals", "--every", "1.5m"},
      {"watch", "deals", "--every", "1", "--rounds", "0"},
      {"watch", "deals", "--every", "1", "--rounds", "x"},
      {"watch", "deals", "--every", "1", "--categories", U8("都市型男"_gbk)},
      {"watch", "clearance", "--every", "1"},
      {"watch", "clearance", U8("年末清仓夜场"_gbk)},
      {"deals", "--every", "1"},
      {"deals", "--notify"},
      {"watch", "deals", "--every", "1", "--json", "--csv"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CliRun run = RunCli(args, market.Proxy(), 20);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  EXPECT_TRUE(market.Requests().empty());
}

// An unchanging marketplace: round 1 prints exactly the one-shot rows, round 2 nothing; the log
// of every round on stderr. --notify without any session bus still harvests: one entry says so
// (not a failure), and the status stays 0.
TEST_F(CliWatchTest, UnchangingMarketplacePrintsTheOneShotRowsOnce) {
  MarketProcess market;
  ASSERT_GT(market.port(), 0);
  const CliRun once = RunCli({"deals", "--channels", U8("天天特价"_gbk)}, market.Proxy());
  ASSERT_EQ(once.exitCode, 0);
  ASSERT_FALSE(once.out.empty());
  for (const bool notify : {false, true}) {
    SCOPED_TRACE(notify ? "--notify without a bus" : "no --notify");
    const CliRun run =
        RunCli(With(kDaily, notify ? std::vector<std::string>{"--rounds", "2", "--notify"}
                                   : std::vector<std::string>{"--rounds", "2"}),
               market.Proxy(), 60);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, once.out);
    std::vector<std::string> twice = once.Messages();
    const std::vector<std::string> more = once.Messages();
    twice.insert(twice.end(), more.begin(), more.end());
    if (notify) {
      EXPECT_EQ(CountStarting(run, U8("桌面通知暂不可用"_gbk)), 1);
      std::vector<std::string> messages = run.Messages();
      std::erase_if(messages,
                    [](const std::string& m) { return m.starts_with(U8("桌面通知"_gbk)); });
      ExpectSameLines(messages, twice);
    } else {
      ExpectSameLines(run.Messages(), twice);
    }
    EXPECT_EQ(run.err.find(U8("失败"_gbk)), std::string::npos);
    EXPECT_TRUE(run.UntimedLines().empty());
  }
}

// With --notify on a session bus the same watch sends one notification giving the number of
// new rows; its default action, invoked while the watch runs, opens the first row's address.
TEST_F(CliWatchTest, OneNotificationWhoseActionOpensTheFirstNewRow) {
  if (!BusToolsPresent()) GTEST_SKIP() << "dbus-daemon, python3-dbus or python3-gi is missing";
  ASSERT_TRUE(StartBusAndService());
  MarketProcess market;
  ASSERT_GT(market.port(), 0);
  bool invoked = false;
  const CliRun run = RunCli(With(kDaily, {"--every", "2", "--rounds", "2", "--notify"}),
                            market.Proxy(), 60, [&](pid_t, const CliRun&) {
                              if (!invoked && Notices().size() == 1) {
                                invoked = true;
                                Invoke(1);
                              }
                            });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Row> rows = run.Rows();
  ASSERT_FALSE(rows.empty());
  const auto notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].at(3), U8(std::to_string(rows.size()) + "件新商品"_gbk));
  ASSERT_TRUE(WaitFor([&] { return Opened().size() == 1; }));
  EXPECT_EQ(Opened()[0], rows[0].at(6));
  EXPECT_EQ(run.err.find(U8("桌面通知"_gbk)), std::string::npos);
}

// A changing marketplace: after the first round only new items and price drops are printed,
// one notification for each round with news counting both, and each notification opens its own
// round's first row.
TEST_F(CliWatchTest, ChangingMarketplacePrintsOnlyNewRowsAndPriceDrops) {
  if (!BusToolsPresent()) GTEST_SKIP() << "dbus-daemon, python3-dbus or python3-gi is missing";
  ASSERT_TRUE(StartBusAndService());
  MarketProcess market({"--shift-every", "1"});
  ASSERT_GT(market.port(), 0);
  bool invoked = false, ended = false;
  const CliRun run =
      RunCli(With(kDaily, {"--notify"}), market.Proxy(), 60, [&](pid_t pid, const CliRun&) {
        if (!invoked && Notices().size() >= 2) {
          invoked = true;
          Invoke(2);
        }
        if (!ended && Notices().size() >= 3 && !Opened().empty()) {
          ended = true;
          kill(pid, SIGTERM);
        }
      });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto rounds = Rounds(run);
  const auto notices = Notices();
  ASSERT_GE(rounds.size(), 3u);
  ASSERT_GE(notices.size(), rounds.size() - 1);
  std::map<std::string, double> printed;  // address -> price last printed
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    SCOPED_TRACE("round " + std::to_string(r + 1));
    int drops = 0;
    for (const Row& row : rounds[r]) {
      const double price = std::strtod(row.at(3).c_str(), nullptr);
      const auto before = printed.find(row.at(6));
      if (before != printed.end()) {
        EXPECT_LT(price, before->second) << row.at(6);
        ++drops;
      }
      printed[row.at(6)] = price;
    }
    if (r == 0) {
      EXPECT_EQ(drops, 0);
      continue;
    }
    EXPECT_LT(rounds[r].size(), rounds[0].size());
    if (r < notices.size()) {
      const std::string fresh = std::to_string(rounds[r].size() - drops) + "件新商品"_gbk;
      EXPECT_EQ(notices[r].at(3),
                U8(drops ? fresh + "，"_gbk + std::to_string(drops) + "件降价"_gbk : fresh));
    }
  }
  const int allDrops = static_cast<int>(run.Rows().size() - printed.size());
  EXPECT_GT(allDrops, 0);
  ASSERT_TRUE(WaitFor([&] { return Opened().size() == 1; }));
  EXPECT_EQ(Opened()[0], rounds[1][0].at(6));
}

// --quiet-first: the first round is the baseline, printed and told nothing; the second prints
// and tells only what changed.
TEST_F(CliWatchTest, QuietFirstTakesTheFirstRoundAsTheBaseline) {
  if (!BusToolsPresent()) GTEST_SKIP() << "dbus-daemon, python3-dbus or python3-gi is missing";
  ASSERT_TRUE(StartBusAndService());
  MarketProcess market({"--shift-every", "1"});
  ASSERT_GT(market.port(), 0);
  const CliRun once = RunCli({"deals", "--channels", U8("天天特价"_gbk)}, market.Proxy());
  const CliRun run =
      RunCli(With(kDaily, {"--rounds", "2", "--notify", "--quiet-first"}), market.Proxy(), 60);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Row> rows = run.Rows();
  EXPECT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), once.Rows().size() / 2);
  ASSERT_EQ(Notices().size(), 1u);
  // "N件新商品，M件降价": new items and price drops together are the rows printed.
  std::size_t told = 0;
  for (const std::string& part : {Notices()[0].at(3)}) {
    std::size_t number = 0;
    for (const char ch : part) {
      if (ch >= '0' && ch <= '9') {
        number = number * 10 + static_cast<std::size_t>(ch - '0');
      } else {
        told += number;
        number = 0;
      }
    }
  }
  EXPECT_EQ(told, rows.size());
}

// A failed page gets its entry in each round and the watch goes on; after its --rounds the status
// is 3. The rows of the page that was read are printed once.
TEST_F(CliWatchTest, FailedPagesGiveStatus3AfterTheRounds) {
  const std::vector<TruthItem> truth = GroundTruth();
  MarketProcess market({"--fault", "status=503@/ten/fuyou.htm"});
  ASSERT_GT(market.port(), 0);
  const CliRun run = RunCli(With(kDaily, {"--rounds", "2"}), market.Proxy(), 60);
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_EQ(run.Rows().size(), PlausibleOn(truth, U8("天天特价"_gbk), 1).size());
  EXPECT_EQ(CountStarting(run, U8("天天特价第2页读取失败"_gbk)), 2);
}

// SIGTERM ends the watch within 2 s with status 0: in the middle of a round whose second page
// stalls (the rows of the first page printed, no failure entry for the aborted page), and while
// the watch waits for its next round.
TEST_F(CliWatchTest, SigtermEndsTheWatchAtOnce) {
  const std::vector<TruthItem> truth = GroundTruth();
  const std::size_t firstPage = PlausibleOn(truth, U8("天天特价"_gbk), 1).size();
  struct Case {
    const char* what;
    std::vector<std::string> market;
    std::string every;
    bool printedBeforeSignal;
  };
  const Case cases[] = {
      {"mid-round, a stalled page", {"--fault", "stall@/ten/fuyou.htm"}, "1", false},
      {"while waiting", {}, "60", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarketProcess market(c.market);
    ASSERT_GT(market.port(), 0);
    Clock::time_point signalled{};
    const auto started = Clock::now();
    const CliRun run = RunCli(
        {"watch", "deals", "--channels", U8("天天特价"_gbk), "--every", c.every}, market.Proxy(),
        30, [&](pid_t pid, const CliRun& sofar) {
          if (signalled != Clock::time_point{}) return;
          const bool ready = c.printedBeforeSignal
                                 ? !sofar.err.empty()
                                 : market.Requests().size() >= 2 &&
                                       Clock::now() - started > std::chrono::milliseconds(300);
          if (!ready) return;
          signalled = Clock::now();
          kill(pid, SIGTERM);
        });
    ASSERT_NE(signalled, Clock::time_point{});
    EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(2));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.termSignal, 0);
    const std::size_t expected = c.printedBeforeSignal
                                     ? PlausibleOn(truth, U8("天天特价"_gbk), 1).size() +
                                           PlausibleOn(truth, U8("天天特价"_gbk), 2).size()
                                     : firstPage;
    EXPECT_EQ(run.Rows().size(), expected);
    EXPECT_EQ(run.err.find(U8("失败"_gbk)), std::string::npos);
  }
}

// Without a bus the watch says so once and goes on; when the bus and the service come back it
// says so once more, and the next round with news is told.
TEST_F(CliWatchTest, NotificationsComeBackWithTheBus) {
  if (!BusToolsPresent()) GTEST_SKIP() << "dbus-daemon, python3-dbus or python3-gi is missing";
  MarketProcess market({"--shift-every", "1"});
  ASSERT_GT(market.port(), 0);
  bool started = false, ended = false;
  const CliRun run =
      RunCli(With(kDaily, {"--notify"}), market.Proxy(), 60, [&](pid_t pid, const CliRun& sofar) {
        if (!started && sofar.err.find(U8("桌面通知暂不可用"_gbk)) != std::string::npos) {
          started = true;
          ASSERT_TRUE(StartBusAndService());
        }
        if (!ended && sofar.err.find(U8("桌面通知已恢复"_gbk)) != std::string::npos) {
          ended = true;
          kill(pid, SIGTERM);
        }
      });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(CountStarting(run, U8("桌面通知暂不可用"_gbk)), 1);
  EXPECT_EQ(CountStarting(run, U8("桌面通知已恢复"_gbk)), 1);
  EXPECT_GE(Notices().size(), 1u);
  EXPECT_EQ(run.err.find(U8("失败"_gbk)), std::string::npos);
}

}  // namespace
