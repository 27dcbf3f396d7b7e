#include "fuzz_entries.h"

#include <cstddef>
#include <iterator>

#include "clearance/clearance_reader.h"
#include "controls/controls.h"
#include "controls/start_up_states.h"
#include "deals/deal_run.h"
#include "text/find_text.h"
#include "text/gbk.h"
#include "text/text_between.h"
#include "text/text_numbers.h"
#include "text/text_pieces.h"

void FuzzTextServices(std::string_view input) {
  if (input.size() < 3) return;
  const std::size_t leftLen = static_cast<unsigned char>(input[0]) % 8;
  const std::size_t rightLen = static_cast<unsigned char>(input[1]) % 8;
  const int start = static_cast<signed char>(input[2]);
  std::string_view rest = input.substr(3);
  const std::string_view left = rest.substr(0, leftLen);
  rest.remove_prefix(left.size());
  const std::string_view right = rest.substr(0, rightLen);
  rest.remove_prefix(right.size());
  const std::string_view text = rest;

  FindText(text, left, start, false);
  FindText(text, left, start, true);
  TextBetween(text, left, right);
  for (std::string_view piece : TextBetweenAll(text, left, right)) {
    if (!piece.empty() &&
        (piece.data() < text.data() || piece.data() + piece.size() > text.data() + text.size())) {
      __builtin_trap();  // a fragment must lie inside its text
    }
  }
  SplitText(text, left);
  MidText(text, start, static_cast<int>(rightLen));
  RemoveAll(text, left);
  TrimSpaces(text);
  BytesToText(text);
  TextToInt(text);
  const double number = TextToNumber(text);
  RealToText(number);
  RealToText(RoundTo(number, 1));
  TextToInt(number);
}

void FuzzPageReaders(std::string_view input) {
  if (input.empty()) return;
  WindowControls& c = Controls();
  const unsigned char setting = static_cast<unsigned char>(input[0]);
  c.价格选择框.SetChecked(setting & 1);
  c.折扣选择框.SetChecked(setting & 2);
  const std::string_view body = input.substr(1);
  // Every channel's taker on every kind of its list pages.
  for (std::size_t i = 0; i < DealChannels().size(); ++i) {
    const DealChannel& channel = DealChannels()[i];
    for (int page = 1; page <= market::ListKinds(channel); ++page) {
      OfferDealItems(static_cast<int>(i), channel.take(body, page));
    }
  }
  OfferClearanceItems(TakeClearanceItems(body), "1", "label");
  c.超级列表框1.DeleteAllRows();
  EmptyLog(c.编辑框1);
  ResetChannelCounters();
  ClearanceItemCounter() = 0;
}

void FuzzCharsetDecoding(std::string_view input) {
  if (input.empty()) return;
  static constexpr std::string_view kCharsets[] = {"",       "gbk",       "GB2312", "gb18030",
                                                   "utf-8",  "UTF8",      "big5",   "iso-8859-1",
                                                   "utf-16", "x-nonsense"};
  const std::string_view charset =
      kCharsets[static_cast<unsigned char>(input[0]) % std::size(kCharsets)];
  const std::string_view bytes = input.substr(1);
  ConvertToGbk({.bytes = bytes, .charset = charset});
  IsValidUtf8(bytes);
  Utf8ToGbk(GbkToUtf8(bytes));
}
