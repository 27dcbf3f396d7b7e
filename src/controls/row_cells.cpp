#include "controls/row_cells.h"

#include <cstring>
#include <new>

RowCells::RowCells(const CellViews& cells) {
  std::size_t size = 0;
  for (std::string_view cell : cells) size += cell.size();
  void* memory = ::operator new(sizeof(Block) + size);
  block_ = new (memory) Block{};
  block_->holders.store(1, std::memory_order_relaxed);
  char* bytes = reinterpret_cast<char*>(block_ + 1);
  std::uint32_t end = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i].empty()) std::memcpy(bytes + end, cells[i].data(), cells[i].size());
    end += static_cast<std::uint32_t>(cells[i].size());
    block_->ends[i] = end;
  }
}

RowCells::RowCells(const Cells& cells) : RowCells(ViewsOf(cells)) {}

CellViews RowCells::Views() const {
  CellViews views;
  for (int i = 0; i < 7; ++i) views[i] = Cell(i);
  return views;
}

Cells RowCells::ToCells() const {
  Cells cells;
  for (int i = 0; i < 7; ++i) cells[i] = Cell(i);
  return cells;
}

RowCells RowCells::WithCell(int column, std::string_view text) const {
  CellViews views = Views();
  views[column] = text;
  return RowCells(views);
}

void RowCells::Release() noexcept {
  if (block_ == nullptr) return;
  // The last holder frees the block; acquire so that it sees every other holder's reads done.
  if (block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block_->~Block();
    ::operator delete(block_);
  }
  block_ = nullptr;
}
