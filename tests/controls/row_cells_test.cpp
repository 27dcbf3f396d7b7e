#include "controls/row_cells.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "text/gbk_literal.h"

namespace {

TEST(RowCellsTest, EveryCellReadsBackWithItsOwnBoundsEmptyCellsIncluded) {
  struct Case {
    const char* name;
    Cells cells;
  };
  const Case cases[] = {
      {"all filled",
       {"1", "新款T恤"_gbk, "39.9", "19.9", "4.9", "九块邮"_gbk, "http://a.example/i?id=1"}},
      {"all empty", {}},
      {"empty at both ends and inside", {"", "t", "", "", "d", "", ""}},
      {"a long cell", {"7", std::string(5000, 'x'), "1", "2", "3", "l", "http://a.example/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RowCells row(c.cells);
    ASSERT_TRUE(row);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(row.Cell(i), c.cells[i]) << "column " << i;
    EXPECT_EQ(row.ToCells(), c.cells);
  }
}

TEST(RowCellsTest, NullRowReadsEmpty) {
  const RowCells row;
  EXPECT_FALSE(row);
  EXPECT_EQ(row.Cell(3), "");
  EXPECT_EQ(RowCells(nullptr).ToCells(), Cells{});
}

TEST(RowCellsTest, CopiesShareOneBlockAndWritingACellLeavesThemAsTheyWere) {
  const RowCells row(Cells{"1", "title", "o", "p", "d", "l", "link"});
  RowCells copy = row;
  EXPECT_EQ(copy.Cell(1).data(), row.Cell(1).data());  // the same bytes, not a copy of them
  const RowCells changed = copy.WithCell(1, "another title");
  EXPECT_EQ(row.Cell(1), "title");
  EXPECT_EQ(copy.Cell(1), "title");
  EXPECT_EQ(changed.Cell(1), "another title");
  EXPECT_EQ(changed.Cell(6), "link");
  // A moved-from handle is null; the block lives on in the one it moved to.
  RowCells moved = std::move(copy);
  EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from row is null
  EXPECT_EQ(moved.Cell(0), "1");
  moved = changed;
  EXPECT_EQ(moved.Cell(1), "another title");
  EXPECT_EQ(row.Cell(1), "title");
}

// Threads copy and drop handles to the same rows at once; the last holder frees each block
// (checked under the sanitizers, which see a double free, a leak or a race).
TEST(RowCellsTest, HandlesCopiedAndDroppedOnSeveralThreads) {
  std::vector<RowCells> rows;
  rows.reserve(64);
  for (int i = 0; i < 64; ++i) rows.emplace_back(Cells{"n", "title", "", "", "", "", ""});
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([rows] {
      for (int round = 0; round < 200; ++round) {
        std::vector<RowCells> copies(rows.begin(), rows.end());
        for (const RowCells& row : copies) ASSERT_EQ(row.Cell(1), "title");
      }
    });
  }
  rows.clear();
  for (std::thread& t : threads) t.join();
}

}  // namespace
