#include "text/text_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/print_text.h"
#include "text/gbk_literal.h"

namespace {

struct SplitCase {
  const char* name;
  std::string_view text;
  std::string_view delimiter;
  std::vector<std::string_view> expected;
};

const SplitCase kSplitCases[] = {
    {"empty text, as after a failed fetch", "", "<li>", {}},
    {"empty delimiter", "a,b", "", {"a,b"}},
    {"no delimiter in the text", "ab", ",", {"ab"}},
    {"plain pieces", "a,b,c", ",", {"a", "b", "c"}},
    {"leading delimiter", ",a", ",", {"", "a"}},
    {"adjacent delimiters", "a,,b", ",", {"a", "", "b"}},
    {"trailing delimiter", "a,b,", ",", {"a", "b"}},
    {"only the delimiter", ",", ",", {""}},
    {"letter case matters", "aXb", "x", {"aXb"}},
    {"longer delimiter", "<li>1</li><li>2</li>", "</li>", {"<li>1", "<li>2"}},
    {"delimiter on a second byte", "\xB0,a,b", ",", {"\xB0,a", "b"}},
    {"Chinese pieces", "九块邮|聚划算"_gbk, "|", {"九块邮"_gbk, "聚划算"_gbk}},
    {"lone lead byte as delimiter", "a\xB0", "\xB0", {"a"}},
};

TEST(SplitTextTest, Cases) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(SplitText(c.text, c.delimiter)), Shown(TextViews(c.expected)));
  }
}

struct MidCase {
  const char* name;
  std::string_view text;
  int start;
  int length;
  std::string_view expected;
};

const MidCase kMidCases[] = {
    {"middle", "abcdef", 2, 3, "bcd"},
    {"from the first byte", "abcdef", 1, 2, "ab"},
    {"start 0", "abcdef", 0, 2, ""},
    {"negative start", "abcdef", INT_MIN, 2, ""},
    {"last byte", "abcdef", 6, 5, "f"},
    {"start past the end", "abcdef", 7, 1, ""},
    {"largest start", "abcdef", INT_MAX, INT_MAX, ""},
    {"length past the end", "abcdef", 4, INT_MAX, "def"},
    {"length 0", "abcdef", 2, 0, ""},
    {"negative length", "abcdef", 2, -1, ""},
    {"cuts a two-byte character", "\xD0\xC2\xBF\xEE", 2, 2, "\xC2\xBF"},
};

TEST(MidTextTest, Cases) {
  for (const MidCase& c : kMidCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(MidText(c.text, c.start, c.length)), Shown(c.expected));
  }
}

struct RemoveCase {
  const char* name;
  std::string_view text;
  std::string_view target;
  std::string_view expected;
};

const RemoveCase kRemoveCases[] = {
    {"spaces between Chinese characters", "九 块 邮 包邮"_gbk, " ", "九块邮包邮"_gbk},
    {"space as a second byte stays", "\xB0\x20\x20x", " ", "\xB0\x20x"},
    {"carriage returns", "a\r\nb\r\n", "\r", "a\nb\n"},
    {"letter case matters", "aAa", "a", "A"},
    {"without overlap, left to right", "aaa", "aa", "a"},
    {"longer target", "<b>新款</b>"_gbk, "</b>", "<b>新款"_gbk},
    {"target not there", "abc", "x", "abc"},
    {"empty target", "abc", "", "abc"},
    {"empty text", "", "a", ""},
    {"everything", "xxxx", "x", ""},
    {"lone lead byte kept", "a \xB0", " ", "a\xB0"},
    {"lone lead byte as target", "a\xB0", "\xB0", "a"},
    {"full-width space across two characters stays", "\xB0\xA1\xA1x", "\xA1\xA1", "\xB0\xA1\xA1x"},
};

TEST(RemoveAllTest, Cases) {
  for (const RemoveCase& c : kRemoveCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(RemoveAll(c.text, c.target)), Shown(c.expected));
  }
}

// The readers' cleaning of titles: a space, CR or LF anywhere is dropped, unless it is the second
// byte of a two-byte character.
const RemoveCase kRemoveBytesCases[] = {
    {"spaces and line breaks", " 新款 T恤\r\n"_gbk, " \r\n", "新款T恤"_gbk},
    {"as second bytes they stay", "\xB0\x20\xB1\x0D\xB2\x0Ax", " \r\n",
     "\xB0\x20\xB1\x0D\xB2\x0Ax"},
    {"a lone lead byte at the end", "a \xB0", " \r\n", "a\xB0"},
    {"no bytes", "a b", "", "a b"},
    {"empty text", "", " ", ""},
};

