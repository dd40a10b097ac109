#pragma once

#include <string>
#include <string_view>

namespace marlune::core::drawing {

// The link targets a drawing may carry: web addresses with a host and no user
// information, mail and telephone targets, and relative references (a "#"
// target is an internal destination). Scripts, files, data and every other
// scheme are refused, and so are control characters, white space inside,
// back slashes and a leading "//".
class OfficeDrawingLinkPolicy {
 public:
  // The trimmed target, or false with an empty one. Never raises.
  static bool TryNormalize(std::u16string_view text, std::u16string& normalized);
};

}  // namespace marlune::core::drawing
