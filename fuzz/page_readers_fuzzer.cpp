// Every reader on an arbitrary body, under each filter setting the input's first byte chooses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzPageReaders(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
