#include "text/gbk.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// GB18030 stands for GBK on the iconv side: it gives the very same bytes for every GBK
// character and also decodes the codes that glibc's own GBK table leaves out.
constexpr const char* kGbkSide = "GB18030";

// One iconv descriptor for one direction. A descriptor keeps conversion state and must not be
// shared between threads, so callers hold one per call or per thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes in out (room for capacity bytes) and their count, when a single call
  // takes the whole input without an invalid, cut or irreversibly converted sequence; false
  // otherwise.
  bool RunClean(std::string_view input, char* out, std::size_t capacity, std::size_t* size) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(input.data());
    std::size_t src_left = input.size();
    char* dst = out;
    std::size_t dst_left = capacity;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) != 0 || src_left != 0) return false;
    if (iconv(cd_, nullptr, nullptr, &dst, &dst_left) != 0) return false;
    *size = capacity - dst_left;
    return true;
  }

  // The converted bytes; an input byte that cannot be converted (an invalid or incomplete
  // sequence) becomes '?' and the conversion goes on with the next byte, so it always ends.
  std::string Run(std::string_view input) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string out(input.size() * 2 + 16, '\0');
    std::size_t used = 0;
    char* src = const_cast<char*>(input.data());  // iconv's interface; it does not write there
    std::size_t src_left = input.size();
    bool flushed = false;
    while (!flushed) {
      if (out.size() - used < 16) out.resize(out.size() * 2);
      char* dst = out.data() + used;
      std::size_t dst_left = out.size() - used;
      // With the input used up, one more call writes out any pending shift state.
      const std::size_t result = src_left > 0 ? iconv(cd_, &src, &src_left, &dst, &dst_left)
                                              : iconv(cd_, nullptr, nullptr, &dst, &dst_left);
      const int error = errno;
      used = static_cast<std::size_t>(dst - out.data());
      if (result != static_cast<std::size_t>(-1)) {
        flushed = src_left == 0;
        continue;
      }
      if (error == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      if (src_left == 0) break;  // the final flush failed: nothing left to give
      // iconv may have filled the buffer to the last byte before it met the bad one.
      if (used == out.size()) out.resize(out.size() * 2);
      out[used++] = '?';
      ++src;
      --src_left;
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t cd_;
};

Converter& GbkDecoder() {
  thread_local Converter converter("UTF-8", kGbkSide);
  return converter;
}

Converter& Utf8Encoder() {
  thread_local Converter converter(kGbkSide, "UTF-8");
  return converter;
}

// The UTF-8 form of each two-byte code, asked of iconv the first time a cell holds the code, so
// that a cell of ASCII and codes met before is decoded without an iconv call. The decoding from
// GB18030 keeps no state and a character's length shows in its first bytes, so a pair that iconv
// decodes alone into whole characters comes out the same within any cell; ASCII bytes come out
// unchanged, as the all-ASCII cells already rely on.
//
// A slot holds the bytes in its low four bytes and their count above them; 0 until the code is
// first met. Rows are lead bytes 0x80..0xFF, columns trail bytes 0x40..0xFF. Threads fill slots
// at the same time without harm: each slot is one atomic word, and all write the same value.
class PairTable {
 public:
  // The cell as UTF-8 appended to *out, or false as soon as it holds a byte or pair that iconv
  // does not decode alone into one to four bytes (*out is then as it was).
  bool Decode(std::string_view gbk, Converter& decoder, std::string* out) {
    // At most two output bytes per input byte; a slot's four bytes written whole never reach
    // past that.
    const std::size_t kept = out->size();
    out->resize(kept + gbk.size() * 2);
    const auto* src = reinterpret_cast<const unsigned char*>(gbk.data());
    const auto* const end = src + gbk.size();
    char* dst = out->data() + kept;
    while (src != end) {
      if (*src < 0x80) {
        *dst++ = static_cast<char>(*src++);
        continue;
      }
      // A lone lead byte at the end, or a lead before a four-byte form's digit or a control
      // byte: iconv decides.
      if (end - src < 2 || src[1] < kFirstTrail) {
        out->resize(kept);
        return false;
      }
      std::atomic<std::uint64_t>& slot = slots_[src[0] - kFirstLead][src[1] - kFirstTrail];
      std::uint64_t pair = slot.load(std::memory_order_relaxed);
      if (pair == kUnread) {
        pair = ReadPair(decoder, src[0], src[1]);
        slot.store(pair, std::memory_order_relaxed);
      }
      if (pair == kNotDecoded) {
        out->resize(kept);
        return false;
      }
      const auto bytes = static_cast<std::uint32_t>(pair);
      std::memcpy(dst, &bytes, sizeof bytes);
      dst += pair >> 32;
      src += 2;
    }
    out->resize(static_cast<std::size_t>(dst - out->data()));
    return true;
  }

 private:
  static constexpr int kFirstLead = 0x80;
  static constexpr int kFirstTrail = 0x40;
  static constexpr std::uint64_t kUnread = 0;
  static constexpr std::uint64_t kNotDecoded = 1;  // bytes without a count: never a pair

  static std::uint64_t ReadPair(Converter& decoder, unsigned char lead, unsigned char trail) {
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char utf8[16];
    std::size_t size = 0;
    if (!decoder.RunClean({pair, 2}, utf8, sizeof utf8, &size) || size == 0 || size > 4) {
      return kNotDecoded;
    }
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, utf8, size);
    return bytes | std::uint64_t{size} << 32;
  }

  std::atomic<std::uint64_t> slots_[0x100 - kFirstLead][0x100 - kFirstTrail] = {};
};

