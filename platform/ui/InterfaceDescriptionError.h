// A broken interface description: the file, the line and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

class InterfaceDescriptionError : public std::runtime_error {
 public:
  InterfaceDescriptionError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
        file_(file),
        line_(line),
        message_(message) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};
