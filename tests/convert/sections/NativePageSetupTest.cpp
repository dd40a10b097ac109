/*
 * Checks the page size and margins derived from a section's properties, the document settings and
 * the export options. Each test builds a one-paragraph document around a w:sectPr, calls the
 * function under test on its first section, and compares the result in points. Sizes and margins
 * set in the options take precedence over those in the document. Lengths in the XML are twips,
 * twenty to a point.
 */
#include <gtest/gtest.h>

#include "convert/WordPdfExportOptions.h"
#include "convert/sections/NativePageSetup.h"
#include "word/WordFixture.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;
using core::OfficeLength;
using core::OfficePageOrientation;

OfficeLength Pt(double points) {
  return OfficeLength::Scale(OfficeLength(OfficeLength::kEmuPerPoint), points);
}

std::unique_ptr<word::WordDocument> WithSection(const std::string& sectionProperties,
                                                const std::string& settings = "") {
  std::vector<ExtraPart> extras;
  // The settings part is added only when a test has settings, so the other cases also cover a
  // document without one.
  if (!settings.empty()) {
    extras.push_back({"word/settings.xml", "<w:settings xmlns:w=\"" + kW + "\">" + settings + "</w:settings>",
                      "settings", "rIdS"});
  }
  return LoadBody("<w:p/><w:sectPr>" + sectionProperties + "</w:sectPr>", extras);
}

struct Size {
  double width, height;
};

Size PageSizeOf(const std::string& sectionProperties, const WordPdfExportOptions& options = {}) {
  auto document = WithSection(sectionProperties);
  const pdf::PdfPageSize size = GetNativePageSize(*document->Sections()[0], options);
  // Copies plain numbers out, so nothing refers to the document once it is gone.
  return {size.Width().ToPoints(), size.Height().ToPoints()};
}

TEST(NativePageSetup, PageSizeCases) {
  WordPdfExportOptions landscapeOverride;
  landscapeOverride.Orientation = OfficePageOrientation::Landscape;
  WordPdfExportOptions defaultSize;
  defaultSize.DefaultPageSize = pdf::PdfPageSizes::Get("Letter");
  // 12240 by 15840 twips is 612 by 792 points. Where the height is zero, the written size is not
  // used and paper code 5 supplies 612 by 1008. A default page size applies only when the section
  // gives no size, yet w:orient still turns it.
  const struct {
    const char* name;
    std::string sectionProperties;
    WordPdfExportOptions options;
    Size expected;
  } cases[] = {
      // Explicit dimensions are taken as written, even against w:orient.
      {"explicit", "<w:pgSz w:w=\"12240\" w:h=\"15840\" w:orient=\"landscape\"/>", {}, {612, 792}},
      {"explicit turned by the override",
       "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>",
       landscapeOverride,
       {792, 612}},
      // A paper code alone names its paper, turned by w:orient.
      {"Letter code landscape", "<w:pgSz w:code=\"1\" w:orient=\"landscape\"/>", {}, {792, 612}},
      {"A4 code portrait", "<w:pgSz w:code=\"9\"/>", {}, {595.3, 841.9}},
      {"zero height uses the named match", "<w:pgSz w:w=\"12240\" w:h=\"0\" w:code=\"5\"/>", {}, {612, 1008}},
      {"nothing gives A4", "", {}, {595, 842}},
      {"nothing with landscape", "<w:pgSz w:orient=\"landscape\"/>", {}, {842, 595}},
      {"default page size", "", defaultSize, {612, 792}},
      {"default page size turned by w:orient", "<w:pgSz w:orient=\"landscape\"/>", defaultSize, {792, 612}},
  };
  for (const auto& c : cases) {
    const Size size = PageSizeOf(c.sectionProperties, c.options);
    // The tolerance absorbs rounding but still separates the A4 named by its code, 595.3 by 841.9,
    // from the fallback of 595 by 842: the heights differ by 0.1.
    EXPECT_NEAR(size.width, c.expected.width, 0.06) << c.name;
    EXPECT_NEAR(size.height, c.expected.height, 0.06) << c.name;
  }
}

