// The named controls of the main window, each a record of its kind (control_records.h) under
// its name in the window, with their start-up states and the journal of their changes.
#pragma once

#include <vector>

#include "controls/change_journal.h"
#include "controls/control_records.h"

// Every control that the logic reads or writes, under its name, in its start-up state.
struct WindowControls {
  WindowControls();
  WindowControls(const WindowControls&) = delete;
  WindowControls& operator=(const WindowControls&) = delete;

  // Every change of the controls below, for the window that mirrors them.
  ChangeJournal journal;

  LogBox 编辑框1;
  ReportList 超级列表框1;
  ReportList 超级列表框2;

  CheckBox 价格选择框;
  EditBox 价格编辑框;
  CheckBox 折扣选择框;
  EditBox 折扣编辑框;

  Button 获取特价列表按钮;
  Button 获取年末清仓夜场按钮;
  Button 获取年末清仓白天按钮1;
  Button 获取年末清仓白天按钮2;

  CheckBox 九块邮选择框;
  CheckBox 聚划算选择框;
  CheckBox 卷皮折扣选择框;
  CheckBox 天天特价选择框;

  EditBox 编辑框2;
  Button 搜索按钮;

  // 年末清仓白天1, 分组框5, in run order.
  CheckBox 厨房用具选择框, 居家日用选择框, 精品女装选择框, 精品女鞋选择框, 热门箱包选择框,
      服饰配件选择框, 流行配饰选择框, 运动包选择框, 运动鞋选择框, 运动服选择框, 户外旅行选择框,
      运动用品选择框, 彩妆香水选择框, 美发护发选择框, 美容护肤选择框;
  // 年末清仓白天2, 分组框6, in run order.
  CheckBox 玩具早教选择框, 童装童鞋选择框, 孕妇用品选择框, 婴儿用品选择框, 住宅家具选择框,
      家装主材选择框, 五金工具选择框, 电子电工选择框, 家居饰品选择框, 大家电选择框, 厨房电器选择框,
      影音电器选择框, 生活电器选择框, 汽车用品选择框;
  // 年末清仓夜场, 分组框2, in run order.
  CheckBox 居家床品选择框, 个人护理选择框, 洗护清洁选择框, 都市型男选择框, 流行男鞋选择框,
      零食特产选择框, 冲饮茶艺选择框, 粮油干货选择框, 水产蔬果选择框, 纯粮酿造选择框,
      滋补佳品选择框, 舒适内衣选择框, 鲜花绿植选择框, 教育培训选择框, 家有爱宠选择框;

  // Every check box, every button, every edit box (for lookups by name).
  std::vector<CheckBox*> CheckBoxes();
  std::vector<Button*> Buttons();
  std::vector<EditBox*> EditBoxes();
};

// The one set of controls. Created on first use and never destroyed, so that detached threads
// may use it while the program ends.
WindowControls& Controls();
