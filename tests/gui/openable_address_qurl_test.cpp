// The gate without Qt against the gate the window had: QUrl's strict parse of the trimmed address
// with the refused ASCII characters encoded. Both must accept the same addresses and give the
// same fully encoded form, except for the hosts the gate refuses on purpose: names beyond ASCII,
// and the IPv6 fields QUrl reads too leniently ("+1", "0x1", a tail after eight groups). The
// addresses are built from pieces that probe each rule, many at random.
#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "results/openable_address.h"
#include "text/gbk.h"

namespace {
bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The window's former gate, word for word.
QUrl QtGate(const std::string& gbk) {
  const QString address = QString::fromStdString(GbkToUtf8(gbk).str()).trimmed();
  static const QString refused = QStringLiteral("\"<>\\^`{|}");
  QString text;
  for (qsizetype i = 0; i < address.size(); ++i) {
    const QChar c = address[i];
    const bool escape = c == u'%' && i + 2 < address.size() && IsHexDigit(address[i + 1]) &&
                        IsHexDigit(address[i + 2]);
    if ((c == u'%' && !escape) || c.unicode() <= 0x20 || c.unicode() == 0x7f ||
        refused.contains(c)) {
      text += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
    } else {
      text += c;
    }
  }
  QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return QUrl();
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
    return QUrl();
  }
  return url;
}

struct Piece {
  const char* text;
  bool refusedOnPurpose = false;  // a host the gate refuses where QUrl took it
};

// Pieces as UTF-8; the address is converted to GBK before both gates read it.
const std::vector<Piece> kBlanks = {{""},
                                    {" "},
                                    {"\t"},
                                    {"\r\n"},
                                    {"\xe3\x80\x80"},
                                    {"\xc2\xa0"},
                                    {"\xe2\x80\x83"},
                                    {"\xe2\x80\xa8"},
                                    {"\x0b"}};
const std::vector<Piece> kSchemes = {
    {"http://"}, {"https://"}, {"HTTP://"},  {"hTtPs://"},  {"http:/"},
    {"http:"},   {"ftp://"},   {"//"},       {"http+x://"}, {"javascript:"},
    {"file://"}, {"htt p://"}, {"http?://"}, {""}};
const std::vector<Piece> kUserInfos = {
    {""},      {""},           {""},    {"u@"},   {"u:p@"},
    {"@"},     {"u%41:p%7e@"}, {"u[@"}, {"u p@"}, {"\xe7\xba\xa2@"},
    {"u:p:w@"}};
const std::vector<Piece> kHosts = {
    {"item.market.example"},
    {"A.Example"},
    {"a_b.example"},
    {"a..b"},
    {".a"},
    {"a."},
    {"a.."},
    {"-a.example"},
    {"a-.example"},
    {"a--b.example"},
    {"xn--"},
    {"xn--fiqs8s.example"},
    {"127.0.0.1"},
    {"127.1"},
    {"0x7f.0.0.1"},
    {"010.0.0.1"},
    {"123"},
    {"4294967296"},
    {"1.2.3.4."},
    {"256.0.0.1"},
    {"0x"},
    {"08"},
    {"a!b"},
    {"a%41"},
    {""},
    {" "},
    {"a b"},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.example"},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.example"},
    {"[::1]"},
    {"[::]"},
    {"[2001:DB8:0:0:1:0:0:1]"},
    {"[0:0:0:0:0:0:0:1]"},
    {"[1:0:0:2:0:0:0:3]"},
    {"[2001:db8:0:1:1:1:1:1]"},
    {"[0001:0db8::0]"},
    {"[1:2:3:4:5:6:7::]"},
    {"[::2:3:4:5:6:7:8]"},
    {"[::FFFF:1.2.3.4]"},
    {"[::ffff:0102:0304]"},
    {"[::1.2.3.4]"},
    {"[::0.0.1.1]"},
    {"[::0.1.0.0]"},
    {"[1::1.2.3.4]"},
    {"[::ffff:0:0]"},
    {"[00001::1]"},
    {"[::01.2.3.4]"},
    {"[::1.2.3]"},
    {"[::256.2.3.4]"},
    {"[1.2.3.4]"},
    {"[1::2::3]"},
    {"[:::1]"},
    {"[:1::2]"},
    {"[1::2:]"},
    {"[1:2:3:4:5:6:7]"},
    {"[1:2:3:4:5:6:7:8:9]"},
    {"[1:2:3:4:5:6:7:8::1]"},
    {"[-1::1]"},
    {"[::%31]"},
    {"[:: 1]"},
    {"[]"},
    {"[::1"},
    {"::1]"},
    {"[::1]x"},
    {"[[::1]]"},
    {"[fe80::1%25eth0]"},
    {"[fe80::1%eth0]"},
    {"[FE80::1%25ETH0]"},
    {"[fe80::1%25]"},
    {"[fe80::1%25a%25b]"},
    {"[fe80::1%25a%41%2f%c3%a9]"},
    {"[fe80::1%25a:b!$&'()*+,;=]"},
    {"[fe80::1%25a]b]"},
    {"[fe80::1%25\xe7\xbd\x91]"},
    {"[::ffff:1.2.3.4%25x]"},
    {"[%25eth0]"},
    {"[v7.x]"},
    {"[va.Host:8!$&'()*+,;=-._~]"},
    {"[V7.x]"},
    {"[v7.]"},
    {"[v77.x]"},
    {"[vg.x]"},
    {"[v.x]"},
    {"[v7.x%41]"},
    {"[v7.x y]"},
    {"[v7.\xe7\xbd\x91]"},
    {"[+1::1]", true},
    {"[0x1::1]", true},
    {"[1:+2::3]", true},
    {"[1:2:3:4:5:6:7:8::]", true},
    {"[1:2:3:4:5:6:7:8:9::]", true},
    {"\xe5\x95\x86\xe5\x93\x81.example", true},
    {"\xef\xbc\xa1.example", true},
    {"a\"b"},
    {"a{b"}};
