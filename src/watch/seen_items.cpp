#include "watch/seen_items.h"

#include <algorithm>

SeenItems::SeenItems(std::size_t capacity)
    : capacity_(std::clamp<std::size_t>(capacity, 1, kNoSlot - 1)) {}

std::uint64_t SeenItems::AddressHash(std::string_view address) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : address) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

bool SeenItems::IsNewOrCheaper(std::string_view address, double price) const {
  const auto found = index_.find(AddressHash(address));
  return found == index_.end() || price < slots_[found->second].price;
}

bool SeenItems::Remembers(std::string_view address) const {
  return index_.contains(AddressHash(address));
}

void SeenItems::Unlink(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.newer != kNoSlot) slots_[s.newer].older = s.older;
  if (s.older != kNoSlot) slots_[s.older].newer = s.newer;
  if (newest_ == slot) newest_ = s.older;
  if (oldest_ == slot) oldest_ = s.newer;
  s.newer = s.older = kNoSlot;
}

void SeenItems::LinkAsNewest(std::uint32_t slot) {
  Slot& s = slots_[slot];
  s.newer = kNoSlot;
  s.older = newest_;
  if (newest_ != kNoSlot) slots_[newest_].newer = slot;
  newest_ = slot;
  if (oldest_ == kNoSlot) oldest_ = slot;
}

void SeenItems::Remember(std::string_view address, double price) {
  const std::uint64_t hash = AddressHash(address);
  const auto found = index_.find(hash);
  if (found != index_.end()) {
    slots_[found->second].price = price;
    Unlink(found->second);
    LinkAsNewest(found->second);
    return;
  }
  std::uint32_t slot;
  if (slots_.size() < capacity_) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  } else {
    slot = oldest_;
    index_.erase(slots_[slot].hash);
    Unlink(slot);
  }
  slots_[slot].hash = hash;
  slots_[slot].price = price;
  LinkAsNewest(slot);
  index_.emplace(hash, slot);
}

void SeenItems::Sighting(std::string_view address) {
  const auto found = index_.find(AddressHash(address));
  if (found == index_.end()) return;
  Unlink(found->second);
  LinkAsNewest(found->second);
}

bool SeenItems::Offer(std::string_view address, double price) {
  const bool announce = IsNewOrCheaper(address, price);
  if (announce) {
    Remember(address, price);
  } else {
    Sighting(address);
  }
  return announce;
}
