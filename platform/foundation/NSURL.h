// A URL: its text, and the scheme, host and path taken from it.
#pragma once

#include <string>

#include "platform/foundation/NSObject.h"

class NSURL : public NSObject {
  NS_DECLARE_CLASS(NSURL)

 public:
  NSURL() = default;

  // A file URL for an absolute or relative path; null for an empty path.
  static Strong<NSURL> fileURLWithPath(const std::string& path);
  // A URL from its text; null when the text holds characters a URL cannot hold (blanks,
  // control characters) or is empty.
  static Strong<NSURL> URLWithString(const std::string& text);

  const std::string& absoluteString() const { return text_; }
  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  // For a file URL, the file system path.
  const std::string& path() const { return path_; }
  bool isFileURL() const { return scheme_ == "file"; }

 private:
  std::string text_, scheme_, host_, path_;
};
