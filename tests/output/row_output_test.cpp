// Rows printed in each format, read back from a memory stream: the cells converted from GBK, CSV's
// header once however many calls print the rows, a null row left out.
#include "output/row_output.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/change_journal.h"
#include "gtest/gtest.h"
#include "output/json_lines.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace {

// What print writes on a stream.
template <typename Print>
std::string Printed(Print print) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  print(out);
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// Seven cells already in UTF-8, as JsonRow takes them.
std::array<Utf8Text, 7> Utf8Cells(const std::array<std::string, 7>& utf8) {
  std::array<Utf8Text, 7> cells;
  for (std::size_t col = 0; col < cells.size(); ++col) cells[col] = Utf8Text(utf8[col]);
  return cells;
}

class RowOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.AppendRow(
        Cells{"1", "毛衣,围巾"_gbk, "30", "-1", "=3", "九块邮"_gbk, "http://a.example/1"});
    list_.AppendRow(Cells{"2", "\"帽\""_gbk, "", "", "", "聚划算"_gbk, "http://a.example/2"});
  }
  ChangeJournal journal_;
  ReportList list_{journal_, "list", true};
};

TEST_F(RowOutputTest, EachFormatPrintsEveryRowInUtf8) {
  const std::string title1 = GbkToUtf8("毛衣,围巾"_gbk).str();
  const std::string title2 = GbkToUtf8("\"帽\""_gbk).str();
  const std::string jiu = GbkToUtf8("九块邮"_gbk).str(), ju = GbkToUtf8("聚划算"_gbk).str();
  const struct {
    RowFormat format;
    std::string text;
  } cases[] = {
      {RowFormat::kTsv, "1\t" + title1 + "\t30\t-1\t=3\t" + jiu + "\thttp://a.example/1\n" + "2\t" +
                            title2 + "\t\t\t\t" + ju + "\thttp://a.example/2\n"},
      {RowFormat::kJsonLines,
       (JsonRow(Utf8Cells({"1", title1, "30", "-1", "=3", jiu, "http://a.example/1"})) +
        JsonRow(Utf8Cells({"2", title2, "", "", "", ju, "http://a.example/2"})))
           .str()},
      {RowFormat::kCsv, "number,title,original_price,price,discount,source,address\r\n1,\"" +
                            title1 + "\",30,-1,'=3," + jiu + ",http://a.example/1\r\n2,\"" +
                            GbkToUtf8("\"\"帽\"\""_gbk).str() + "\",,,," + ju +
                            ",http://a.example/2\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Printed([&](std::FILE* out) { PrintList(list_, c.format, out); }), c.text);
  }
}

// Rows printed in parts (as a repeated harvest prints the new rows of each round) read as the
// whole list printed at once; an empty list in CSV is its header alone.
TEST_F(RowOutputTest, RowsInPartsReadAsOneOutput) {
  for (const RowFormat format : {RowFormat::kTsv, RowFormat::kJsonLines, RowFormat::kCsv}) {
    const std::string whole = Printed([&](std::FILE* out) { PrintList(list_, format, out); });
    const std::string parts = Printed([&](std::FILE* out) {
      RowPrinter printer(format, out);
      const std::vector<RowCells> first = {list_.GetRow(0), nullptr};
      printer.Print(first);
      printer.Print(std::vector<RowCells>{});
      printer.Print(std::vector<RowCells>{list_.GetRow(1)});
    });
    EXPECT_EQ(parts, whole) << static_cast<int>(format);
  }
  ReportList empty(journal_, "empty", true);
  EXPECT_EQ(Printed([&](std::FILE* out) { PrintList(empty, RowFormat::kCsv, out); }),
            "number,title,original_price,price,discount,source,address\r\n");
  EXPECT_EQ(Printed([&](std::FILE* out) { PrintList(empty, RowFormat::kTsv, out); }), "");
}

}  // namespace
