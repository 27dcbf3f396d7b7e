// Every text service on arbitrary bytes: the input is cut into a text and two markers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzTextServices(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
