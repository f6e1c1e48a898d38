#include "platform/foundation/Utf8Reader.h"

namespace {

struct LeadByte {
  int continuations;   // bytes that must follow
  char32_t value;      // the lead's own bits
  unsigned char low;   // the range of the first continuation byte, which rules out
  unsigned char high;  // overlong forms, surrogates and values past U+10FFFF
};

// A lead byte that starts no valid sequence has -1 continuations.
LeadByte leadByte(unsigned char byte) {
  if (byte < 0x80) return {0, byte, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {1, byte & 0x1Fu, 0x80, 0xBF};
  if (byte == 0xE0) return {2, 0, 0xA0, 0xBF};
  if (byte == 0xED) return {2, 0xD, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, byte & 0x0Fu, 0x80, 0xBF};
  if (byte == 0xF0) return {3, 0, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, byte & 0x07u, 0x80, 0xBF};
  if (byte == 0xF4) return {3, 4, 0x80, 0x8F};
  return {-1, 0, 0, 0};
}

}  // namespace

bool Utf8Reader::next(char32_t* codePoint) {
  if (offset_ >= text_.size()) return false;
  LeadByte lead = leadByte(static_cast<unsigned char>(text_[offset_++]));
  if (lead.continuations < 0) {
    *codePoint = kReplacement;
    return true;
  }
  char32_t value = lead.value;
  unsigned char low = lead.low, high = lead.high;
  for (int i = 0; i < lead.continuations; ++i) {
    // A sequence cut short is replaced as a whole; the byte that cut it starts the next one.
    if (offset_ >= text_.size()) {
      *codePoint = kReplacement;
      return true;
    }
    auto byte = static_cast<unsigned char>(text_[offset_]);
    if (byte < low || byte > high) {
      *codePoint = kReplacement;
      return true;
    }
    ++offset_;
    value = (value << 6) | (byte & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  *codePoint = value;
  return true;
}
