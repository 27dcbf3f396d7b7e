#include "text/gbk_literal.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/print_text.h"
#include "text/gbk_code_page.h"
#include "text/text.h"

namespace {

// Where literals stand today: struct members, constexpr views, tables.
struct Named {
  const char* name;
};
struct Markers {
  std::string_view before;
  std::string_view after;
};
constexpr Markers kMarkers{"list-good buy", "元"_gbk};
const Named kNames[] = {{"九块邮"_gbk}, {"聚划算"_gbk}};

static_assert(sizeof("九块邮"_gbk) == 7, "two bytes a character and the closing zero");
static_assert(kMarkers.after == "\xD4\xAA");
static_assert(&"九块邮"_gbk[0] == &"九块邮"_gbk[0], "one array for every use of a literal");

struct LiteralCase {
  const char* name;
  std::string_view gbk;
  std::string_view expected;
};

// A suffix applies to the whole run of adjacent literals: every piece is converted.
const LiteralCase kLiteralCases[] = {
    {"Chinese", "九块邮"_gbk, "\xBE\xC5\xBF\xE9\xD3\xCA"},
    {"ASCII unchanged", "deal 9.9 <a href=\"x\">"_gbk, "deal 9.9 <a href=\"x\">"},
    {"mixed", "第299页"_gbk,
     "\xB5\xDA"
     "299\xD2\xB3"},
    {"escapes", "\r\n\"元\"\t\\"_gbk, "\r\n\"\xD4\xAA\"\t\\"},
    {"empty", ""_gbk, ""},
    {"full-width punctuation", "（折）！，"_gbk, "\xA3\xA8\xD5\xDB\xA3\xA9\xA3\xA1\xA3\xAC"},
    {"bytes of their own", "九块邮\uF7B0|\uF7A1\uF7A1"_gbk,
     "\xBE\xC5\xBF\xE9\xD3\xCA\xB0|\xA1\xA1"},
    {"outside the ideographs' block", "☆€"_gbk, "\xA1\xEE\xA2\xE3"},
    {"concatenation, both pieces converted",
     "九块"
     "邮"_gbk,
     "\xBE\xC5\xBF\xE9\xD3\xCA"},
    {"concatenation with an ASCII piece",
     "list-"
     "九"_gbk,
     "list-\xBE\xC5"},
};

TEST(GbkLiteralTest, GivesGbkBytes) {
  for (const LiteralCase& c : kLiteralCases) {
    EXPECT_EQ(Shown(c.gbk), Shown(c.expected)) << c.name;
  }
}

TEST(GbkLiteralTest, StandsWhereLiteralsStand) {
  const Text text = Text("[") + "九块邮"_gbk + "]";
  EXPECT_EQ(text, "[\xBE\xC5\xBF\xE9\xD3\xCA]");
  EXPECT_EQ("元"_gbk + Text("!"), "\xD4\xAA!");
  EXPECT_EQ(std::string_view(kNames[1].name), "\xBE\xDB\xBB\xAE\xCB\xE3");
  EXPECT_EQ(kMarkers.after.size(), 2U);
}

// The generated table against the C library's iconv: every character's two bytes are the ones
// GB18030 gives it, the bytes the program has always compared and shown.
std::string IconvGb18030(char32_t codePoint) {
  static const iconv_t cd = iconv_open("GB18030", "UTF-32LE");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[4] = {static_cast<char>(codePoint), static_cast<char>(codePoint >> 8),
                static_cast<char>(codePoint >> 16), 0};
  char out[8];
  char* src = in;
  char* dst = out;
  std::size_t srcLeft = sizeof in;
  std::size_t dstLeft = sizeof out;
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return "";
  return std::string(out, dst);
}

std::string TwoBytes(unsigned code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFFU)};
}

TEST(GbkLiteralTest, CodePageMatchesIconv) {
  using namespace gbk_code_page;
  std::vector<std::string> wrong;
  const auto check = [&](char32_t codePoint, unsigned code) {
    if (IconvGb18030(codePoint) != TwoBytes(code) && wrong.size() < 10) {
      wrong.push_back(std::to_string(codePoint) + ": " + HexBytes(TwoBytes(code)) + ", iconv " +
                      HexBytes(IconvGb18030(codePoint)));
    }
  };
  for (char32_t c = kHanFirst; c <= kHanLast; ++c) check(c, kHan[c - kHanFirst]);
  char32_t previous = 0;
  for (const std::uint32_t entry : kOthers) {
    EXPECT_LT(previous, entry >> 16) << "sorted by code point";
    previous = entry >> 16;
    check(entry >> 16, entry & 0xFFFFU);
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
