#include "deals/deal_run.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>

#include "controls/activity_log.h"
#include "controls/start_up_states.h"
#include "results/admission_filter.h"
#include "text/gbk_literal.h"
#include "text/text_numbers.h"

namespace {

// Recording readers: each page call appends two items, counts them, and may run a hook; the
// closing call reports through the run's own closing step.
struct Call {
  int channel;
  int page;
};
std::mutex callsMutex;
std::vector<Call> calls;
std::function<void(int channel, int page)> hook;

void RecordingReader(int channel, int page) {
  {
    std::lock_guard lock(callsMutex);
    calls.push_back({channel, page});
  }
  if (page == DealChannels()[static_cast<std::size_t>(channel)].lastPage) {
    CloseDealChannel(channel);
    return;
  }
  if (hook) hook(channel, page);
  std::vector<HarvestedItem> items;
  items.reserve(2);
  for (int i = 0; i < 2; ++i) {
    items.push_back(HarvestedItem{"标题"_gbk + IntToText(page), "20", IntToText(10 * i), "5.0", "",
                                  "http://item.example/x"});
  }
  OfferDealItems(channel, std::move(items));
}

// The real channels with the recording reader in their places: the table the test runs use.
const std::vector<DealChannel> kRecordingChannels = [] {
  std::vector<DealChannel> channels(DealChannels().begin(), DealChannels().end());
  for (DealChannel& channel : channels) channel.reader = RecordingReader;
  return channels;
}();

// The user's click on 获取特价列表按钮, with runs over the recording readers.
void Click() { ToggleDealRun(kRecordingChannels); }

class DealRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RestoreStartUpStates(Controls());
    calls.clear();
    hook = nullptr;
  }
  void TearDown() override {
    DealRuns().AwaitAll();
    hook = nullptr;
    RestoreStartUpStates(Controls());
  }
  static void RunToEnd() {
    Click();
    DealRuns().AwaitAll();
  }
  static int PageCalls(int channel) {
    int n = 0;
    for (const Call& call : calls) n += call.channel == channel;
    return n;
  }
  static bool LogHas(std::string_view message) {
    return Controls().编辑框1.Content().find(message) != Text::npos;
  }
};

TEST_F(DealRunTest, AllFourChannelsInOrderWithTheirClosingCalls) {
  Controls().超级列表框1.AppendNumberedRow(Cells{});  // cleared by the start
  RunToEnd();
  ASSERT_EQ(calls.size(), 43u);
  const int lastPages[] = {10, 20, 10, 3};
  std::size_t k = 0;
  int pageCalls = 0;
  for (int ch = 0; ch < static_cast<int>(std::size(lastPages)); ++ch) {
    for (int page = 1; page <= lastPages[ch]; ++page, ++k) {
      EXPECT_EQ(calls[k].channel, ch);
      EXPECT_EQ(calls[k].page, page);
      pageCalls += page < lastPages[ch];
    }
  }
  EXPECT_EQ(pageCalls, 39);
  WindowControls& c = Controls();
  EXPECT_EQ(c.九块邮选择框.ReadCaption(), "九块邮[18]"_gbk);
  EXPECT_EQ(c.聚划算选择框.ReadCaption(), "聚划算[38]"_gbk);
  EXPECT_EQ(c.卷皮折扣选择框.ReadCaption(), "卷皮折扣[18]"_gbk);
  EXPECT_EQ(c.天天特价选择框.ReadCaption(), "天天特价[4]"_gbk);
  EXPECT_TRUE(LogHas("\r\n[") && LogHas("]获取聚划算完毕共[38]件商品"_gbk));
  EXPECT_EQ(c.超级列表框1.RowCount(), 78);
  const Text log = c.编辑框1.Content();
  EXPECT_NE(log.find("]特价列表获取完毕!\r\n["_gbk), Text::npos);
  EXPECT_EQ(log.substr(log.size() - 19), "]一共获得商品[78]个"_gbk);
  EXPECT_EQ(c.获取特价列表按钮.ReadCaption(), "获取列表"_gbk);
}

