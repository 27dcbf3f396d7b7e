// A harvest started and stopped from the window against the sample marketplace: rows and log
// entries arrive while the window keeps answering, and the second click stops the run; pages
// that do not come whole are told in the window's log, each in its place.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string_view>

#include "clearance/clearance_run.h"
#include "controls/controls.h"
#include "deals/deal_run.h"
#include "gui_test_support.h"
#include "text/gbk_literal.h"
#include "web/fetch_page.h"

namespace {
// The progress entries of the deal run's pages in the log so far.
int PageEntries() {
  const Text log = Controls().编辑框1.Content();
  int entries = 0;
  for (std::size_t at = log.find("]正在获取"_gbk); at != Text::npos;
       at = log.find("]正在获取"_gbk, at + 1)) {
    ++entries;
  }
  return entries;
}

// The messages of the window's log box, each entry's "[time]" dropped, that hold one of marks.
QStringList LogMessagesHolding(const MainWindow& window, const QStringList& marks) {
  QStringList messages;
  const QString text = Widget<QPlainTextEdit>(window, QStringLiteral("编辑框1"))->toPlainText();
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString message = line.mid(line.indexOf(QLatin1Char(']')) + 1);
    for (const QString& mark : marks) {
      if (message.contains(mark)) {
        messages << message;
        break;
      }
    }
  }
  return messages;
}

// The progress entries of a whole run over 九块邮 and 卷皮折扣, each page that fails (by its
// name, such as "九块邮第3页", with its reason) with its failure entry right after.
QStringList DealPagesWithFailures(const QMap<QString, QString>& failures) {
  QStringList entries;
  const auto pages = [&](const QString& channel, int last) {
    for (int p = 1; p <= last; ++p) {
      const QString page = channel + QStringLiteral("第%1页").arg(p);
      entries << QStringLiteral("正在获取") + page + QStringLiteral("商品");
      if (failures.contains(page)) entries << page + QStringLiteral("读取失败：") + failures[page];
    }
  };
  pages(QStringLiteral("九块邮"), 10);  // its closing call writes a progress entry too
  pages(QStringLiteral("卷皮折扣"), 9);
  return entries;
}

// Short request limits while it lives, so that a stalled page fails within seconds.
struct ShortRequestLimits {
  ShortRequestLimits() { SetHttpTimeoutsForTesting(1000, 1, 3000); }
  ~ShortRequestLimits() {
    SetHttpTimeoutsForTesting(kDefaultConnectTimeoutMs, kDefaultLowSpeedSeconds,
                              kDefaultTotalTimeoutMs);
  }
};
}  // namespace

class HarvestWindowTest : public WindowTest {
  Q_OBJECT

 private slots:

  void dealButtonStartsAndStopsTheRun() {
    // Each page takes a while, so that the run is still going at the second click.
    SampleMarket market({QStringLiteral("--fault"), QStringLiteral("latency=100")});
    QVERIFY(market.Started());
    auto* button = Widget<QPushButton>(*window_, QStringLiteral("获取特价列表按钮"));
    auto* list = Widget<QTableView>(*window_, QStringLiteral("超级列表框1"));
    auto* log = Widget<QPlainTextEdit>(*window_, QStringLiteral("编辑框1"));
    // A timer that keeps firing shows the event loop is never held up by the run.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(5);

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(button->text(), QStringLiteral("暂停获取"));
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount() >= 20, 20000);
    QTRY_VERIFY(log->blockCount() >= 2);
    QVERIFY(ticks > 0);
    // Rows show what the control holds.
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    QVERIFY(!list->model()->index(0, 1).data().toString().isEmpty());

