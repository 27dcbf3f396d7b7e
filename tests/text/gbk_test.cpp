#include "text/gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "support/print_text.h"
#include "text/gbk_literal.h"

namespace {

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// The reference for GbkToUtf8: plain iconv from GB18030 over the whole input, each byte it
// cannot convert written as '?' and stepped over. Main thread only.
std::string IconvToUtf8(std::string_view gbk) {
  static const iconv_t cd = iconv_open("UTF-8", "GB18030");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string utf8;
  char* src = const_cast<char*>(gbk.data());
  std::size_t src_left = gbk.size();
  while (src_left > 0) {
    char buffer[256];
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t result = iconv(cd, &src, &src_left, &dst, &dst_left);
    const int error = errno;
    utf8.append(buffer, dst);
    if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
      utf8 += '?';
      ++src;
      --src_left;
    }
  }
  return utf8;
}

std::string Pair(int lead, int trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// A lead byte's two-byte codes, trail 0x40 to 0xFE, one after the other.
std::string CodesOfLead(int lead) {
  std::string codes;
  for (int trail = 0x40; trail <= 0xFE; ++trail) {
    if (trail != 0x7F) codes += Pair(lead, trail);
  }
  return codes;
}

// Collects the inputs on which GbkToUtf8 and iconv differ, the first few of them in hex.
class Disagreements {
 public:
  void Check(std::string_view gbk) {
    const std::string got = GbkToUtf8(gbk).str();
    const std::string expected = IconvToUtf8(gbk);
    if (got == expected || found_.size() == 10) return;
    found_.push_back(HexBytes(gbk) + " -> " + HexBytes(got) + ", iconv " + HexBytes(expected));
  }
  const std::vector<std::string>& found() const { return found_; }

 private:
  std::vector<std::string> found_;
};

// The build compiles narrow literals into GBK; everything else rests on that.
TEST(GbkTest, NarrowLiteralsAreGbkBytes) {
  EXPECT_EQ(HexBytes("九块邮"_gbk), "BE C5 BF E9 D3 CA");
  EXPECT_EQ(HexBytes("聚划算"_gbk), "BE DB BB AE CB E3");
}

// Which texts hold which encoding is a matter of types: neither converts into the other unasked.
template <typename T>
concept ConvertsToGbk = requires(const T& text) {
  Utf8ToGbk(text);
};
template <typename T>
concept TakesUtf8Appended = requires(T& out) {
  AppendGbkToUtf8(out, std::string_view());
};
template <typename Bytes, typename Charset>
concept ConvertsByTwoViews = requires(Bytes b, Charset c) {
  ConvertToGbk(b, c);
};
static_assert(!std::is_convertible_v<Text, Utf8Text>);
static_assert(!std::is_convertible_v<Utf8Text, Text>);
static_assert(ConvertsToGbk<Utf8Text> && !ConvertsToGbk<Text> && !ConvertsToGbk<const char*>);
static_assert(TakesUtf8Appended<Utf8Text> && !TakesUtf8Appended<Text>);
static_assert(!ConvertsByTwoViews<std::string_view, std::string_view>);

// Codes met for the first time by several threads at once: each thread walks all lead bytes,
// from a lead of its own. It comes before the other conversions of this file, while the codes
// are still new to the process.
TEST(GbkTest, ThreadsMeetCodesAtTheSameTime) {
  std::vector<std::string> expected;
  for (int lead = 0x81; lead <= 0xFE; ++lead) expected.push_back(IconvToUtf8(CodesOfLead(lead)));
  constexpr int kThreads = 4;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const int leads = static_cast<int>(expected.size());
      for (int k = 0; k < leads; ++k) {
        const int index = (k + t * leads / kThreads) % leads;
        if (GbkToUtf8(CodesOfLead(0x81 + index)).str() != expected[index]) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

TEST(GbkTest, ConvertsBothWays) {
  EXPECT_EQ(GbkToUtf8("九块邮 1.20"_gbk), Utf8Text(u8"九块邮 1.20"));
  EXPECT_EQ(Shown(Utf8ToGbk(Utf8Text(u8"九块邮 1.20"))), Shown("九块邮 1.20"_gbk));
  EXPECT_EQ(GbkToUtf8(""), Utf8Text());
  EXPECT_EQ(Utf8ToGbk(Utf8Text()), "");
}

// Every two-byte GBK code comes back as the same bytes.
TEST(GbkTest, EveryGbkCharacterRoundTrips) {
  std::string all;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      all.push_back(static_cast<char>(lead));
      all.push_back(static_cast<char>(trail));
    }
  }
  const Utf8Text utf8 = GbkToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8.view()));
  EXPECT_EQ(utf8.view().find('?'), std::string::npos);
  EXPECT_TRUE(Utf8ToGbk(utf8) == all);
}

