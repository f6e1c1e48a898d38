// Reads UTF-8 text one code point at a time. A damaged sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF) reads as one
// U+FFFD, so that whatever draws the text shows where it was and goes on. Holds a view of the
// text, which must outlive it.
#pragma once

#include <cstddef>
#include <string_view>

class Utf8Reader {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  explicit Utf8Reader(std::string_view text) : text_(text) {}

  // Sets `codePoint` to the next character and answers true; false at the end of the text.
  bool next(char32_t* codePoint);

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
};
