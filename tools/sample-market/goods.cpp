#include "goods.h"

#include <cstdio>
#include <iterator>

#include "project/market_hosts.h"
#include "text/gbk_literal.h"

namespace {

const char* const kOpeners[] = {"正品"_gbk,     "特价"_gbk,     "清仓"_gbk,     "爆款"_gbk,
                                "热卖"_gbk,     "限时抢购"_gbk, "厂家直销"_gbk, "【包邮】"_gbk,
                                "【特惠】"_gbk, "买一送一"_gbk, "新款"_gbk,     "品牌"_gbk};
const char* const kClosers[] = {"包邮"_gbk,   "送礼盒"_gbk,   "特惠装"_gbk,  "限量"_gbk,
                                "批发"_gbk,   "正品保证"_gbk, "清仓价"_gbk,  "顺丰包邮"_gbk,
                                "买2送1"_gbk, "热销万件"_gbk, "送运费险"_gbk};

// Goods of a kind share the words that describe them, so names read like real ones.
struct Theme {
  std::string_view qualifiers;
  std::string_view nouns;
};
constexpr Theme kThemes[] = {
    {"2014冬季新款 秋冬新品 韩版 日系 欧美风 男士 女士 情侣 学生 大码 修身 宽松 加厚 加绒 纯棉 "
     "保暖 羊毛 中长款 连帽"_gbk,
     "T恤 毛衣 羽绒服 棉衣 卫衣 打底裤 牛仔裤 针织衫 外套 棉服 衬衫 睡衣 保暖内衣 呢子大衣 连衣裙"_gbk},
    {"2014冬季新款 韩版 男士 女士 儿童 防滑 防水 加绒 保暖 真皮 平底 百搭 休闲"_gbk,
     "雪地靴 棉拖鞋 帆布鞋 短靴 运动鞋 围巾 手套 帽子 袜子 腰带 双肩包 钱包"_gbk},
    {"特产 散装 原味 手工 农家 有机 新货 精选 独立包装 办公室 休闲"_gbk,
     "坚果 红枣 枸杞 茶叶 蜂蜜 饼干 巧克力 牛肉干 花生 核桃 葡萄干 芒果干 年货礼包"_gbk},
    {"家用 创意 多功能 加厚 不锈钢 便携 加大 收纳 简约 北欧风 卡通 可爱"_gbk,
     "保温杯 收纳盒 抱枕 毛巾 四件套 床单 靠垫 衣架 拖把 暖手宝 电热毯 保鲜盒 菜板 雨伞 台灯"_gbk},
    {"便携 迷你 超薄 高速 大容量 通用 无线 防摔 创意 卡通"_gbk,
     "数据线 充电宝 耳机 手机壳 鼠标垫 插座 音箱 读卡器 手机支架 键盘"_gbk},
    {"补水 保湿 美白 天然 温和 滋润 清爽 男士 女士 孕妇可用"_gbk,
     "洗面奶 面膜 护手霜 唇膏 爽肤水 身体乳 洗发水 沐浴露 牙膏 香皂"_gbk},
};
constexpr std::string_view kPlainQualifiers =
    "正品 特价 新款 热卖 优质 精选 高档 家用 进口 国产 经典 升级版"_gbk;
const char* const kShopNames[] = {"织梦"_gbk, "暖阳"_gbk, "优品"_gbk, "佳美"_gbk, "乐活"_gbk,
                                  "悦享"_gbk, "木子"_gbk, "小熊"_gbk, "米兰"_gbk, "森林"_gbk,
                                  "阿狸"_gbk, "果果"_gbk, "简艺"_gbk, "蓝海"_gbk, "金秋"_gbk,
                                  "红豆"_gbk, "青竹"_gbk, "星辰"_gbk, "橙子"_gbk, "白鹭"_gbk};
const char* const kShopKinds[] = {"旗舰店"_gbk, "专营店"_gbk, "家居店"_gbk, "官方店"_gbk,
                                  "精品店"_gbk, "工厂店"_gbk, "小铺"_gbk,   "生活馆"_gbk};

const char* const kPitches[] = {
    "小编推荐：做工精细，用料扎实，这个价格真的很难找到了，喜欢的亲抓紧时间下手吧！"_gbk,
    "买家好评率高达98%，回头客超多，性价比超高，家里常备一份很实用。"_gbk,
    "今日限量特价，库存不多，卖完即恢复日常价，先到先得，手慢无。"_gbk,
    "精选优质面料，柔软舒适不起球，多色可选，送人自用都很合适。"_gbk,
    "厂家直供，省去中间环节，品质有保障，支持七天无理由退换货。"_gbk,
    "冬季必备好物，保暖效果一流，北方的亲们强烈推荐入手。"_gbk,
    "店铺信誉良好，发货速度快，包装严实，收到后有问题可随时联系客服。"_gbk,
    "小编亲自试用过，效果很不错，比超市里买的划算多了，值得囤货。"_gbk,
    "新品上市冲销量，前1000名下单再送精美小礼品一份，赠完为止。"_gbk,
    "经典款式百搭耐看，上身效果好，尺码标准，按平时尺码选购即可。"_gbk,
};
const char* const kPlaces[] = {"浙江 杭州"_gbk,   "浙江 义乌"_gbk, "广东 广州"_gbk, "广东 深圳"_gbk,
                               "江苏 苏州"_gbk,   "上海"_gbk,      "福建 泉州"_gbk, "山东 青岛"_gbk,
                               "河北 石家庄"_gbk, "北京"_gbk};

// A price the way shops round it: whole yuan, or ending in .9, .8 or .5.
int MakeShopPrice(Rng& rng, int minTenths, int maxTenths) {
  int t = rng.Between(minTenths, maxTenths);
  static const int kEndings[] = {0, 9, 9, 8, 5, 0};
  t = t / 10 * 10 + rng.Pick(kEndings);
  return t < 10 ? 10 + rng.Pick(kEndings) : t;
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view list) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find(' ', at);
    if (end == std::string_view::npos) end = list.size();
    if (end > at) out.emplace_back(list.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

namespace {
thread_local int currentShift = 0;

// The goods as the shifts up to the current one left them.
void ApplyShifts(Goods& g) {
  for (int shift = 1; shift <= currentShift; ++shift) {
    const std::uint64_t mix = MakeStreamKey(static_cast<std::uint64_t>(g.id), "shift", shift);
    if (mix % 5 == 0) {
      g.id = 10000000000LL + static_cast<std::int64_t>((mix / 5) % 39999999999ULL);
    } else if (mix % 5 == 1 && g.priceTenths > 1) {
      g.priceTenths = g.priceTenths * 9 / 10;
    }
  }
}
}  // namespace

OfferShift::OfferShift(int shift) : previous_(currentShift) { currentShift = shift; }
OfferShift::~OfferShift() { currentShift = previous_; }

Goods MakeGoods(Rng& rng, int minTenths, int maxTenths, std::string_view nouns) {
  const Theme& theme = rng.Pick(kThemes);
  std::vector<std::string> pool = SplitWords(nouns.empty() ? theme.nouns : nouns);
  std::vector<std::string> qualifiers =
      SplitWords(nouns.empty() ? theme.qualifiers : kPlainQualifiers);
  auto pick = [&rng](const std::vector<std::string>& words) -> const std::string& {
    return words[rng.Next() % words.size()];
  };

  Goods g;
  g.id = 10000000000LL + static_cast<std::int64_t>(rng.Next() % 39999999999ULL);
  if (rng.Percent(60)) g.words.emplace_back(rng.Pick(kOpeners));
  g.words.push_back(pick(qualifiers));
  if (rng.Percent(45)) {
    const std::string& second = pick(qualifiers);
    if (second != g.words.back()) g.words.push_back(second);
  }
  g.words.push_back(pick(pool));
  if (rng.Percent(45)) g.words.emplace_back(rng.Pick(kClosers));
  g.priceTenths = MakeShopPrice(rng, minTenths, maxTenths);
  int ratio = rng.Between(15, 60);  // tenths: 1.5 to 6 times
  int original = g.priceTenths * ratio / 10 / 10 * 10;
  if (rng.Percent(35)) original += 9;
  g.originalTenths = original > g.priceTenths ? original : g.priceTenths + 10;
  g.sold = rng.Percent(20) ? rng.Between(0, 99) : rng.Between(100, 48000);
  g.shop = std::string(rng.Pick(kShopNames)) + rng.Pick(kShopKinds);
  g.imageServer = rng.Between(1, 4);
  ApplyShifts(g);
  return g;
}

std::string SpaceName(Rng& rng, const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0 && rng.Percent(60)) out += ' ';
    out += words[i];
  }
  return out;
}