constinit PairTable g_pairs;

// Eight bytes at a time: most cells are ASCII (prices, links) and come back unchanged.
bool IsAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (word & kHighBits) return false;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  }
  return true;
}

// GB18030 output holds four-byte forms (second byte 0x30..0x39) for the characters that GBK
// lacks; a GBK text has no place for them, so each becomes '?'.
Text KeepGbkOnly(std::string gb18030) {
  Text gbk;
  gbk.reserve(gb18030.size());
  for (std::size_t i = 0; i < gb18030.size();) {
    const auto b = static_cast<unsigned char>(gb18030[i]);
    if (b < 0x80 || i + 1 == gb18030.size()) {
      gbk.push_back(gb18030[i]);
      i += 1;
      continue;
    }
    const auto b2 = static_cast<unsigned char>(gb18030[i + 1]);
    if (b2 >= 0x30 && b2 <= 0x39) {
      gbk.push_back('?');
      i += 4;
    } else {
      gbk.append(gb18030, i, 2);
      i += 2;
    }
  }
  return gbk;
}

// The charset name as declared, lower-cased and without quotes or surrounding white space;
// empty when it holds anything but the characters of charset names (an iconv suffix such as
// "//IGNORE" in a response header must not reach iconv_open).
std::string CharsetName(std::string_view declared, bool* acceptable) {
  std::string name;
  for (char c : declared) {
    if (c == '"' || c == '\'' || c == ' ' || c == '\t') continue;
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == ':';
    if (!fits) {
      *acceptable = false;
      return std::string();
    }
    name.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c);
  }
  *acceptable = true;
  return name;
}

bool IsGbkFamily(const std::string& name) {
  return name == "gbk" || name == "gb2312" || name == "gb18030" || name == "x-gbk" ||
         name == "cp936" || name == "euc-cn";
}

bool IsUtf8Name(const std::string& name) { return name == "utf-8" || name == "utf8"; }

Text GbkFromUtf8Bytes(std::string_view utf8) {
  if (IsAscii(utf8)) return Text(utf8);
  Converter& encoder = Utf8Encoder();
  if (!encoder.ok()) return Text(utf8);
  return KeepGbkOnly(encoder.Run(utf8));
}

}  // namespace

Utf8Text GbkToUtf8(std::string_view gbk) {
  Utf8Text utf8;
  AppendGbkToUtf8(utf8, gbk);
  return utf8;
}

void AppendGbkToUtf8(Utf8Text& utf8, std::string_view gbk) {
  std::string& out = utf8.bytes_;
  if (IsAscii(gbk)) {
    out.append(gbk);
    return;
  }
  Converter& decoder = GbkDecoder();
  if (!decoder.ok()) {
    out.append(gbk);
    return;
  }
  if (!g_pairs.Decode(gbk, decoder, &out)) out += decoder.Run(gbk);
}

Text Utf8ToGbk(const Utf8Text& utf8) { return GbkFromUtf8Bytes(utf8.view()); }

Text ConvertToGbk(CharsetBytes body) {
  bool acceptable = false;
  const std::string name = CharsetName(body.charset, &acceptable);
  if (!acceptable || name.empty() || IsGbkFamily(name)) return Text(body.bytes);
  if (IsUtf8Name(name)) return GbkFromUtf8Bytes(body.bytes);
  Converter converter(kGbkSide, name.c_str());
  if (!converter.ok()) return Text(body.bytes);  // a charset iconv does not know
  return KeepGbkOnly(converter.Run(body.bytes));
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    unsigned char low = 0x80;   // the range of the byte after the first, which rules out
    unsigned char high = 0xBF;  // overlong forms, surrogates and values past U+10FFFF
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (n - i - 1 < extra) return false;
    if (s[i + 1] < low || s[i + 1] > high) return false;
    for (std::size_t k = 2; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}
