#include "results/openable_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "text/gbk.h"

namespace {
constexpr std::size_t kNone = std::string::npos;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

void AppendEscape(std::string& to, unsigned char byte) {
  char escape[4];
  std::snprintf(escape, sizeof escape, "%%%02X", byte);
  to += escape;
}

// The length of the UTF-8 sequence at utf8[i] when it encodes a blank (Unicode white space:
// ASCII blanks and controls 9-13, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029,
// U+202F, U+205F and the ideographic space U+3000), else 0.
std::size_t BlankAt(std::string_view utf8, std::size_t i) {
  const auto byte = [&](std::size_t k) {
    return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0u;
  };
  const unsigned b0 = byte(0);
  if (b0 == ' ' || (b0 >= 9 && b0 <= 13)) return 1;
  if (b0 == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
  if (b0 == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;
  if (b0 == 0xE2 && byte(1) == 0x80) {
    const unsigned b2 = byte(2);
    if (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) return 3;
  }
  if (b0 == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;
  if (b0 == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;
  return 0;
}

// The start of the last character of utf8 (which is valid UTF-8).
std::size_t LastCharacterStart(std::string_view utf8) {
  std::size_t i = utf8.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) --i;
  return i;
}

std::string_view TrimBlanks(std::string_view utf8) {
  while (!utf8.empty()) {
    const std::size_t n = BlankAt(utf8, 0);
    if (n == 0) break;
    utf8.remove_prefix(n);
  }
  while (!utf8.empty()) {
    const std::size_t last = LastCharacterStart(utf8);
    if (BlankAt(utf8, last) != utf8.size() - last) break;
    utf8.remove_suffix(utf8.size() - last);
  }
  return utf8;
}

// Every ASCII character a strict parse refuses, percent-encoded; the rest as it is.
std::string EncodeRefusedCharacters(std::string_view utf8) {
  static constexpr std::string_view kRefused = "\"<>\\^`{|}";
  std::string encoded;
  encoded.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const bool escape =
        c == '%' && i + 2 < utf8.size() && IsHexDigit(utf8[i + 1]) && IsHexDigit(utf8[i + 2]);
    if ((c == '%' && !escape) || c <= 0x20 || c == 0x7f ||
        kRefused.find(static_cast<char>(c)) != kNone) {
      AppendEscape(encoded, c);
    } else {
      encoded += static_cast<char>(c);
    }
  }
  return encoded;
}

bool IsUnreserved(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// A part of the address (user information, path, query or fragment; every % starts an escape)
// in normal form, appended to `to`. A '#' in the fragment is escaped.
void AppendPart(std::string& to, std::string_view part, bool fragment) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    if (c == '%') {
      const int value = HexValue(part[i + 1]) * 16 + HexValue(part[i + 2]);
      if (IsUnreserved(value)) {
        to += static_cast<char>(value);
      } else {
        AppendEscape(to, static_cast<unsigned char>(value));
      }
      i += 2;
    } else if (c >= 0x80 || (fragment && c == '#')) {
      AppendEscape(to, c);
    } else {
      to += static_cast<char>(c);
    }
  }
}

// The port's digits as a number, or nothing when one is not a digit or the number is above
// 65535. The number wraps as a 64-bit one would, like the parse the window had.
std::optional<unsigned> ReadPort(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<unsigned>(value);
}

// A registered name in lower case: labels of ASCII letters, digits, '-' and '_', each 1 to 63
// characters, none starting or ending with '-', a single '.' at the end allowed.
std::optional<std::string> RegisteredName(std::string_view host) {
  std::string name;
  std::size_t label = 0;
  for (std::size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      const bool lastDot = i + 1 == host.size();
      if (label == 0 || label > 63) return std::nullopt;
      if (name.back() == '-') return std::nullopt;
      if (i == host.size()) break;
      name += '.';
      label = 0;
      if (lastDot) break;
      continue;
    }
    const char c = AsciiLower(host[i]);
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed || (label == 0 && c == '-')) return std::nullopt;
    name += c;
    ++label;
  }
  return name;
}

// An IPvFuture host, "[v" then one hex digit, '.', and letters, digits, sub-delimiters, ':', '-',
// '.', '_' or '~', with the version in upper case; else nothing.
std::optional<std::string> FutureHost(std::string_view host) {
  static constexpr std::string_view kAllowed = "!$&'()*+,;=:-._~";
  if (host.size() < 6 || !IsHexDigit(host[2]) || host[3] != '.') return std::nullopt;
  for (const char c : host.substr(4, host.size() - 5)) {
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric && kAllowed.find(c) == kNone) return std::nullopt;
  }
  std::string normal(host);
  if (normal[2] >= 'a') normal[2] = static_cast<char>(normal[2] - 0x20);
  return normal;
}