struct BadCase {
  const char* name;
  std::string_view bytes;
  std::string_view expected;
};

TEST(GbkTest, UnconvertibleBytesBecomeQuestionMarks) {
  const BadCase gbk_cases[] = {
      {"lone lead byte at the end", "ab\xB0", "ab?"},
      {"byte 0xFF", "a\xFF.", "a?."},
      {"byte 0x80", "\x80", "?"},
      {"lead byte before a control byte", "\xB0\x01x", "?\x01x"},
  };
  for (const BadCase& c : gbk_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GbkToUtf8(c.bytes).str(), c.expected);
  }
  const BadCase utf8_cases[] = {
      {"cut sequence", "\xE4\xB9", "??"},
      {"stray continuation byte", "a\x80.", "a?."},
      {"overlong form", "\xC0\xAF", "??"},
      {"character outside GBK", "\xF0\x9F\x98\x80!", "?!"},
  };
  for (const BadCase& c : utf8_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToGbk(Utf8Text(std::string(c.bytes))), c.expected);
  }
}

struct CharsetCase {
  const char* name;
  std::string bytes;
  std::string_view charset;
  std::string expected;
};

TEST(GbkTest, ConvertToGbkByDeclaredCharset) {
  const CharsetCase cases[] = {
      {"GBK kept", "九块邮\uF7B0"_gbk, "GBK", "九块邮\uF7B0"_gbk},
      {"gbk in lower case kept", "九块邮"_gbk, "gbk", "九块邮"_gbk},
      {"GB2312 kept", "九块邮"_gbk, "GB2312", "九块邮"_gbk},
      {"GB18030 kept with its four-byte forms", "\x81\x30\x81\x30", "gb18030", "\x81\x30\x81\x30"},
      {"no charset: unchanged", Utf8(u8"九块邮"), "", Utf8(u8"九块邮")},
      {"unknown charset: unchanged", Utf8(u8"九块邮"), "x-no-such-set", Utf8(u8"九块邮")},
      {"iconv suffix refused", Utf8(u8"九块邮"), "utf-8//IGNORE", Utf8(u8"九块邮")},
      {"utf-8", Utf8(u8"九块邮"), "utf-8", "九块邮"_gbk},
      {"UTF-8 quoted", Utf8(u8"九块邮"), "\"UTF-8\"", "九块邮"_gbk},
      {"utf-8, character outside GBK", Utf8(u8"包邮\U0001F600"), "utf-8", "包邮?"_gbk},
      {"utf-8, invalid byte", "a\xFF.", "utf-8", "a?."},
      {"big5", "\xA4\x45", "big5", "九"_gbk},
      {"iso-8859-1", "caf\xE9", "ISO-8859-1", "caf\xA8\xA6"},
  };
  for (const CharsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(ConvertToGbk({.bytes = c.bytes, .charset = c.charset})), Shown(c.expected));
  }
}

// Output four times the input (each À becomes a four-byte form before it turns into '?') and an
// undefined byte at the end: whatever the length, the output buffer holds the last '?'.
TEST(GbkTest, UnconvertibleByteAfterAFullOutputBuffer) {
  for (std::size_t length = 0; length < 300; ++length) {
    SCOPED_TRACE(length);
    const std::string bytes = std::string(length, '\xC0') + "\x81";
    EXPECT_EQ(ConvertToGbk({.bytes = bytes, .charset = "windows-1252"}),
              std::string(length + 1, '?'));
  }
}

TEST(GbkTest, IsValidUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"abc", true},
      {Utf8(u8"九块邮"), true},
      {Utf8(u8"\U0001F600"), true},
      {"九块邮"_gbk, false},
      {"\xE4\xB9", false},
      {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},
  };
  for (const auto& [bytes, valid] : cases) {
    SCOPED_TRACE(HexBytes(bytes));
    EXPECT_EQ(IsValidUtf8(bytes), valid);
  }
}

// Every lead/trail pair alone, between ASCII bytes, and next to the other codes of its lead; the
// second conversion of an input uses what the first one learned.
TEST(GbkTest, AgreesWithIconvOnEveryPair) {
  Disagreements disagreements;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      disagreements.Check(Pair(lead, trail));
      disagreements.Check(Pair(lead, trail));
      disagreements.Check("a" + Pair(lead, trail) + "z" + Pair(lead, trail));
    }
    disagreements.Check(CodesOfLead(lead));
  }
  EXPECT_EQ(disagreements.found(), std::vector<std::string>());
}