TEST_F(DealRunTest, NoChannelChecked) {
  WindowControls& c = Controls();
  for (const DealChannel& channel : DealChannels()) (c.*channel.box).SetChecked(false);
  c.超级列表框1.AppendNumberedRow(Cells{});
  c.超级列表框2.SetVisible(true);
  RunToEnd();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(c.超级列表框1.RowCount(), 0);
  EXPECT_FALSE(c.超级列表框2.Visible());
  EXPECT_TRUE(LogHas("]特价列表获取完毕!"_gbk));
  EXPECT_TRUE(LogHas("]一共获得商品[0]个"_gbk));
  EXPECT_EQ(c.获取特价列表按钮.ReadCaption(), "获取列表"_gbk);
}

TEST_F(DealRunTest, StopDuringGroupBuyPage7FinishesThatPageOnly) {
  WindowControls& c = Controls();
  c.卷皮折扣选择框.WriteCaption("卷皮折扣[12]"_gbk);
  ChannelItemCounter(2) = 12;
  hook = [](int channel, int page) {
    if (channel == 1 && page == 7) Click();  // the user's second click
  };
  RunToEnd();
  EXPECT_EQ(PageCalls(0), 10);
  EXPECT_EQ(PageCalls(1), 7);
  EXPECT_EQ(PageCalls(2), 0);
  EXPECT_EQ(PageCalls(3), 0);
  EXPECT_EQ(c.九块邮选择框.ReadCaption(), "九块邮[18]"_gbk);
  EXPECT_EQ(c.聚划算选择框.ReadCaption(), "聚划算"_gbk);
  EXPECT_EQ(c.卷皮折扣选择框.ReadCaption(), "卷皮折扣"_gbk);
  EXPECT_EQ(c.天天特价选择框.ReadCaption(), "天天特价"_gbk);
  EXPECT_EQ(ChannelItemCounter(1), 14);  // page 7 was finished
  EXPECT_EQ(ChannelItemCounter(2), 0);
  EXPECT_FALSE(LogHas("获取聚划算完毕"_gbk));
  EXPECT_TRUE(LogHas("]一共获得商品[32]个"_gbk));
  EXPECT_EQ(c.获取特价列表按钮.ReadCaption(), "获取列表"_gbk);
}

TEST_F(DealRunTest, StopDuringNineYuanPage9SkipsItsClosingCall) {
  hook = [](int channel, int page) {
    if (channel == 0 && page == 9) Click();
  };
  RunToEnd();
  EXPECT_EQ(PageCalls(0), 9);
  EXPECT_EQ(calls.size(), 9u);
  EXPECT_EQ(Controls().九块邮选择框.ReadCaption(), "九块邮"_gbk);
  EXPECT_FALSE(LogHas("获取九块邮完毕"_gbk));
}

TEST_F(DealRunTest, CheckedStatesAreReadAtEachChannelsTurn) {
  WindowControls& c = Controls();
  c.卷皮折扣选择框.SetChecked(false);
  c.卷皮折扣选择框.WriteCaption("卷皮折扣[12]"_gbk);
  c.天天特价选择框.SetChecked(false);
  hook = [&c](int channel, int page) {
    if (channel == 0 && page == 3) {
      c.天天特价选择框.SetChecked(true);  // ticked before its turn: harvested
      c.聚划算选择框.SetChecked(false);   // unticked before its turn: skipped
    }
  };
  RunToEnd();
  EXPECT_EQ(PageCalls(0), 10);
  EXPECT_EQ(PageCalls(1), 0);
  EXPECT_EQ(PageCalls(2), 0);
  EXPECT_EQ(PageCalls(3), 3);
  EXPECT_EQ(c.卷皮折扣选择框.ReadCaption(), "卷皮折扣[12]"_gbk);
  EXPECT_EQ(c.聚划算选择框.ReadCaption(), "聚划算"_gbk);
  EXPECT_EQ(c.天天特价选择框.ReadCaption(), "天天特价[4]"_gbk);
}

