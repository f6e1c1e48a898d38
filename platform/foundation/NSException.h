// The platform's exception: a name ("NSUnknownKeyException", ...) and a reason.
#pragma once

#include <stdexcept>
#include <string>

class NSException : public std::runtime_error {
 public:
  NSException(std::string name, const std::string& reason)
      : std::runtime_error(reason), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  std::string reason() const { return what(); }

 private:
  std::string name_;
};
