/*
 * Covers runs that carry an inline element, such as a box, in place of text. Inline takes an
 * element and a style run and copies only the look, while the copying constructor attaches an
 * element to everything the source run holds. Once a run has an element, text-related derivations
 * return the same run, which the tests detect by comparing pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/model/text/PdfTextRunDefaults.h"

namespace marlune::pdf {
namespace {

// Scales the EMU length of one point, so fractional point values can be passed.
core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Each call builds a new object, so a test that compares elements by pointer has to keep the one
// it passed in.
std::shared_ptr<const PdfInlineElement> Box() {
  return std::make_shared<const PdfInlineBox>(Points(10), Points(5), Points(0), PdfInlineBox::Settings{});
}

// Sets a non-default value for each property the tests follow. The two line box flags turn the
// descent contribution off and mark the run as a strut.
PdfTextRunPtr StyledLink() {
  PdfTextRunParameters p;
  p.text = u"Fatura";
  p.bold = true;
  p.italic = true;
  p.fontSize = Points(14);
  p.color = core::OfficeColor(10, 20, 30, 255);
  p.fontFamily = u"DejaVu Sans";
  p.baseline = PdfTextBaseline::Superscript;
  p.linkUri = u"https://example.com/";
  return PdfTextRun::Create(p)->WithHorizontalTextScaling(80)->WithLineBoxFlags(false, true);
}

TEST(PdfTextRunInline, MissingElementOrStyleIsRefused) {
  const auto expectNull = [](const auto& make, const std::string& parameter) {
    try {
      make();
      ADD_FAILURE() << "accepted";
    } catch (const core::ArgumentNullError& e) {
      EXPECT_EQ(e.ParamName(), parameter);
    }
  };
  expectNull([] { PdfTextRun::Inline(Box(), nullptr); }, "metricStyle");
  expectNull([] { PdfTextRun::Inline(nullptr, PdfTextRun::Normal(u"a")); }, "inlineElement");
  // Only the element is mandatory here: the constructor accepts a null style, as the plain run
  // further down shows, whereas Inline refuses one.
  expectNull([] { PdfTextRun(nullptr, nullptr); }, "inlineElement");
}

TEST(PdfTextRunInline, TakesTheStyleButNotTheLinkOrText) {
  const auto element = Box();
  const PdfTextRunPtr run = PdfTextRun::Inline(element, StyledLink());
  EXPECT_EQ(run->InlineElement(), element);
  EXPECT_TRUE(run->Text().empty());
  EXPECT_TRUE(run->Bold());
  EXPECT_TRUE(run->Italic());
  EXPECT_EQ(run->FontSize(), Points(14));
  EXPECT_EQ(run->Color(), StyledLink()->Color());
  EXPECT_EQ(run->FontFamily(), std::u16string(u"DejaVu Sans"));
  EXPECT_EQ(run->Baseline(), PdfTextBaseline::Superscript);
  EXPECT_EQ(run->HorizontalTextScaling(), 80);
  EXPECT_FALSE(run->ContributesLineBoxDescent());
  EXPECT_FALSE(run->LinkUri());
  EXPECT_FALSE(run->IsLineBoxStrut()) << "an element is never a strut";

  // Without a style the run falls back to defaults: not bold, no font size, and it contributes its
  // descent.
  const PdfTextRun plain(element, nullptr);
  EXPECT_FALSE(plain.Bold());
  EXPECT_FALSE(plain.FontSize());
  EXPECT_TRUE(plain.ContributesLineBoxDescent());
}

TEST(PdfTextRunInline, CopyReattachesAnElementToTheWholeRun) {
  const PdfTextRunPtr source = StyledLink();
  const auto element = Box();
  const PdfTextRun copy(*source, element);
  EXPECT_EQ(copy.InlineElement(), element);
  EXPECT_EQ(copy.Text(), source->Text());
  EXPECT_EQ(copy.LinkUri(), source->LinkUri());
  EXPECT_EQ(copy.HorizontalTextScaling(), 80);
  // The strut flag survives here, unlike with Inline, because this constructor keeps the source's
  // state as a whole.
  EXPECT_TRUE(copy.IsLineBoxStrut());
}

TEST(PdfTextRunInline, DerivationsLeaveTheRunAsItIs) {
  const PdfTextRunPtr run = PdfTextRun::Inline(Box(), PdfTextRun::Normal(u"a"));
  // Equal pointers prove that no copy was made; comparing values would not show that.
  EXPECT_EQ(run->WithText(u"x"), run);
  EXPECT_EQ(run->WithInheritedFontStyle(true, true), run);
  EXPECT_EQ(run->WithHorizontalTextScaling(50), run);
  EXPECT_EQ(run->WithCharacterSpacing(Points(1)), run);
  EXPECT_EQ(run->WithPaintedGlyphPreservation(true), run);
  EXPECT_EQ(run->WithFeatureSettings(core::text::OfficeTextFeatureSettings::Default()), run);
  // The argument checks still come first.
  EXPECT_THROW(run->WithFeatureSettings(nullptr), core::ArgumentNullError);
  EXPECT_THROW(run->WithHorizontalTextScaling(0), core::ArgumentOutOfRangeError);
  EXPECT_THROW(run->WithHorizontalOffset(-1), core::ArgumentOutOfRangeError);
  // Derivations that do build a copy keep the element.
  EXPECT_EQ(run->WithLineBoxFlags(false, false)->InlineElement(), run->InlineElement());

  PdfTextRunDefaults defaults;
  defaults.SetHorizontalTextScaling(50);
  // Applying defaults changes a run in place, so this must be a no-op for an element: the scaling
  // stays 100 instead of becoming 50.
  run->ApplyParagraphDefaults(defaults);
  EXPECT_EQ(run->HorizontalTextScaling(), 100);
}

}  // namespace
}  // namespace marlune::pdf
