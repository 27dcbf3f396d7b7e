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
// A host in brackets is an IPv6 address as inet_pton reads it, written as inet_ntop writes it
// (lower case, the longest run of zero groups as "::"), with an optional zone after "%25" in the
// form of the other parts; or an IPvFuture address ("[v1.x]", the version in upper case).
// The window's former gate, QUrl, took more in brackets: fields with a '+' or "0x" in front
// ("[+1::1]", "[0x1::1]") and anything between eight full groups and a closing "::"; those are
// refused here. Hosts beyond ASCII (internationalised names) are refused too.
// OpenableAddress("http://item.market.example/i?id=7") is "http://item.market.example/i?id=7";
// OpenableAddress(" http://a.example/50% off ") is "http://a.example/50%25%20off";
// OpenableAddress("http://[2001:DB8:0:0::1]:8080/") is "http://[2001:db8::1]:8080/";
// OpenableAddress("file:///etc") and OpenableAddress("javascript:alert(1)") are nothing.
std::optional<std::string> OpenableAddress(std::string_view address);
