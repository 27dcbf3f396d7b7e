// Rows as CSV for spreadsheets (RFC 4180): a header record of the column keys, then a record per
// row; cells quoted where needed, CR LF line ends, UTF-8 without a byte-order mark.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/utf8_text.h"

// IsPlainNumber: an optional sign, one or more digits, and at most one point followed by one or
// more digits; nothing else, no blanks. "-1", "+3", "9.9" and "-0.5" are; "-", "1.", ".5",
// "1e5", "1,000" and "- 1" are not.
bool IsPlainNumber(std::string_view text);

// CsvCell: one cell (UTF-8) as a CSV field. A spreadsheet runs a cell that begins with =, +, -,
// @, TAB or CR as a formula: unless the cell is a plain number, such a cell gets a leading '.
// Then a cell holding a comma, a quote, CR or LF is put in quotes, its quotes doubled.
// CsvCell("a,\"b\"") == "\"a,\"\"b\"\"\""; CsvCell("=1+2") == "'=1+2"; CsvCell("-1") == "-1".
std::string CsvCell(std::string_view text);

// CsvRecord: the cells as one CSV record: fields separated by commas, ending in CR LF.
Utf8Text CsvRecord(std::span<const Utf8Text> cells);

// CsvHeader: the header record, the keys of the seven columns (kJsonRowKeys) in column order.
Utf8Text CsvHeader();
