#include "results/openable_address.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gbk_literal.h"

namespace {
struct GateCase {
  const char* name;
  const char* address;  // GBK, as the rows hold it
  const char* opened;   // what reaches the opener; empty: refused
};

class OpenableAddressTest : public testing::TestWithParam<GateCase> {};

TEST_P(OpenableAddressTest, OpensOnlyWebAddressesInTheirEncodedForm) {
  const GateCase& c = GetParam();
  const std::optional<std::string> opened = OpenableAddress(c.address);
  if (*c.opened == '\0') {
    EXPECT_FALSE(opened.has_value()) << *opened;
  } else {
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, c.opened);
  }
}

// The window's cases first, then the host, port and normal-form rules, then hosts in brackets.
INSTANTIATE_TEST_SUITE_P(
    Gate, OpenableAddressTest,
    testing::Values(
        GateCase{"item", "http://item.market.example/i?id=7", "http://item.market.example/i?id=7"},
        GateCase{"upper_case_scheme", "HTTP://item.market.example/x",
                 "http://item.market.example/x"},
        GateCase{"port_and_query", "http://item.market.example:8080/i?id=1&a=b",
                 "http://item.market.example:8080/i?id=1&a=b"},
        GateCase{"no_host", "http:///x", ""}, GateCase{"scheme_only", "http:", ""},
        GateCase{"ftp", "ftp://item.market.example/x", ""},
        GateCase{"data", "data:text/html,<b>x</b>", ""},
        GateCase{"protocol_relative", "//item.market.example/x", ""},
        GateCase{"blank_host", "http:// /x", ""},
        GateCase{"javascript_with_blanks", " javascript:alert( 1) ", ""},
        GateCase{"file_with_a_stray_percent", "file:///tmp/50%", ""},
        GateCase{"blanks_around", " \t\u3000http://item.market.example/x \r\n"_gbk,
                 "http://item.market.example/x"},
        GateCase{"space_inside", "http://item.market.example/a b",
                 "http://item.market.example/a%20b"},
        GateCase{"shell_text", "http://a.example/;rm -rf ~", "http://a.example/;rm%20-rf%20~"},
        GateCase{"bar_and_braces", "http://a.example/x?q={a|b}",
                 "http://a.example/x?q=%7Ba%7Cb%7D"},
        GateCase{"caret_and_backtick", "http://a.example/^`", "http://a.example/%5E%60"},
        GateCase{"quote_and_angle_brackets", "https://a.example/\"<x>\"",
                 "https://a.example/%22%3Cx%3E%22"},
        GateCase{"backslash", "http://a.example/a\\b", "http://a.example/a%5Cb"},
        GateCase{"stray_percent", "http://a.example/50%off", "http://a.example/50%25off"},
        GateCase{"percent_at_the_end", "http://a.example/a%", "http://a.example/a%25"},
        GateCase{"percent_before_one_hex_digit", "http://a.example/%4", "http://a.example/%254"},
        GateCase{"escapes_kept", "http://a.example/a%20b%2Fc", "http://a.example/a%20b%2Fc"},
        GateCase{"tab_inside", "http://a.example/a\tb", "http://a.example/a%09b"},
        GateCase{"non_ascii_path", "http://a.example/商品?q=红"_gbk,
                 "http://a.example/%E5%95%86%E5%93%81?q=%E7%BA%A2"},
        GateCase{"unreserved_escapes_decoded", "http://a.example/%41%7e%2f",
                 "http://a.example/A~%2F"},
        GateCase{"hash_in_fragment", "http://a.example/x#a#b", "http://a.example/x#a%23b"},
        GateCase{"host_lower_case", "https://Item.Market.EXAMPLE", "https://item.market.example"},
        GateCase{"trailing_dot", "http://a.example./", "http://a.example./"},
        GateCase{"empty_label", "http://a..example/", ""},
        GateCase{"label_ends_in_hyphen", "http://a-.example/", ""},
        GateCase{"label_of_64",
                 "http://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.example/",
                 ""},
        GateCase{"sub_delimiter_in_host", "http://a!b.example/", ""},
        GateCase{"escape_in_host", "http://a%41.example/", ""},
        GateCase{"short_ipv4", "http://127.1/", "http://127.0.0.1/"},
        GateCase{"hex_ipv4", "http://0x7f.0.0.1:80/", "http://127.0.0.1:80/"},
        GateCase{"not_ipv4", "http://256.0.0.1/", "http://256.0.0.1/"},
        GateCase{"port_leading_zeros", "http://a.example:0080/x", "http://a.example:80/x"},
        GateCase{"empty_port", "http://a.example:/x", "http://a.example/x"},
        GateCase{"port_too_large", "http://a.example:65536/x", ""},
        GateCase{"port_not_digits", "http://a.example:8a/x", ""},
        GateCase{"port_without_host", "http://:80/x", ""},
        GateCase{"user_info", "http://u%41:p@a.example/x", "http://uA:p@a.example/x"},
        GateCase{"bracket_in_user_info", "http://u[@a.example/x", ""},
        GateCase{"ipv6_loopback", "http://[::1]/", "http://[::1]/"},
        GateCase{"ipv6_upper_case", "http://[2001:DB8::A]/x", "http://[2001:db8::a]/x"},
        GateCase{"ipv6_leading_zeros", "http://[2001:0db8:0000:0000:0000:0000:0000:0001]/",
                 "http://[2001:db8::1]/"},
        GateCase{"ipv6_longest_zero_run", "http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/"},
        GateCase{"ipv6_first_of_equal_runs", "http://[1:0:0:2:3:0:0:4]/", "http://[1::2:3:0:0:4]/"},
        GateCase{"ipv6_one_zero_group_kept", "http://[1:0:2:3:4:5:6:7]/",
                 "http://[1:0:2:3:4:5:6:7]/"},
        GateCase{"ipv6_double_colon_for_one_group", "http://[1:2:3:4:5:6:7::]/",
                 "http://[1:2:3:4:5:6:7:0]/"},
        GateCase{"ipv6_all_zero", "http://[0:0:0:0:0:0:0:0]/", "http://[::]/"},
        GateCase{"ipv4_mapped", "http://[::FFFF:1.2.3.4]/", "http://[::ffff:1.2.3.4]/"},
        GateCase{"ipv4_mapped_in_hex", "http://[::ffff:0102:0304]/", "http://[::ffff:1.2.3.4]/"},
        GateCase{"ipv4_compatible", "http://[::1.2.3.4]/", "http://[::1.2.3.4]/"},
        GateCase{"ipv4_compatible_below_65536", "http://[::0.0.1.1]/", "http://[::101]/"},
        GateCase{"ipv4_tail_after_other_groups", "http://[1::1.2.3.4]/", "http://[1::102:304]/"},
        GateCase{"ipv6_port", "http://[::1]:0080/x", "http://[::1]:80/x"},
        GateCase{"ipv6_empty_port", "http://[::1]:/x", "http://[::1]/x"},
        GateCase{"ipv6_port_too_large", "http://[::1]:65536/x", ""},
        GateCase{"ipv6_zone", "http://[FE80::1%25Eth0]:80/", "http://[fe80::1%25Eth0]:80/"},
        GateCase{"ipv6_zone_with_a_bare_percent", "http://[fe80::1%eth0]/",
                 "http://[fe80::1%25eth0]/"},
        GateCase{"ipv6_zone_escapes", "http://[fe80::1%25a%41%2f 网]/"_gbk,
                 "http://[fe80::1%25aA%2F%20%E7%BD%91]/"},
        GateCase{"ipv6_empty_zone", "http://[fe80::1%25]/", ""},
        GateCase{"ipv6_two_zones", "http://[fe80::1%25a%25b]/", ""},
        GateCase{"ipv6_five_hex_digits", "http://[00001::1]/", ""},
        GateCase{"ipv6_two_double_colons", "http://[1::2::3]/", ""},
        GateCase{"ipv6_seven_groups", "http://[1:2:3:4:5:6:7]/", ""},
        GateCase{"ipv6_nine_groups", "http://[1:2:3:4:5:6:7:8:9]/", ""},
        GateCase{"ipv4_tail_with_leading_zero", "http://[::01.2.3.4]/", ""},
        GateCase{"ipv4_tail_of_three_parts", "http://[::1.2.3]/", ""},
        GateCase{"ipv4_in_brackets", "http://[1.2.3.4]/", ""},
        GateCase{"escape_in_ipv6", "http://[::%31]/", ""},
        GateCase{"text_after_brackets", "http://[::1]x/", ""},
        GateCase{"no_closing_bracket", "http://[::1/", ""},
        GateCase{"empty_brackets", "http://[]/", ""},
        GateCase{"plus_before_a_group", "http://[+1::1]/", ""},
        GateCase{"hex_prefix_before_a_group", "http://[0x1::1]/", ""},
        GateCase{"tail_after_eight_groups", "http://[1:2:3:4:5:6:7:8:9::]/", ""},
        GateCase{"ipvfuture", "http://[va.Host:8!$&'()*+,;=-._~]:80/",
                 "http://[vA.Host:8!$&'()*+,;=-._~]:80/"},
        GateCase{"ipvfuture_upper_case_v", "http://[V7.x]/", ""},
        GateCase{"ipvfuture_two_digit_version", "http://[v77.x]/", ""},
        GateCase{"ipvfuture_empty", "http://[v7.]/", ""},
        GateCase{"ipvfuture_escape", "http://[v7.x%41]/", ""},
        GateCase{"host_beyond_ascii_refused", "http://商品.example/"_gbk, ""},
        GateCase{"colon_after_query", "http?x:y", ""}, GateCase{"empty", "", ""}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });
}  // namespace
