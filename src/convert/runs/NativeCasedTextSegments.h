#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/office/OfficeRecordValues.h"

namespace marlune::convert {

// What a run's resolved style says about letter case.
struct NativeLetterCase {
  bool AllCaps = false;
  bool SmallCaps = false;
  double EffectiveFontSize = 0;  // points
  std::string Language;          // the run's resolved w:lang, e.g. "tr-TR"; empty when none
};

// One piece of a run's text as it is drawn.
struct NativeCasedTextSegment {
  std::u16string Text;
  // The small-capital size (points) that this piece is drawn at, when it
  // stands for lower-case letters under small caps; none for the run's size.
  std::optional<double> SmallCapsFontSize;

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(Text, SmallCapsFontSize); }

 public:
  friend bool operator==(const NativeCasedTextSegment& a, const NativeCasedTextSegment& b) {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept { return core::HashMembers("NativeCasedTextSegment", Members()); }
  // "NativeCasedTextSegment { Text = ..., ... }", the members in their order.
  std::string ToString() const;
};

// The text cut into the pieces that caps and small caps draw: all caps (which
// wins over small caps) gives one upper-cased piece; small caps alternates
// full-size pieces (capitals and other characters) with small-size pieces
// (lower-case letters and white space), all upper-cased; otherwise one piece
// with the text unchanged. Upper-casing is a one-to-one simple mapping that
// follows the language: Turkish and Azerbaijani map "i" to "İ". Text that
// keeps its case is moved into its piece, not copied.
std::vector<NativeCasedTextSegment> GetNativeCasedTextSegments(std::u16string text,
                                                               const NativeLetterCase& letterCase);

// The simple upper-case mapping of text in the given language.
std::u16string ToUpperNativeText(std::u16string_view text, std::string_view language);

// The small-capital size: 80 % of the size to the nearest half point, at least 0.5.
double GetNativeSmallCapsFontSize(double fontSize);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeCasedTextSegment> : marlune::core::GetHashCodeHasher {};
