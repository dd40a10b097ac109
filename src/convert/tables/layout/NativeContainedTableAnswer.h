#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

// Whether a table can hold its nested tables as tables and, until the
// table's block takes it, the style a check made for it at the width it
// was asked with (a table's style is made once, not once to check and once
// to build). An entry that only keeps a style has no answer yet.
struct NativeContainedTableAnswer {
  std::optional<bool> CanProject;
  std::optional<double> StyleWidth;
  std::shared_ptr<pdf::PdfTableStyle> Style;
};

// The answers by w:tbl node.
using NativeContainedTableAnswers = std::unordered_map<const void*, NativeContainedTableAnswer>;

}  // namespace marlune::convert
