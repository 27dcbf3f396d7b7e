#include "list_page.h"

#include <atomic>

#include "goods.h"
#include "project/market_hosts.h"
#include "text/gbk_literal.h"

namespace {

struct NavEntry {
  const char* name;
  const char* host;
  const char* path;
};

const NavEntry kNav[] = {
    {"首页"_gbk, hosts::kNineYuan, "/"},
    {"九块邮"_gbk, hosts::kNineYuan, "/d/jiu?&u=jiu/all/1"},
    {"聚划算"_gbk, hosts::kGroupBuy, "/tg/today_items.htm?&stype=newest&reverse=down&page=1"},
    {"卷皮折扣"_gbk, hosts::kDiscountShop, "/d/index?u=index/all/all/1"},
    {"天天特价"_gbk, hosts::kDailySpecials, "/ten.htm"},
    {"付邮试用"_gbk, hosts::kDailySpecials, "/ten/fuyou.htm"},
    {"年末清仓"_gbk, hosts::kClearanceFeed, "/"},
    {"品牌特卖"_gbk, hosts::kDiscountShop, "/"},
};

const char* const kSideCategories[] = {"女装"_gbk, "男装"_gbk, "鞋包"_gbk, "居家"_gbk,
                                       "母婴"_gbk, "美妆"_gbk, "美食"_gbk, "数码"_gbk,
                                       "配饰"_gbk, "文体"_gbk, "内衣"_gbk, "家电"_gbk};

// The scripts real list pages carry in their head: configuration, lazy images, countdowns.
constexpr std::string_view kHeadScript = R"(<script type="text/javascript">
var SITE_CONFIG = {
    "version": "20141215",
    "staticServer": "http://static.market.example",
    "imgServer": "http://img01.market.example",
    "loginUrl": "http://login.market.example/member/login.jhtml",
    "statEnabled": true,
    "lazyOffset": 200
};
(function (win, doc) {
    var lazy = {
        list: [],
        init: function () {
            var imgs = doc.getElementsByTagName("img"), i;
            for (i = 0; i < imgs.length; i++) {
                if (imgs[i].getAttribute("data-original")) {
                    this.list.push(imgs[i]);
                }
            }
            this.check();
        },
        inView: function (el) {
            var top = el.getBoundingClientRect().top;
            return top < (win.innerHeight || doc.documentElement.clientHeight) + SITE_CONFIG.lazyOffset;
        },
        check: function () {
            var rest = [], i, el;
            for (i = 0; i < this.list.length; i++) {
                el = this.list[i];
                if (this.inView(el)) {
                    el.src = el.getAttribute("data-original");
                } else {
                    rest.push(el);
                }
            }
            this.list = rest;
        }
    };
    win.LazyLoad = lazy;
    if (win.addEventListener) {
        win.addEventListener("scroll", function () { lazy.check(); }, false);
        win.addEventListener("load", function () { lazy.init(); }, false);
    } else if (win.attachEvent) {
        win.attachEvent("onscroll", function () { lazy.check(); });
        win.attachEvent("onload", function () { lazy.init(); });
    }
})(window, document);
function countDown(end, box) {
    var left = Math.max(0, end - new Date().getTime()), d, h, m, s;
    d = Math.floor(left / 86400000);
    h = Math.floor(left % 86400000 / 3600000);
    m = Math.floor(left % 3600000 / 60000);
    s = Math.floor(left % 60000 / 1000);
    if (box) {
        box.innerHTML = d + "\u5929" + h + "\u65f6" + m + "\u5206" + s + "\u79d2";
    }
    return left > 0;
}
</script>
)";

constexpr std::string_view kTailScript = R"(<script type="text/javascript">
var _hmt = _hmt || [];
(function () {
    var hm = document.createElement("script");
    hm.src = "http://stat.market.example/hm.js?6f2a7c1b0d9e";
    var s = document.getElementsByTagName("script")[0];
    s.parentNode.insertBefore(hm, s);
})();
(function () {
    var boxes = document.getElementsByTagName("span"), i, end;
    for (i = 0; i < boxes.length; i++) {
        end = boxes[i].getAttribute("data-end");
        if (end) {
            countDown(parseInt(end, 10) * 1000, boxes[i]);
        }
    }
})();
</script>
)";

}  // namespace

namespace {
std::atomic<bool> seedPages{false};
}  // namespace

void SetSeedPages(bool on) { seedPages = on; }
bool SeedPages() { return seedPages; }

