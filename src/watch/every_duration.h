// The length of a watch's round period, as `--every` gives it.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// ParseEvery: a whole number of seconds, or of seconds, minutes or hours with the unit's letter
// right after it (s, m, h); at least 1 s and at most a year. Nothing for anything else (empty, a
// sign, blanks, a fraction, another unit, zero, too long).
// ParseEvery("90") and ParseEvery("90s") are 90 s; ParseEvery("10m") is 600 s; ParseEvery("1h")
// is 3600 s; ParseEvery("0") and ParseEvery("1.5m") are nothing.
std::optional<std::chrono::seconds> ParseEvery(std::string_view text);
