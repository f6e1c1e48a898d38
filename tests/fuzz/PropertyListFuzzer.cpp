// Feeds arbitrary bytes to the property-list reader: it must answer an object or null, never
// crash or leak.
#include <cstddef>
#include <cstdint>

#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  PropertyList::readMemory(reinterpret_cast<const char*>(data), size);
  return 0;
}
