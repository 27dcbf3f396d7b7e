// The decoding of response bodies under each declared charset, and the window's conversion pair.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzCharsetDecoding(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
