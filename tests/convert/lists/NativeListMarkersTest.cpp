/*
 * Checks the small functions behind native list markers without loading a document: the estimated
 * marker width, the choice of bullet character, alignment and its shift, and the comparison of
 * list styles. Inputs are built by hand, so the expected numbers follow from the arguments alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/lists/NativeListStyle.h"
#include "core/text/Utf.h"

namespace marlune::convert {
namespace {

TEST(NativeListMarkers, WidthEstimates) {
  // The first value is a character scale in percent, the second an extra advance in points for
  // each character.
  const NativeTextSpacing plain{100.0, 0.0, std::nullopt, std::nullopt};
  struct Case {
    std::u16string text;
    double size;
    NativeTextSpacing spacing;
    // Widths grow with the font size: "12." takes 1.4 em, so 14 at size 10. A scale of 50 halves
    // that to 7, and 1 pt of spacing on three characters makes 14 + 3 = 17.
    double width;
  } cases[] = {
      {u"12.", 10, plain, 14},
      {u"12.", 10, {50.0, 0.0, std::nullopt, std::nullopt}, 7},
      {u"12.", 10, {100.0, 1.0, std::nullopt, std::nullopt}, 17},
      {u"\u2022", 12, plain, 4.32},
      {u"\u2013", 12, plain, 6},
      {u"\u00F6)", 10, plain, 8.4},
      {u"", 10, plain, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EstimateNativeListMarkerWidth(c.text, c.size, c.spacing), c.width, 1e-9)
        << core::text::Utf16ToUtf8(c.text);
}

TEST(NativeListMarkers, BulletsAlignmentsAndShifts) {
  // Blank or absent text still yields a bullet, surrounding spaces are trimmed, and a middle dot
  // becomes a full bullet; other characters such as the hyphen are kept.
  EXPECT_EQ(NormalizeNativeBulletMarker(u" "), u"\u2022");
  EXPECT_EQ(NormalizeNativeBulletMarker(std::nullopt), u"\u2022");
  EXPECT_EQ(NormalizeNativeBulletMarker(u" o "), u"o");
  EXPECT_EQ(NormalizeNativeBulletMarker(u"\u00B7"), u"\u2022");
  EXPECT_EQ(NormalizeNativeBulletMarker(u"-"), u"-");
  EXPECT_EQ(MapNativeListMarkerAlign("center"), pdf::PdfAlign::Center);
  // Names are matched by case, and an unknown name gives no alignment instead of a default.
  EXPECT_FALSE(MapNativeListMarkerAlign("Center"));
  EXPECT_FALSE(MapNativeListMarkerAlign(std::nullopt));
  word::ListInfo info;
  EXPECT_EQ(GetNativeMarkerAnchorShift(12, &info), 0);
  info.Justification = word::WordListLevelAlignment::Center;
  // A centred marker moves by half its width and a right-aligned one by all of it; with no list
  // information nothing moves.
  EXPECT_EQ(GetNativeMarkerAnchorShift(12, &info), 6);
  info.Justification = word::WordListLevelAlignment::Right;
  EXPECT_EQ(GetNativeMarkerAnchorShift(12, &info), 12);
  EXPECT_EQ(GetNativeMarkerAnchorShift(12, nullptr), 0);
}

TEST(NativeListMarkers, MarkerSpacingIsPlainOnlyWithoutScalingSpacingLigaturesOrKerning) {
  const NativeTextSpacing base = NativeTextSpacing{}.Resolve(true);
  word::ListInfo level;
  EXPECT_TRUE(IsPlainNativeListMarkerTextSpacing(ResolveNativeListMarkerTextSpacing(base, level)));
  level.MarkerCharacterScale = 90;
  EXPECT_FALSE(IsPlainNativeListMarkerTextSpacing(ResolveNativeListMarkerTextSpacing(base, level)));
  NativeTextSpacing ligatures = base;
  // Uses a fresh ListInfo below because level still carries the scale of 90, which alone would
  // make the result not plain.
  ligatures.LigatureSetting = "standard";
  EXPECT_FALSE(
      IsPlainNativeListMarkerTextSpacing(ResolveNativeListMarkerTextSpacing(ligatures, word::ListInfo{})));
}

TEST(NativeListStyles, EquivalenceComparesWithinTolerances) {
  // Takes the indent in points and scales a length of one point by it, so fractions such as 18.002
  // can be tested.
  const auto style = [](double left, const std::u16string& family) {
    auto s = std::make_shared<pdf::PdfListStyle>();
    s->SetLeftIndent(core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), left));
    s->SetMarkerFontFamily(family);
    return s;
  };
  // Font family names compare without regard to case.
  EXPECT_TRUE(NativeListStylesEquivalent(style(18, u"Arial").get(), style(18, u"ARIAL").get()));
  EXPECT_FALSE(NativeListStylesEquivalent(style(18, u"Arial").get(), style(18.002, u"Arial").get()));
  EXPECT_FALSE(NativeListStylesEquivalent(style(18, u"Arial").get(), nullptr));
  EXPECT_TRUE(NullableDoubleEquals(std::nullopt, std::nullopt));
  EXPECT_FALSE(NullableDoubleEquals(1.0, std::nullopt));
  // A difference of 0.0009 counts as equal, while the 0.002 pt between the indents above does not.
  // Two absent values are equal; an absent one does not equal 1.0.
  EXPECT_TRUE(NullableDoubleEquals(1.0, 1.0009));
}

}  // namespace
}  // namespace marlune::convert
