#include "plain_pages.h"

#include "channel_pages.h"
#include "goods.h"
#include "text/gbk_literal.h"

namespace {

std::string BuildSmallPage(std::string_view title, std::string_view content) {
  std::string out;
  Append(out, {"<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" ",
               "content=\"text/html; charset=gbk\" />\n<title>", title,
               "</title>\n</head>\n<body>\n<h1>", title, "</h1>\n", content, "</body>\n</html>\n"});
  return out;
}

}  // namespace

std::string BuildHomePage(std::string_view host) {
  std::string_view bare = host.substr(0, host.find(':'));
  std::string links;
  for (const ChannelPages& channel : MarketChannelPages()) {
    const market::ChannelSite& site = *channel.site;
    if (bare == site.host) {
      std::string content = "<p>欢迎光临"_gbk + std::string(site.name) +
                            "，每天精选超值好货。</p>\n"_gbk + "<p><a href=\"" +
                            market::ListPath(site, 1) + "\">进入今日特价列表</a></p>\n"_gbk;
      return BuildSmallPage(site.name, content);
    }
    links += "<li><a href=\"http://" + std::string(site.host) + "/\">" + site.name + "</a></li>\n";
  }
  return BuildSmallPage("样例商城"_gbk,
                        "<p>欢迎光临样例商城。</p>\n<ul>\n"_gbk + links + "</ul>\n");
}

std::string BuildItemPage(std::string_view id) {
  std::string safe;
  for (char c : id) {
    if (c >= '0' && c <= '9') safe += c;
  }
  if (safe.empty()) safe = "0";
  std::string content = "<div class=\"item-detail\">\n<p>宝贝编号："_gbk + safe +
                        "</p>\n<p>本宝贝为样例商城的示例商品，仅供展示。</p>\n"
                        "<p><a href=\"http://cart.market.example/add?id="_gbk +
                        safe +
                        "\">加入购物车</a> <a href=\"http://buy.market.example/order?id="_gbk +
                        safe + "\">立即购买</a></p>\n</div>\n"_gbk;
  return BuildSmallPage("宝贝详情 "_gbk + safe, content);
}

std::string BuildDownloadPage() {
  return BuildSmallPage("软件下载"_gbk,
                        "<p>最新版本请在此页面下载。</p>\n"
                        "<p><a href=\"/soft/setup.exe\">下载安装包</a></p>\n"_gbk);
}
