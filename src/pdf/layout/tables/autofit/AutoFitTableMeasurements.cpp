/*
 * Compares, hashes and prints a set of per-column measurements. Equality, hash and text each walk
 * the column profiles and the four width lists on their own, so a new list has to be added to all
 * three. The comparison and the hash of a double must agree, because measurements that compare
 * equal have to give the same hash.
 */
#include "pdf/layout/tables/autofit/AutoFitTableMeasurements.h"

#include <algorithm>

#include "core/text/RecordText.h"

namespace marlune::pdf {
namespace {

// The four-iterator std::equal compares lengths too, so a list is unequal to a longer one that
// starts with it.
bool SameWidths(const std::vector<double>& a, const std::vector<double>& b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), core::SameDouble);
}

std::int32_t CombineWidths(std::int32_t hash, const std::vector<double>& widths) noexcept {
  // The length goes in first so that the split between lists counts: {1}, {2, 3} feeds a different
  // sequence than {1, 2}, {3}.
  hash = core::CombineHash(hash, static_cast<std::int32_t>(widths.size()));
  for (const double width : widths) hash = core::CombineHash(hash, core::HashDouble(width));
  return hash;
}

std::string NumberText(double value) {
  return core::text::RecordText::NumberText(value);
}

}  // namespace

bool operator==(const AutoFitTableMeasurements& a, const AutoFitTableMeasurements& b) noexcept {
  return a.ColumnProfiles == b.ColumnProfiles && SameWidths(a.PreferredWidths, b.PreferredWidths) &&
         SameWidths(a.MinimumWidths, b.MinimumWidths) && SameWidths(a.PaddingWidths, b.PaddingWidths) &&
         SameWidths(a.ShrunkPictureMinimumWidths, b.ShrunkPictureMinimumWidths);
}

std::int32_t AutoFitTableMeasurements::GetHashCode() const noexcept {
  std::int32_t hash = core::CombineHash(core::HashRecordType("AutoFitTableMeasurements"),
                                        static_cast<std::int32_t>(ColumnProfiles.size()));
  for (const AutoFitColumnProfile& profile : ColumnProfiles)
    hash = core::CombineHash(hash, profile.GetHashCode());
  for (const std::vector<double>* widths :
       {&PreferredWidths, &MinimumWidths, &PaddingWidths, &ShrunkPictureMinimumWidths})
    hash = CombineWidths(hash, *widths);
  return hash;
}

std::string AutoFitTableMeasurements::ToString() const {
  return core::text::RecordText("AutoFitTableMeasurements")
      .List("ColumnProfiles", ColumnProfiles, [](const AutoFitColumnProfile& p) { return p.ToString(); })
      .List("PreferredWidths", PreferredWidths, NumberText)
      .List("MinimumWidths", MinimumWidths, NumberText)
      .List("PaddingWidths", PaddingWidths, NumberText)
      .List("ShrunkPictureMinimumWidths", ShrunkPictureMinimumWidths, NumberText)
      .Finish();
}

}  // namespace marlune::pdf