// An IPv6 host in brackets in the normal form inet_ntop writes (lower case, no leading zeros, the
// first longest run of two or more zero groups as "::", an IPv4-mapped address ending in four
// decimal parts), with a zone after a single "%25" in the form of the other parts; else nothing.
std::optional<std::string> Ip6Host(std::string_view host) {
  std::string_view address = host.substr(1, host.size() - 2);
  std::string_view zone;
  const std::size_t zoneStart = address.find("%25");
  if (zoneStart != kNone && address.rfind("%25") == zoneStart) {
    zone = address.substr(zoneStart + 3);
    address = address.substr(0, zoneStart);
    if (zone.empty()) return std::nullopt;
  }
  in6_addr ip{};
  if (inet_pton(AF_INET6, std::string(address).c_str(), &ip) != 1) return std::nullopt;
  char text[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, &ip, text, sizeof text);
  std::string normal = '[' + std::string(text);
  if (!zone.empty()) {
    normal += "%25";
    AppendPart(normal, zone, false);
  }
  return normal + ']';
}

// The host in normal form: in brackets an IPv6 or IPvFuture address; an IPv4 address in any form
// inet_aton reads becomes four decimal parts; anything else must be a registered name.
std::optional<std::string> NormalHost(std::string_view host) {
  if (host.empty()) return std::nullopt;
  if (host.front() == '[') {
    if (host.size() < 2 || host.back() != ']') return std::nullopt;
    if (host.size() > 5 && host[1] == 'v') return FutureHost(host);
    return Ip6Host(host);
  }
  for (const char c : host) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '%') return std::nullopt;
  }
  in_addr ip{};
  const std::string copy(host);
  if (inet_aton(copy.c_str(), &ip) != 0) {
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &ip, text, sizeof text);
    return std::string(text);
  }
  return RegisteredName(host);
}

// The scheme in lower case when the address starts with "http:" or "https:", else nothing.
std::optional<std::string> WebScheme(std::string_view address, std::size_t colon) {
  if (colon == kNone) return std::nullopt;
  std::string scheme;
  for (const char c : address.substr(0, colon)) scheme += AsciiLower(c);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  return scheme;
}
}  // namespace

std::optional<std::string> OpenableAddress(std::string_view address) {
  const std::string url = EncodeRefusedCharacters(TrimBlanks(GbkToUtf8(address).str()));
  const std::string_view s = url;

  // The delimiters: the scheme's colon and the query's '?' count before the first '#' only.
  std::size_t colon = kNone, question = kNone;
  const std::size_t hash = s.find('#');
  for (std::size_t i = 0; i < std::min(hash, s.size()) && question == kNone; ++i) {
    if (s[i] == ':' && colon == kNone) colon = i;
    if (s[i] == '?') question = i;
  }
  const std::optional<std::string> scheme = WebScheme(s, colon);
  if (!scheme) return std::nullopt;

  // "//" authority, then the path up to the query or fragment.
  const std::size_t hierStart = colon + 1;
  const std::size_t hierEnd = std::min({question, hash, s.size()});
  if (hierEnd - hierStart < 2 || s.substr(hierStart, 2) != "//") return std::nullopt;
  std::size_t authorityEnd = s.find('/', hierStart + 2);
  if (authorityEnd > hierEnd) authorityEnd = hierEnd;
  std::string_view authority = s.substr(hierStart + 2, authorityEnd - hierStart - 2);

  std::string normal = *scheme + "://";
  const std::size_t at = authority.find('@');
  if (at != kNone) {
    const std::string_view userInfo = authority.substr(0, at);
    if (userInfo.find_first_of("[]") != kNone) return std::nullopt;
    AppendPart(normal, userInfo, false);
    normal += '@';
    authority.remove_prefix(at + 1);
  }
  std::optional<unsigned> port;
  // The port's colon is the last one, unless it comes before the end of a host in brackets.
  std::size_t portColon = authority.rfind(':');
  if (!authority.empty() && authority.front() == '[' && authority.find(']') > portColon) {
    portColon = kNone;
  }
  if (portColon != kNone) {
    if (portColon + 1 < authority.size()) {
      port = ReadPort(authority.substr(portColon + 1));
      if (!port) return std::nullopt;
    }
    authority = authority.substr(0, portColon);
  }
  const std::optional<std::string> host = NormalHost(authority);
  if (!host) return std::nullopt;
  normal += *host;
  if (port) normal += ':' + std::to_string(*port);

  AppendPart(normal, s.substr(authorityEnd, hierEnd - authorityEnd), false);
  if (question != kNone && question < hash) {
    normal += '?';
    AppendPart(normal, s.substr(question + 1, std::min(hash, s.size()) - question - 1), false);
  }
  if (hash != kNone) {
    normal += '#';
    AppendPart(normal, s.substr(hash + 1), true);
  }
  return normal;
}
