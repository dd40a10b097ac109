/*
 * Follows character width, spacing, kerning and ligatures from w:rPr into a record, through
 * merging and resolving, and on to the text runs that are drawn. Reading takes percent, twentieths
 * of a point and half-points, and the record holds percent and points. A missing value lets a
 * lower layer show through, but a width outside its range throws instead of being dropped. The
 * later tests turn the record into OpenType feature switches and into the spacing of list markers.
 */
#include <gtest/gtest.h>

#include "../XmlFragment.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

using testing::XmlFragment;

constexpr const char* kW14 = "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";

NativeTextSpacing FromProperties(const std::string& children) {
  // The w14 prefix has to be declared here because the ligatures elements in the tests use it.
  // Merging over an empty record means that a value in the result can have come only from the
  // given children.
  XmlFragment fragment(std::string("<w:rPr ") + kW14 + ">" + children + "</w:rPr>");
  return NativeTextSpacing{}.Merge(fragment.Root());
}

TEST(NativeTextSpacing, ReadsTheFourSettings) {
  const NativeTextSpacing spacing = FromProperties(
      "<w:w w:val=\"50\"/><w:spacing w:val=\"-20\"/><w:kern w:val=\"28\"/>"
      "<w14:ligatures w14:val=\"standard\"/><w14:ligatures w14:val=\"all\"/>");
  // The width is a plain percent, the spacing is in twentieths of a point (-20 / 20 = -1) and the
  // kerning size is in half-points (28 / 2 = 14).
  EXPECT_EQ(spacing.WidthPercentage, 50.0);
  EXPECT_EQ(spacing.CharacterSpacing, -1.0);
  EXPECT_EQ(spacing.KerningMinimumFontSize, 14.0);
  EXPECT_EQ(spacing.LigatureSetting, "all");  // the last ligatures element

  // Malformed values count as absent and keep what a lower layer gave.
  const NativeTextSpacing base{80.0, 2.0, 5.0, "none"};
  XmlFragment malformed(std::string("<w:rPr ") + kW14 +
                        "><w:w w:val=\"wide\"/><w:spacing w:val=\"x\"/><w:kern w:val=\"-2\"/>"
                        "<w14:ligatures/></w:rPr>");
  // The negative kerning size and the ligatures element without a value are ignored as well, so
  // 5.0 and "none" survive.
  EXPECT_EQ(base.Merge(malformed.Root()), base);
  EXPECT_EQ(base.Merge(pugi::xml_node()), base);
}

TEST(NativeTextSpacing, CharacterWidthOutsideItsRangeFails) {
  for (const char* value : {"0", "601", "-5"}) {
    try {
      FromProperties(std::string("<w:w w:val=\"") + value + "\"/>");
      // Reached when no exception was thrown. The try block is used instead of EXPECT_THROW so
      // that the message can be compared too.
      ADD_FAILURE() << value;
    } catch (const core::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "Word character width must be between 1 and 600 percent.");
    }
  }
  // Both ends of the range, 600 and 1, are allowed.
  EXPECT_EQ(FromProperties("<w:w w:val=\"600\"/>").WidthPercentage, 600.0);
  EXPECT_EQ(FromProperties("<w:w w:val=\"1\"/>").WidthPercentage, 1.0);
}

TEST(NativeTextSpacing, CharacterWidthMayBeWrittenAsAPercent) {
  EXPECT_EQ(FromProperties("<w:w w:val=\"150%\"/>").WidthPercentage, 150.0);
  EXPECT_EQ(FromProperties("<w:w w:val=\"66%\"/>").WidthPercentage, 66.0);
  // The range applies to the number in front of the percent sign.
  EXPECT_THROW(FromProperties("<w:w w:val=\"700%\"/>"), core::InvalidOperationError);
  // Only one sign is taken off.
  EXPECT_EQ(FromProperties("<w:w w:val=\"80%%\"/>").WidthPercentage, std::nullopt);
}

TEST(NativeTextSpacing, MergeAndResolve) {
  const NativeTextSpacing lower{120.0, 1.0, std::nullopt, "all"};
  const NativeTextSpacing upper{std::nullopt, -0.5, 12.0, std::nullopt};
  // The argument wins wherever it has a value: -0.5 replaces 1.0, while the missing width and
  // ligatures leave 120 and "all" in place.
  EXPECT_EQ(lower.Merge(upper), (NativeTextSpacing{120.0, -0.5, 12.0, "all"}));

  // Resolve fills in a width of 100 and a spacing of 0 but leaves kerning and ligatures empty.
  // Passing false turns a ligature setting that is present into "none"; one that is absent stays
  // absent.
  EXPECT_EQ(NativeTextSpacing{}.Resolve(true), (NativeTextSpacing{100.0, 0.0, std::nullopt, std::nullopt}));
  EXPECT_EQ(lower.Resolve(false).LigatureSetting, "none");
  EXPECT_EQ(lower.Resolve(true).LigatureSetting, "all");
  EXPECT_EQ(NativeTextSpacing{}.Resolve(false).LigatureSetting, std::nullopt);
}

