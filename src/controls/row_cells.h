// The seven cells of a report list's row in one immutable block: one allocation a row, shared
// by reference count between the list and the window's mirror of it. A row never changes once
// built; writing a cell builds a new row (WithCell), so a reader holding the old one keeps it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "text/text.h"

// Seven texts, one per column: what rows are built from.
using Cells = std::array<Text, 7>;
using CellViews = std::array<std::string_view, 7>;

// The seven texts of cells as views into them.
inline CellViews ViewsOf(const Cells& cells) {
  return {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6]};
}

class RowCells {
 public:
  // The null row: no block, every cell empty, false as a condition.
  RowCells() = default;
  RowCells(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads as a null pointer
  // Builds a row holding copies of the seven texts.
  explicit RowCells(const CellViews& cells);
  explicit RowCells(const Cells& cells);

  RowCells(const RowCells& other) noexcept : block_(other.block_) { Hold(); }
  RowCells(RowCells&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  RowCells& operator=(const RowCells& other) noexcept {
    RowCells copy(other);
    Swap(copy);
    return *this;
  }
  RowCells& operator=(RowCells&& other) noexcept {
    RowCells moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~RowCells() { Release(); }

  explicit operator bool() const { return block_ != nullptr; }
  friend bool operator==(const RowCells& row, std::nullptr_t) { return !row; }

  // Cell(column): the text of column 0 to 6, valid while this handle (or a copy) lives; the
  // empty text for the null row. column must lie in 0 to 6.
  std::string_view Cell(int column) const {
    if (block_ == nullptr) return {};
    const std::uint32_t begin = column == 0 ? 0 : block_->ends[column - 1];
    return {Bytes() + begin, block_->ends[column] - begin};
  }
  // All seven cells as views into this row.
  CellViews Views() const;
  // All seven cells as texts of their own.
  Cells ToCells() const;
  // A new row with column's text replaced by text; this one stays as it is.
  RowCells WithCell(int column, std::string_view text) const;

 private:
  struct Block {
    std::atomic<std::uint32_t> holders;
    std::uint32_t ends[7];  // where each cell ends, counted from the first cell's first byte
  };

  const char* Bytes() const { return reinterpret_cast<const char*>(block_ + 1); }
  void Hold() const {
    if (block_ != nullptr) block_->holders.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() noexcept;
  void Swap(RowCells& other) noexcept { std::swap(block_, other.block_); }

  Block* block_ = nullptr;
};
