#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace marlune::report {

class JsonValue;

// Reads JSON field data: // and /* */ comments are skipped, a comma before a
// closing bracket or brace is allowed, numbers are kept as written and
// nesting is limited. Bad text raises JsonSyntaxError with the line and
// position of the fault. A number is only ever text, so one beyond the
// range of a double reads like any other.
class JsonReader {
 public:
  // Objects and arrays nested this deep parse; one more level is an error.
  static constexpr std::size_t kMaxDepth = 64;

  // The root value; it owns the text, which its values' Raw() point into.
  static std::shared_ptr<const JsonValue> Read(std::string text);
};

}  // namespace marlune::report
