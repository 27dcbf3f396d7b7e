#include "watch/every_duration.h"

#include <cstdint>

std::optional<std::chrono::seconds> ParseEvery(std::string_view text) {
  constexpr std::int64_t kYear = 366LL * 24 * 3600;
  constexpr std::string_view kUnits = "smh";
  constexpr std::int64_t kUnitSeconds[] = {1, 60, 3600};
  std::int64_t unit = 1;
  const std::size_t letter = text.empty() ? std::string_view::npos : kUnits.find(text.back());
  if (letter != std::string_view::npos) {
    unit = kUnitSeconds[letter];
    text.remove_suffix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
    if (count * unit > kYear) return std::nullopt;
  }
  if (count == 0) return std::nullopt;
  return std::chrono::seconds(count * unit);
}
