// Text for one-line messages on stderr: a value from outside (a setting, a file's contents)
// shown quoted, short and printable whatever it holds. Stateless.
#pragma once

#include <string>
#include <string_view>

class MessageText {
 public:
  static constexpr std::size_t kLongestQuotedValue = 40;

  // The value in double quotes, unprintable characters as '?', cut after 40 characters.
  static std::string quoted(std::string_view value);
};
