// What each fuzz target does with one input, shared by the libFuzzer targets and the unit test
// that replays the kept corpora and regression inputs: a finding replays through the very
// procedures that found it, without libFuzzer.
#pragma once

#include <string_view>

// Every text service on arbitrary bytes: the first three bytes choose the two markers' lengths
// and a start position, the rest is cut into the markers and the text.
void FuzzTextServices(std::string_view input);

// Every reader on an arbitrary body, under the filter setting the first byte chooses; rows, log
// and counters are emptied afterwards so that nothing grows over a long run.
void FuzzPageReaders(std::string_view input);

// The decoding of response bodies: the first byte chooses a declared charset, the rest is the
// body; then the window's conversion pair on the same bytes.
void FuzzCharsetDecoding(std::string_view input);
