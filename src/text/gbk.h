#pragma once

#include <string_view>

#include "text/text.h"
#include "text/utf8_text.h"

// The one conversion pair between GBK texts and UTF-8, used at the window's edge, for the
// CLI's arguments and output, and for decoding response bodies. Bytes that cannot be converted
// become '?'; the conversion never fails.
Utf8Text GbkToUtf8(std::string_view gbk);
// AppendGbkToUtf8: the same conversion appended to utf8, with no text of its own in between (the
// CLI builds its output blocks with it).
void AppendGbkToUtf8(Utf8Text& utf8, std::string_view gbk);
Text Utf8ToGbk(const Utf8Text& utf8);

// Bytes as a response gives them, in the character set it declares (such as "utf-8",
// "GB2312", "big5"; empty when it declares none).
struct CharsetBytes {
  std::string_view bytes;
  std::string_view charset;
};

// ConvertToGbk: the bytes as GBK text. GBK, GB2312 and GB18030 stay as they are; an empty
// charset gives the bytes unchanged; an unknown one as well.
// ConvertToGbk({.bytes = body, .charset = "big5"}).
Text ConvertToGbk(CharsetBytes body);

// True when bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);
