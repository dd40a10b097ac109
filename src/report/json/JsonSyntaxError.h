#pragma once

#include <cstddef>
#include <string>

#include "core/Errors.h"

namespace marlune::report {

// JSON text that the reader refused: a syntax error or nesting beyond the
// limit. Line and position are one-based; the position counts bytes of the
// UTF-8 text within its line, lines being separated by line feeds.
class JsonSyntaxError : public core::FormatError {
 public:
  JsonSyntaxError(const std::string& message, std::size_t line, std::size_t position)
      : core::FormatError(message), line_(line), position_(position) {}
  const char* KindName() const noexcept override { return "JsonSyntaxError"; }
  std::size_t Line() const noexcept { return line_; }
  std::size_t Position() const noexcept { return position_; }

 private:
  std::size_t line_;
  std::size_t position_;
};

}  // namespace marlune::report
