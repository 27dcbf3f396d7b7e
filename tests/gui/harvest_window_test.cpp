// A harvest started and stopped from the window against the sample marketplace: rows and log
// entries arrive while the window keeps answering, and the second click stops the run.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "controls/controls.h"
#include "deals/deal_run.h"
#include "gui_test_support.h"

namespace {
// The progress entries of the deal run's pages in the log so far.
int PageEntries() {
  const Text log = Controls().编辑框1.Content();
  int entries = 0;
  for (std::size_t at = log.find("]正在获取"); at != Text::npos;
       at = log.find("]正在获取", at + 1)) {
    ++entries;
  }
  return entries;
}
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
    const Text closing = "]一共获得商品[" + std::to_string(rows) + "]个";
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
    QVERIFY(Controls().获取特价列表按钮.ReadCaption() == "暂停获取");
    QTRY_VERIFY_WITH_TIMEOUT(Controls().获取特价列表按钮.ReadCaption() == "获取列表", 60000);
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
  }
};

QTEST_MAIN(HarvestWindowTest)
#include "harvest_window_test.moc"