TEST(NativePageSetup, PageSizeOverrideWins) {
  WordPdfExportOptions options;
  options.PageSize = pdf::PdfPageSizes::Get("A5");
  auto document = WithSection("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>");
  EXPECT_EQ(GetNativePageSize(*document->Sections()[0], options).Width(), options.PageSize->Width());
  options.Orientation = OfficePageOrientation::Landscape;
  // Landscape turns the overriding size as well, so the width is now the A5 height.
  EXPECT_EQ(GetNativePageSize(*document->Sections()[0], options).Width(), options.PageSize->Height());
}

struct Margins {
  double left, top, right, bottom;
};

// The extra distances are points, not twips, and are added to the top and bottom margins.
Margins MarginsOf(const std::string& pgMar, const std::string& settings, const std::string& extra = "",
                  double extraTop = 0, double extraBottom = 0) {
  auto document = WithSection("<w:pgMar " + pgMar + "/>" + extra, settings);
  const pdf::PdfPageMargins margins = GetNativeMargins(*document->Sections()[0], {}, extraTop, extraBottom);
  return {margins.Left().ToPoints(), margins.Top().ToPoints(), margins.Right().ToPoints(),
          margins.Bottom().ToPoints()};
}

TEST(NativePageSetup, MarginCases) {
  const std::string sides = "w:left=\"1440\" w:right=\"1080\" w:top=\"720\" w:bottom=\"360\" ";
  // The sides are 72, 36, 54 and 18 points for left, top, right and bottom. The 720 twip gutter
  // adds 36 to one of them: left gives 108, top 72 and right 90, depending on the settings and
  // w:rtlGutter. The negative case leaves out left and right, which then come out as 72.
  const struct {
    const char* name;
    Margins actual;
    Margins expected;
  } cases[] = {
      {"plain", MarginsOf(sides, ""), {72, 36, 54, 18}},
      {"gutter left", MarginsOf(sides + "w:gutter=\"720\"", ""), {108, 36, 54, 18}},
      {"gutter at top", MarginsOf(sides + "w:gutter=\"720\"", "<w:gutterAtTop/>"), {72, 72, 54, 18}},
      {"gutter right", MarginsOf(sides + "w:gutter=\"720\"", "", "<w:rtlGutter/>"), {72, 36, 90, 18}},
      {"extra distances", MarginsOf(sides, "", "", 10.5, 4), {72, 46.5, 54, 22}},
      // A negative top or bottom is Word's exact margin: its size counts.
      {"negative top and bottom", MarginsOf("w:top=\"-1440\" w:bottom=\"-720\"", ""), {72, 72, 72, 36}},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.actual.left, c.expected.left) << c.name;
    EXPECT_DOUBLE_EQ(c.actual.top, c.expected.top) << c.name;
    EXPECT_DOUBLE_EQ(c.actual.right, c.expected.right) << c.name;
    EXPECT_DOUBLE_EQ(c.actual.bottom, c.expected.bottom) << c.name;
  }
}

TEST(NativePageSetup, MarginsOverrideAndMirroring) {
  auto mirrored = WithSection("<w:pgMar w:left=\"1440\"/>", "<w:mirrorMargins/>");
  // A gutter at the top switches mirroring off, even though w:mirrorMargins is set.
  auto mirroredAtTop = WithSection("<w:pgMar w:left=\"1440\"/>", "<w:mirrorMargins/><w:gutterAtTop/>");
  WordPdfExportOptions overridden;
  overridden.Margins = pdf::PdfPageMargins(Pt(1), Pt(2), Pt(3), Pt(4));
  EXPECT_TRUE(ShouldMirrorNativeMargins(*mirrored->Sections()[0], {}));
  EXPECT_FALSE(ShouldMirrorNativeMargins(*mirroredAtTop->Sections()[0], {}));
  // Margins given in the options also switch mirroring off.
  EXPECT_FALSE(ShouldMirrorNativeMargins(*mirrored->Sections()[0], overridden));
  // The extra 50 points must have no effect here: overriding margins are taken as given, so top
  // and bottom stay 2 and 4.
  const pdf::PdfPageMargins margins = GetNativeMargins(*mirrored->Sections()[0], overridden, 50, 50);
  EXPECT_EQ(margins.Top(), Pt(2));
  EXPECT_EQ(margins.Bottom(), Pt(4));
}

}  // namespace
}  // namespace marlune::convert
