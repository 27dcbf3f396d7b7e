#include "controls/controls.h"

#include "text/gbk_literal.h"

WindowControls::WindowControls()
    : 编辑框1(journal, "编辑框1"_gbk),
      超级列表框1(journal, "超级列表框1"_gbk, true),
      超级列表框2(journal, "超级列表框2"_gbk, false),
      价格选择框(journal, "价格选择框"_gbk, "价格<"_gbk, false),
      价格编辑框(journal, "价格编辑框"_gbk, "50"),
      折扣选择框(journal, "折扣选择框"_gbk, "折扣<"_gbk, false),
      折扣编辑框(journal, "折扣编辑框"_gbk, "2.1"),
      获取特价列表按钮(journal, "获取特价列表按钮"_gbk, "获取列表"_gbk),
      获取年末清仓夜场按钮(journal, "获取年末清仓夜场按钮"_gbk, "获取列表"_gbk),
      获取年末清仓白天按钮1(journal, "获取年末清仓白天按钮1"_gbk, "获取列表"_gbk),
      获取年末清仓白天按钮2(journal, "获取年末清仓白天按钮2"_gbk, "获取列表"_gbk),
      九块邮选择框(journal, "九块邮选择框"_gbk, "九块邮"_gbk, true),
      聚划算选择框(journal, "聚划算选择框"_gbk, "聚划算"_gbk, true),
      卷皮折扣选择框(journal, "卷皮折扣选择框"_gbk, "卷皮折扣"_gbk, true),
      天天特价选择框(journal, "天天特价选择框"_gbk, "天天特价"_gbk, true),
      编辑框2(journal, "编辑框2"_gbk, ""),
      搜索按钮(journal, "搜索按钮"_gbk, "搜索"_gbk),
      厨房用具选择框(journal, "厨房用具选择框"_gbk, "厨房用具"_gbk, false),
      居家日用选择框(journal, "居家日用选择框"_gbk, "居家日用"_gbk, false),
      精品女装选择框(journal, "精品女装选择框"_gbk, "精品女装"_gbk, false),
      精品女鞋选择框(journal, "精品女鞋选择框"_gbk, "精品女鞋"_gbk, true),
      热门箱包选择框(journal, "热门箱包选择框"_gbk, "热门箱包"_gbk, false),
      服饰配件选择框(journal, "服饰配件选择框"_gbk, "服饰配件"_gbk, false),
      流行配饰选择框(journal, "流行配饰选择框"_gbk, "流行配饰"_gbk, false),
      运动包选择框(journal, "运动包选择框"_gbk, "运动包"_gbk, false),
      运动鞋选择框(journal, "运动鞋选择框"_gbk, "运动鞋"_gbk, false),
      运动服选择框(journal, "运动服选择框"_gbk, "运动服"_gbk, false),
      户外旅行选择框(journal, "户外旅行选择框"_gbk, "户外旅行"_gbk, false),
      运动用品选择框(journal, "运动用品选择框"_gbk, "运动用品"_gbk, false),
      彩妆香水选择框(journal, "彩妆香水选择框"_gbk, "彩妆香水"_gbk, false),
      美发护发选择框(journal, "美发护发选择框"_gbk, "美发护发"_gbk, false),
      美容护肤选择框(journal, "美容护肤选择框"_gbk, "美容护肤"_gbk, false),
      玩具早教选择框(journal, "玩具早教选择框"_gbk, "玩具早教"_gbk, false),
      童装童鞋选择框(journal, "童装童鞋选择框"_gbk, "童装童鞋"_gbk, false),
      孕妇用品选择框(journal, "孕妇用品选择框"_gbk, "孕妇用品"_gbk, false),
      婴儿用品选择框(journal, "婴儿用品选择框"_gbk, "婴儿用品"_gbk, false),
      住宅家具选择框(journal, "住宅家具选择框"_gbk, "住宅家具"_gbk, false),
      家装主材选择框(journal, "家装主材选择框"_gbk, "家装主材"_gbk, false),
      五金工具选择框(journal, "五金工具选择框"_gbk, "五金工具"_gbk, false),
      电子电工选择框(journal, "电子电工选择框"_gbk, "电子电工"_gbk, false),
      家居饰品选择框(journal, "家居饰品选择框"_gbk, "家居饰品"_gbk, false),
      大家电选择框(journal, "大家电选择框"_gbk, "大家电"_gbk, true),
      厨房电器选择框(journal, "厨房电器选择框"_gbk, "厨房电器"_gbk, false),
      影音电器选择框(journal, "影音电器选择框"_gbk, "影音电器"_gbk, false),
      生活电器选择框(journal, "生活电器选择框"_gbk, "生活电器"_gbk, false),
      汽车用品选择框(journal, "汽车用品选择框"_gbk, "汽车用品"_gbk, false),
      居家床品选择框(journal, "居家床品选择框"_gbk, "居家床品"_gbk, false),
      个人护理选择框(journal, "个人护理选择框"_gbk, "个人护理"_gbk, false),
      洗护清洁选择框(journal, "洗护清洁选择框"_gbk, "洗护清洁"_gbk, false),
      都市型男选择框(journal, "都市型男选择框"_gbk, "都市型男"_gbk, true),
      流行男鞋选择框(journal, "流行男鞋选择框"_gbk, "流行男鞋"_gbk, false),
      零食特产选择框(journal, "零食特产选择框"_gbk, "零食特产"_gbk, false),
      冲饮茶艺选择框(journal, "冲饮茶艺选择框"_gbk, "冲饮茶艺"_gbk, false),
      粮油干货选择框(journal, "粮油干货选择框"_gbk, "粮油干货"_gbk, false),
      水产蔬果选择框(journal, "水产蔬果选择框"_gbk, "水产蔬果"_gbk, false),
      纯粮酿造选择框(journal, "纯粮酿造选择框"_gbk, "纯粮酿造"_gbk, false),
      滋补佳品选择框(journal, "滋补佳品选择框"_gbk, "滋补佳品"_gbk, false),
      舒适内衣选择框(journal, "舒适内衣选择框"_gbk, "舒适内衣"_gbk, false),
      鲜花绿植选择框(journal, "鲜花绿植选择框"_gbk, "鲜花绿植"_gbk, false),
      教育培训选择框(journal, "教育培训选择框"_gbk, "教育培训"_gbk, false),
      家有爱宠选择框(journal, "家有爱宠选择框"_gbk, "家有爱宠"_gbk, false) {}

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

WindowControls& Controls() {
  static WindowControls* controls = new WindowControls;
  return *controls;
}
