#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/CancellationToken.h"

namespace marlune::core::text {

// A leader of repeated characters for a tab gap: the text, its measured
// width in the gap's unit, and whether it is shorter than the gap allows
// (character budget reached, or a gap or unit that cannot be measured). No
// text means no leader is drawn.
struct OfficeTextTabLeaderFill {
  double Width = 0;
  std::optional<std::u16string> Text;
  bool Truncated = false;
};

// The longest repetition of a leader unit that fits a gap. It knows no
// fonts: measure gives a text's width in the unit of width. The gap must be
// wider than minimumRepeats units; at most maximumCharacters characters are
// used. A cancelled token raises OperationCanceledError.
class OfficeTextTabLeaderLayout {
 public:
  using Measure = std::function<double(std::u16string_view)>;

  static OfficeTextTabLeaderFill Create(std::u16string_view leader, double width,
                                        std::size_t maximumCharacters, const Measure& measure,
                                        const CancellationToken* cancellation, std::size_t minimumRepeats);
};

}  // namespace marlune::core::text
