#include "output/json_lines.h"

#include <cstdio>
#include <utility>

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

Utf8Text JsonRow(const std::array<Utf8Text, 7>& cells) {
  std::string line = "{";
  for (std::size_t col = 0; col < cells.size(); ++col) {
    if (col) line += ',';
    line += JsonString(kJsonRowKeys[col]);
    line += ':';
    line += JsonString(cells[col].view());
  }
  line += "}\n";
  return Utf8Text(std::move(line));
}
