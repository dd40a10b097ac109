/*
 * Builds the PDF list style of one list paragraph and decides when the styles of two items count
 * as equal. CreateNativeListStyle settles the indents first, then the marker's font, size, colour
 * and alignment, and takes sizes, spacing and keep flags from a paragraph style that must already
 * be complete. The equivalence tests then compare finished styles value by value, with a small
 * tolerance for lengths. ApplyNativeListContextualItemSpacing works last, on a finished style and
 * the paragraphs it covers. Nothing is kept between calls.
 */
#include "convert/lists/NativeListStyle.h"

#include <algorithm>
#include <cmath>

#include "convert/NativeColor.h"
#include "convert/NativeUnits.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/runs/NativeRunFormatEquality.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/text/Utf.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"

namespace marlune::convert {
namespace {

// The bound is exclusive: values exactly this far apart already count as different.
constexpr double kTolerance = 0.001;
// Twentieths of a point, so 720 is 36 pt and the hanging 360 below is 18 pt. Both stand in when a
// level gives no indent or a negative one.
constexpr std::int32_t kLevelIndentTwips = 720;
constexpr std::int32_t kLevelHangingTwips = 360;
const core::OfficeColor kBlack{0, 0, 0, 255};

// Keeps an absent length absent instead of turning it into 0, so that the comparisons below can
// tell "not set" from "set to zero".
std::optional<double> Points(const std::optional<core::OfficeLength>& length) {
  if (!length) return std::nullopt;
  return length->ToPoints();
}

bool Near(double a, double b) {
  return std::abs(a - b) < kTolerance;
}

// Exact comparison for values without a tolerance, such as colours and alignments. Two empty
// optionals are equal, and the presence test comes first so that neither is read while empty.
template <typename T>
bool SameOptional(const std::optional<T>& a, const std::optional<T>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

struct ListIndents {
  double Left = 0;
  double Hanging = 0;
};

// Finds both indents in points, each on its own: the paragraph's direct value wins, then the
// paragraph style's where it counts, then the list level's. A paragraph may therefore take its
// left indent from itself and its hanging indent from the level.
ListIndents ResolveListIndents(const word::WordParagraph& paragraph, const word::ListInfo& info) {
  // Levels count from 0, so level 0 falls back to 720 twips (36 pt) and level 2 to 3 * 720 = 2160
  // twips (108 pt).
  const std::int64_t levelTwips = (info.Level + 1) * kLevelIndentTwips;
  const std::int64_t leftTwips = info.LeftIndent.value_or(levelTwips);
  const std::int64_t hangingTwips = info.HangingIndent.value_or(kLevelHangingTwips);
  // A negative level indent is replaced by the default rather than clamped to 0. Dividing by 20
  // turns twips into points.
  const double levelLeft = static_cast<double>(leftTwips < 0 ? levelTwips : leftTwips) / 20.0;
  const double levelHanging =
      static_cast<double>(hangingTwips < 0 ? kLevelHangingTwips : hangingTwips) / 20.0;
  const bool styleCounts = ShouldApplyNativeListParagraphStyleIndent(paragraph);
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);
  ListIndents indents{levelLeft, levelHanging};
  if (const auto direct = paragraph.IndentationBefore()) {
    indents.Left = direct->ToPoints();
  } else if (styleCounts && sd.LeftIndent) {
    indents.Left = *sd.LeftIndent;
  }
  if (const auto direct = paragraph.IndentationHanging()) {
    // The style holds a hanging indent as a negative first-line indent: -18 becomes a hanging
    // indent of 18. A positive or zero value is a real first-line indent and leaves the level's
    // hanging indent in force.
    indents.Hanging = direct->ToPoints();
  } else if (styleCounts && sd.FirstLineIndent && *sd.FirstLineIndent < 0) {
    indents.Hanging = -*sd.FirstLineIndent;
  }
  return indents;
}

}  // namespace

pdf::PdfListStylePtr CreateNativeListStyle(const word::WordParagraph& paragraph, std::u16string_view marker,
                                           const word::ListInfo& info, const NativeDocumentDefaults& defaults,
                                           const NativeResolvedTextStyle& textStyle,
                                           const NativeFontMap* fontMap,
                                           const pdf::PdfParagraphStyle& paragraphStyle,
                                           bool undeclaredSpacingAfter) {
  auto style = std::make_shared<pdf::PdfListStyle>();
  const ListIndents indents = ResolveListIndents(paragraph, info);
  // The marker column runs from here to the left indent. Left 36 and hanging 18 give a start of 18
  // and a width of 18; left 10 and hanging 18 would start at -8, so the start becomes 0 and the
  // width shrinks to 10, which keeps the text at its indent. With a negative left indent the start
  // is 0 and the difference negative, hence the second clamp on the width.
  const double markerStart = std::max(0.0, indents.Left - indents.Hanging);
  style->SetLeftIndent(ConvertNativePointsToLength(markerStart));
  style->SetMarkerWidth(ConvertNativePointsToLength(std::max(0.0, indents.Left - markerStart)));
  // The column already reaches up to the text, so a gap would push the text past its left indent.
  style->SetMarkerGap(core::OfficeLength(0));
  style->SetScaleMarkerWidthByAlignment(true);

  const double effectiveSize = textStyle.EffectiveFontSize;
  // Without a marker size of its own, this uses the text's effective size, whereas the marker font
  // size further down falls back to the size resolved for the paragraph.
  style->SetFeatureSettings(
      NativeTextSpacing{}.ResolveFeatureSettings(info.MarkerFontSize.value_or(effectiveSize)));
  // The marker takes the text's font when the traversal asks for it. Otherwise its own family is
  // tried through the font map, and the text's font remains the fallback when the family is absent
  // or maps to nothing.
  if (word::WordDocumentTraversal::ShouldUseTextFontForMarker(marker, &info)) {
    style->SetMarkerStandardFont(textStyle.Font);
  } else {
    std::optional<pdf::PdfStandardFont> mapped;
    if (info.MarkerFontFamily) mapped = TryResolveNativeMappedFont(*info.MarkerFontFamily, fontMap);
    style->SetMarkerStandardFont(mapped ? mapped : textStyle.Font);
  }
  if (const auto family = ResolveNativeListMarkerFontFamily(marker, fontMap, textStyle, info))
    style->SetMarkerFontFamily(core::text::Utf8ToUtf16(*family));
  const double markerSize = info.MarkerFontSize.value_or(
      ResolveNativeParagraphFontSize(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph)));
  style->SetMarkerFontSize(ConvertNativePointsToLength(markerSize));
  // The level's colour comes first, then the marker colour of the resolved text style, then black.
  // A level colour that does not parse is treated like one that is absent.
  std::optional<core::OfficeColor> color = ParseNativeColor(info.MarkerColor);
  if (!color) color = textStyle.MarkerColor;
  style->SetMarkerColor(color.value_or(kBlack));
  style->SetMarkerAlign(
      MapNativeListMarkerAlign(word::WordOpenXmlValueTypeExtensions::ToOpenXml(info.Justification))
          .value_or(pdf::PdfAlign::Left));
  // An explicit false on the level wins over bold text; the text's weight and slant count only
  // where the level says nothing.
  style->SetMarkerBold(info.MarkerBold.value_or(textStyle.Bold));
  style->SetMarkerItalic(info.MarkerItalic.value_or(textStyle.Italic));