std::string BreakName(const std::vector<std::string>& words) {
  std::string out = "\r\n    ";
  for (std::size_t i = 0; i < words.size(); ++i) {
    out += words[i];
    if (i + 1 < words.size()) out += i == words.size() / 2 ? "\r\n    " : " ";
  }
  return out + "\r\n    ";
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') out += c;
  }
  return out;
}

std::string FormatMoney(int tenths) {
  char buf[32];
  if (tenths % 10 == 0) {
    std::snprintf(buf, sizeof buf, "%d", tenths / 10);
  } else {
    std::snprintf(buf, sizeof buf, "%d.%d", tenths / 10, tenths % 10);
  }
  return buf;
}

std::string FormatCents(int tenths) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%d0", tenths / 10, tenths % 10);
  return buf;
}

std::string FormatStatedDiscount(int priceTenths, int originalTenths) {
  int d = (priceTenths * 100 + originalTenths / 2) / originalTenths;  // in tenths of a tenth
  return FormatMoney(d < 1 ? 1 : d);
}

std::string FormatDecimal(std::int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
  return buf;
}

std::string MakeItemLink(std::int64_t id) {
  return std::string("http://") + hosts::kItemPage + "/item.htm?id=" + FormatDecimal(id);
}

std::string MakeImageAddress(const Goods& goods, std::string_view size) {
  std::string out = "http://img0" + FormatDecimal(goods.imageServer) +
                    ".market.example/bao/uploaded/i" + FormatDecimal(goods.imageServer) + "/T1" +
                    FormatDecimal(goods.id % 99991) + "X" + FormatDecimal(goods.id) + ".jpg_";
  out += size;
  return out + ".jpg";
}

std::string WriteThumbnails(const Goods& goods, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    Goods view = goods;
    view.id = goods.id + i;
    Append(out, {"<img class=\"thumb\" src=\"", MakeImageAddress(view, "60x60"),
                 "\" width=\"60\" height=\"60\" alt=\"\" />"});
  }
  return out;
}

std::string_view PickPitch(const Goods& goods) {
  return kPitches[static_cast<std::uint64_t>(goods.id) % std::size(kPitches)];
}

std::string_view PickShipsFrom(const Goods& goods) {
  return kPlaces[static_cast<std::uint64_t>(goods.id) / 7 % std::size(kPlaces)];
}

void Append(std::string& out, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) out.append(p);
}
