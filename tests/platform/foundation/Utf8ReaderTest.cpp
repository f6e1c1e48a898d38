// Each damaged sequence reads as one U+FFFD, and what follows it reads as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Utf8Reader.h"

namespace {

std::u32string read(const std::string& text) {
  Utf8Reader reader(text);
  std::u32string codePoints;
  char32_t codePoint = 0;
  while (reader.next(&codePoint)) codePoints += codePoint;
  return codePoints;
}

TEST(Utf8Reader, ReadsValidTextAndReplacesEachDamagedSequence) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const std::vector<Case> cases = {
      {"", U""},
      {"Woof", U"Woof"},
      {"w\xC3\xB6rd \xE2\x82\xAC \xF0\x9F\x90\xB6", U"w\u00F6rd \u20AC \U0001F436"},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"a\x80"
       "b",
       U"a\uFFFD"
       "b"},  // a stray continuation byte
      {"a\xFF\xFE"
       "b",
       U"a\uFFFD\uFFFD"
       "b"},                  // bytes that never occur
      {"a\xC3", U"a\uFFFD"},  // cut short at the end
      {"a\xE2\x82"
       "b",
       U"a\uFFFD"
       "b"},                                              // cut short by a letter
      {"\xE2\x82\xE2\x82\xAC", U"\uFFFD\u20AC"},          // cut short by the next character
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // an overlong '/'
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // another
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

}  // namespace
