// The window's frame and every control at its place, in client-area coordinates; places inside
// a group box count from the group box's corner, places on a tab page from the tab control's
// own corner (its row of tabs included). Each control that speaks to a screen reader has its
// name, and the Tab key goes through the controls in reading order: the tab control and the
// page it shows, the filter, the search, the list, the log.
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <vector>

#include "app/caption_widgets.h"
#include "app/input_widgets.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/result_list_model.h"
#include "app/result_list_view.h"
#include "clearance/clearance_run.h"
#include "deals/deal_channels.h"
#include "project/version.h"
#include "text/gbk_literal.h"

namespace {

template <typename T>
T* Place(T* widget, std::string_view gbkName, int x, int y, int width, int height) {
  widget->setObjectName(FromGbk(gbkName));
  widget->setGeometry(x, y, width, height);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* label =
      Place(new QLabel(caption, parent), name, place.x(), place.y(), place.width(), place.height());
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const Button& button, QRect place) {
  auto* widget = new QPushButton(parent);
  widget->setAutoDefault(false);
  return Place(widget, button.name, place.x(), place.y(), place.width(), place.height());
}

WrappingCheckBox* MakeCheckBox(QWidget* parent, const CheckBox& box, QRect place) {
  return Place(new WrappingCheckBox(parent), box.name, place.x(), place.y(), place.width(),
               place.height());
}

SpinArrows* MakeArrows(QWidget* parent, QLineEdit* box, const QString& limit) {
  // The arrows stand against the box's right edge, as tall as the box; Up and Down in the box
  // step as they do.
  auto* arrows = new SpinArrows(parent);
  arrows->setObjectName(box->objectName() + QStringLiteral("箭头"));
  arrows->setGeometry(box->geometry().right() + 1, box->y(), 18, box->height());
  arrows->SetAccessibleNames(QStringLiteral("增大") + limit, QStringLiteral("减小") + limit);
  arrows->StepOnArrowKeys(box);
  return arrows;
}

// The group box of each clearance page, in the order of ClearancePanels().
constexpr const char* kClearanceGroupBoxes[] = {"分组框5"_gbk, "分组框6"_gbk, "分组框2"_gbk};
constexpr int kCategoryColumns[] = {4, 80, 152, 224};
constexpr int kCategoryRows[] = {9, 24, 40, 56};

}  // namespace

QSize MainWindow::ClientSize() { return QSize(601, 407); }

