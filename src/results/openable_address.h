// The gate between an item's address and the desktop's opener. Addresses come from pages anyone
// can write; only an absolute http or https address with a host may reach a browser. The window
// and the CLI's watch both ask this gate, so both follow the same rules; it needs no toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// OpenableAddress: the address (GBK) as the absolute http or https address the opener is given,
// percent-encoded ASCII, or nothing for anything else (empty, relative, another scheme, no host,
// a malformed host or port). The reading is tolerant of what pages hold: blanks around the
// address (the ideographic space included) are dropped, and the ASCII characters a strict
// parse refuses (blanks and control characters, " < > \ ^ ` { | }, and a % that does not start
// an escape) are percent-encoded. The result is in normal form: scheme and host lower case,
// characters beyond ASCII as UTF-8 escapes, escapes in upper case, escaped letters, digits and
// - . _ ~ unescaped, the port without leading zeros, an IPv4 host written in four decimal parts.
// Hosts in brackets (IPv6) and hosts beyond ASCII are refused.
// OpenableAddress("http://item.market.example/i?id=7") is "http://item.market.example/i?id=7";
// OpenableAddress(" http://a.example/50% off ") is "http://a.example/50%25%20off";
// OpenableAddress("file:///etc") and OpenableAddress("javascript:alert(1)") are nothing.
std::optional<std::string> OpenableAddress(std::string_view address);
