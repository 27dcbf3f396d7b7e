// Made-up goods: the records every list page and the clearance feed are written from.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rng.h"

struct Goods {
  std::int64_t id = 0;             // the item id of its item page
  std::vector<std::string> words;  // the name's words, GBK
  int priceTenths = 0;             // the offer price in tenths of a yuan
  int originalTenths = 0;          // the list price, always above the offer price
  int sold = 0;
  std::string shop;     // GBK
  int imageServer = 1;  // 1 to 4, as in the image addresses
};

// MakeGoods: one item with a name of three to five words (nouns: a space-separated GBK word
// list, or empty for the general one), a price in [minTenths, maxTenths] rounded the way shops
// round, and a list price 1.5 to 6 times above it. Example: MakeGoods(rng, 49, 199, "").
Goods MakeGoods(Rng& rng, int minTenths, int maxTenths, std::string_view nouns);

// The offer's shifts: a list page asked for often enough (--shift-every) is built from the goods
// of a later shift, set for the calling thread while it builds. Each shift replaces about one
// item in five by a new one (a new id) and makes about one in five 10 % cheaper, decided by the
// item's id; shift 0 is the offer as generated. Example: { OfferShift s(2); Build...Page(...); }
class OfferShift {
 public:
  explicit OfferShift(int shift);
  ~OfferShift();
  OfferShift(const OfferShift&) = delete;
  OfferShift& operator=(const OfferShift&) = delete;

 private:
  int previous_;
};

// SplitWords: the space-separated list as words; spaces never occur inside a GBK character, so a
// plain byte split is safe. Example: SplitWords("毛衣 围巾") gives {"毛衣", "围巾"}.
std::vector<std::string> SplitWords(std::string_view list);

// SpaceName: the words as a shop writes a name, with spaces between some of them.
// Example: {"韩版", "加厚", "毛衣"} may give "韩版 加厚毛衣".
std::string SpaceName(Rng& rng, const std::vector<std::string>& words);

// BreakName: the name as a hand-edited page has it, broken over lines with CR LF and
// indentation. Example: {"新款", "T恤"} gives "\r\n    新款 T恤\r\n    ".
std::string BreakName(const std::vector<std::string>& words);

// RemoveBlanks: text without its space, CR and LF bytes; none of them can be the second byte
// of a GBK character. Example: RemoveBlanks("新款 T恤\r\n") == "新款T恤".
std::string RemoveBlanks(std::string_view text);

// FormatMoney: tenths of a yuan as a shop shows them. Example: 199 gives "19.9", 200 gives "20".
std::string FormatMoney(int tenths);

// FormatCents: tenths of a yuan with two decimals. Example: 399 gives "39.90".
std::string FormatCents(int tenths);

// FormatStatedDiscount: the discount a shop prints, in tenths, one decimal, ".0" left off.
// Example: (99, 399) gives "2.5"; (150, 300) gives "5".
std::string FormatStatedDiscount(int priceTenths, int originalTenths);

// FormatDecimal: n in decimal. Example: FormatDecimal(-3) == "-3".
std::string FormatDecimal(std::int64_t n);

// MakeItemLink: the item page address of id on the item host.
// Example: MakeItemLink(123) == "http://item.market.example/item.htm?id=123".
std::string MakeItemLink(std::int64_t id);

// MakeImageAddress: the picture of goods at a size. Example: MakeImageAddress(g, "240x240").
std::string MakeImageAddress(const Goods& goods, std::string_view size);

// WriteThumbnails: the small pictures a list shows beside an item, as img elements.
// Example: WriteThumbnails(g, 3) gives three <img> elements of 60x60 pictures.
std::string WriteThumbnails(const Goods& goods, int count);

// PickPitch: the editor's line a list shows under an item, chosen by the item's id.
// Example: PickPitch(g) may give "厂家直供，省去中间环节，品质有保障，支持七天无理由退换货。".
std::string_view PickPitch(const Goods& goods);

// PickShipsFrom: the place an item ships from, chosen by the item's id. Example: "浙江 杭州".
std::string_view PickShipsFrom(const Goods& goods);

// Append: appends the parts to out, one after the other.
void Append(std::string& out, std::initializer_list<std::string_view> parts);

// SpreadOdds: count kinds where each kind of the list stands at its own random place and all
// other places hold Kind{} (the plain item). Example: SpreadOdds(rng, 80, {Odd::kOneChar}).
template <typename Kind>
std::vector<Kind> SpreadOdds(Rng& rng, int count, std::initializer_list<Kind> kinds) {
  std::vector<Kind> out(static_cast<std::size_t>(count), Kind{});
  for (Kind kind : kinds) {
    for (int tries = 0; tries < 64 && count > 0; ++tries) {
      auto at = static_cast<std::size_t>(rng.Between(0, count - 1));
      if (out[at] == Kind{}) {
        out[at] = kind;
        break;
      }
    }
  }
  return out;
}