void MainWindow::BuildLayout() {
  WindowControls& c = Controls();
  setWindowTitle(QStringLiteral("Deal Harvester ") + QString::fromLatin1(project::kVersion));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(ClientSize());
  // Centred: the outer frame of 607 x 436 in the middle of the screen's free area.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    move(free.x() + (free.width() - 607) / 2, free.y() + (free.height() - 436) / 2);
  }

  std::vector<QWidget*> readingOrder;
  auto* banner = Place(new QLabel(this), "图片框1"_gbk, 14, 9, 152, 31);
  banner->setAccessibleName(QStringLiteral("Deal Harvester 横幅"));
  banner->setPixmap(QPixmap(QStringLiteral(":/deal-harvester/banner.jpg")));
  banner->setScaledContents(true);
  banner->setFrameShape(QFrame::NoFrame);

  // Tab control and its pages.
  tabs_ = Place(new QTabWidget(this), "选择夹1"_gbk, 170, 7, 416, 103);
  tabs_->setUsesScrollButtons(false);
  tabs_->setAccessibleName(QStringLiteral("频道与清仓页"));
  readingOrder.push_back(tabs_);
  const QString pageCaptions[] = {QStringLiteral("低价包邮"), QStringLiteral("年末清仓白天1"),
                                  QStringLiteral("年末清仓白天2"), QStringLiteral("年末清仓夜场")};
  QWidget* pages[4];
  for (int i = 0; i < 4; ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(pageCaptions[i]);
    tabs_->addTab(pages[i], pageCaptions[i]);
  }
  tabStack_ = tabs_->findChild<QStackedWidget*>();
  tabStack_->installEventFilter(this);

  auto* dealBox = Place(new FrameGroupBox(pages[0]), "分组框4"_gbk, 0, 0, 395, 74);
  tabPlaces_.push_back({dealBox, QRect(8, 23, 395, 74)});
  for (const DealChannel& channel : DealChannels()) {
    const BoxPlace& at = channel.place;
    readingOrder.push_back(MakeCheckBox(dealBox, c.*channel.box, QRect(at.x, at.y, 72, 35)));
  }
  readingOrder.push_back(MakeButton(dealBox, c.获取特价列表按钮, QRect(311, 15, 73, 47)));
  readingOrder.back()->setAccessibleDescription(pageCaptions[0]);

  const auto panels = ClearancePanels();
  for (std::size_t p = 0; p < panels.size() && p < 3; ++p) {
    auto* box = Place(new FrameGroupBox(pages[p + 1]), kClearanceGroupBoxes[p], 0, 0, 395, 78);
    tabPlaces_.push_back({box, QRect(8, 20, 395, 78)});
    for (std::size_t k = 0; k < panels[p].categories.size() && k < 16; ++k) {
      readingOrder.push_back(
          MakeCheckBox(box, c.*panels[p].categories[k].box,
                       QRect(kCategoryColumns[k % 4], kCategoryRows[k / 4], 72, 19)));
    }
    readingOrder.push_back(MakeButton(box, c.*panels[p].button, QRect(311, 18, 73, 47)));
    readingOrder.back()->setAccessibleDescription(pageCaptions[p + 1]);
  }

  // The about label stands in the row of tabs, right of the tabs, on the first page only.
  auto* about =
      Place(new ClickLabel(QStringLiteral("&关于作者"), tabs_), "标签1"_gbk, 356, 3, 47, 16);
  about->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  about->setCursor(Qt::PointingHandCursor);
  about->setAccessibleName(QStringLiteral("关于作者"));
  about->raise();

  // Filter controls. Each box is made after what it overlaps, so that it lies on top.
  auto* filterBox = Place(new FrameGroupBox(this), "分组框1"_gbk, 15, 35, 152, 56);
  auto* discountCheck = MakeCheckBox(filterBox, c.折扣选择框, QRect(9, 8, 80, 24));
  discountCheck->setAccessibleName(QStringLiteral("折扣低于上限"));
  auto* discount = Place(new HookedLineEdit(filterBox), c.折扣编辑框.name, 67, 9, 35, 20);
  discount->SetAllowedCharacters(QStringLiteral("0123456789-."));
  discount->setAccessibleName(QStringLiteral("折扣上限（折）"));
  MakeArrows(filterBox, discount, QStringLiteral("折扣上限"));
  MakeLabel(filterBox, "标签3"_gbk, QStringLiteral("折"), QRect(129, 8, 17, 24));
  auto* priceCheck = MakeCheckBox(filterBox, c.价格选择框, QRect(8, 29, 80, 24));
  priceCheck->setAccessibleName(QStringLiteral("价格低于上限"));
  auto* price = Place(new HookedLineEdit(filterBox), c.价格编辑框.name, 68, 31, 35, 20);
  price->SetAllowedCharacters(QStringLiteral("0123456789-"));
  price->setAccessibleName(QStringLiteral("价格上限（元）"));
  MakeArrows(filterBox, price, QStringLiteral("价格上限"));
  MakeLabel(filterBox, "标签4"_gbk, QStringLiteral("元"), QRect(129, 26, 10, 24));
  readingOrder.insert(readingOrder.end(), {discountCheck, discount, priceCheck, price});

  // Search controls.
  MakeLabel(this, "标签2"_gbk, QStringLiteral("搜索"), QRect(16, 90, 80, 24));
  auto* keyword = Place(new HookedLineEdit(this), c.编辑框2.name, 43, 91, 63, 20);
  keyword->setAccessibleName(QStringLiteral("搜索关键字"));
  readingOrder.push_back(keyword);
  readingOrder.push_back(MakeButton(this, c.搜索按钮, QRect(109, 92, 56, 20)));

  // Result lists: the search list lies exactly over the main list.
  auto* listBox = Place(new FrameGroupBox(this), "分组框3"_gbk, 13, 109, 577, 206);
  for (ReportList* list : {&c.超级列表框1, &c.超级列表框2}) {
    auto* model = new ResultListModel(this);
    QWidget* parent = list == &c.超级列表框1 ? static_cast<QWidget*>(listBox) : this;
    const QPoint corner = list == &c.超级列表框1 ? QPoint(6, 14) : QPoint(19, 123);
    auto* view =
        Place(new ResultListView(model, parent), list->name, corner.x(), corner.y(), 565, 178);
    view->setAccessibleName(list == &c.超级列表框1 ? QStringLiteral("商品列表")
                                                   : QStringLiteral("搜索结果列表"));
    readingOrder.push_back(view);
    lists_.push_back(ListView{list, model, view, {}});
  }

  log_ = Place(new QPlainTextEdit(this), c.编辑框1.name, 16, 312, 576, 85);
  log_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  log_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  log_->setUndoRedoEnabled(false);
  log_->setTabChangesFocus(true);
  log_->setAccessibleName(QStringLiteral("活动日志"));
  readingOrder.push_back(log_);
  for (std::size_t i = 1; i < readingOrder.size(); ++i) {
    setTabOrder(readingOrder[i - 1], readingOrder[i]);
  }

  PlaceTabContents();
}

void MainWindow::PlaceTabContents() {
  const QPoint offset = tabStack_->mapTo(tabs_, QPoint(0, 0));
  for (const TabPlace& place : tabPlaces_) {
    place.widget->setGeometry(place.place.translated(-offset));
  }
}
