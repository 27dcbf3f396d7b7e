// The window's frame, every control's container, place, size and caption, the look of the
// result lists, the states the window opens with, the names screen readers speak and the order
// of the Tab key.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/caption_widgets.h"
#include "app/qt_text.h"
#include "app/window_look.h"
#include "deals/deal_run.h"
#include "gui_test_support.h"
#include "project/version.h"

namespace {
// The category captions of the three clearance pages in run order, as the panels list them.
const QStringList kDay1 = {
    QStringLiteral("厨房用具"), QStringLiteral("居家日用"), QStringLiteral("精品女装"),
    QStringLiteral("精品女鞋"), QStringLiteral("热门箱包"), QStringLiteral("服饰配件"),
    QStringLiteral("流行配饰"), QStringLiteral("运动包"),   QStringLiteral("运动鞋"),
    QStringLiteral("运动服"),   QStringLiteral("户外旅行"), QStringLiteral("运动用品"),
    QStringLiteral("彩妆香水"), QStringLiteral("美发护发"), QStringLiteral("美容护肤")};
const QStringList kDay2 = {
    QStringLiteral("玩具早教"), QStringLiteral("童装童鞋"), QStringLiteral("孕妇用品"),
    QStringLiteral("婴儿用品"), QStringLiteral("住宅家具"), QStringLiteral("家装主材"),
    QStringLiteral("五金工具"), QStringLiteral("电子电工"), QStringLiteral("家居饰品"),
    QStringLiteral("大家电"),   QStringLiteral("厨房电器"), QStringLiteral("影音电器"),
    QStringLiteral("生活电器"), QStringLiteral("汽车用品")};
const QStringList kNight = {
    QStringLiteral("居家床品"), QStringLiteral("个人护理"), QStringLiteral("洗护清洁"),
    QStringLiteral("都市型男"), QStringLiteral("流行男鞋"), QStringLiteral("零食特产"),
    QStringLiteral("冲饮茶艺"), QStringLiteral("粮油干货"), QStringLiteral("水产蔬果"),
    QStringLiteral("纯粮酿造"), QStringLiteral("滋补佳品"), QStringLiteral("舒适内衣"),
    QStringLiteral("鲜花绿植"), QStringLiteral("教育培训"), QStringLiteral("家有爱宠")};
}  // namespace

class WindowLayoutTest : public WindowTest {
  Q_OBJECT

 private slots:

  void frameIsFixedAndHasNoMaximiseButton() {
    QCOMPARE(window_->windowTitle(),
             QStringLiteral("Deal Harvester ") + QString::fromLatin1(project::kVersion));
    QCOMPARE(window_->minimumSize(), MainWindow::ClientSize());
    QCOMPARE(window_->maximumSize(), MainWindow::ClientSize());
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // Every control of the layout lies inside the client area.
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow()) continue;
      QVERIFY2(window_->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
  }