TEST(RemoveBytesTest, Cases) {
  for (const RemoveCase& c : kRemoveBytesCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(RemoveBytes(c.text, c.target)), Shown(c.expected));
  }
}

// The one walk that drops every listed one-byte character leaves what RemoveAll of each byte in
// turn leaves, on texts dense with lead bytes, their ASCII second bytes and lone lead bytes.
TEST(RemoveBytesTest, AgreesWithRemoveAllOfEachByteInTurn) {
  std::mt19937 random(20140115);
  const std::string_view alphabet = " \r\na\xB0\xA1";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int i = round % 23; i > 0; --i) text.push_back(alphabet[pick(random)]);
    const std::string_view bytes = round % 2 == 0 ? " \r\n" : "\n a";
    Text expected(text);
    for (char byte : bytes) expected = RemoveAll(expected, std::string_view(&byte, 1));
    ASSERT_EQ(Shown(RemoveBytes(text, bytes)), Shown(expected))
        << ::testing::PrintToString(Shown(text));
  }
}

// The plain walk of SplitText and RemoveAll: step by characters from `from` (a lead byte and
// the byte after it, a lone lead byte at the end on its own) and compare at each step.
std::size_t ReferenceNextMatch(std::string_view text, std::string_view target, std::size_t from) {
  for (std::size_t i = from; i + target.size() <= text.size();
       i += IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1) {
    if (text.substr(i, target.size()) == target) return i;
  }
  return std::string_view::npos;
}

// Cells and long texts (each takes its own search), dense with lead bytes, their ASCII second
// bytes and markup, against targets that begin on either kind of byte; a piece or removal may
// end in the middle of a character, so the next walk starts there.
TEST(RemoveAllTest, SplitTextAndRemoveAllAgreeWithThePlainWalk) {
  std::mt19937 random(20260113);
  const std::string_view alphabet = "<a/b>\xB0\xC1\xA1";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 6000; ++round) {
    std::string text;
    for (int i = round % 100 == 0 ? 700 : round % 40; i > 0; --i) {
      text.push_back(alphabet[pick(random)]);
    }
    std::string target;
    for (int i = 1 + round % 3; i > 0; --i) target.push_back(alphabet[pick(random)]);
    Text removed;
    TextViews pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = ReferenceNextMatch(text, target, from)) != std::string_view::npos;
         from = at + target.size()) {
      removed.append(text, from, at - from);
      pieces.push_back(std::string_view(text).substr(from, at - from));
    }
    removed.append(text, std::min(from, text.size()));
    if (from < text.size()) pieces.push_back(std::string_view(text).substr(from));
    if (text.empty()) pieces.clear();
    ASSERT_EQ(Shown(RemoveAll(text, target)), Shown(removed))
        << "text " << ::testing::PrintToString(Shown(text)) << " target "
        << ::testing::PrintToString(Shown(target));
    ASSERT_EQ(Shown(SplitText(text, target)), Shown(pieces))
        << "text " << ::testing::PrintToString(Shown(text)) << " target "
        << ::testing::PrintToString(Shown(target));
  }
}

struct TrimCase {
  const char* name;
  std::string_view text;
  std::string_view expected;
};

const TrimCase kTrimCases[] = {
    {"ASCII spaces", "  a b  ", "a b"},
    {"full-width spaces", "\uF7A1\uF7A1九块邮\uF7A1\uF7A1"_gbk, "九块邮"_gbk},
    {"mixed spaces", " \xA1\xA1 x \xA1\xA1 ", "x"},
    {"only spaces", " \xA1\xA1 ", ""},
    {"empty", "", ""},
    {"tabs are not spaces", "\ta\t", "\ta\t"},
    {"lone lead byte at the end", "ab\xB0", "ab"},
    {"spaces before a lone lead byte", "ab \xB0", "ab"},
    {"A1 A1 across two characters is not a space", "\xB0\xA1\xA1", "\xB0\xA1"},
    {"A1 A1 across characters, then a lone lead byte", "\xB0\xA1\xA1\xA1\xA1", "\xB0\xA1"},
};

TEST(TrimSpacesTest, Cases) {
  for (const TrimCase& c : kTrimCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(TrimSpaces(c.text)), Shown(c.expected));
  }
}

TEST(BytesToTextTest, EndsAtTheFirstZeroByte) {
  EXPECT_EQ(Shown(BytesToText(std::string_view("ab\0cd", 5))), Shown("ab"));
  EXPECT_EQ(Shown(BytesToText(std::string_view("\0x", 2))), Shown(""));
  EXPECT_EQ(Shown(BytesToText("九块邮"_gbk)), Shown("九块邮"_gbk));
  EXPECT_EQ(Shown(BytesToText(std::string_view())), Shown(""));
}

}  // namespace
