/*
 * Reads pair kerning from a font's GPOS table. The constructor walks the features once and keeps
 * the positions of the pair subtables that 'kern' features use, grouped by lookup. adjustment()
 * then searches those groups for two glyph ids and sums the changes to the first glyph's advance,
 * in font units. Positions count from the start of the table, and reads go through u16(), which
 * answers 0 past the end, so a truncated table yields zeros instead of reads outside the buffer.
 */
#include "platform/ui/FontPairKerning.h"

#include <bit>
#include <set>

namespace {

constexpr uint32_t kKernTag = 0x6B65726E;  // 'kern'
constexpr uint16_t kPairLookup = 2, kExtensionLookup = 9;
constexpr uint16_t kXAdvance = 0x0004;

// A value record holds one 16-bit field for each bit of its format.
std::size_t valueSize(uint16_t format) {
  // Format 0x0005 has two bits set, so its record takes 4 bytes; the high byte describes no
  // fields.
  return 2 * std::popcount(static_cast<unsigned>(format & 0xFF));
}

}  // namespace

FontPairKerning::FontPairKerning(std::vector<uint8_t> gpos) : table_(std::move(gpos)) {
  // Any other major version leaves the lookups empty, and every adjustment is then 0.
  if (u16(0) == 1) readLookups();
}

uint16_t FontPairKerning::u16(std::size_t at) const {
  // The first test keeps the subtraction from wrapping, and no sum with `at` can overflow. In a
  // 10-byte table, 8 is the last position that can be read.
  if (at > table_.size() || table_.size() - at < 2) return 0;
  // Font tables are big-endian: bytes 0x01 0x2C give 300.
  return static_cast<uint16_t>(table_[at] << 8 | table_[at + 1]);
}

uint32_t FontPairKerning::u32(std::size_t at) const {
  return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2);
}

void FontPairKerning::readLookups() {
  const std::size_t features = u16(6), lookups = u16(8);
  // Features for different scripts or languages can share a lookup; the set holds it once, so its
  // value is not added twice.
  std::set<uint16_t> kernLookups;  // in lookup order, as they apply
  for (uint16_t i = 0, count = u16(features); i < count; ++i) {
    // After the 2-byte count come 6-byte records: a 4-byte tag, then an offset from the start of
    // the feature list.
    std::size_t record = features + 2 + 6 * std::size_t{i};
    if (u32(record) != kKernTag) continue;
    std::size_t feature = features + u16(record + 4);
    for (uint16_t j = 0, n = u16(feature + 2); j < n; ++j) {
      kernLookups.insert(u16(feature + 4 + 2 * std::size_t{j}));
    }
  }
  const uint16_t lookupCount = u16(lookups);
  for (uint16_t index : kernLookups) {
    if (index >= lookupCount) continue;
    std::size_t lookup = lookups + u16(lookups + 2 + 2 * std::size_t{index});
    uint16_t type = u16(lookup);
    std::vector<std::size_t> subtables;
    for (uint16_t k = 0, n = u16(lookup + 4); k < n; ++k) {
      std::size_t subtable = lookup + u16(lookup + 6 + 2 * std::size_t{k});
      // An extension only points to the real subtable, by a 32-bit offset from itself. Resolving
      // it here means pairValue() meets pair subtables alone.
      if (type == kExtensionLookup && u16(subtable + 2) == kPairLookup) {
        subtables.push_back(subtable + u32(subtable + 4));
      } else if (type == kPairLookup) {
        subtables.push_back(subtable);
      }
    }
    if (!subtables.empty()) lookups_.push_back(std::move(subtables));
  }
}

int FontPairKerning::adjustment(uint16_t left, uint16_t right) const {
  int total = 0;
  // Within a lookup the first subtable that covers the pair applies; lookups add up.
  for (const auto& subtables : lookups_) {
    for (std::size_t subtable : subtables) {
      int value = 0;
      // A pair found with value 0 ends the lookup as well, so a specific entry can override a
      // later class rule. Lookups giving -40 and 10 make -30.
      if (pairValue(subtable, left, right, &value)) {
        total += value;
        break;
      }
    }
  }
  return total;
}

