// deal-harvester-cli's --csv read back by an RFC 4180 reader: a header record of the --json keys,
// then the TSV's rows cell for cell (a cell a spreadsheet would run as a formula behind a
// leading '), CR LF line ends, no byte-order mark; --csv with --json is a usage error.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "integration/cli_harness.h"
#include "output/json_lines.h"
#include "text/gbk_literal.h"

namespace cli_test {
namespace {

// ReadCsv: the records of text as RFC 4180 has them: each ends in CR LF, fields are separated
// by commas, a field in double quotes may hold commas, CR, LF and doubled double quotes. False
// on anything else: a bare CR or LF, a quote inside an unquoted field, text after a closing
// quote, a last record without its CR LF.
bool ReadCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::vector<std::string> record;
    while (true) {
      std::string field;
      if (text[at] == '"') {
        for (++at;; ++at) {
          if (at >= text.size()) return false;
          if (text[at] == '"') {
            if (at + 1 >= text.size() || text[at + 1] != '"') break;
            ++at;
          }
          field += text[at];
        }
        ++at;
      } else {
        for (; at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n'; ++at) {
          if (text[at] == '"') return false;
          field += text[at];
        }
      }
      record.push_back(field);
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      if (text.compare(at, 2, "\r\n") != 0) return false;
      at += 2;
      break;
    }
    records.push_back(record);
  }
  return true;
}

// The TSV cell as CSV should hold it: with a leading ' when a spreadsheet would run it as a
// formula (it begins with =, +, -, @, TAB or CR) and it is not a plain number.
std::string GuardedCell(const std::string& cell) {
  static const std::regex plainNumber("[+-]?[0-9]+(\\.[0-9]+)?");
  const bool formulaLike =
      !cell.empty() && std::string("=+-@\t\r").find(cell[0]) != std::string::npos;
  return formulaLike && !std::regex_match(cell, plainNumber) ? "'" + cell : cell;
}

class CliCsvTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { market_ = new MarketProcess(); }
  static void TearDownTestSuite() { delete market_; }
  void SetUp() override { ASSERT_GT(market_->port(), 0) << "sample-market did not start"; }
  static MarketProcess* market_;
};
MarketProcess* CliCsvTest::market_ = nullptr;

TEST_F(CliCsvTest, CsvHoldsTheTsvCellsUnderAHeaderOfTheJsonKeys) {
  const std::vector<std::vector<std::string>> cases = {
      {"deals"},
      {"clearance", U8("年末清仓夜场"_gbk), "--sort", "3", "--price-below", "200"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CliRun tsv = RunCli(args, market_->Proxy());
    std::vector<std::string> csvArgs = args;
    csvArgs.emplace_back("--csv");
    const CliRun csv = RunCli(csvArgs, market_->Proxy());
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<Row> rows = tsv.Rows();
    ASSERT_FALSE(rows.empty());

    std::vector<std::vector<std::string>> records;
    ASSERT_TRUE(ReadCsv(csv.out, records)) << csv.out.substr(0, 400);
    ASSERT_EQ(records.size(), rows.size() + 1);
    EXPECT_EQ(records[0], std::vector<std::string>(kJsonRowKeys.begin(), kJsonRowKeys.end()));
    EXPECT_EQ(csv.out.rfind("number,", 0), 0u) << "no byte-order mark before the header";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::vector<std::string> expected;
      for (const std::string& cell : rows[r]) expected.push_back(GuardedCell(cell));
      ASSERT_EQ(records[r + 1], expected) << "row " << r;
    }
    // The log is the same either way.
    EXPECT_EQ(csv.Messages(), tsv.Messages());
  }
}

// --csv with --json, in either order and wherever they stand: one usage line, exit 2, nothing
// printed on stdout, nothing requested.
TEST_F(CliCsvTest, CsvWithJsonIsAUsageError) {
  const std::vector<std::vector<std::string>> cases = {
      {"deals", "--csv", "--json"},
      {"deals", "--json", "--sort", "3", "--csv"},
      {"clearance", U8("年末清仓夜场"_gbk), "--csv", "--json"},
  };
  const std::size_t before = market_->Requests().size();
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CliRun run = RunCli(args, market_->Proxy());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("usage:"), run.err.rfind("usage:")) << run.err;
    const std::string why = run.err.substr(0, run.err.find("; usage:"));
    EXPECT_NE(why.find("--csv"), std::string::npos) << run.err;
    EXPECT_NE(why.find("--json"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(market_->Requests().size(), before);
}

}  // namespace
}  // namespace cli_test