  style->SetFontSize(paragraphStyle.FontSize());
  style->SetLineHeight(paragraphStyle.LineHeight());
  style->SetLineSpacing(paragraphStyle.LineSpacing());
  const double before = paragraphStyle.SpacingBefore().ToPoints();
  style->SetSpacingBefore(paragraphStyle.SpacingBefore());
  style->SetSpacingAfter(paragraphStyle.SpacingAfter());
  // Items are set apart by the larger of the two spacings, not their sum: 6 before and 8 after
  // give 8. Only an undeclared spacing after together with no spacing before leaves the item
  // spacing unset, which differs from setting it to 0.
  if (!undeclaredSpacingAfter || before > 0) {
    const double after = Points(paragraphStyle.SpacingAfter()).value_or(0);
    style->SetItemSpacing(ConvertNativePointsToLength(std::max(before, after)));
  }
  style->SetKeepTogether(paragraphStyle.KeepTogether());
  style->SetKeepWithNext(paragraphStyle.KeepWithNext());
  style->SetKeepTogetherOverflowBehavior(UsesModernNativeWordLayout(paragraph.Document())
                                             ? pdf::PdfKeepTogetherOverflowBehavior::SplitAcrossFrames
                                             : pdf::PdfKeepTogetherOverflowBehavior::SplitAcrossPages);
  return style;
}

// Because of the tolerance this relation is not transitive: 1.0 equals 1.0006 and 1.0006 equals
// 1.0012, but 1.0 does not equal 1.0012. Do not use it to build a hash or a sort order.
bool NullableDoubleEquals(std::optional<double> a, std::optional<double> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || Near(*a, *b);
}

