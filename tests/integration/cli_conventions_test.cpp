// deal-harvester-cli's conventions: -h/--help and --version answer at once, before any request;
// --json prints the rows as JSON Lines whose cells read exactly as the TSV cells; JsonString
// escapes what a JSON reader needs escaped.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "integration/cli_harness.h"
#include "output/json_lines.h"
#include "project/version.h"
#include "text/gbk_literal.h"

namespace cli_test {
namespace {

// Reads one JSON Lines object of string values as written by JsonRow: its keys and values in
// order. Fails the test on anything else.
bool DecodeJsonObject(const std::string& line, std::vector<std::string>& keys,
                      std::vector<std::string>& values) {
  std::size_t at = 0;
  auto string = [&](std::string& out) {
    if (at >= line.size() || line[at] != '"') return false;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
      const unsigned char ch = static_cast<unsigned char>(line[at]);
      if (ch < 0x20) return false;  // raw control characters are not JSON
      if (ch != '\\') {
        out += line[at];
        continue;
      }
      if (++at >= line.size()) return false;
      switch (line[at]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (at + 4 >= line.size()) return false;
          const long code = std::stol(line.substr(at + 1, 4), nullptr, 16);
          if (code >= 0x80) return false;  // only the escapes JsonString writes
          out += static_cast<char>(code);
          at += 4;
          break;
        }
        default:
          return false;
      }
    }
    return at++ < line.size();
  };
  if (line.empty() || line[at++] != '{') return false;
  while (true) {
    std::string key, value;
    if (!string(key) || at >= line.size() || line[at++] != ':' || !string(value)) return false;
    keys.push_back(key);
    values.push_back(value);
    if (at < line.size() && line[at] == ',') {
      ++at;
      continue;
    }
    return at + 1 == line.size() && line[at] == '}';
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

class CliConventionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { market_ = new MarketProcess(); }
  static void TearDownTestSuite() { delete market_; }
  void SetUp() override { ASSERT_GT(market_->port(), 0) << "sample-market did not start"; }
  static MarketProcess* market_;
};
MarketProcess* CliConventionsTest::market_ = nullptr;

TEST_F(CliConventionsTest, HelpAndVersionAnswerOnStdoutWithoutARequest) {
  const std::size_t before = market_->Requests().size();
  const std::string version = std::string("deal-harvester-cli ") + project::kVersion + "\n";
  EXPECT_EQ(version, "deal-harvester-cli 1.20\n");
  struct Case {
    std::vector<std::string> args;
    bool help;
  };
  const std::vector<Case> cases = {
      {{"--help"}, true},
      {{"-h"}, true},
      {{"deals", "--help"}, true},
      {{"clearance", "-h"}, true},
      {{"deals", "--channels", U8("九块邮"_gbk), "--help"}, true},
      {{"--version"}, false},
      {{"clearance", U8("年末清仓夜场"_gbk), "--version"}, false},
  };
  std::string help;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CliRun run = RunCli(c.args, market_->Proxy());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    if (c.help) {
      EXPECT_EQ(run.out.rfind("Usage: deal-harvester-cli", 0), 0u) << run.out;
      if (help.empty()) help = run.out;
      EXPECT_EQ(run.out, help);
    } else {
      EXPECT_EQ(run.out, version);
    }
  }
  // The help names every sub-command, option, channel, panel and exit code.
  const std::vector<std::string> named = {
      "deals",
      "clearance PANEL",
      "--channels LIST",
      "--categories LIST",
      "--price-below N",
      "--discount-below X",
      "--sort COL",
      "--search KEYWORD",
      "--json",
      "-h, --help",
      "--version",
      U8("九块邮"_gbk),
      U8("聚划算"_gbk),
      U8("卷皮折扣"_gbk),
      U8("天天特价"_gbk),
      U8("年末清仓白天1"_gbk),
      U8("年末清仓白天2"_gbk),
      U8("年末清仓夜场"_gbk),
      U8("都市型男"_gbk),
      "Exit status",
      "  0  ",
      "  2  ",
      "  3  ",
      "number title original_price price discount source address"};
  for (const std::string& name : named) {
    EXPECT_NE(help.find(name), std::string::npos) << "the help lacks " << name;
  }
  EXPECT_EQ(market_->Requests().size(), before);
}

// A help or version flag taken as an option's value is that value, not a request for help.
TEST_F(CliConventionsTest, FlagsAsValuesAreValues) {
  const CliRun run = RunCli({"deals", "--sort", "--help"}, market_->Proxy());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
}

TEST_F(CliConventionsTest, JsonLinesHoldTheTsvCellsUnderTheColumnKeys) {
  const std::vector<std::string> args = {"deals", "--channels", U8("九块邮,卷皮折扣"_gbk), "--sort",
                                         "3"};
  const CliRun tsv = RunCli(args, market_->Proxy());
  std::vector<std::string> jsonArgs = args;
  jsonArgs.emplace_back("--json");
  const CliRun json = RunCli(jsonArgs, market_->Proxy());
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const std::vector<Row> rows = tsv.Rows();
  ASSERT_FALSE(rows.empty());
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), rows.size());
  const std::vector<std::string> keys(kJsonRowKeys.begin(), kJsonRowKeys.end());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> lineKeys, values;
    ASSERT_TRUE(DecodeJsonObject(lines[r], lineKeys, values)) << lines[r];
    EXPECT_EQ(lineKeys, keys);
    EXPECT_EQ(values, rows[r]) << "row " << r;
  }
  // The log is the same either way.
  EXPECT_EQ(json.Messages(), tsv.Messages());
}

TEST(JsonStringTest, EscapesWhatJsonNeedsAndKeepsTheRest) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"", "\"\""},
      {"plain 9.9", "\"plain 9.9\""},
      {"a\"b", "\"a\\\"b\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"tab\tcr\rlf\n", "\"tab\\tcr\\rlf\\n\""},
      {std::string("nul\0bell\x07 esc\x1b del\x7f", 19),
       "\"nul\\u0000bell\\u0007 esc\\u001b del\\u007f\""},
      {U8("九块邮 ☆"_gbk), "\"" + U8("九块邮 ☆"_gbk) + "\""},
      {"</script>", "\"</script>\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json);
    std::vector<std::string> keys, values;
    std::array<Utf8Text, 7> cells;
    cells.fill(Utf8Text(c.text));
    const std::string row = JsonRow(cells).str();
    ASSERT_TRUE(DecodeJsonObject(row.substr(0, row.size() - 1), keys, values));
    EXPECT_EQ(values, std::vector<std::string>(7, c.text));
  }
}

}  // namespace
}  // namespace cli_test
