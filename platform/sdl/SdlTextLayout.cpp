#include "platform/sdl/SdlTextLayout.h"

#include <sstream>

namespace {

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Byte offsets where UTF-8 characters start, and the end of the text.
std::vector<std::size_t> characterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

std::string joined(const std::vector<std::string>& words, std::size_t from) {
  std::string line;
  for (std::size_t i = from; i < words.size(); ++i) line += (line.empty() ? "" : " ") + words[i];
  return line;
}

}  // namespace

int SdlTextLayout::width(const std::string& text) const {
  return font_->width(text);
}

std::size_t SdlTextLayout::fittingCharacters(const std::string& text,
                                             const std::vector<std::size_t>& starts,
                                             const std::string& suffix,
                                             std::size_t characters) const {
  auto fits = [&](std::size_t count) {
    return width(text.substr(0, starts[count]) + suffix) <= maxWidth_;
  };
  // Gallop to a head that no longer fits, then halve: the heads measured stay short when
  // only a little of a long text shows.
  std::size_t good = 0, bad = 1;
  while (bad <= characters && fits(bad)) {
    good = bad;
    bad *= 2;
  }
  if (bad > characters) {
    if (fits(characters)) return characters;
    bad = characters;
  }
  while (bad - good > 1) {
    std::size_t middle = good + (bad - good) / 2;
    (fits(middle) ? good : bad) = middle;
  }
  return good;
}

std::string SdlTextLayout::truncateTail(const std::string& text) const {
  // Never measures the whole of a long text: only heads about as long as what shows.
  auto starts = characterStarts(text);
  std::size_t characters = starts.size() - 1;
  std::size_t fitting = fittingCharacters(text, starts, "", characters);
  if (fitting == characters) return text;
  return text.substr(0, starts[fittingCharacters(text, starts, "...", fitting)]) + "...";
}

std::string SdlTextLayout::clipTail(const std::string& text) const {
  auto starts = characterStarts(text);
  std::size_t characters = starts.size() - 1;
  std::size_t shown = std::min(fittingCharacters(text, starts, "", characters) + 1, characters);
  return text.substr(0, starts[shown]);
}

std::vector<std::string> SdlTextLayout::lines(const std::string& text, int maxLines,
                                              NSLineBreakMode mode) {
  std::vector<std::string> lines;
  if (maxLines <= 1) {
    lines.push_back(text);
  } else {
    auto words = splitWords(text);
    std::string current;
    std::size_t next = 0;
    // Only the last line may hold more than fits; it takes all the remaining words.
    for (; next < words.size() && static_cast<int>(lines.size()) < maxLines - 1; ++next) {
      std::string candidate = current.empty() ? words[next] : current + " " + words[next];
      if (!current.empty() && width(candidate) > maxWidth_) {
        lines.push_back(current);
        current = words[next];
      } else {
        current = candidate;
      }
    }
    std::string rest = joined(words, next);
    if (!rest.empty()) current += (current.empty() ? "" : " ") + rest;
    if (!current.empty()) lines.push_back(current);
  }
  if (!lines.empty()) {
    lines.back() =
        mode == NSLineBreakMode::byClipping ? clipTail(lines.back()) : truncateTail(lines.back());
  }
  return lines;
}
