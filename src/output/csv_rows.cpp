#include "output/csv_rows.h"

#include <array>
#include <utility>

#include "output/json_lines.h"

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The number of digits at the start of text.
std::size_t LeadingDigits(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

bool RunsAsFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text[0]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return !IsPlainNumber(text);
    default:
      return false;
  }
}

}  // namespace

bool IsPlainNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  const std::size_t whole = LeadingDigits(text);
  if (whole == 0) return false;
  text.remove_prefix(whole);
  if (text.empty()) return true;
  if (text[0] != '.') return false;
  text.remove_prefix(1);
  return !text.empty() && LeadingDigits(text) == text.size();
}

std::string CsvCell(std::string_view text) {
  std::string field;
  if (RunsAsFormula(text)) field += '\'';
  field += text;
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char ch : field) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  quoted += '"';
  return quoted;
}

Utf8Text CsvRecord(std::span<const Utf8Text> cells) {
  std::string record;
  for (std::size_t col = 0; col < cells.size(); ++col) {
    if (col) record += ',';
    record += CsvCell(cells[col].view());
  }
  record += "\r\n";
  return Utf8Text(std::move(record));
}

Utf8Text CsvHeader() {
  std::array<Utf8Text, kJsonRowKeys.size()> keys;
  for (std::size_t col = 0; col < keys.size(); ++col) keys[col] = Utf8Text(kJsonRowKeys[col]);
  return CsvRecord(keys);
}
