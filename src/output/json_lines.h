// Rows as JSON Lines: one object per row, the seven cells under fixed keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text/utf8_text.h"

// The keys of the seven columns, in column order; they never change.
inline constexpr std::array<const char*, 7> kJsonRowKeys = {
    "number", "title", "original_price", "price", "discount", "source", "address"};

// JsonString: text (UTF-8) as a JSON string literal: quotes and backslashes escaped, control
// characters as \n, \r, \t or \u00XX; everything else as it is, so that the escaping holds
// for any ASCII-compatible encoding.
// JsonString("a\"b") == "\"a\\\"b\"".
std::string JsonString(std::string_view text);

// JsonRow: the seven cells (UTF-8) as one JSON object on one line, ending in a line feed.
Utf8Text JsonRow(const std::array<Utf8Text, 7>& cells);
