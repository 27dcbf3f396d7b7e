// What a watch has printed so far: a bounded memory of items by a hash of their address, each
// with the price it was last printed at, so that a later round prints an item again only when it
// is new or cheaper than before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// SeenItems holds at most capacity() items: 64-bit hashes (FNV-1a of the address bytes) and
// prices, about 70 bytes an item, so the default 100,000 items cost about 7 MB of resident memory
// (bench/seen_items_rss measures it). When it is full,
// remembering a new item forgets the one seen least recently; every sighting makes an item the
// most recently seen, so an item still on offer round after round is never forgotten (unless more
// than capacity() items are on offer at once) and never announced again. Not thread-safe.
//
//   SeenItems seen;
//   seen.Offer("http://item.market.example/7", 9.9);  // true: new
//   seen.Offer("http://item.market.example/7", 9.9);  // false: seen at that price
//   seen.Offer("http://item.market.example/7", 8.8);  // true: cheaper than when printed
class SeenItems {
 public:
  static constexpr std::size_t kDefaultCapacity = 100'000;

  explicit SeenItems(std::size_t capacity = kDefaultCapacity);

  // IsNewOrCheaper: true when address (column 6 as the row holds it) has never been remembered or
  // has been forgotten, or when price (TextToNumber of the price cell) is lower than the price it
  // was last remembered at. Changes nothing.
  bool IsNewOrCheaper(std::string_view address, double price) const;

  // Remembers: whether address is remembered (printed before and not forgotten since), so that a
  // row IsNewOrCheaper lets through is a price drop rather than a new item.
  bool Remembers(std::string_view address) const;

  // Remember: address was printed at price: it becomes the most recently seen item and price its
  // remembered price. Forgets the least recently seen item when a new one meets a full memory.
  void Remember(std::string_view address, double price);

  // Sighting: address was on offer but not printed: it becomes the most recently seen item, its
  // remembered price unchanged. Nothing happens for an address not remembered.
  void Sighting(std::string_view address);

  // Offer: IsNewOrCheaper, then Remember when it is, else Sighting; returns IsNewOrCheaper's
  // answer. The one call a round makes for each row it could print.
  bool Offer(std::string_view address, double price);

  std::size_t size() const { return index_.size(); }
  std::size_t capacity() const { return capacity_; }

  // The hash an address is known by (FNV-1a, 64 bits).
  static std::uint64_t AddressHash(std::string_view address);

 private:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFF;
  struct Slot {
    std::uint64_t hash;
    double price;
    std::uint32_t newer;  // toward the most recently seen item
    std::uint32_t older;  // toward the least recently seen item
  };

  void Unlink(std::uint32_t slot);
  void LinkAsNewest(std::uint32_t slot);

  std::size_t capacity_;
  std::vector<Slot> slots_;                                 // grows up to capacity_
  std::unordered_map<std::uint64_t, std::uint32_t> index_;  // hash -> slot
  std::uint32_t newest_ = kNoSlot;
  std::uint32_t oldest_ = kNoSlot;
};
