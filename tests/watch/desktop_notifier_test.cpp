// The notifier on a real session bus: a private dbus-daemon per test (so that a test can take the
// bus away and bring it back), the stand-in notification service of notification_stand_in.py,
// and a stand-in xdg-open first on PATH that records the address it is given.
#include "watch/desktop_notifier.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/stand_in_desktop.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "watch/desktop_opener.h"

namespace {
using stand_in::WaitFor;
using Clock = std::chrono::steady_clock;

RoundNews News(std::vector<NewsRow> rows, int drops = 0) {
  return RoundNews{std::move(rows), drops};
}

class DesktopNotifierTest : public stand_in::StandInDesktopTest {
 protected:
  DesktopNotifierTest() : StandInDesktopTest("notifier") {}

  void SetUp() override {
    if (!BusToolsPresent()) {
      GTEST_SKIP() << "dbus-daemon, Debian's python3, python3-dbus or python3-gi is missing "
                      "(scripts/setup installs them)";
    }
    StandInDesktopTest::SetUp();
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
};

TEST_F(DesktopNotifierTest, OneNotificationWithCountsAndEscapedTitles) {
  ASSERT_TRUE(StartBus());
  ASSERT_TRUE(StartService());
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
  ASSERT_TRUE(StartBus());
  ASSERT_TRUE(StartService());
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
  ASSERT_TRUE(StartBus());
  ASSERT_TRUE(StartService());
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
  ASSERT_TRUE(StartBus());
  DesktopNotifier notifier;
  const RoundNews news = News({{"A", "1", "http://item.market.example/a"}});
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kNoService);
  EXPECT_EQ(notifier.LastError(), "org.freedesktop.DBus.Error.ServiceUnknown");
  ASSERT_TRUE(StartService());
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kSent);

  StopBus();
  notifier.Process();
  EXPECT_EQ(notifier.Notify(news), NotifyStatus::kNoBus);
  EXPECT_FALSE(notifier.Connected());

  ASSERT_TRUE(StartBus());
  ASSERT_TRUE(StartService());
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
