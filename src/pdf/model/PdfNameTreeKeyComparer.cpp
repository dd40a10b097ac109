/*
 * Compares two optional keys three ways, letting length decide only when the shared bytes are
 * equal.
 */
#include "pdf/model/PdfNameTreeKeyComparer.h"

#include <algorithm>

namespace marlune::pdf {

int PdfNameTreeKeyComparer::Compare(std::optional<std::string_view> left,
                                    std::optional<std::string_view> right) noexcept {
  if (!left || !right) return left ? 1 : (right ? -1 : 0);
  const std::size_t common = std::min(left->size(), right->size());
  for (std::size_t i = 0; i < common; ++i) {
    // Without the casts, a signed char would put byte 0xE9 before 'z'; here 233 - 122 gives 111.
    const int difference = static_cast<unsigned char>((*left)[i]) - static_cast<unsigned char>((*right)[i]);
    if (difference != 0) return difference;
  }
  if (left->size() == right->size()) return 0;
  return left->size() < right->size() ? -1 : 1;
}

}  // namespace marlune::pdf
