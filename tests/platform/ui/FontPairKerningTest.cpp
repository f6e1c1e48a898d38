// Pair kerning read from a small GPOS table made here: glyph pairs, class pairs, an extension
// lookup, the order in which they apply, and damaged copies that read as less kerning.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/ui/FontPairKerning.h"

namespace {

// Big-endian 16-bit words, with offsets filled in once what they point to is placed.
class TableWriter {
 public:
  std::size_t here() const { return bytes_.size(); }
  void words(std::initializer_list<int> values) {
    for (int value : values) {
      bytes_.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
      bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
    }
  }
  // A placeholder word, to be set to an offset from `base` by `point`.
  std::size_t slot() {
    words({0});
    return here() - 2;
  }
  void point(std::size_t slot, std::size_t base) {
    std::size_t offset = here() - base;
    bytes_[slot] = static_cast<uint8_t>(offset >> 8);
    bytes_[slot + 1] = static_cast<uint8_t>(offset & 0xFF);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

constexpr int kXAdvance = 4;

// Lookup 0: a glyph-pair subtable (10 then 20: -50, 10 then 30: -70), then a class subtable
// (first glyphs 10 and 11 in class 1, 12 in class 0; second glyphs 40 and 41 in class 1;
// class 1 then class 1: -30). Lookup 1, behind an extension: 11 then 40: +5.
std::vector<uint8_t> sampleTable() {
  TableWriter t;
  t.words({1, 0, 0});  // version 1.0, no script list (not read)
  std::size_t featureList = t.slot(), lookupList = t.slot();
  t.point(featureList, 0);
  std::size_t features = t.here();
  t.words({1, 0x6B65, 0x726E});  // one feature: 'kern'
  std::size_t feature = t.slot();
  t.point(feature, features);
  t.words({0, 2, 0, 1});  // lookups 0 and 1
  t.point(lookupList, 0);
  std::size_t lookups = t.here();
  t.words({2});
  std::size_t lookup0 = t.slot(), lookup1 = t.slot();

  t.point(lookup0, lookups);
  std::size_t first = t.here();
  t.words({2, 0, 2});  // pair adjustment, two subtables
  std::size_t glyphPairs = t.slot(), classPairs = t.slot();
  t.point(glyphPairs, first);
  std::size_t pairs = t.here();
  t.words({1});
  std::size_t coverage = t.slot();
  t.words({kXAdvance, 0, 1});
  std::size_t set = t.slot();
  t.point(coverage, pairs);
  t.words({1, 1, 10});
  t.point(set, pairs);
  t.words({2, 20, -50, 30, -70});
  t.point(classPairs, first);
  std::size_t classes = t.here();
  t.words({2});
  std::size_t classCoverage = t.slot();
  t.words({kXAdvance, 0});
  std::size_t classDef1 = t.slot(), classDef2 = t.slot();
  t.words({2, 2, 0, 0, 0, -30});
  t.point(classCoverage, classes);
  t.words({2, 1, 10, 12, 0});
  t.point(classDef1, classes);
  t.words({1, 10, 3, 1, 1, 0});
  t.point(classDef2, classes);
  t.words({2, 1, 40, 41, 1});

  t.point(lookup1, lookups);
  std::size_t second = t.here();
  t.words({9, 0, 1});  // an extension lookup
  std::size_t extension = t.slot();
  t.point(extension, second);
  t.words({1, 2, 0, 8});  // to a pair adjustment right after it
  std::size_t extended = t.here();
  t.words({1});
  std::size_t extendedCoverage = t.slot();
  t.words({kXAdvance, 0, 1});
  std::size_t extendedSet = t.slot();
  t.point(extendedCoverage, extended);
  t.words({1, 1, 11});
  t.point(extendedSet, extended);
  t.words({1, 40, 5});
  return t.bytes();
}

TEST(FontPairKerning, ReadsGlyphPairsClassPairsAndExtensionsInTheirOrder) {
  FontPairKerning kerning(sampleTable());
  ASSERT_FALSE(kerning.empty());
  struct Case {
    uint16_t left, right;
    int expected;
  };
  const Case cases[] = {
      {10, 20, -50}, {10, 30, -70},  // the glyph pairs
      {10, 40, -30}, {10, 41, -30},  // not among them: the class pairs apply
      {12, 40, 0},                   // class 0 of the first glyph
      {10, 99, 0},   {20, 10, 0},    // not kerned
      {11, 40, -25},                 // both lookups add up
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kerning.adjustment(c.left, c.right), c.expected) << c.left << ", " << c.right;
  }
}

TEST(FontPairKerning, ADamagedTableReadsAsLessKerningNeverPastItsEnd) {
  const auto table = sampleTable();
  auto query = [](const FontPairKerning& kerning) {
    for (uint16_t left : {10, 11, 12}) {
      for (uint16_t right : {20, 30, 40}) kerning.adjustment(left, right);
    }
  };
  for (std::size_t length = 0; length < table.size(); ++length) {
    query(FontPairKerning(std::vector<uint8_t>(table.begin(), table.begin() + length)));
  }
  for (std::size_t at = 0; at < table.size(); ++at) {
    auto damaged = table;
    damaged[at] = 0xFF;
    query(FontPairKerning(damaged));
  }
  EXPECT_TRUE(FontPairKerning({}).empty());
}

}  // namespace