  void places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");     // the widget it is a child of
    QTest::addColumn<QString>("container");  // the widget its place counts from
    QTest::addColumn<QRect>("place");
    const QString window = QString();
    const QString tabs = QStringLiteral("选择夹1");
    struct Row {
      QString name, parent, container;
      QRect place;
    };
    std::vector<Row> rows = {
        {QStringLiteral("图片框1"), window, window, {14, 9, 152, 31}},
        {tabs, window, window, {170, 7, 416, 103}},
        {QStringLiteral("分组框1"), window, window, {15, 35, 152, 56}},
        {QStringLiteral("标签2"), window, window, {16, 90, 80, 24}},
        {QStringLiteral("编辑框2"), window, window, {43, 91, 63, 20}},
        {QStringLiteral("搜索按钮"), window, window, {109, 92, 56, 20}},
        {QStringLiteral("分组框3"), window, window, {13, 109, 577, 206}},
        {QStringLiteral("超级列表框2"), window, window, {19, 123, 565, 178}},
        {QStringLiteral("编辑框1"), window, window, {16, 312, 576, 85}},
        {QStringLiteral("超级列表框1"),
         QStringLiteral("分组框3"),
         QStringLiteral("分组框3"),
         {6, 14, 565, 178}},
        // 超级列表框1 lies exactly under 超级列表框2.
        {QStringLiteral("超级列表框1"), QStringLiteral("分组框3"), window, {19, 123, 565, 178}},
        {QStringLiteral("折扣选择框"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {9, 8, 80, 24}},
        {QStringLiteral("折扣编辑框"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {67, 9, 35, 20}},
        {QStringLiteral("折扣编辑框箭头"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {102, 9, 18, 20}},
        {QStringLiteral("标签3"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {129, 8, 17, 24}},
        {QStringLiteral("价格选择框"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {8, 29, 80, 24}},
        {QStringLiteral("价格编辑框"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {68, 31, 35, 20}},
        {QStringLiteral("价格编辑框箭头"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {103, 31, 18, 20}},
        {QStringLiteral("标签4"),
         QStringLiteral("分组框1"),
         QStringLiteral("分组框1"),
         {129, 26, 10, 24}},
        {QStringLiteral("标签1"), tabs, tabs, {356, 3, 47, 16}},
        {QStringLiteral("分组框4"), QStringLiteral("低价包邮"), tabs, {8, 23, 395, 74}},
        {QStringLiteral("分组框5"), QStringLiteral("年末清仓白天1"), tabs, {8, 20, 395, 78}},
        {QStringLiteral("分组框6"), QStringLiteral("年末清仓白天2"), tabs, {8, 20, 395, 78}},
        {QStringLiteral("分组框2"), QStringLiteral("年末清仓夜场"), tabs, {8, 20, 395, 78}},
        {QStringLiteral("九块邮选择框"),
         QStringLiteral("分组框4"),
         QStringLiteral("分组框4"),
         {8, 10, 72, 35}},
        {QStringLiteral("聚划算选择框"),
         QStringLiteral("分组框4"),
         QStringLiteral("分组框4"),
         {70, 10, 72, 35}},
        {QStringLiteral("卷皮折扣选择框"),
         QStringLiteral("分组框4"),
         QStringLiteral("分组框4"),
         {132, 10, 72, 35}},
        {QStringLiteral("天天特价选择框"),
         QStringLiteral("分组框4"),
         QStringLiteral("分组框4"),
         {208, 9, 72, 35}},
        {QStringLiteral("获取特价列表按钮"),
         QStringLiteral("分组框4"),
         QStringLiteral("分组框4"),
         {311, 15, 73, 47}},
        {QStringLiteral("获取年末清仓白天按钮1"),
         QStringLiteral("分组框5"),
         QStringLiteral("分组框5"),
         {311, 18, 73, 47}},
        {QStringLiteral("获取年末清仓白天按钮2"),
         QStringLiteral("分组框6"),
         QStringLiteral("分组框6"),
         {311, 18, 73, 47}},
        {QStringLiteral("获取年末清仓夜场按钮"),
         QStringLiteral("分组框2"),
         QStringLiteral("分组框2"),
         {311, 18, 73, 47}},
    };
    // Category boxes: rows of four at x 4, 80, 152, 224 and y 9, 24, 40, 56, in run order.
    const int columns[] = {4, 80, 152, 224};
    const int lines[] = {9, 24, 40, 56};
    const std::pair<QString, QStringList> pages[] = {{QStringLiteral("分组框5"), kDay1},
                                                     {QStringLiteral("分组框6"), kDay2},
                                                     {QStringLiteral("分组框2"), kNight}};
    for (const auto& [box, captions] : pages) {
      for (int k = 0; k < captions.size(); ++k) {
        rows.push_back({captions[k] + QStringLiteral("选择框"), box, box,
                        QRect(columns[k % 4], lines[k / 4], 72, 19)});
      }
    }
    for (const Row& row : rows) {
      const QString tag = row.name + QStringLiteral(" in ") +
                          (row.container.isEmpty() ? QStringLiteral("window") : row.container);
      QTest::newRow(tag.toUtf8().constData())
          << row.name << row.parent << row.container << row.place;
    }
  }

  void places() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    auto* widget = Widget<QWidget>(*window_, name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QWidget* origin = container.isEmpty() ? window_.get() : Widget<QWidget>(*window_, container);
    QVERIFY(origin != nullptr);
    QCOMPARE(QRect(widget->mapTo(origin, QPoint(0, 0)), widget->size()), place);
    // Nothing is cut off by its parent (a tab page starts below the row of tabs).
    QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
             qPrintable(QStringLiteral("%1 in %2").arg(name, parent)));
  }

  void captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("获取特价列表按钮"), QStringLiteral("获取列表")},
        {QStringLiteral("获取年末清仓白天按钮1"), QStringLiteral("获取列表")},
        {QStringLiteral("获取年末清仓白天按钮2"), QStringLiteral("获取列表")},
        {QStringLiteral("获取年末清仓夜场按钮"), QStringLiteral("获取列表")},
        {QStringLiteral("搜索按钮"), QStringLiteral("搜索")},
        {QStringLiteral("九块邮选择框"), QStringLiteral("九块邮")},
        {QStringLiteral("聚划算选择框"), QStringLiteral("聚划算")},
        {QStringLiteral("卷皮折扣选择框"), QStringLiteral("卷皮折扣")},
        {QStringLiteral("天天特价选择框"), QStringLiteral("天天特价")},
        {QStringLiteral("折扣选择框"), QStringLiteral("折扣<")},
        {QStringLiteral("价格选择框"), QStringLiteral("价格<")},
        {QStringLiteral("折扣编辑框"), QStringLiteral("2.1")},
        {QStringLiteral("价格编辑框"), QStringLiteral("50")},
        {QStringLiteral("编辑框2"), QString()},
        {QStringLiteral("标签1"), QStringLiteral("&关于作者")},
        {QStringLiteral("标签2"), QStringLiteral("搜索")},
        {QStringLiteral("标签3"), QStringLiteral("折")},
        {QStringLiteral("标签4"), QStringLiteral("元")},
        {QStringLiteral("美容护肤选择框"), QStringLiteral("美容护肤")},
        {QStringLiteral("大家电选择框"), QStringLiteral("大家电")},
    };
    for (const auto& [name, caption] : rows) {
      QTest::newRow(name.toUtf8().constData()) << name << caption;
    }
  }

  void captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget* widget = Widget<QWidget>(*window_, name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    QCOMPARE(text, caption);
  }

  void tabPagesInOrderFirstShown() {
    auto* tabs = Widget<QTabWidget>(*window_, QStringLiteral("选择夹1"));
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("低价包邮"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("年末清仓白天1"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("年末清仓白天2"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("年末清仓夜场"));
    QCOMPARE(tabs->currentIndex(), 0);
    // The about label stands right of the last tab, not over it.
    auto* about = Widget<QWidget>(*window_, QStringLiteral("标签1"));
    QVERIFY(tabs->tabBar()->geometry().left() + tabs->tabBar()->tabRect(3).right() <
            about->geometry().left());
  }

  void aboutLabelOnlyOnFirstPage() {
    auto* tabs = Widget<QTabWidget>(*window_, QStringLiteral("选择夹1"));
    auto* about = Widget<QWidget>(*window_, QStringLiteral("标签1"));
    QVERIFY(about->isVisible());
    for (int page : {1, 2, 3}) {
      tabs->setCurrentIndex(page);
      QVERIFY(!about->isVisible());
    }
    tabs->setCurrentIndex(0);
    QVERIFY(about->isVisible());
  }

  void startUpStates() {
    const QStringList checked = {QStringLiteral("九块邮选择框"),   QStringLiteral("聚划算选择框"),
                                 QStringLiteral("卷皮折扣选择框"), QStringLiteral("天天特价选择框"),
                                 QStringLiteral("精品女鞋选择框"), QStringLiteral("大家电选择框"),
                                 QStringLiteral("都市型男选择框")};
    const auto boxes = window_->findChildren<QCheckBox*>();
    const auto channels = static_cast<qsizetype>(DealChannels().size());
    QCOMPARE(boxes.size(), 2 + channels + kDay1.size() + kDay2.size() + kNight.size());
    for (QCheckBox* box : boxes) {
      QVERIFY2(box->isChecked() == checked.contains(box->objectName()),
               qPrintable(box->objectName()));
    }
    QVERIFY(Widget<QTableView>(*window_, QStringLiteral("超级列表框1"))->isVisible());
    QVERIFY(!Widget<QTableView>(*window_, QStringLiteral("超级列表框2"))->isVisible());
    for (const QString& name : {QStringLiteral("超级列表框1"), QStringLiteral("超级列表框2")}) {
      QCOMPARE(Widget<QTableView>(*window_, name)->model()->rowCount(), 0);
    }
    QVERIFY(Widget<QPlainTextEdit>(*window_, QStringLiteral("编辑框1"))->toPlainText().isEmpty());
  }

  void resultListsAreReportViews_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("main") << QStringLiteral("超级列表框1");
    QTest::newRow("search") << QStringLiteral("超级列表框2");
  }

  void resultListsAreReportViews() {
    QFETCH(QString, name);
    auto* view = Widget<QTableView>(*window_, name);
    QVERIFY(view != nullptr);
    const QStringList headers = {
        QStringLiteral("序"),      QStringLiteral("物品名称(双击标题即可打开)"),
        QStringLiteral("原价"),    QStringLiteral("价格"),
        QStringLiteral("折扣"),    QStringLiteral("活动"),
        QStringLiteral("抢购地址")};
    const int widths[] = {32, 306, 57, 51, 36, 62, 0};
    QHeaderView* header = view->horizontalHeader();
    QCOMPARE(view->model()->columnCount(), 7);
    for (int column = 0; column < 7; ++column) {
      QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
      QCOMPARE(header->sectionSize(column), widths[column]);
      QCOMPARE(header->sectionResizeMode(column), QHeaderView::Interactive);
      const auto alignment = view->model()
                                 ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                                 .value<Qt::Alignment>();
      QVERIFY(alignment & Qt::AlignLeft);
    }
    QVERIFY(header->sectionsClickable());
    QVERIFY(!header->sectionsMovable());
    QVERIFY(!view->isSortingEnabled());
    QVERIFY(!view->verticalHeader()->isVisible());
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view->showGrid());
  }

  // What a screen reader speaks for each control the user can reach or that shows the program.
  void accessibleNames_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("child");  // an arrow of the spinner, or empty
    QTest::addColumn<QString>("name");
    const QString none;
    QTest::newRow("banner") << QStringLiteral("图片框1") << none
                            << QStringLiteral("Deal Harvester 横幅");
    QTest::newRow("tabs") << QStringLiteral("选择夹1") << none << QStringLiteral("频道与清仓页");
    QTest::newRow("about") << QStringLiteral("标签1") << none << QStringLiteral("关于作者");
    QTest::newRow("discount check")
        << QStringLiteral("折扣选择框") << none << QStringLiteral("折扣低于上限");
    QTest::newRow("discount box") << QStringLiteral("折扣编辑框") << none
                                  << QStringLiteral("折扣上限（折）");
    QTest::newRow("discount up") << QStringLiteral("折扣编辑框箭头") << "up"
                                 << QStringLiteral("增大折扣上限");
    QTest::newRow("discount down")
        << QStringLiteral("折扣编辑框箭头") << "down" << QStringLiteral("减小折扣上限");
    QTest::newRow("price check") << QStringLiteral("价格选择框") << none
                                 << QStringLiteral("价格低于上限");
    QTest::newRow("price box") << QStringLiteral("价格编辑框") << none
                               << QStringLiteral("价格上限（元）");
    QTest::newRow("price up") << QStringLiteral("价格编辑框箭头") << "up"
                              << QStringLiteral("增大价格上限");
    QTest::newRow("price down") << QStringLiteral("价格编辑框箭头") << "down"
                                << QStringLiteral("减小价格上限");
    QTest::newRow("keyword") << QStringLiteral("编辑框2") << none << QStringLiteral("搜索关键字");
    QTest::newRow("main list") << QStringLiteral("超级列表框1") << none
                               << QStringLiteral("商品列表");
    QTest::newRow("search list") << QStringLiteral("超级列表框2") << none
                                 << QStringLiteral("搜索结果列表");
    QTest::newRow("log") << QStringLiteral("编辑框1") << none << QStringLiteral("活动日志");
    // Check boxes and buttons speak their captions, which follow the runs.
    QTest::newRow("channel") << QStringLiteral("九块邮选择框") << none << QStringLiteral("九块邮");
    QTest::newRow("category") << QStringLiteral("都市型男选择框") << none
                              << QStringLiteral("都市型男");
    QTest::newRow("run button") << QStringLiteral("获取特价列表按钮") << none
                                << QStringLiteral("获取列表");
    QTest::newRow("search button") << QStringLiteral("搜索按钮") << none << QStringLiteral("搜索");
  }

  void accessibleNames() {
    QFETCH(QString, widget);
    QFETCH(QString, child);
    QFETCH(QString, name);
    QWidget* target = Widget<QWidget>(*window_, widget);
    QVERIFY(target != nullptr);
    if (!child.isEmpty()) target = target->findChild<QWidget*>(child);
    QVERIFY(target != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
  }

  // No control the user can press, type into or reach with Tab stays nameless.
  void everyInteractiveControlHasAName() {
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      const bool interactive = qobject_cast<QAbstractButton*>(widget) ||
                               (widget->focusPolicy() & Qt::TabFocus) ||
                               qobject_cast<ClickLabel*>(widget);
      // The lists' corner buttons are switched off: nobody can press them.
      if (!interactive || !widget->isEnabled()) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(accessible != nullptr);
      QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
               qPrintable(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                          widget->objectName() + QStringLiteral(" in ") +
                          widget->parentWidget()->objectName()));
    }
  }