// Random strings of whole codes, ASCII, four-byte forms and the bytes where decoding turns.
TEST(GbkTest, AgreesWithIconvOnRandomBytes) {
  std::mt19937 random(20240611);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const unsigned char tricky[] = {0x00, 0x30, 0x39, 0x3F, 0x40, 0x7E, 0x7F, 0x80,
                                  0x81, 0xA1, 0xB0, 0xFE, 0xFF, 0x84, 0x90, 0xE3};
  Disagreements disagreements;
  for (int n = 0; n < 20000; ++n) {
    std::string bytes;
    const int units = pick(1, 8);
    for (int u = 0; u < units; ++u) {
      const int kind = pick(0, 9);
      if (kind < 5) {  // a two-byte code
        const int trail = pick(0x40, 0xFD);
        bytes += Pair(pick(0x81, 0xFE), trail < 0x7F ? trail : trail + 1);
      } else if (kind < 7) {
        bytes += static_cast<char>(pick(0x00, 0x7F));
      } else if (kind < 8) {  // a four-byte form, most of them valid
        bytes +=
            Pair(pick(0x81, 0xFE), pick(0x30, 0x39)) + Pair(pick(0x81, 0xFE), pick(0x30, 0x39));
      } else if (kind < 9) {
        bytes += static_cast<char>(tricky[pick(0, sizeof tricky - 1)]);
      } else {
        bytes += static_cast<char>(pick(0x00, 0xFF));
      }
    }
    disagreements.Check(bytes);
  }
  EXPECT_EQ(disagreements.found(), std::vector<std::string>());
}

struct EdgeCase {
  const char* name;
  std::string_view gbk;
  std::string utf8;
};

TEST(GbkTest, EdgeCases) {
  using namespace std::literals;
  const EdgeCase cases[] = {
      {"four-byte form", "\x81\x30\x81\x30", "\xC2\x80"},
      {"four-byte form after a code", "\xB0\xA1\x81\x30\x81\x30", Utf8(u8"啊\u0080")},
      {"four-byte form past the BMP", "\x90\x30\x81\x30", Utf8(u8"\U00010000")},
      {"cut four-byte form", "\xB0\xA1\x81\x30\x81", Utf8(u8"啊?0?")},
      {"two-byte code past the BMP", "\xFE\x51", Utf8(u8"\U00020087")},
      {"user-defined code", "\xA1\x40", Utf8(u8"\uE4C6")},
      {"lone lead byte at the end", "\xB0\xA1\xB0", Utf8(u8"啊?")},
      {"byte 0x80 between codes", "\xB0\xA1\x80\xB0\xA1", Utf8(u8"啊?啊")},
      {"byte 0xFF after a code", "\xB0\xA1\xFF", Utf8(u8"啊?")},
      {"lead byte before 0x7F", "\xB0\x7F", "?\x7F"},
      {"lead byte before 0xFF", "\xB0\xFF", "??"},
      {"lead byte before NUL", "\xB0\0"sv, "?\0"s},
      {"NUL between codes", "\xB0\xA1\0\xB0\xA1"sv, Utf8(u8"啊\0啊"sv)},
      {"trail bytes at the range's ends", "\x81\x40\x81\xFE", Utf8(u8"丂侢")},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HexBytes(IconvToUtf8(c.gbk)), HexBytes(c.utf8));  // the reference itself
    EXPECT_EQ(HexBytes(GbkToUtf8(c.gbk).str()), HexBytes(c.utf8));
    // Appended after a row's earlier cells, also where the cell turns out to need iconv midway.
    Utf8Text row(u8"1	啊");
    AppendGbkToUtf8(row, c.gbk);
    EXPECT_EQ(HexBytes(row.str()), HexBytes("1	" + Utf8(u8"啊") + c.utf8));
  }
}

// A non-ASCII byte at any place in or after the eight-byte words the ASCII check reads.
TEST(GbkTest, CodeAfterAnyRunOfAscii) {
  for (std::size_t run = 0; run <= 24; ++run) {
    SCOPED_TRACE(run);
    const std::string ascii(run, 'a');
    EXPECT_EQ(GbkToUtf8(ascii + "\xB0\xA1" + "z").str(), ascii + Utf8(u8"啊z"));
    EXPECT_EQ(GbkToUtf8(ascii + "\x80").str(), ascii + "?");
    EXPECT_EQ(GbkToUtf8(ascii + "\x80" + "zzzzzzzz").str(), ascii + "?zzzzzzzz");
  }
}

// Run threads and the window convert at the same time.
TEST(GbkTest, ThreadsConvertAtTheSameTime) {
  const Text text = "九块邮 聚划算 卷皮折扣 天天特价"_gbk;
  const Utf8Text expected = GbkToUtf8(text);
  std::vector<std::thread> threads;
  threads.reserve(4);
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        if (GbkToUtf8(text) != expected || Utf8ToGbk(expected) != text) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
