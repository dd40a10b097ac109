/*
 * Compares optional formatting values so that two absent ones match and an absent one differs from
 * a present one.
 */
#include "convert/runs/NativeRunFormatEquality.h"

#include "core/text/AsciiCase.h"
#include "core/text/Utf.h"

namespace marlune::convert {

bool SameNativeFontFamily(const std::optional<std::u16string>& a, const std::optional<std::u16string>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || core::text::EqualsIgnoringAsciiCase(core::text::Utf16ToUtf8(*a), core::text::Utf16ToUtf8(*b));
}

bool SameNativeFeatureSettings(const pdf::PdfTextRun::FeatureSettingsPtr& a,
                               const pdf::PdfTextRun::FeatureSettingsPtr& b) {
  // Past this line both pointers are set, and separate objects with equal settings match.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace marlune::convert