TEST(NativeTextSpacing, FeatureSettings) {
  struct Case {
    std::optional<std::string> setting;
    int liga, clig, dlig, hlig;
  };
  // Setting names are compared with their letter case, so "ALL" switches nothing on. A joined name
  // switches on the features of both its parts.
  const Case cases[] = {
      {"standardContextual", 1, 1, 0, 0},
      {"all", 1, 1, 1, 1},
      {"ALL", 0, 0, 0, 0},
      {"none", 0, 0, 0, 0},
      {std::nullopt, 0, 0, 0, 0},
      {"HistoricalDiscretional", 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const auto settings =
        NativeTextSpacing{std::nullopt, std::nullopt, std::nullopt, c.setting}.ResolveFeatureSettings(12);
    const std::string label = c.setting.value_or("<none>");
    EXPECT_EQ(settings->TryGetValue("liga"), c.liga) << label;
    EXPECT_EQ(settings->TryGetValue("clig"), c.clig) << label;
    EXPECT_EQ(settings->TryGetValue("dlig"), c.dlig) << label;
    EXPECT_EQ(settings->TryGetValue("hlig"), c.hlig) << label;
    // No minimum font size is set in these records, so size 12 does not turn kerning on.
    EXPECT_EQ(settings->TryGetValue("kern"), 0) << label;
  }
  const NativeTextSpacing kerning{std::nullopt, std::nullopt, 14.0, std::nullopt};
  // The minimum is inclusive: 14 reaches it and 13.5 does not.
  EXPECT_EQ(kerning.ResolveFeatureSettings(14)->TryGetValue("kern"), 1);
  EXPECT_EQ(kerning.ResolveFeatureSettings(13.5)->TryGetValue("kern"), 0);
  // A minimum of 0 means kerning is off, not that it applies from size 0 upwards.
  const NativeTextSpacing zero{std::nullopt, std::nullopt, 0.0, std::nullopt};
  EXPECT_EQ(zero.ResolveFeatureSettings(30)->TryGetValue("kern"), 0);
}

TEST(NativeTextSpacing, AppliesToRuns) {
  const auto run = pdf::PdfTextRun::Normal(u"text");
  const NativeTextSpacing spacing{50.0, -1.0, 10.0, std::nullopt};
  const auto applied = spacing.ApplyTo(run, 11);
  EXPECT_EQ(applied->HorizontalTextScaling(), 50.0);
  // One point is 12,700 EMU, so a spacing of -1 point becomes -12,700.
  EXPECT_EQ(applied->CharacterSpacing().Emu(), -12'700);
  EXPECT_EQ(applied->FeatureSettings()->TryGetValue("kern"), 1);  // the given size 11 is at least 10
  EXPECT_EQ(run->HorizontalTextScaling(), 100.0);                 // the source run is a value

  // A run's own size decides kerning.
  pdf::PdfTextRunFormatting small;
  // At 9 points the run is below the minimum of 10, although the size passed to ApplyTo is 11.
  small.fontSize = core::OfficeLength(9 * core::OfficeLength::kEmuPerPoint);
  const auto sized = spacing.ApplyTo(pdf::PdfTextRun::Normal(u"x", small), 11);
  EXPECT_EQ(sized->FeatureSettings()->TryGetValue("kern"), 0);

  // The first argument supplies the scaling, spacing and features; the text comes from the second.
  const auto copied = CopyNativeTextSpacing(*applied, pdf::PdfTextRun::Normal(u"other"));
  EXPECT_EQ(copied->HorizontalTextScaling(), 50.0);
  EXPECT_EQ(copied->CharacterSpacing().Emu(), -12'700);
  EXPECT_EQ(*copied->FeatureSettings(), *applied->FeatureSettings());
  EXPECT_EQ(copied->Text(), u"other");
}

TEST(NativeTextSpacing, ListMarkers) {
  const NativeTextSpacing base{std::nullopt, 0.5, 8.0, "none"};
  word::ListInfo level;
  level.MarkerCharacterScale = 80;
  // Marker spacing is in twentieths of a point, so -10 gives -0.5 and replaces the 0.5 of the
  // base.
  level.MarkerCharacterSpacing = -10;
  const NativeTextSpacing marker = ResolveNativeListMarkerTextSpacing(base, level);
  EXPECT_EQ(marker, (NativeTextSpacing{80.0, -0.5, 0.0, "none"}));  // "none" stays
  EXPECT_EQ(marker.ResolveFeatureSettings(20)->TryGetValue("kern"), 0);
  // A level that sets nothing keeps the base spacing, yet the width is filled in as 100 and the
  // kerning minimum of 8 still becomes 0, which turns kerning off.
  EXPECT_EQ(ResolveNativeListMarkerTextSpacing(base, word::ListInfo{}),
            (NativeTextSpacing{100.0, 0.5, 0.0, "none"}));
  level.MarkerCharacterScale = 700;
  EXPECT_THROW(ResolveNativeListMarkerTextSpacing(base, level), core::InvalidOperationError);
}

}  // namespace
}  // namespace marlune::convert
