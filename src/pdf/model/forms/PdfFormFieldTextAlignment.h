#pragma once

#include <cstdint>

namespace marlune::pdf {

// The quadding of a form field's text; values outside 1 to 3 are refused
// wherever one is set.
enum class PdfFormFieldTextAlignment : std::int32_t { Left = 1, Center = 2, Right = 3 };

}  // namespace marlune::pdf
