#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/text/RichRunKerning.h"
#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {
namespace {

const PdfTextRun::FeatureSettingsPtr& KernOn() {
  static const PdfTextRun::FeatureSettingsPtr features =
      std::make_shared<const core::text::OfficeTextFeatureSettings>(
          std::vector<core::text::OfficeTextFeatureSettings::Entry>{{"kern", 1}});
  return features;
}

RichSeg Seg(std::u16string text, const PdfTextRun::FeatureSettingsPtr& features = KernOn()) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.FontSize = 10;
  fields.FeatureSettings = features;
  return RichSeg(std::move(fields));
}

RichSeg With(RichSeg base, void (*change)(RichSegFields&)) {
  RichSegFields fields = base.Fields();
  change(fields);
  return RichSeg(std::move(fields));
}

TEST(RichRunKerning, CompatibilityOfAJoin) {
  PdfCreateOptions options;
  const RichSeg left = Seg(u"W");
  struct Case {
    const char* Name;
    RichSeg Left;
    RichSeg Right;
    bool Compatible;
  };
  const std::vector<Case> cases = {
      {"same style with kern on", left, Seg(u"A"), true},
      {"kern off", Seg(u"W", nullptr), Seg(u"A", nullptr), false},
      {"space at the left end", Seg(u"W "), Seg(u"A"), false},
      {"leading space on the right", left, With(Seg(u"A"), [](RichSegFields& f) { f.LeadingSpace = true; }),
       false},
      {"tab on the right", left, With(Seg(u"A"), [](RichSegFields& f) { f.LeadingIsTab = true; }), false},
      {"hard break on the left", With(left, [](RichSegFields& f) { f.EndsWithHardBreak = true; }), Seg(u"A"),
       false},
      {"other size", left, With(Seg(u"A"), [](RichSegFields& f) { f.FontSize = 11; }), false},
      {"other baseline", left,
       With(Seg(u"A"), [](RichSegFields& f) { f.Baseline = PdfTextBaseline::Superscript; }), false},
      {"other scaling", left, With(Seg(u"A"), [](RichSegFields& f) { f.HorizontalTextScaling = 90; }), false},
      {"other spacing", left, With(Seg(u"A"), [](RichSegFields& f) { f.CharacterSpacing = 1; }), false},
      {"size scale", With(left, [](RichSegFields& f) { f.FontSizeScale = 0.5; }),
       With(Seg(u"A"), [](RichSegFields& f) { f.FontSizeScale = 0.5; }), false},
      {"other face", left, With(Seg(u"A"), [](RichSegFields& f) { f.Font = PdfStandardFont::HelveticaBold; }),
       false},
      {"right to left",
       With(left, [](RichSegFields& f) { f.TextDirection = core::text::OfficeTextDirection::RightToLeft; }),
       With(Seg(u"A"),
            [](RichSegFields& f) { f.TextDirection = core::text::OfficeTextDirection::RightToLeft; }),
       false},
      {"complex script", Seg(u"\u0634"), Seg(u"\u0645"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RichRunKerning kerning(&options);
    EXPECT_EQ(kerning.Compatible(c.Left, c.Right), c.Compatible);
  }
  RichRunKerning withoutOptions(nullptr);
  EXPECT_FALSE(withoutOptions.Compatible(left, Seg(u"A")));
}

TEST(RichRunKerning, StandardFacesWithoutProgramsStayUnkerned) {
  PdfCreateOptions options;
  options.DefaultFontEmbeddingEnabled = false;
  RichRunKerning kerning(&options);
  const std::vector<RichSeg> left = {Seg(u"W")};
  const std::vector<RichSeg> right = {Seg(u"A")};
  EXPECT_EQ(kerning.MeasureJoin(left, right), 0);
}

TEST(RichRunKerning, JoinOfAKernedPairInAnEmbeddedFace) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(dejavu);
  const core::fonts::PdfNamedFontFace face(PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"),
                                           "DejaVu Sans", false, false);
  const auto named = [&](std::u16string text) {
    RichSegFields fields = Seg(std::move(text)).Fields();
    fields.NamedFont = face;
    return RichSeg(std::move(fields));
  };
  const auto width = [&](std::u16string_view text) {
    RichTextMeasureRequest request;
    request.Text = text;
    request.NamedFace = &face;
    request.Size = 10;
    request.Options = &options;
    request.Features = KernOn();
    return MeasureRichText(request);
  };
  const double pair = width(u"AV") - width(u"A") - width(u"V");
  ASSERT_LT(pair, -0.01) << "the face kerns AV";

  RichRunKerning kerning(&options);
  const std::vector<RichSeg> left = {named(u"A")};
  const std::vector<RichSeg> right = {named(u"V")};
  EXPECT_NEAR(kerning.MeasureJoin(left, right), pair, 1e-9);
  EXPECT_NEAR(kerning.MeasureBoundary(left, &right.front()), pair, 1e-9);
  std::vector<RichSeg> line = {named(u"A"), named(u"V")};
  kerning.Apply(line);
  EXPECT_NEAR(line[0].KerningAdjustment, pair, 1e-9);
  EXPECT_EQ(line[1].KerningAdjustment, 0);

  // The breaker fits "AV" over two runs with its kerned width.
  PdfTextRunParameters a;
  a.text = u"A";
  a.fontFamily = u"DejaVu Sans";
  PdfTextRunParameters v = a;
  v.text = u"V";
  const std::vector<PdfTextRunPtr> runs = {PdfTextRun::Create(a)->WithFeatureSettings(KernOn()),
                                           PdfTextRun::Create(v)->WithFeatureSettings(KernOn())};
  RichRunBreakRequest request;
  request.Runs = runs;
  request.MaxWidth = width(u"AV") + 1e-8;
  request.FontSize = 10;
  request.LineHeight = 14;
  request.Options = &options;
  const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
  ASSERT_EQ(result.Lines.size(), 1u);
  EXPECT_NEAR(result.Lines[0].Segments[0].KerningAdjustment, pair, 1e-9);
}

TEST(RichRunKerning, WorkBudget) {
  RichRunKerning kerning(nullptr);
  kerning.SpendWork(RichRunKerning::kWorkBudget - 1);
  kerning.SpendWork(1);
  EXPECT_EQ(kerning.Work(), RichRunKerning::kWorkBudget);
  try {
    kerning.SpendWork(1);
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF text layout exceeds the cross-run kerning work limit.");
  }
}

}  // namespace
}  // namespace marlune::pdf
