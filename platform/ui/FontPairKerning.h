// The pair kerning of an OpenType face as its GPOS table gives it: the pair adjustments
// (PairPos, by glyph or by class, also behind extension lookups) of the lookups that the
// 'kern' feature names. Faces made today keep their kerning there rather than in the old
// 'kern' table, which is all FreeType reads. Keeps a copy of the table; every read is checked
// against its length, so a damaged table reads as less kerning, never out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FontPairKerning {
 public:
  explicit FontPairKerning(std::vector<uint8_t> gpos);

  bool empty() const { return lookups_.empty(); }
  // How much wider, in font units, the first glyph's advance is when `right` follows `left`.
  int adjustment(uint16_t left, uint16_t right) const;

 private:
  uint16_t u16(std::size_t at) const;  // 0 past the end
  uint32_t u32(std::size_t at) const;
  void readLookups();
  // The pair's adjustment in one PairPos subtable; false when the subtable does not cover it.
  bool pairValue(std::size_t subtable, uint16_t left, uint16_t right, int* value) const;
  int coverageIndex(std::size_t coverage, uint16_t glyph) const;  // -1 when not covered
  uint16_t glyphClass(std::size_t classDef, uint16_t glyph) const;

  std::vector<uint8_t> table_;
  // The PairPos subtables of each of the feature's lookups, in lookup order.
  std::vector<std::vector<std::size_t>> lookups_;
};