  // Tab goes through the controls in reading order: the tab control and the page it shows,
  // the filter, the search, the list, the log, and round again.
  void tabOrderFollowsReading_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    const QStringList tail = {
        QStringLiteral("折扣选择框"),  QStringLiteral("折扣编辑框"), QStringLiteral("价格选择框"),
        QStringLiteral("价格编辑框"),  QStringLiteral("编辑框2"),    QStringLiteral("搜索按钮"),
        QStringLiteral("超级列表框1"), QStringLiteral("编辑框1"),    QStringLiteral("选择夹1")};
    QStringList first = {QStringLiteral("选择夹1")};
    for (const DealChannel& channel : DealChannels()) {
      first << FromGbk((Controls().*channel.box).name);
    }
    first << QStringLiteral("获取特价列表按钮");
    QTest::newRow("deal page") << 0 << first + tail;
    QStringList night = {QStringLiteral("选择夹1")};
    for (const QString& caption : kNight) night << caption + QStringLiteral("选择框");
    night << QStringLiteral("获取年末清仓夜场按钮");
    QTest::newRow("night clearance page") << 3 << night + tail;
  }

  void tabOrderFollowsReading() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    auto* tabs = Widget<QTabWidget>(*window_, QStringLiteral("选择夹1"));
    tabs->setCurrentIndex(page);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    tabs->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      // The tab control takes the focus on its row of tabs.
      if (focus == tabs->tabBar()) focus = tabs;
      visited << focus->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
  }

  void logBoxWrapsAndScrolls() {
    auto* log = Widget<QPlainTextEdit>(*window_, QStringLiteral("编辑框1"));
    QCOMPARE(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!log->isReadOnly());
    // Tab leaves the box rather than being typed into it, so the keyboard is never trapped.
    QVERIFY(log->tabChangesFocus());
  }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
