/*
 * Loads a property list in stages: the bytes are gathered under a size cap, libplist parses them
 * into a node tree, and a recursive conversion copies that tree into value objects. Reading a file
 * ends in the memory reader, so both share its checks and failure texts. Conversion is all or
 * nothing: one value that is unreadable or too deep makes the enclosing containers answer null, up
 * to the root. A flag passed by reference through the recursion tells the two causes apart.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/foundation/NSArray.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDictionary.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"

namespace {

// Deeply nested lists are refused rather than risking the stack.
constexpr int kMaxDepth = 256;
// libplist parses and frees recursively, so a list nested deep enough overflows the stack
// before our own depth check sees it. Settings lists are small: larger ones are refused, which
// keeps every list well inside what libplist can nest.
constexpr std::size_t kMaxListBytes = 256 * 1024;

// Frees the whole node tree on whichever path the reader returns. It must not be copied, or two
// handles would free the same tree.
struct PlistHandle {
  plist_t node = nullptr;
  ~PlistHandle() {
    if (node) plist_free(node);
  }
};

id convert(plist_t node, int depth, bool& tooDeep);

id convertArray(plist_t node, int depth, bool& tooDeep) {
  std::vector<id> items;
  uint32_t size = plist_array_get_size(node);
  items.reserve(size);
  for (uint32_t i = 0; i < size; ++i) {
    // The item still belongs to the array node, so it is not freed here.
    id item = convert(plist_array_get_item(node, i), depth + 1, tooDeep);
    if (!item) return nullptr;
    items.push_back(item);
  }
  return NSArray::arrayWithObjects(std::move(items));
}

// libplist 2.2 aborts in plist_get_key_val when a key holds a NUL character, which a binary
// list can carry. Its XML writer copes with such keys, so a key is read back from its XML form.
std::string unescapeXml(std::string_view text) {
  // One pass from left to right decodes each entity once: "&amp;lt;" becomes "&lt;" and not "<".
  // An ampersand that starts none of these three is kept as it is.
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  std::string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                               [&](const auto& e) { return text.starts_with(e.first); });
    bool isEntity = entity != std::end(kEntities);
    plain += isEntity ? entity->second : text.front();
    text.remove_prefix(isEntity ? entity->first.size() : 1);
  }
  return plain;
}

// Writes the key node out as XML and takes the text between its tags. A "<" inside the key is
// escaped there, so the key cannot be mistaken for a tag. In "<key>ab</key>" open is 0 and close
// is 7, which leaves the two characters from 5. Answers false, with the key untouched, when no
// tags are found.
bool readKey(plist_t keyNode, std::string& key) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(keyNode, &xml, &length);
  if (!xml) return false;
  std::string_view text(xml, length);
  constexpr std::string_view kOpen = "<key>", kClose = "</key>";
  auto open = text.find(kOpen);
  auto close = text.rfind(kClose);
  bool found = open != std::string_view::npos && close != std::string_view::npos &&
               close >= open + kOpen.size();
  if (found) key = unescapeXml(text.substr(open + kOpen.size(), close - open - kOpen.size()));
  plist_to_xml_free(xml);
  return found;
}

// Walks the entries until libplist gives no more values or one fails. A failed key or value
// discards the entries gathered so far.
id convertDictionary(plist_t node, int depth, bool& tooDeep) {
  std::map<std::string, id> entries;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(node, &iter);
  if (!iter) return nullptr;
  bool ok = true;
  while (ok) {
    plist_t value = nullptr;
    // The key argument is null on purpose: asking for the key here would go through the call that
    // aborts on a NUL. It is read from the value's key node instead.
    plist_dict_next_item(node, iter, nullptr, &value);
    if (!value) break;
    std::string key;
    id converted =
        readKey(plist_dict_item_get_key(value), key) ? convert(value, depth + 1, tooDeep) : nullptr;
    if (converted) entries[key] = converted;
    ok = converted != nullptr;
  }
  // The iterator is a separate allocation that freeing the tree does not cover, so it is released
  // on success and failure alike.
  std::free(iter);
  return ok ? std::make_shared<NSDictionary>(std::move(entries)) : nullptr;
}

id convert(plist_t node, int depth, bool& tooDeep) {
  // The root has depth 0, so a value at depth 256 is still converted and one at 257 is refused.
  // The flag is only ever set, which lets it survive the unwinding.
  if (depth > kMaxDepth) tooDeep = true;
  if (!node || depth > kMaxDepth) return nullptr;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return NSNumber::numberWithBool(value != 0);
    }
    case PLIST_UINT: {
      // libplist 2.2 stores negative integers here too: read the bits back as signed.
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return NSNumber::numberWithLongLong(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return NSNumber::numberWithDouble(value);
    }
    case PLIST_STRING: {
      // Not plist_get_string_val: it aborts on a string that holds a NUL character.
      uint64_t length = 0;
      const char* value = plist_get_string_ptr(node, &length);
      // Passing the length keeps characters that follow a NUL.
      return NSString::stringWithString(value ? std::string(value, length) : std::string());
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      // With no bytes the range is empty whatever the length says. The vector copies the data
      // before libplist's buffer is freed.
      std::vector<uint8_t> data(bytes, bytes + (bytes ? length : 0));
      std::free(bytes);
      return std::make_shared<NSData>(std::move(data));
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      // Microseconds become the fraction: 10 and 500000 give 10.5 seconds.
      return std::make_shared<NSDate>(sec + usec / 1e6);
    }
    case PLIST_ARRAY:
      return convertArray(node, depth, tooDeep);
    case PLIST_DICT:
      return convertDictionary(node, depth, tooDeep);
    default:
      // Node types without a value object, such as a UID, make the whole list fail.
      return nullptr;
  }
}

std::string tooLarge(std::uintmax_t size) {
  return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxListBytes) +
         " a property list may have";
}

}  // namespace

id PropertyList::readMemory(const char* data, std::size_t length) {
  return readMemory(data, length, nullptr);
}

id PropertyList::readMemory(const char* data, std::size_t length, std::string* problem) {
  auto fail = [problem](std::string why) -> id {
    if (problem) *problem = std::move(why);
    return nullptr;
  };
  if (!data || length == 0) return fail("is empty");
  // A list of exactly 262144 bytes still passes. The cap also keeps the length within the 32 bits
  // that libplist takes.
  if (length > kMaxListBytes) return fail(tooLarge(length));
  PlistHandle root;
  plist_from_memory(data, static_cast<uint32_t>(length), &root.node);
  if (!root.node) return fail("is not a property list");
  bool tooDeep = false;
  id converted = convert(root.node, 0, tooDeep);
  if (!converted) {
    return fail(tooDeep ? "nests deeper than " + std::to_string(kMaxDepth) + " levels"
                        : "holds a value that cannot be read");
  }
  return converted;
}

id PropertyList::readFile(const std::string& path) {
  return readFile(path, nullptr);
}

id PropertyList::readFile(const std::string& path, std::string* problem) {
  auto fail = [problem](std::string why) -> id {
    if (problem) *problem = std::move(why);
    return nullptr;
  };
  // Only plain files: reading a folder throws, and a device may never end.
  std::error_code error;
  // Follows symbolic links, so a link to a plain file is accepted.
  auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return fail("is missing");
  if (!std::filesystem::is_regular_file(status)) return fail("is not a plain file");
  // Checked before reading, so an oversized file is never loaded. The memory reader checks again
  // the bytes that were really read.
  auto size = std::filesystem::file_size(path, error);
  if (error) return fail("cannot be read");
  if (size > kMaxListBytes) return fail(tooLarge(size));
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail("cannot be read");
  std::vector<char> bytes;
  char chunk[4096];
  // The last short chunk makes the read fail yet still counts: 5000 bytes arrive as 4096 and then
  // 904, and a count of 0 ends the loop.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
  }
  if (file.bad()) return fail("cannot be read");
  return readMemory(bytes.data(), bytes.size(), problem);
}
