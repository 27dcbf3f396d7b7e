// Literals "..."_gbk must refuse: each case is compiled on its own and must fail, except case 0,
// which shows that the file compiles when nothing is wrong.
#include "text/gbk_literal.h"

#if REFUSAL == 0
const char* const kAccepted = "九块邮 9.9"_gbk;
#elif REFUSAL == 1
const char* const kOutsideGbk = "包邮😀"_gbk;
#elif REFUSAL == 2
const char* const kLoneByte = "九块邮\xB0"_gbk;
#elif REFUSAL == 3
// The suffix converts the escape of the next piece too.
const char* const kEscapeInRun =
    "九块邮"_gbk
    "\xB0";
#elif REFUSAL == 4
const char* const kCutCharacter = "\xE4\xB9"_gbk;
#elif REFUSAL == 5
const char* const kOverlong = "\xC0\xAF"_gbk;
#endif
