// Resident memory of a watch's memory of printed items over many rounds of a changing offer:
// every round offers 1,000 items, 200 of them new and 80 of the others cheaper, so the
// memory fills to its bound and then forgets as fast as it learns. Prints the round, the items
// remembered and the process's resident memory; after the memory is full the last column stays
// flat. Usage: seen_items_rss [rounds] (default 2000).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "watch/seen_items.h"

namespace {
long ResidentKib() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
  constexpr int kOnOffer = 1000, kNewEachRound = 200;
  SeenItems seen;
  std::printf("round\tremembered\tresident_kib\n");
  long announced = 0;
  for (int round = 0; round < rounds; ++round) {
    const int first = round * kNewEachRound;
    for (int i = first; i < first + kOnOffer; ++i) {
      const std::string address = "http://item.market.example/i?id=" + std::to_string(i);
      // One item in ten gets cheaper every round it stays on offer; the others keep their price.
      const int roundsOnOffer = round - i / kNewEachRound;
      const double price = i % 10 == 0 ? 100.0 - roundsOnOffer : 100.0;
      announced += seen.Offer(address, price);
    }
    if (round % (rounds / 20 > 0 ? rounds / 20 : 1) == 0 || round == rounds - 1) {
      std::printf("%d\t%zu\t%ld\n", round, seen.size(), ResidentKib());
    }
  }
  std::printf("announced %ld rows in %d rounds\n", announced, rounds);
}
