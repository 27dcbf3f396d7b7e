// GBK texts written as Chinese in the source: "九块邮"_gbk is the GBK bytes BE C5 BF E9 D3 CA,
// worked out while compiling, the same under every compiler.
//
// The literal is read as UTF-8 (the source's encoding; narrow literals are compiled as UTF-8)
// and each character becomes its GBK code: ASCII stays one byte, the rest becomes two. The
// result is a reference to a static array of the GBK bytes with a closing '\0', like the
// literal itself: it decays to a `const char*` that lives as long as the program, fits a
// `std::string_view` in a constant expression, and adds to a Text with +.
//
// A character outside GBK, or a byte of 0x80 and above that is not part of a UTF-8 character,
// is a compile error naming CharacterOutsideGbk or InvalidUtf8InGbkLiteral. The suffix applies to
// a whole concatenation: in "九块邮"_gbk "\xB0" the escape is converted too, and so refused. A
// byte of its own (a lone lead byte, a code spelt in hex) is written \uF7XX for the byte XX:
// "九块邮\uF7B0"_gbk is BE C5 BF E9 D3 CA B0. Those private-use characters are not GBK's.
#pragma once

#include <cstddef>

#include "text/gbk_code_page.h"

// The unit's narrow literals must be UTF-8, as the operator reads them.
static_assert(sizeof("\u00E9") == 3 && "\u00E9"[0] == '\xC3',  // utf-8 literal
              "\"..\"_gbk needs narrow literals compiled as UTF-8");

namespace gbk_literal {

// A string literal as a template argument: its bytes with the closing '\0'.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  // NOLINTNEXTLINE(google-explicit-constructor): a literal converts implicitly by design
  consteval Utf8Literal(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = literal[i];
  }
};

// Never defined: reaching one while compiling stops the compile with its name.
void InvalidUtf8InGbkLiteral();
void CharacterOutsideGbk();

// One UTF-8 character: its code point and its length in bytes.
struct Utf8Character {
  char32_t codePoint;
  std::size_t length;
};

constexpr Utf8Character DecodeUtf8(const char* bytes, std::size_t at, std::size_t end) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    InvalidUtf8InGbkLiteral();
  }
  if (at + length > end) InvalidUtf8InGbkLiteral();
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) InvalidUtf8InGbkLiteral();
    codePoint = codePoint << 6 | (byte(at + i) & 0x3Fu);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    InvalidUtf8InGbkLiteral();
  }
  return {codePoint, length};
}

// \uF780 to \uF7FF: the byte 0x80 to 0xFF itself.
constexpr char32_t kRawByteFirst = 0xF780;
constexpr char32_t kRawByteLast = 0xF7FF;

constexpr bool IsOneByte(char32_t codePoint) {
  return codePoint < 0x80 || (codePoint >= kRawByteFirst && codePoint <= kRawByteLast);
}

// The two GBK bytes (lead << 8 | trail) of a character beyond ASCII.
constexpr unsigned GbkCode(char32_t codePoint) {
  using namespace gbk_code_page;
  if (codePoint >= kHanFirst && codePoint <= kHanLast) return kHan[codePoint - kHanFirst];
  std::size_t low = 0;
  std::size_t high = sizeof kOthers / sizeof kOthers[0];
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const char32_t found = kOthers[middle] >> 16;
    if (found == codePoint) return kOthers[middle] & 0xFFFFu;
    if (found < codePoint) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  CharacterOutsideGbk();
  return 0;
}

// The number of GBK bytes of a literal, its closing '\0' included.
template <Utf8Literal S>
constexpr std::size_t GbkSize() {
  constexpr std::size_t end = sizeof S.bytes - 1;
  std::size_t size = 1;
  for (std::size_t at = 0; at < end;) {
    const Utf8Character c = DecodeUtf8(S.bytes, at, end);
    size += IsOneByte(c.codePoint) ? 1 : 2;
    at += c.length;
  }
  return size;
}

template <std::size_t M>
struct GbkBytes {
  char bytes[M]{};
};

template <Utf8Literal S>
constexpr GbkBytes<GbkSize<S>()> ToGbk() {
  constexpr std::size_t end = sizeof S.bytes - 1;
  GbkBytes<GbkSize<S>()> gbk;
  std::size_t out = 0;
  for (std::size_t at = 0; at < end;) {
    const Utf8Character c = DecodeUtf8(S.bytes, at, end);
    if (IsOneByte(c.codePoint)) {
      gbk.bytes[out++] = static_cast<char>(c.codePoint & 0xFFu);
    } else {
      const unsigned code = GbkCode(c.codePoint);
      gbk.bytes[out++] = static_cast<char>(code >> 8);
      gbk.bytes[out++] = static_cast<char>(code & 0xFFu);
    }
    at += c.length;
  }
  return gbk;
}

// One static array per distinct literal: every use of it shares the same bytes.
template <Utf8Literal S>
inline constexpr GbkBytes<GbkSize<S>()> kGbk = ToGbk<S>();

}  // namespace gbk_literal

// "..."_gbk: the literal's GBK bytes, as `const char (&)[N]` with the closing '\0'.
template <gbk_literal::Utf8Literal S>
consteval const auto& operator""_gbk() {
  return gbk_literal::kGbk<S>.bytes;
}