// The pointer test first covers a shared object and two absent spacings; after it, one null means
// a difference. Only then are the fields read, with the rule and the font alignment compared
// exactly.
bool NativeLineSpacingsEquivalent(const pdf::PdfLineSpacing* a, const pdf::PdfLineSpacing* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  const auto height = [](const pdf::PdfLineSpacing& s) { return Points(s.HeightValue()); };
  return a->Rule() == b->Rule() && NullableDoubleEquals(height(*a), height(*b)) &&
         NullableDoubleEquals(a->MultipleValue(), b->MultipleValue()) &&
         Near(a->NaturalMultiplier(), b->NaturalMultiplier()) &&
         NullableDoubleEquals(a->FontLineBoxMultiplier(), b->FontLineBoxMultiplier()) &&
         NullableDoubleEquals(a->FixedLineBoxBaseline(), b->FixedLineBoxBaseline()) &&
         NullableDoubleEquals(a->LineGridPitch(), b->LineGridPitch()) &&
         Near(a->PointsPerPixel(), b->PointsPerPixel()) && a->FontAlignment() == b->FontAlignment();
}

// Each property that CreateNativeListStyle sets has to be compared here. One left out would let
// items that differ in it pass as equal, and one of them would then be drawn with the other's
// setting.
bool NativeListStylesEquivalent(const pdf::PdfListStyle* a, const pdf::PdfListStyle* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return NullableDoubleEquals(Points(a->FontSize()), Points(b->FontSize())) &&
         NullableDoubleEquals(a->LineHeight(), b->LineHeight()) &&
         NativeLineSpacingsEquivalent(a->LineSpacing().get(), b->LineSpacing().get()) &&
         Near(a->LeftIndent().ToPoints(), b->LeftIndent().ToPoints()) &&
         NullableDoubleEquals(Points(a->MarkerGap()), Points(b->MarkerGap())) &&
         NullableDoubleEquals(Points(a->MarkerWidth()), Points(b->MarkerWidth())) &&
         a->ScaleMarkerWidthByAlignment() == b->ScaleMarkerWidthByAlignment() &&
         SameNativeFeatureSettings(a->FeatureSettings(), b->FeatureSettings()) &&
         Near(a->SpacingBefore().ToPoints(), b->SpacingBefore().ToPoints()) &&
         NullableDoubleEquals(Points(a->SpacingAfter()), Points(b->SpacingAfter())) &&
         NullableDoubleEquals(Points(a->ItemSpacing()), Points(b->ItemSpacing())) &&
         SameOptional(a->MarkerColor(), b->MarkerColor()) &&
         SameOptional(a->MarkerAlign(), b->MarkerAlign()) &&
         SameOptional(a->MarkerStandardFont(), b->MarkerStandardFont()) &&
         SameNativeFontFamily(a->MarkerFontFamily(), b->MarkerFontFamily()) &&
         NullableDoubleEquals(Points(a->MarkerFontSize()), Points(b->MarkerFontSize())) &&
         a->MarkerBold() == b->MarkerBold() && a->MarkerItalic() == b->MarkerItalic() &&
         SameOptional(a->Color(), b->Color()) && a->KeepTogether() == b->KeepTogether() &&
         a->KeepTogetherOverflowBehavior() == b->KeepTogetherOverflowBehavior() &&
         a->KeepWithNext() == b->KeepWithNext();
}

// Looks at neighbouring pairs and returns the given pointer at the first pair that keeps its
// spacing, since one item spacing serves the whole list. Three paragraphs make two pairs, and both
// must drop it. An empty or single-item list has no pair, and a null style comes back as null.
pdf::PdfListStylePtr ApplyNativeListContextualItemSpacing(
    const pdf::PdfListStylePtr& style, const std::vector<const word::WordParagraph*>& paragraphs) {
  if (!style || paragraphs.size() < 2) return style;
  for (std::size_t i = 0; i + 1 < paragraphs.size(); ++i) {
    if (!ShouldSuppressNativeContextualSpacingAfter(*paragraphs[i], paragraphs[i + 1])) return style;
  }
  // The change goes into a clone because the caller's style may be held elsewhere.
  auto copy = style->Clone();
  copy->SetItemSpacing(core::OfficeLength(0));
  return copy;
}

// Style identities matter only when both paragraphs use contextual spacing; without it, paragraphs
// of different styles still count as equivalent here.
bool NativeListContextualSpacingEquivalent(const word::WordParagraph& a, const word::WordParagraph& b) {
  const bool first = UsesNativeContextualSpacing(a);
  if (first != UsesNativeContextualSpacing(b)) return false;
  return !first || GetNativeParagraphStyleIdentity(a) == GetNativeParagraphStyleIdentity(b);
}

}  // namespace marlune::convert
