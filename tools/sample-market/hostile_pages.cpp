#include "hostile_pages.h"

#include "text/gbk_literal.h"

namespace hostile {

namespace {

// A shape whose item is prefix + titleLeft + opening + title + closing + titleRight + suffix.
PageShape Shape(const Markers& m, std::string head, std::string tail, std::string_view prefix,
                std::string_view opening, std::string_view closing, std::string_view suffix) {
  PageShape s;
  s.head = std::move(head);
  s.tail = std::move(tail);
  s.blockLeft = m.blockLeft;
  s.blockRight = m.blockRight;
  s.titleLeft = m.titleLeft;
  s.titleRight = m.titleRight;
  s.beforeTitle = std::string(prefix) + s.titleLeft + std::string(opening);
  s.afterTitle = std::string(closing) + s.titleRight + std::string(suffix);
  return s;
}

}  // namespace

std::string PageShape::Item(std::string_view title) const {
  return beforeTitle + std::string(title) + afterTitle;
}

PageShape NineYuanShape(const Markers& m) {
  return Shape(
      m, "<html><body>", "</body></html>",
      "\"><a href=\"http://item.market.example/item.htm?id=1001\"><img></a><h5>", " href=\"#\">",
      "</a>", "<p>原价59元</p><p>拍下价格19.9元</p><span class=\"discount\"><b>3.4</b></span>"_gbk);
}

PageShape GroupBuyShape(const Markers& m) {
  return Shape(m, "<html><body><ul id=\"J_JuHomeList\">", "</ul></body></html>",
               "\"item\"><a href=\"http://item.market.example/item.htm?id=1002\"></a>", "\"t\">",
               "</h",
               "<span class=\"price\"><em>&yen;</em><em>19.9</em></span><del "
               "class=\"orig-price\">&yen;59</del>");
}

PageShape DiscountShopShape(const Markers& m) {
  return Shape(m, "<html><body>", "</body></html>",
               "\"><a href=\"http://item.market.example/item.htm?id=1003\"></a><h5 class=\"",
               "><a target=\"_blank\">", "</a>",
               "<span class=\"price-current\"><em>&yen;</em>19.9</span><span "
               "class=\"price-old\"><em>&yen;</em>59</span><span class=\"discount\"><b>3.4</b>"
               "</span>");
}

PageShape DailySpecialsShape(const Markers& m) {
  return Shape(m, "<html><body>", "</body></html>",
               "\"item\"><dt><a href=\"http://item.market.example/item.htm?id=1004\"></a></dt>",
               "<a href=\"#\">", "</a>", "<dd><strong>19.9</strong></dd><dd><del>59</del></dd>");
}

PageShape ClearanceFeedShape(const Markers& m) {
  return Shape(m, "callback2({\"data\":{\"list\":[", "]}})", "ivityId\":7,\"", "", "",
               ",\"_price\":19.9,\"num_iid\":1005,\"price\":59,\"sold\":3");
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kLeftFlood:
      return "left flood";
    case Kind::kFarRight:
      return "far right marker";
    case Kind::kHugeField:
      return "huge field";
    case Kind::kOverlappingBlocks:
      return "overlapping blocks";
  }
  return "";
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {Kind::kLeftFlood, Kind::kFarRight, Kind::kHugeField,
                                          Kind::kOverlappingBlocks};
  return kinds;
}

std::string Repeat(std::string_view text, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + text.size());
  while (out.size() < bytes) out += text;
  return out;
}

std::string PlainTitle() { return "毛衣围巾"_gbk; }

std::string HugeTitle() { return Repeat("毛衣"_gbk, 8u << 20); }

std::string Body(const PageShape& r, Kind kind) {
  const bool splits = r.blockRight.empty();
  const std::string item = r.Item(PlainTitle());
  std::string body = r.head;
  switch (kind) {
    case Kind::kLeftFlood:
      body += Repeat(r.blockLeft, kFloodBytes);
      body += item + r.blockRight;
      break;
    case Kind::kFarRight: {
      const std::string filler = Repeat("没有标记的文字，"_gbk, 8u << 20);
      if (splits) {
        // The item's title region opens millions of times and closes once, far behind.
        body += r.blockLeft + r.beforeTitle.substr(0, r.beforeTitle.find(r.titleLeft));
        body += Repeat(r.titleLeft, 8u << 20) + filler + r.titleRight;
      } else {
        body += Repeat(r.blockLeft, 8u << 20) + filler + r.blockRight;
      }
      break;
    }
    case Kind::kHugeField:
      body += r.blockLeft + r.Item(HugeTitle()) + r.blockRight;
      break;
    case Kind::kOverlappingBlocks:
      body += Repeat(r.blockLeft + item, kFloodBytes) + r.blockRight;
      break;
  }
  return body + r.tail;
}

}  // namespace hostile
