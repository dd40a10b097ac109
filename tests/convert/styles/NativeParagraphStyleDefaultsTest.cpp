/*
 * Resolves a paragraph's style chain into one record of run formatting, line spacing, indents,
 * switches, shading and borders, and checks how each kind of setting is inherited. Most tests
 * build a style sheet, load a one-paragraph document and read the record through the same helper.
 * Some settings merge value by value, while others, such as line spacing units and border sides,
 * replace what was inherited as a group. Further tests cover direct page breaks, pagination
 * records, comparing section children and the scope that serves lookups for one paragraph.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../StyleSheetFixture.h"
#include "../XmlFragment.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_paragraph_style_defaults_test {
namespace {

using testing::LoadWithStyles;
using testing::ParagraphStyle;
using testing::XmlFragment;

// The height of a single line in Calibri as a multiple of the font size. The tests expect 1.15 for
// Arial and for styles that name no font.
constexpr double kCalibri = 1.220703125;

// The defaults of the first body paragraph, whose w:pPr is given.
NativeParagraphStyleDefaults Defaults(const std::string& styles, const std::string& paragraphProperties) {
  // The document is destroyed when this function returns, so the returned record has to own its
  // strings and values.
  auto document = LoadWithStyles(styles, "<w:p><w:pPr>" + paragraphProperties + "</w:pPr></w:p>");
  return GetNativeParagraphStyleDefaults(word::WordParagraph(*document, document->BodyRoot().child("w:p")));
}

std::string Styled(const std::string& id) {
  return "<w:pStyle w:val=\"" + id + "\"/>";
}

TEST(NativeParagraphStyleDefaults, StyleSelection) {
  const std::string styles =
      ParagraphStyle("Normal", "", "<w:rPr><w:sz w:val=\"22\"/></w:rPr>", " w:default=\"1\"") +
      ParagraphStyle("Big", "Normal", "<w:rPr><w:sz w:val=\"40\"/></w:rPr>");
  // Without w:pStyle the style marked w:default applies: 22 half-points are 11 points.
  EXPECT_EQ(Defaults(styles, "").FontSize, 11.0);  // the default paragraph style
  EXPECT_EQ(Defaults(styles, Styled("Big")).FontSize, 20.0);
  // An unknown id does not fall back to the default style, although Normal is marked as default
  // here.
  EXPECT_EQ(Defaults(styles, Styled("Undefined")), NativeParagraphStyleDefaults{});
  EXPECT_EQ(Defaults(ParagraphStyle("Normal", "", "<w:rPr><w:sz w:val=\"22\"/></w:rPr>"), ""),
            NativeParagraphStyleDefaults{});  // no style marked default
  // No styles part at all.
  auto bare = word::fixture::LoadBody("<w:p/>");
  // A document without a styles part gives the empty record too.
  EXPECT_EQ(GetNativeParagraphStyleDefaults(word::WordParagraph(*bare, bare->BodyRoot().child("w:p"))),
            NativeParagraphStyleDefaults{});
}

TEST(NativeParagraphStyleDefaults, RunFormattingOfTheChain) {
  const NativeParagraphStyleDefaults defaults = Defaults(
      ParagraphStyle("Base", "",
                     "<w:rPr><w:rFonts w:ascii=\"Calibri\"/><w:b/><w:sz w:val=\"23\"/>"
                     "<w:color w:val=\"C00000\"/><w:w w:val=\"90\"/><w:szCs w:val=\"30\"/></w:rPr>") +
          ParagraphStyle("Derived", "Base",
                         "<w:rPr><w:b w:val=\"0\"/><w:sz w:val=\"0\"/><w:u/><w:dstrike/><w:caps/>"
                         "<w:highlight w:val=\"yellow\"/><w:vertAlign w:val=\"baseline\"/></w:rPr>"),
      Styled("Derived"));
  EXPECT_EQ(defaults.FontSize, 11.5);  // w:sz 0 keeps 23 half-points
  EXPECT_EQ(defaults.FontFamily, "Calibri");
  // Derived switches the bold of Base off, and the result is an explicit false, not an empty
  // value.
  EXPECT_EQ(defaults.Bold, false);
  // Derived says nothing about colour or width, so C00000 and the 90 percent below come through
  // from Base.
  EXPECT_EQ(defaults.ColorHex, "C00000");
  // A w:u element without a value counts as a single underline.
  EXPECT_EQ(defaults.UnderlineStyle, pdf::PdfUnderlineStyle::Single);
  EXPECT_EQ(defaults.StrikeStyle, pdf::PdfStrikeStyle::Double);
  EXPECT_EQ(defaults.AllCaps, true);
  EXPECT_EQ(defaults.Highlight, "yellow");
  // "baseline" is kept as a value of its own and is not treated as missing.
  EXPECT_EQ(defaults.Baseline, "baseline");
  EXPECT_EQ(defaults.TextSpacing.WidthPercentage, 90.0);
  // The complex-script size is also in half-points: 30 / 2 = 15.
  EXPECT_EQ(defaults.ComplexScript.FontSize, 15.0);
}

TEST(NativeParagraphStyleDefaults, LineSpacingOfTheChain) {
  struct Case {
    const char* label;
    std::string styles;
    // A factor and a height in points exclude each other: in each case at most one of the two is
    // set.
    std::optional<double> lineHeight;
    std::optional<double> points;
    std::optional<std::string> rule;
  };
  // A factor is line / 240 times the font's single line. For 276 that is 1.15 x 1.220703125 in
  // Calibri and 1.15 x 1.15 = 1.3225 in Arial. Exact and at-least heights are in twentieths of a
  // point, so 360 / 20 = 18. A missing rule acts as auto but stays empty in the record.
  const Case cases[] = {
      {"auto 276 in Calibri",
       ParagraphStyle(
           "S", "",
           "<w:pPr><w:spacing w:line=\"276\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"Calibri\"/></w:rPr>"),
       kCalibri * 1.15, std::nullopt, std::nullopt},
      {"auto 276 in Arial",
       ParagraphStyle("S", "",
                      "<w:pPr><w:spacing w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>"
                      "<w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr>"),
       1.15 * 1.15, std::nullopt, "auto"},
      {"exact clears an inherited factor",
       ParagraphStyle("B", "", "<w:pPr><w:spacing w:line=\"480\"/></w:pPr>") +
           ParagraphStyle("S", "B", "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"exact\"/></w:pPr>"),
       std::nullopt, 18.0, "exact"},
      {"a factor clears an inherited height",
       ParagraphStyle("B", "", "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"atLeast\"/></w:pPr>") +
           ParagraphStyle("S", "B", "<w:pPr><w:spacing w:line=\"240\"/></w:pPr>"),
       1.15, std::nullopt, std::nullopt},
      {"spacing without a line keeps the inherited unit",
       ParagraphStyle("B", "", "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"exact\"/></w:pPr>") +
           ParagraphStyle("S", "B", "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>"),
       std::nullopt, 18.0, "exact"},
  };
  for (const Case& c : cases) {
    const NativeParagraphStyleDefaults defaults = Defaults(c.styles, Styled("S"));
    // Stops the test on a mismatch, so that the dereferences below cannot reach an empty optional.
    ASSERT_EQ(defaults.LineHeight.has_value(), c.lineHeight.has_value()) << c.label;
    if (c.lineHeight) {
      // The factors are products of doubles, so the comparison allows for rounding in the last
      // places.
      EXPECT_DOUBLE_EQ(*defaults.LineHeight, *c.lineHeight) << c.label;
    }
    EXPECT_EQ(defaults.LineSpacingPoints, c.points) << c.label;
    EXPECT_EQ(defaults.LineSpacingRule, c.rule) << c.label;
  }
  // The line spacing record follows its own unit rule and keeps w:textAlignment.
  const NativeParagraphStyleDefaults aligned =
      Defaults(ParagraphStyle("B", "", "<w:pPr><w:spacing w:line=\"360\"/></w:pPr>") +
                   ParagraphStyle(
                       "S", "B",
                       "<w:pPr><w:spacing w:lineRule=\"exact\"/><w:textAlignment w:val=\"center\"/></w:pPr>"),
               Styled("S"));
  // The derived w:lineRule has no w:line beside it and is ignored: value and rule both stay those
  // of the base, whose missing rule is stored as "auto". The text alignment is still added.
  EXPECT_EQ(aligned.LineSpacing, (NativeLineSpacing{360.0, "auto", std::nullopt, "center"}));
}

TEST(NativeParagraphStyleDefaults, SpacingAndIndents) {
  struct Case {
    const char* label;
    std::string styles;
    // The expected values are all in points, and an empty one means that no style in the chain
    // gives a usable value.
    std::optional<double> before, after, left, right, firstLine;
  };
  // Plain spacing and indents are in twentieths of a point: 240 / 20 = 12 and 720 / 20 = 36. In
  // the autospacing case S's own 480 is ignored and the 120 of B gives 6. A hanging indent is
  // stored as a negative first-line indent, so 360 gives -18.
  const Case cases[] = {
      // 100 hundredths of a line × 1.15 (no line spacing anywhere) × 10 pt
      {"lines at the style's size",
       ParagraphStyle("S", "",
                      "<w:pPr><w:spacing w:beforeLines=\"100\" w:after=\"240\"/></w:pPr>"
                      "<w:rPr><w:sz w:val=\"20\"/></w:rPr>"),
       11.5,
       12.0,
       {},
       {},
       {}},
      {"autospacing gives no value",
       ParagraphStyle("B", "", "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>") +
           ParagraphStyle("S", "B", "<w:pPr><w:spacing w:before=\"480\" w:beforeAutospacing=\"1\"/></w:pPr>"),
       6.0,
       {},
       {},
       {},
       {}},
      {"negative and malformed values keep the inherited ones",
       ParagraphStyle("B", "",
                      "<w:pPr><w:spacing w:before=\"100\"/><w:ind w:left=\"720\" w:right=\"360\"/></w:pPr>") +
           ParagraphStyle(
               "S", "B",
               "<w:pPr><w:spacing w:before=\"-20\"/><w:ind w:left=\"-720\" w:right=\"x\"/></w:pPr>"),
       5.0,
       {},
       36.0,
       18.0,
       {}},
      {"hanging beats first line",
       ParagraphStyle("S", "", "<w:pPr><w:ind w:firstLine=\"720\" w:hanging=\"360\"/></w:pPr>"),
       {},
       {},
       {},
       {},
       -18.0},
      {"first line",
       ParagraphStyle("S", "", "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>"),
       {},
       {},
       {},
       {},
       36.0},
  };
  for (const Case& c : cases) {
    const NativeParagraphStyleDefaults defaults = Defaults(c.styles, Styled("S"));
    EXPECT_EQ(defaults.SpacingBefore, c.before) << c.label;
    EXPECT_EQ(defaults.SpacingAfter, c.after) << c.label;
    EXPECT_EQ(defaults.LeftIndent, c.left) << c.label;
    EXPECT_EQ(defaults.RightIndent, c.right) << c.label;
    EXPECT_EQ(defaults.FirstLineIndent, c.firstLine) << c.label;
  }
  // A derived w:hanging of 0 replaces an inherited first-line indent with minus zero.
  const NativeParagraphStyleDefaults zero =
      Defaults(ParagraphStyle("B", "", "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>") +
                   ParagraphStyle("S", "B", "<w:pPr><w:ind w:hanging=\"0\"/></w:pPr>"),
               Styled("S"));
  // The two lines below dereference the optional, so an empty one has to end the test here.
  ASSERT_TRUE(zero.FirstLineIndent);
  EXPECT_EQ(*zero.FirstLineIndent, 0.0);
  // 0.0 and -0.0 compare equal, so only the sign bit shows that the value came from negating the
  // hanging indent and not from the inherited 36 points.
  EXPECT_TRUE(std::signbit(*zero.FirstLineIndent));
}

TEST(NativeParagraphStyleDefaults, ParagraphSwitchesShadingAndBorders) {
  // B sets a broad range of paragraph properties. S then overrides some, adds others and leaves
  // the rest alone, so one record shows all three outcomes.
  const NativeParagraphStyleDefaults defaults = Defaults(
      ParagraphStyle("B", "",
                     "<w:pPr><w:keepNext/><w:keepLines/><w:widowControl w:val=\"0\"/><w:jc w:val=\"center\"/>"
                     "<w:shd w:val=\"clear\" w:fill=\"FFFF00\"/><w:spacing w:beforeLines=\"50\"/>"
                     "<w:pBdr><w:top w:val=\"single\" w:sz=\"8\" w:color=\"FF0000\"/>"
                     "<w:left w:val=\"double\" w:space=\"4\"/></w:pBdr></w:pPr>") +
          ParagraphStyle(
              "S", "B",
              "<w:pPr><w:keepNext w:val=\"false\"/><w:contextualSpacing/><w:pageBreakBefore/>"
              "<w:shd w:val=\"clear\" w:fill=\"auto\"/><w:snapToGrid w:val=\"0\"/>"
              "<w:pBdr><w:left w:shadow=\"1\"/><w:bottom w:val=\"nil\" w:color=\"AUTO\"/></w:pBdr></w:pPr>"),
      Styled("S"));
  // The explicit false of S beats the keepNext of B, while keepLines and the widow control setting
  // are inherited untouched.
  EXPECT_EQ(defaults.KeepWithNext, false);
  EXPECT_EQ(defaults.KeepTogether, true);
  EXPECT_EQ(defaults.WidowControl, false);
  EXPECT_EQ(defaults.ContextualSpacing, true);
  EXPECT_EQ(defaults.PageBreakBefore, true);
  EXPECT_EQ(defaults.Alignment, "center");
  EXPECT_EQ(defaults.ShadingFillColorHex, std::nullopt);  // "auto" clears the inherited fill
  // This record merges member by member: the 50 comes from B and the grid switch from S.
  EXPECT_EQ(defaults.ParagraphSpacing,
            (NativeParagraphSpacing{50, std::nullopt, std::nullopt, std::nullopt, false}));
  // S has no w:top, so B's top side is kept whole. Its size stays 8 as written and is not
  // converted to points.
  EXPECT_EQ(defaults.Borders.Top,
            (NativeParagraphBorderSide{"single", "FF0000", 8u, std::nullopt, false, false}));
  // A side element in a derived style replaces the inherited side, even when empty.
  EXPECT_TRUE(defaults.Borders.Left.IsEmpty());
  // A shadow alone does not make a side non-empty. The double line and the space of 4 from B are
  // gone.
  EXPECT_TRUE(defaults.Borders.Left.Shadow);
  // "AUTO" in capitals gives no colour, and "nil" is kept as the style, so the side is not empty.
  EXPECT_EQ(defaults.Borders.Bottom, (NativeParagraphBorderSide{"nil", std::nullopt, {}, {}, false, false}));
  EXPECT_TRUE(defaults.Borders.Right.IsEmpty());
}

TEST(NativeParagraphStyleDefaults, PageBreakBeforeDirectThenStyle) {
  auto document =
      LoadWithStyles(ParagraphStyle("Break", "", "<w:pPr><w:pageBreakBefore/></w:pPr>"),
                     "<w:p><w:pPr><w:pStyle w:val=\"Break\"/></w:pPr></w:p>"
                     "<w:p><w:pPr><w:pStyle w:val=\"Break\"/><w:pageBreakBefore w:val=\"0\"/></w:pPr></w:p>"
                     "<w:p/>");
  // The three paragraphs are visited in the order they are written above: style only, style with a
  // direct off, and no properties.
  pugi::xml_node p = document->BodyRoot().child("w:p");
  EXPECT_TRUE(HasNativePageBreakBefore(word::WordParagraph(*document, p)));
  p = p.next_sibling("w:p");
  // The direct w:pageBreakBefore of 0 wins over the style that asks for a break.
  EXPECT_FALSE(HasNativePageBreakBefore(word::WordParagraph(*document, p)));
  p = p.next_sibling("w:p");
  // This paragraph names no style and no style is marked as default, so there is nothing to ask
  // for a break.
  EXPECT_FALSE(HasNativePageBreakBefore(word::WordParagraph(*document, p)));
}

TEST(NativeParagraphStyleDefaults, StyleFontSizeReadsHalfPoints) {
  struct Case {
    const char* value;
    std::optional<double> points;
  };
  // Values are halved and fractions are allowed, so 21.5 gives 10.75. The words inf and nan can be
  // accepted by C++ number parsing but must not become a size.
  for (const Case c : {Case{"21", 10.5}, Case{"23", 11.5}, Case{" 24 ", 12.0}, Case{"21.5", 10.75},
                       Case{"-4", std::nullopt}, Case{"0", std::nullopt}, Case{"abc", std::nullopt},
                       Case{"inf", std::nullopt}, Case{"nan", std::nullopt}}) {
    XmlFragment properties(std::string("<w:rPr><w:sz w:val=\"") + c.value + "\"/></w:rPr>");
    EXPECT_EQ(GetNativeStyleFontSize(properties.Root()), c.points) << c.value;
  }
  // An empty node stands for missing run properties and gives no size.
  EXPECT_EQ(GetNativeStyleFontSize(pugi::xml_node()), std::nullopt);
}

TEST(NativeParagraphStyleDefaults, PaginationRecord) {
  XmlFragment properties("<w:pPr><w:keepNext/><w:widowControl w:val=\"0\"/></w:pPr>");
  const NativeParagraphPaginationDefaults base{true, false, true};
  // The properties do not mention the first member, so it keeps the value of base. w:keepNext
  // turns the second on and w:widowControl turns the third off.
  EXPECT_EQ(base.Merge(properties.Root()), (NativeParagraphPaginationDefaults{true, true, false}));
  EXPECT_EQ(base.Merge(pugi::xml_node()), base);
  // Here the record's own true beats the false in base, and its two gaps are filled from base.
  EXPECT_EQ((NativeParagraphPaginationDefaults{std::nullopt, true, std::nullopt}).Inherit(base),
            (NativeParagraphPaginationDefaults{true, true, true}));
}

TEST(NativeParagraphStyleDefaults, SectionChildEquivalence) {
  auto document = word::fixture::LoadBody(
      "<w:p><w:pPr><w:sectPr><w:pgNumType w:start=\"1\" w:fmt=\"decimal\"/></w:sectPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:sectPr><w:pgNumType w:fmt=\"decimal\" w:start=\"1\"/></w:sectPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:sectPr><w:pgNumType w:start=\"1\" w:fmt=\"decimal\"/></w:sectPr></w:pPr></w:p>"
      "<w:sectPr/>");
  const auto& sections = document->Sections();
  // Three sections end in paragraph properties and the fourth is the body's own. The test stops
  // here if the count is wrong, because the checks below index up to 3.
  ASSERT_EQ(sections.size(), 4u);
  const core::ooxml::QName pgNumType{"w:pgNumType"};
  EXPECT_TRUE(NativeOpenXmlChildEquivalent(*sections[0], *sections[2], pgNumType));
  EXPECT_FALSE(
      NativeOpenXmlChildEquivalent(*sections[0], *sections[1], pgNumType));  // attribute order counts
  // A child present in one section and missing in the other makes them different.
  EXPECT_FALSE(NativeOpenXmlChildEquivalent(*sections[0], *sections[3], pgNumType));
  // A child missing on both sides counts as equivalent.
  EXPECT_TRUE(NativeOpenXmlChildEquivalent(*sections[3], *sections[3], core::ooxml::QName{"w:cols"}));
}

// A scope answers only for its own paragraph and only while it lives: other
// paragraphs, nested scopes and a style changed after the scope ended each
// get the style they name.
TEST(NativeParagraphStyleDefaults, ParagraphScopeServesOnlyItsParagraph) {
  const std::string styles = ParagraphStyle("Small", "", "<w:rPr><w:sz w:val=\"20\"/></w:rPr>") +
                             ParagraphStyle("Big", "", "<w:rPr><w:sz w:val=\"40\"/></w:rPr>");
  auto document = LoadWithStyles(styles, "<w:p><w:pPr>" + Styled("Small") +
                                             "</w:pPr></w:p>"
                                             "<w:p><w:pPr>" +
                                             Styled("Big") + "</w:pPr></w:p>");
  const pugi::xml_node first = document->BodyRoot().child("w:p");
  const pugi::xml_node second = first.next_sibling("w:p");
  const auto size = [&](pugi::xml_node p) {
    // A new WordParagraph is built on each call, so a scope opened for a node has to recognise the
    // paragraph by its node and not by the wrapper object.
    return GetNativeParagraphStyleDefaults(word::WordParagraph(*document, p)).FontSize;
  };
  {
    const NativeParagraphStyleScope outer(first);
    EXPECT_EQ(size(first), 10.0);
    // The second paragraph is asked about while the scope of the first is open and must still get
    // its own 40 half-points, not the 10 points of the first.
    EXPECT_EQ(size(second), 20.0);
    {
      const NativeParagraphStyleScope inner(second);
      EXPECT_EQ(size(second), 20.0);
      // The inner scope is now the latest one, yet the first paragraph must not receive the size
      // of the second.
      EXPECT_EQ(size(first), 10.0);
    }
    // Ending the inner scope must leave the outer one working for its paragraph.
    EXPECT_EQ(size(first), 10.0);
  }
  // The style is changed after both scopes have ended. While a scope is open, the lookup is not
  // promised to notice such a change.
  first.child("w:pPr").child("w:pStyle").attribute("w:val").set_value("Big");
  EXPECT_EQ(size(first), 20.0);
  const NativeParagraphStyleScope later(first);
  // A new scope on the same node must give the changed style and nothing kept from the earlier
  // scope.
  EXPECT_EQ(size(first), 20.0);
}

}  // namespace
}  // namespace native_paragraph_style_defaults_test
}  // namespace marlune::convert
