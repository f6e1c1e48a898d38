/*
 * Builds URL objects from a file path or from text, answering null for input it refuses. Text is
 * only cut into pieces, with no percent-decoding, so a port stays in the host and a query or
 * fragment stays in the path.
 */
#include "platform/foundation/NSURL.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

NS_DEFINE_CLASS(NSURL, NSObject, {})

Strong<NSURL> NSURL::fileURLWithPath(const std::string& path) {
  if (path.empty()) return nullptr;
  auto url = std::make_shared<NSURL>();
  // A relative path is resolved against the current directory now, so a later change of directory
  // does not affect the URL.
  url->path_ = std::filesystem::absolute(path).lexically_normal().string();
  url->scheme_ = "file";
  url->text_ = "file://" + url->path_;
  return url;
}

Strong<NSURL> NSURL::URLWithString(const std::string& text) {
  if (text.empty()) return nullptr;
  bool printable =
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  if (!printable) return nullptr;
  auto url = std::make_shared<NSURL>();
  url->text_ = text;
  auto colon = text.find(':');
  if (colon != std::string::npos && colon > 0 &&
      std::isalpha(static_cast<unsigned char>(text[0]))) {
    url->scheme_ = text.substr(0, colon);
    std::transform(url->scheme_.begin(), url->scheme_.end(), url->scheme_.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string rest = text.substr(colon + 1);
    if (rest.rfind("//", 0) == 0) {
      auto end = rest.find_first_of("/?#", 2);
      // For a rest of "//h:80/a?b", end is 6, the host "h:80" and the path "/a?b".
      url->host_ = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
      url->path_ = end == std::string::npos ? "" : rest.substr(end);
    } else {
      url->path_ = rest;
    }
  } else {
    // Without a scheme, the whole text serves as the path.
    url->path_ = text;
  }
  return url;
}