std::string WriteFrameTop(const Frame& f) {
  std::string out;
  out.reserve(std::size_t{16} * 1024);
  Append(out, {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\n"
               "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />\n<title>",
               f.title, "</title>\n<meta name=\"keywords\" content=\"", f.keywords,
               "\" />\n<meta name=\"description\" content=\"", f.site,
               "每天精选数百款超值好货，全场包邮，天天更新，手慢无！\" />\n"_gbk,
               "<link rel=\"shortcut icon\" href=\"http://static.", f.host, "/favicon.ico\" />\n"});
  const char* const sheets[] = {"base", "layout", "list", "pager"};
  for (const char* s : sheets) {
    Append(out, {"<link rel=\"stylesheet\" type=\"text/css\" href=\"http://static.", f.host,
                 "/css/", s, ".css?v=20141215\" />\n"});
  }
  out += kHeadScript;
  Append(
      out,
      {"</head>\n<body class=\"page-list\">\n<div id=\"site-nav\" class=\"site-nav\">\n",
       "  <div class=\"wrap\">\n", "    <p class=\"login-info\">您好，欢迎来到"_gbk, f.site,
       "！<a href=\"http://login.market.example/member/login.jhtml\" target=\"_top\">请登录</a>"
       " <a href=\"http://reg.market.example/member/new.jhtml\" target=\"_top\">免费注册</a></p>\n"
       "    <ul class=\"quick-menu\">\n"
       "      <li class=\"menu-item\"><a href=\"http://my.market.example/\">我的订单</a></li>\n"
       "      <li class=\"menu-item\"><a href=\"http://cart.market.example/\">购物车</a></li>\n"
       "      <li class=\"menu-item\"><a href=\"http://fav.market.example/\">收藏夹</a></li>\n"
       "      <li class=\"menu-item\"><a href=\"http://help.market.example/\">帮助中心</a></li>\n"
       "    </ul>\n  </div>\n</div>\n"
       "<div id=\"header\" class=\"header\">\n  <div class=\"wrap\">\n"
       "    <h1 class=\"logo\"><a href=\"http://"_gbk,
       f.host, "/\"><img src=\"http://static.", f.host, "/images/logo.png\" alt=\"", f.site,
       "\" width=\"220\" height=\"60\" /></a></h1>\n"
       "    <form class=\"search-form\" action=\"http://s.market.example/search\" "
       "method=\"get\" target=\"_blank\">\n"
       "      <input type=\"text\" name=\"q\" class=\"search-text\" autocomplete=\"off\" "
       "value=\"\" placeholder=\"搜索你想要的宝贝\" />\n"
       "      <button type=\"submit\" class=\"search-btn\">搜 索</button>\n"
       "    </form>\n    <p class=\"hot-words\">热门搜索："_gbk});
  const char* const hot[] = {"羽绒服"_gbk, "雪地靴"_gbk, "四件套"_gbk, "保暖内衣"_gbk,
                             "零食"_gbk,   "围巾"_gbk,   "面膜"_gbk};
  for (const char* h : hot) {
    Append(out,
           {"<a href=\"http://s.market.example/search?q=", h, "\" target=\"_blank\">", h, "</a> "});
  }
  out += "</p>\n  </div>\n</div>\n<div id=\"nav\" class=\"nav\">\n  <ul class=\"wrap\">\n";
  int i = 0;
  for (const NavEntry& n : kNav) {
    Append(out, {"    <li class=\"nav-item", i == f.activeNav ? " current" : "",
                 "\"><a href=\"http://", n.host, n.path, "\">", n.name, "</a></li>\n"});
    ++i;
  }
  out +=
      "  </ul>\n</div>\n<div class=\"cat-bar wrap\">\n  <span class=\"cat-title\">分类：</span>\n"_gbk;
  int c = 0;
  for (const char* s : kSideCategories) {
    Append(out, {"  <a class=\"cat-link\" href=\"http://", f.host, "/cat/", FormatDecimal(++c),
                 ".htm\">", s, "</a>\n"});
  }
  out += "</div>\n";
  return out;
}

std::string WriteFrameBottom(const Frame& f) {
  std::string out;
  out.reserve(std::size_t{12} * 1024);
  out += "<div id=\"footer\" class=\"footer\">\n  <div class=\"wrap ft-help\">\n";
  struct HelpGroup {
    const char* head;
    const char* links[4];
  };
  const HelpGroup groups[] = {
      {"新手指南"_gbk, {"购物流程"_gbk, "会员介绍"_gbk, "常见问题"_gbk, "联系客服"_gbk}},
      {"支付方式"_gbk, {"快捷支付"_gbk, "网上银行"_gbk, "货到付款"_gbk, "分期付款"_gbk}},
      {"配送服务"_gbk, {"配送范围"_gbk, "运费说明"_gbk, "验货签收"_gbk, "物流查询"_gbk}},
      {"售后服务"_gbk, {"退换货政策"_gbk, "退款说明"_gbk, "返修流程"_gbk, "投诉建议"_gbk}},
      {"关于我们"_gbk, {"公司简介"_gbk, "商家入驻"_gbk, "招聘英才"_gbk, "友情链接"_gbk}},
  };
  int n = 0;
  for (const HelpGroup& g : groups) {
    Append(out, {"    <div class=\"help-group\">\n      <h4>", g.head, "</h4>\n      <ul>\n"});
    for (const char* l : g.links) {
      Append(out, {"        <li><a href=\"http://help.market.example/", FormatDecimal(++n),
                   ".htm\" target=\"_blank\" rel=\"nofollow\">", l, "</a></li>\n"});
    }
    out += "      </ul>\n    </div>\n";
  }
  out += "  </div>\n  <div class=\"wrap ft-links\">\n    <span>友情链接：</span>\n"_gbk;
  const char* const friends[] = {"折扣网"_gbk,     "团购导航"_gbk, "省钱攻略"_gbk, "特卖汇"_gbk,
                                 "优惠券大全"_gbk, "每日好货"_gbk, "白菜价"_gbk,   "包邮精选"_gbk};
  int k = 0;
  for (const char* fr : friends) {
    Append(out, {"    <a href=\"http://friend", FormatDecimal(++k),
                 ".example/\" target=\"_blank\">", fr, "</a>\n"});
  }
  Append(out, {"  </div>\n  <div class=\"wrap ft-copy\">\n    <p>Copyright &copy; 2011-2014 ",
               f.site, " ", f.host,
               " 版权所有</p>\n    <p>本站所有商品信息均来自网友分享，价格以商家页面为准。"_gbk,
               "客服热线：400-000-0000（9:00-21:00）</p>\n"_gbk,
               "    <p>沪ICP备00000000号 | 增值电信业务经营许可证：沪B2-00000000</p>\n"_gbk,
               "  </div>\n</div>\n"});
  out += kTailScript;
  out += "</body>\n</html>\n";
  return out;
}
