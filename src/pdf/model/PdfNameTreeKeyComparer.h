#pragma once

#include <optional>
#include <string_view>

namespace marlune::pdf {

// The order of keys in name trees (named destinations, embedded files): the
// keys' text-string bytes compared as unsigned values, a prefix before the
// longer key, a missing key before every key.
class PdfNameTreeKeyComparer {
 public:
  // Negative, zero or positive; the first differing byte gives the
  // difference of the two bytes.
  static int Compare(std::optional<std::string_view> left, std::optional<std::string_view> right) noexcept;

  bool operator()(std::string_view left, std::string_view right) const noexcept {
    return Compare(left, right) < 0;
  }
};

}  // namespace marlune::pdf