const std::vector<Piece> kPorts = {{""},       {""},       {":"},   {":80"}, {":0080"},
                                   {":65535"}, {":65536"}, {":8a"}, {":-1"}, {": 80"}};
const std::vector<Piece> kPaths = {{""},
                                   {"/"},
                                   {"/x"},
                                   {"/a b"},
                                   {"/50%off"},
                                   {"/a%"},
                                   {"/%4"},
                                   {"/a%20b%2fc"},
                                   {"/%41%7e%5F"},
                                   {"/\xe5\x95\x86\xe5\x93\x81"},
                                   {"/;rm -rf ~"},
                                   {"/^`\"<x>\\|{}"},
                                   {"/[]!$&'()*+,;=:@"},
                                   {"/a\tb"},
                                   {"/%e5%95"},
                                   {"/\x7f"},
                                   {"//x"},
                                   {"/?"},
                                   {"/\xe2\x82\xac"}};
const std::vector<Piece> kQueries = {
    {""},       {""},    {"?"}, {"?id=1&a=b"}, {"?q={a|b}"}, {"?q=\xe7\xba\xa2"}, {"?a=%26%3d%41"},
    {"?x:y?z"}, {"?a b"}};
const std::vector<Piece> kFragments = {
    {""}, {""}, {"#"}, {"#f"}, {"#a#b"}, {"#%23%41"}, {"#\xe5\x95\x86"}, {"#a b%"}};

void ExpectSameGate(const std::string& utf8, bool refusedOnPurpose) {
  const std::string gbk = Utf8ToGbk(Utf8Text(utf8));
  const QUrl qt = QtGate(gbk);
  const std::optional<std::string> ours = OpenableAddress(gbk);
  if (ours) {
    ASSERT_TRUE(qt.isValid()) << utf8 << " -> " << *ours;
    EXPECT_EQ(*ours, qt.toString(QUrl::FullyEncoded).toStdString()) << utf8;
    // The window reads the gate's form again.
    EXPECT_TRUE(QUrl(QString::fromStdString(*ours), QUrl::StrictMode).isValid()) << *ours;
  } else if (!refusedOnPurpose) {
    EXPECT_FALSE(qt.isValid()) << utf8 << " -> " << qt.toString(QUrl::FullyEncoded).toStdString();
  }
}

TEST(OpenableAddressAgainstQUrl, EveryHostWithEveryPort) {
  for (const Piece& host : kHosts) {
    for (const Piece& port : kPorts) {
      ExpectSameGate(std::string("http://") + host.text + port.text + "/x", host.refusedOnPurpose);
    }
  }
}

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string joined;
  for (const std::string_view piece : pieces) joined += piece;
  return joined;
}

TEST(OpenableAddressAgainstQUrl, EveryPieceOfEveryOtherPart) {
  for (const auto* part : {&kBlanks, &kSchemes, &kUserInfos, &kPaths, &kQueries, &kFragments}) {
    for (const Piece& piece : *part) {
      const std::string_view p = piece.text;
      const std::string_view base = "http://a.example";
      if (part == &kBlanks) ExpectSameGate(Joined({p, base, "/x", p}), false);
      if (part == &kSchemes) ExpectSameGate(Joined({p, "a.example/x"}), false);
      if (part == &kUserInfos) ExpectSameGate(Joined({"http://", p, "a.example/x"}), false);
      if (part == &kPaths) ExpectSameGate(Joined({base, p}), false);
      if (part == &kQueries) ExpectSameGate(Joined({base, "/x", p}), false);
      if (part == &kFragments) ExpectSameGate(Joined({base, "/x", p}), false);
    }
  }
}

TEST(OpenableAddressAgainstQUrl, RandomAddressesFromThePieces) {
  std::mt19937 random(22);
  const auto pick = [&random](const std::vector<Piece>& pieces) -> const Piece& {
    return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
  };
  for (int i = 0; i < 20000; ++i) {
    const Piece& host = pick(kHosts);
    const std::string address = std::string(pick(kBlanks).text) + pick(kSchemes).text +
                                pick(kUserInfos).text + host.text + pick(kPorts).text +
                                pick(kPaths).text + pick(kQueries).text + pick(kFragments).text +
                                pick(kBlanks).text;
    ExpectSameGate(address, host.refusedOnPurpose);
    if (HasFatalFailure()) return;
  }
}

// Every single character after the host, escaped and as it is.
TEST(OpenableAddressAgainstQUrl, EveryByteInEveryPart) {
  for (int c = 1; c < 0x80; ++c) {
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02x", c);
    for (const std::string& piece : {std::string(1, static_cast<char>(c)), std::string(escape)}) {
      ExpectSameGate("http://a.example/" + piece, false);
      ExpectSameGate("http://a.example/x?" + piece, false);
      ExpectSameGate("http://a.example/x#" + piece, false);
      ExpectSameGate("http://u" + piece + "@a.example/", false);
      ExpectSameGate("http://a" + piece + "b.example/", false);
      ExpectSameGate("http://[fe80::1%25a" + piece + "]/", false);
      ExpectSameGate("http://[v7.a" + piece + "]/", false);
    }
  }
}
}  // namespace