TEST_F(DealRunTest, UnknownCaptionMakesTheClickDoNothing) {
  Controls().获取特价列表按钮.WriteCaption("别的"_gbk);
  Controls().超级列表框1.AppendNumberedRow(Cells{});
  ToggleDealRun();
  EXPECT_EQ(Controls().获取特价列表按钮.ReadCaption(), "别的"_gbk);
  EXPECT_EQ(Controls().超级列表框1.RowCount(), 1);
  EXPECT_TRUE(calls.empty());
}

// A stop and a new start while the stopped run is still inside its page: the stopped run reads
// no further page and leaves the new run's caption alone; the new run begins after it and owns
// the counters, captions and rows.
TEST_F(DealRunTest, StartWhileAStoppedRunFinishesItsPageGivesOneRunAtATime) {
  std::mutex m;
  std::condition_variable cv;
  bool inPage = false, release = false;
  hook = [&](int channel, int page) {
    if (channel == 0 && page == 2) {
      std::unique_lock lock(m);
      if (release) return;  // the second run passes
      inPage = true;
      cv.notify_all();
      cv.wait(lock, [&] { return release; });
    }
  };
  WindowControls& c = Controls();
  Click();
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return inPage; });
  }
  Click();  // stop
  Click();  // start again while the first run is still in page 2
  EXPECT_EQ(c.获取特价列表按钮.ReadCaption(), "暂停获取"_gbk);
  {
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  DealRuns().AwaitAll();
  // First run: pages 1 and 2 of 九块邮. Second run: all 43 calls.
  ASSERT_EQ(calls.size(), 45u);
  EXPECT_EQ(calls[2].channel, 0);
  EXPECT_EQ(calls[2].page, 1);
  EXPECT_EQ(c.九块邮选择框.ReadCaption(), "九块邮[18]"_gbk);
  EXPECT_EQ(c.超级列表框1.RowCount(), 78);
  EXPECT_EQ(c.获取特价列表按钮.ReadCaption(), "获取列表"_gbk);
  const Text log = c.编辑框1.Content();
  EXPECT_NE(log.find("]一共获得商品[2]个"_gbk), Text::npos);  // page 2 after the new start cleared
  EXPECT_EQ(log.substr(log.size() - 19), "]一共获得商品[78]个"_gbk);
}

// The list is filled to one row short of its cap before 九块邮's first page: the run goes on,
// every channel counts all its items, only the first item is listed, the log says so once, and
// the closing count is the rows the list holds. The next run tells it once again.
TEST_F(DealRunTest, PastTheListCapItemsAreCountedNotListedAndTheLogSaysSoOnce) {
  WindowControls& c = Controls();
  hook = [&c](int channel, int page) {
    if (channel == 0 && page == 1) {
      while (c.超级列表框1.RowCount() < kMaxListRows - 1) c.超级列表框1.AppendRow();
    }
  };
  for (int run = 1; run <= 2; ++run) {
    RunToEnd();
    EXPECT_EQ(c.九块邮选择框.ReadCaption(), "九块邮[18]"_gbk);
    EXPECT_EQ(c.聚划算选择框.ReadCaption(), "聚划算[38]"_gbk);
    EXPECT_EQ(c.天天特价选择框.ReadCaption(), "天天特价[4]"_gbk);
    ASSERT_EQ(c.超级列表框1.RowCount(), kMaxListRows);
    EXPECT_EQ(c.超级列表框1.GetCell(kMaxListRows - 1, 0), IntToText(kMaxListRows));
    EXPECT_EQ(c.超级列表框1.GetCell(kMaxListRows - 1, 1), "标题1"_gbk);
    EXPECT_EQ(c.超级列表框1.GetCell(kMaxListRows - 1, 3), "0");
    const Text log = c.编辑框1.Content();
    const Text notice = "]" + ListFullMessage() + "\r\n[";
    std::size_t told = 0;
    for (std::size_t at = log.find(notice); at != Text::npos; at = log.find(notice, at + 1)) {
      ++told;
    }
    EXPECT_EQ(told, static_cast<std::size_t>(run));
    EXPECT_TRUE(log.ends_with("]一共获得商品["_gbk + IntToText(kMaxListRows) + "]个"_gbk));
  }
  EXPECT_EQ(ListFullMessage(), "列表已满[500000]行，其后的商品只计数，不再列出"_gbk);
}

}  // namespace
