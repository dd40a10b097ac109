#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/TextExclusion.h"

namespace marlune::pdf {

// What a paragraph's wrap around the exclusions of its page holds for: the
// block (its instance id), the story and its page, the text frame, the top
// from the story's origin and the font size; then what else the wrap
// reads: the options (instance id), the style (its address), the leading
// and whether floating tables stand beside it. Compared, hashed and written
// member by member in this order, exactly (two NaNs are equal).
struct PictureParagraphPlanKey {
  std::uint64_t Block = 0;
  std::u16string Story;
  std::int32_t Page = 0;
  double X = 0;
  double Width = 0;
  double FirstLineX = 0;
  double FirstLineWidth = 0;
  double Top = 0;
  double Size = 0;
  std::uint64_t Options = 0;
  std::uintptr_t Style = 0;
  double Leading = 0;
  bool BesideTables = false;

  friend bool operator==(const PictureParagraphPlanKey& a, const PictureParagraphPlanKey& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

// A wrap and the exclusions (from the story's origin) it was made against:
// the lines are reused while the exclusions stay the same. Plans are equal
// when they share their wrap and their exclusion list.
struct PictureParagraphPlan {
  std::shared_ptr<const RichWrapResult> Wrap;
  std::shared_ptr<const std::vector<TextExclusion>> Exclusions;

  friend bool operator==(const PictureParagraphPlan&, const PictureParagraphPlan&) = default;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PictureParagraphPlanKey> : marlune::core::GetHashCodeHasher {};