bool FontPairKerning::pairValue(std::size_t subtable, uint16_t left, uint16_t right,
                                int* value) const {
  int index = coverageIndex(subtable + u16(subtable + 2), left);
  if (index < 0) return false;
  const uint16_t format1 = u16(subtable + 4), format2 = u16(subtable + 6);
  const std::size_t size1 = valueSize(format1), size2 = valueSize(format2);
  // Where the first glyph's advance lies in its value record, if it has one.
  auto advanceAt = [&](std::size_t record) {
    // The pair still counts as found without an advance field; it just changes nothing.
    if (!(format1 & kXAdvance)) return 0;
    // Fields lie in bit order, so those of bits 0x1 and 0x2 come before the advance: 2 bytes in
    // for format 0x0005, 0 for 0x0004. The value is signed: 0xFFD8 is -40.
    return static_cast<int>(static_cast<int16_t>(u16(record + valueSize(format1 & 0x3))));
  };
  switch (u16(subtable)) {
    case 1: {  // a sorted set of second glyphs for each first glyph
      if (index >= u16(subtable + 8)) return false;
      std::size_t set = subtable + u16(subtable + 10 + 2 * static_cast<std::size_t>(index));
      std::size_t recordSize = 2 + size1 + size2;
      std::size_t low = 0, high = u16(set);
      while (low < high) {
        std::size_t middle = low + (high - low) / 2, record = set + 2 + middle * recordSize;
        uint16_t second = u16(record);
        if (second == right) {
          *value = advanceAt(record + 2);
          return true;
        }
        if (second < right) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      // An unlisted pair is not a match, so the lookup's next subtable gets its turn.
      return false;
    }
    case 2: {  // a matrix of the glyphs' classes
      uint16_t class1 = glyphClass(subtable + u16(subtable + 8), left);
      uint16_t class2 = glyphClass(subtable + u16(subtable + 10), right);
      uint16_t count1 = u16(subtable + 12), count2 = u16(subtable + 14);
      // Each first class has a row of count2 records. With count2 3 and 2-byte records, classes 2
      // and 1 select record 7, at subtable + 30.
      if (class1 >= count1 || class2 >= count2) return false;
      *value = advanceAt(subtable + 16 + (std::size_t{class1} * count2 + class2) * (size1 + size2));
      return true;
    }
    default:
      return false;
  }
}

int FontPairKerning::coverageIndex(std::size_t coverage, uint16_t glyph) const {
  const uint16_t format = u16(coverage), count = u16(coverage + 2);
  std::size_t low = 0, high = count;
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    if (format == 1) {  // sorted glyphs
      uint16_t covered = u16(coverage + 4 + 2 * middle);
      if (covered == glyph) return static_cast<int>(middle);
      if (covered < glyph) {
        low = middle + 1;
      } else {
        high = middle;
      }
    } else if (format == 2) {  // sorted ranges: first, last, coverage index of the first
      std::size_t range = coverage + 4 + 6 * middle;
      uint16_t first = u16(range), last = u16(range + 2);
      // For a range 10 to 20 starting at index 5, glyph 12 has index 7.
      if (glyph >= first && glyph <= last) return u16(range + 4) + (glyph - first);
      if (last < glyph) {
        low = middle + 1;
      } else {
        high = middle;
      }
    } else {
      return -1;
    }
  }
  return -1;
}

// Answers 0 for a glyph that is not listed. That is a real class with its own row and column in
// the matrix, not a failure.
uint16_t FontPairKerning::glyphClass(std::size_t classDef, uint16_t glyph) const {
  const uint16_t format = u16(classDef);
  if (format == 1) {  // classes of consecutive glyphs from a first one
    uint16_t first = u16(classDef + 2), count = u16(classDef + 4);
    // With first 100 and count 5, glyph 104 reads the last entry and 105 falls into class 0.
    if (glyph < first || glyph - first >= count) return 0;
    return u16(classDef + 6 + 2 * std::size_t(glyph - first));
  }
  if (format != 2) return 0;
  std::size_t low = 0, high = u16(classDef + 2);  // sorted ranges: first, last, class
  while (low < high) {
    std::size_t middle = low + (high - low) / 2, range = classDef + 4 + 6 * middle;
    uint16_t first = u16(range), last = u16(range + 2);
    if (glyph >= first && glyph <= last) return u16(range + 4);
    if (last < glyph) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return 0;
}
