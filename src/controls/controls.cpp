#include "controls/controls.h"

WindowControls::WindowControls()
    : 编辑框1(journal, "编辑框1"),
      超级列表框1(journal, "超级列表框1", true),
      超级列表框2(journal, "超级列表框2", false),
      价格选择框(journal, "价格选择框", "价格<", false),
      价格编辑框(journal, "价格编辑框", "50"),
      折扣选择框(journal, "折扣选择框", "折扣<", false),
      折扣编辑框(journal, "折扣编辑框", "2.1"),
      获取特价列表按钮(journal, "获取特价列表按钮", "获取列表"),
      获取年末清仓夜场按钮(journal, "获取年末清仓夜场按钮", "获取列表"),
      获取年末清仓白天按钮1(journal, "获取年末清仓白天按钮1", "获取列表"),
      获取年末清仓白天按钮2(journal, "获取年末清仓白天按钮2", "获取列表"),
      九块邮选择框(journal, "九块邮选择框", "九块邮", true),
      聚划算选择框(journal, "聚划算选择框", "聚划算", true),
      卷皮折扣选择框(journal, "卷皮折扣选择框", "卷皮折扣", true),
      天天特价选择框(journal, "天天特价选择框", "天天特价", true),
      编辑框2(journal, "编辑框2", ""),
      搜索按钮(journal, "搜索按钮", "搜索"),
      厨房用具选择框(journal, "厨房用具选择框", "厨房用具", false),
      居家日用选择框(journal, "居家日用选择框", "居家日用", false),
      精品女装选择框(journal, "精品女装选择框", "精品女装", false),
      精品女鞋选择框(journal, "精品女鞋选择框", "精品女鞋", true),
      热门箱包选择框(journal, "热门箱包选择框", "热门箱包", false),
      服饰配件选择框(journal, "服饰配件选择框", "服饰配件", false),
      流行配饰选择框(journal, "流行配饰选择框", "流行配饰", false),
      运动包选择框(journal, "运动包选择框", "运动包", false),
      运动鞋选择框(journal, "运动鞋选择框", "运动鞋", false),
      运动服选择框(journal, "运动服选择框", "运动服", false),
      户外旅行选择框(journal, "户外旅行选择框", "户外旅行", false),
      运动用品选择框(journal, "运动用品选择框", "运动用品", false),
      彩妆香水选择框(journal, "彩妆香水选择框", "彩妆香水", false),
      美发护发选择框(journal, "美发护发选择框", "美发护发", false),
      美容护肤选择框(journal, "美容护肤选择框", "美容护肤", false),
      玩具早教选择框(journal, "玩具早教选择框", "玩具早教", false),
      童装童鞋选择框(journal, "童装童鞋选择框", "童装童鞋", false),
      孕妇用品选择框(journal, "孕妇用品选择框", "孕妇用品", false),
      婴儿用品选择框(journal, "婴儿用品选择框", "婴儿用品", false),
      住宅家具选择框(journal, "住宅家具选择框", "住宅家具", false),
      家装主材选择框(journal, "家装主材选择框", "家装主材", false),
      五金工具选择框(journal, "五金工具选择框", "五金工具", false),
      电子电工选择框(journal, "电子电工选择框", "电子电工", false),
      家居饰品选择框(journal, "家居饰品选择框", "家居饰品", false),
      大家电选择框(journal, "大家电选择框", "大家电", true),
      厨房电器选择框(journal, "厨房电器选择框", "厨房电器", false),
      影音电器选择框(journal, "影音电器选择框", "影音电器", false),
      生活电器选择框(journal, "生活电器选择框", "生活电器", false),
      汽车用品选择框(journal, "汽车用品选择框", "汽车用品", false),
      居家床品选择框(journal, "居家床品选择框", "居家床品", false),
      个人护理选择框(journal, "个人护理选择框", "个人护理", false),
      洗护清洁选择框(journal, "洗护清洁选择框", "洗护清洁", false),
      都市型男选择框(journal, "都市型男选择框", "都市型男", true),
      流行男鞋选择框(journal, "流行男鞋选择框", "流行男鞋", false),
      零食特产选择框(journal, "零食特产选择框", "零食特产", false),
      冲饮茶艺选择框(journal, "冲饮茶艺选择框", "冲饮茶艺", false),
      粮油干货选择框(journal, "粮油干货选择框", "粮油干货", false),
      水产蔬果选择框(journal, "水产蔬果选择框", "水产蔬果", false),
      纯粮酿造选择框(journal, "纯粮酿造选择框", "纯粮酿造", false),
      滋补佳品选择框(journal, "滋补佳品选择框", "滋补佳品", false),
      舒适内衣选择框(journal, "舒适内衣选择框", "舒适内衣", false),
      鲜花绿植选择框(journal, "鲜花绿植选择框", "鲜花绿植", false),
      教育培训选择框(journal, "教育培训选择框", "教育培训", false),
      家有爱宠选择框(journal, "家有爱宠选择框", "家有爱宠", false) {}

std::vector<CheckBox*> WindowControls::CheckBoxes() {
  return {&价格选择框,     &折扣选择框,     &九块邮选择框,   &聚划算选择框,   &卷皮折扣选择框,
          &天天特价选择框, &厨房用具选择框, &居家日用选择框, &精品女装选择框, &精品女鞋选择框,
          &热门箱包选择框, &服饰配件选择框, &流行配饰选择框, &运动包选择框,   &运动鞋选择框,
          &运动服选择框,   &户外旅行选择框, &运动用品选择框, &彩妆香水选择框, &美发护发选择框,
          &美容护肤选择框, &玩具早教选择框, &童装童鞋选择框, &孕妇用品选择框, &婴儿用品选择框,
          &住宅家具选择框, &家装主材选择框, &五金工具选择框, &电子电工选择框, &家居饰品选择框,
          &大家电选择框,   &厨房电器选择框, &影音电器选择框, &生活电器选择框, &汽车用品选择框,
          &居家床品选择框, &个人护理选择框, &洗护清洁选择框, &都市型男选择框, &流行男鞋选择框,
          &零食特产选择框, &冲饮茶艺选择框, &粮油干货选择框, &水产蔬果选择框, &纯粮酿造选择框,
          &滋补佳品选择框, &舒适内衣选择框, &鲜花绿植选择框, &教育培训选择框, &家有爱宠选择框};
}

std::vector<Button*> WindowControls::Buttons() {
  return {&获取特价列表按钮, &获取年末清仓夜场按钮, &获取年末清仓白天按钮1, &获取年末清仓白天按钮2,
          &搜索按钮};
}

std::vector<EditBox*> WindowControls::EditBoxes() { return {&价格编辑框, &折扣编辑框, &编辑框2}; }

CheckBox* WindowControls::FindCheckBox(std::string_view name) {
  for (CheckBox* box : CheckBoxes()) {
    if (name == box->name) return box;
  }
  return nullptr;
}

WindowControls& Controls() {
  static WindowControls* controls = new WindowControls;
  return *controls;
}