    const int pagesBeforeTheStop = PageEntries();
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(button->text(), QStringLiteral("获取列表"));
    DealRuns().AwaitAll();
    QTRY_COMPARE(list->model()->rowCount(), Controls().超级列表框1.RowCount());
    QCOMPARE(button->text(), QStringLiteral("获取列表"));
    // Stopped means no more rows: the run reads at most the page it had begun, and its closing
    // entry counts every row the list holds.
    const int rows = Controls().超级列表框1.RowCount();
    QVERIFY(PageEntries() <= pagesBeforeTheStop + 1);
    const Text closing = "]一共获得商品["_gbk + std::to_string(rows) + "]个"_gbk;
    QTRY_VERIFY2(Controls().编辑框1.Content().ends_with(closing),
                 Printable(Controls().编辑框1.Content()).constData());
    QCOMPARE(Controls().超级列表框1.RowCount(), rows);
    QCOMPARE(list->model()->rowCount(), rows);
  }

  void dealRunToTheEndCountsInCaptions() {
    SampleMarket market;
    QVERIFY(market.Started());
    auto* button = Widget<QPushButton>(*window_, QStringLiteral("获取特价列表按钮"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(Controls().获取特价列表按钮.ReadCaption() == "暂停获取"_gbk);
    QTRY_VERIFY_WITH_TIMEOUT(Controls().获取特价列表按钮.ReadCaption() == "获取列表"_gbk, 60000);
    QTRY_COMPARE(button->text(), QStringLiteral("获取列表"));
    auto* list = Widget<QTableView>(*window_, QStringLiteral("超级列表框1"));
    QTRY_COMPARE(list->model()->rowCount(), Controls().超级列表框1.RowCount());
    QVERIFY2(list->model()->rowCount() > 100, Printable(Controls().编辑框1.Content()).constData());
    auto* nine = Widget<QAbstractButton>(*window_, QStringLiteral("九块邮选择框"));
    QVERIFY2(nine->text().startsWith(QStringLiteral("九块邮[")), qPrintable(nine->text()));
    auto* log = Widget<QPlainTextEdit>(*window_, QStringLiteral("编辑框1"));
    QVERIFY(log->toPlainText().contains(QStringLiteral("特价列表获取完毕!")));
  }

  void clearanceButtonOfAnyPageRunsItsPanel() {
    SampleMarket market;
    QVERIFY(market.Started());
    auto* tabs = Widget<QTabWidget>(*window_, QStringLiteral("选择夹1"));
    tabs->setCurrentIndex(2);
    auto* button = Widget<QPushButton>(*window_, QStringLiteral("获取年末清仓白天按钮2"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto* shared = Widget<QPushButton>(*window_, QStringLiteral("获取年末清仓夜场按钮"));
    auto* list = Widget<QTableView>(*window_, QStringLiteral("超级列表框1"));
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount() > 0, 20000);
    // Rows of the panel's checked category, 大家电.
    QCOMPARE(list->model()->index(0, 5).data().toString(), QStringLiteral("大家电"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(shared->text(), QStringLiteral("获取列表"));
    QCOMPARE(button->text(), QStringLiteral("获取列表"));
    // The stopped run ends before its marketplace does, so no failure entry comes after.
    ClearanceRuns().AwaitAll();
  }

  void failedDealPagesAreToldInTheLog_data() {
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a complete run") << QStringList() << false << DealPagesWithFailures({});
    QMap<QString, QString> refused;
    for (int p = 1; p <= 9; ++p) {
      refused[QStringLiteral("九块邮第%1页").arg(p)] = QStringLiteral("连接被拒绝");
      refused[QStringLiteral("卷皮折扣第%1页").arg(p)] = QStringLiteral("连接被拒绝");
    }
    QTest::newRow("every request refused")
        << QStringList() << true << DealPagesWithFailures(refused);
    const QStringList faults = {
        QStringLiteral("reset@/d/jiu?&u=jiu/all/2"),
        QStringLiteral("short-body@/d/jiu?&u=jiu/all/3"),
        QStringLiteral("status=500@/d/jiu?&u=jiu/all/4"),
        QStringLiteral("status-page=404@/d/jiu?&u=jiu/all/5"),
        QStringLiteral("redirect-loop@/d/jiu?&u=jiu/all/6"),
        QStringLiteral("oversize@/d/jiu?&u=jiu/all/7"),
        QStringLiteral("stall@/d/jiu?&u=jiu/all/8"),
        QStringLiteral("reset@/d/index?u=index/all/all/2"),
        QStringLiteral("status-page=500@/d/index?u=index/all/all/3"),
    };
    QStringList switches;
    for (const QString& fault : faults) switches << QStringLiteral("--fault") << fault;
    QTest::newRow("a fault on each of several pages")
        << switches << false
        << DealPagesWithFailures({
               {QStringLiteral("九块邮第2页"), QStringLiteral("连接被重置")},
               {QStringLiteral("九块邮第3页"), QStringLiteral("内容不完整")},
               {QStringLiteral("九块邮第4页"), QStringLiteral("HTTP 500")},
               {QStringLiteral("九块邮第5页"), QStringLiteral("HTTP 404")},
               {QStringLiteral("九块邮第6页"), QStringLiteral("重定向次数过多")},
               {QStringLiteral("九块邮第7页"), QStringLiteral("页面超过大小上限")},
               {QStringLiteral("九块邮第8页"), QStringLiteral("请求超时")},
               {QStringLiteral("卷皮折扣第2页"), QStringLiteral("连接被重置")},
               {QStringLiteral("卷皮折扣第3页"), QStringLiteral("HTTP 500")},
           });
  }

  // The window's log shows each failure entry right after its page's progress entry, and no
  // other entry holds "失败".
  void failedDealPagesAreToldInTheLog() {
    QFETCH(QStringList, switches);
    QFETCH(bool, refused);
    QFETCH(QStringList, expected);
    const ShortRequestLimits limits;
    SampleMarket market(switches);
    QVERIFY(market.Started());
    std::optional<DeadProxy> dead;
    if (refused) dead.emplace();
    for (const char* name :
         {"九块邮选择框"_gbk, "聚划算选择框"_gbk, "卷皮折扣选择框"_gbk, "天天特价选择框"_gbk}) {
      FindCheckBox(name)->SetChecked(name == std::string_view("九块邮选择框"_gbk) ||
                                     name == std::string_view("卷皮折扣选择框"_gbk));
    }
    auto* button = Widget<QPushButton>(*window_, QStringLiteral("获取特价列表按钮"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Controls().获取特价列表按钮.ReadCaption() == "获取列表"_gbk, 60000);
    DealRuns().AwaitAll();
    QTRY_VERIFY(!LogMessagesHolding(*window_, {QStringLiteral("一共获得商品[")}).isEmpty());
    QCOMPARE(LogMessagesHolding(*window_, {QStringLiteral("正在获取"), QStringLiteral("失败")}),
             expected);
  }

  // A feed page that is not whole is told before its page entry; the page-count request is the
  // category's page 1, told right after it, before the pages.
  void failedFeedPagesAreToldInTheLog() {
    const QString feed = QStringLiteral("@/json/qItems4EOYSale.htm?type=3&catId=30&page=");
    SampleMarket market(
        {QStringLiteral("--fault"), QStringLiteral("status-page=500") + feed + QStringLiteral("1&"),
         QStringLiteral("--fault"), QStringLiteral("short-body") + feed + QStringLiteral("2&")});
    QVERIFY(market.Started());
    auto* tabs = Widget<QTabWidget>(*window_, QStringLiteral("选择夹1"));
    tabs->setCurrentIndex(3);
    // The panel "年末清仓夜场" starts with 都市型男 alone checked.
    auto* button = Widget<QPushButton>(*window_, QStringLiteral("获取年末清仓夜场按钮"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Controls().获取年末清仓夜场按钮.ReadCaption() == "获取列表"_gbk,
                             60000);
    ClearanceRuns().AwaitAll();
    QTRY_VERIFY(!LogMessagesHolding(*window_, {QStringLiteral("一共获得商品[")}).isEmpty());
    QStringList entries = LogMessagesHolding(*window_, {QStringLiteral("[都市型男]")});
    for (QString& entry : entries) entry = entry.left(entry.indexOf(QStringLiteral("页共获得")));
    QCOMPARE(entries.mid(0, 5), QStringList({
                                    QStringLiteral("[都市型男]第1页读取失败：HTTP 500"),
                                    QStringLiteral("[都市型男]第1页读取失败：HTTP 500"),
                                    QStringLiteral("[都市型男]==>第1"),
                                    QStringLiteral("[都市型男]第2页读取失败：内容不完整"),
                                    QStringLiteral("[都市型男]==>第2"),
                                }));
    QCOMPARE(LogMessagesHolding(*window_, {QStringLiteral("失败")}).size(), 3);
  }
};

QTEST_MAIN(HarvestWindowTest)
#include "harvest_window_test.moc"
