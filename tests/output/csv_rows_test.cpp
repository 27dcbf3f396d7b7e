// CSV as a spreadsheet reads it: which cells are quoted and how, which get the formula guard,
// what counts as a plain number, the record's CR LF, UTF-8 kept as it is.
#include "output/csv_rows.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace {

TEST(CsvCellTest, QuotesWhatCsvNeedsAndGuardsFormulas) {
  const struct {
    std::string cell, field;
  } cases[] = {
      {"", ""},
      {"plain 9.9", "plain 9.9"},
      {"tab\tinside", "tab\tinside"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"ends in cr\r", "\"ends in cr\r\""},
      {"crlf\r\n", "\"crlf\r\n\""},
      {"'already quoted", "'already quoted"},
      {"1-2", "1-2"},  // only the first character counts
      // The formula guard.
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"=HYPERLINK(\"http://x.example\",\"x\")",
       "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"x\"\")\""},
      {"+1+2", "'+1+2"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tlead", "'\tlead"},
      {"\rlead", "\"'\rlead\""},
      {"-", "'-"},
      {"-1,000", "\"'-1,000\""},
      // Plain numbers stay as they are.
      {"-1", "-1"},
      {"+3", "+3"},
      {"-0.5", "-0.5"},
      {"12", "12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvCell(c.cell), c.field) << c.cell;
  }
}

TEST(CsvCellTest, Utf8PassesUnchanged) {
  const std::string name = GbkToUtf8("九块邮 ☆ 【年末清仓】"_gbk).str();
  EXPECT_EQ(CsvCell(name), name);
  EXPECT_EQ(CsvCell(name + ","), "\"" + name + ",\"");
  // A full-width equals sign is text to a spreadsheet, not a formula.
  const std::string fullWidth = GbkToUtf8("＝1"_gbk).str();
  EXPECT_EQ(CsvCell(fullWidth), fullWidth);
}

TEST(IsPlainNumberTest, SignDigitsAndAtMostOnePointWithDigits) {
  for (const char* yes : {"0", "7", "007", "-1", "+3", "9.9", "-0.5", "+12.25"}) {
    EXPECT_TRUE(IsPlainNumber(yes)) << yes;
  }
  for (const char* no : {"", "-", "+", ".", "1.", ".5", "-.5", "1.2.3", "1e5", "1,000", "- 1", " 1",
                         "1 ", "--1", "+-1", "0x1F", "1-", "\t1"}) {
    EXPECT_FALSE(IsPlainNumber(no)) << no;
  }
}

TEST(CsvRecordTest, FieldsJoinedByCommasAndEndInCrLf) {
  const std::vector<Utf8Text> cells = {Utf8Text("1"),
                                       Utf8Text("a,b"),
                                       Utf8Text("-1"),
                                       Utf8Text("=x"),
                                       Utf8Text(""),
                                       GbkToUtf8("九块邮"_gbk),
                                       Utf8Text("http://x.example/?a=1&b=2")};
  EXPECT_EQ(CsvRecord(cells).str(), "1,\"a,b\",-1,'=x,," + GbkToUtf8("九块邮"_gbk).str() +
                                        ",http://x.example/?a=1&b=2\r\n");
  EXPECT_EQ(CsvRecord(std::vector<Utf8Text>{Utf8Text()}).str(), "\r\n");
  EXPECT_EQ(CsvHeader().str(), "number,title,original_price,price,discount,source,address\r\n");
}

}  // namespace
