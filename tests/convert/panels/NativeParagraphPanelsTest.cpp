/*
 * Checks how paragraph borders and shading turn into panels, border groups, joined shading or
 * horizontal rules, before anything is drawn. Small WordprocessingML strings go through the
 * Paragraphs fixture, which loads a document, resolves a paragraph's PDF style and derives the
 * panel style from it. The expected numbers follow from the units of the markup: border sizes are
 * eighths of a point, border spaces are points, and indents and spacings are twentieths of a
 * point. The last test works on PDF styles alone and covers how spacing is split between a panel
 * and the paragraph inside it.
 */
#include <gtest/gtest.h>

#include "../PdfFixture.h"
#include "convert/panels/NativeBorderGroups.h"
#include "convert/panels/NativeHorizontalRules.h"
#include "convert/panels/NativePanelParagraphStyle.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using namespace testing;

std::string Side(const std::string& side, const std::string& attributes) {
  return "<w:" + side + " " + attributes + "/>";
}

std::string Borders(const std::string& sides) {
  return "<w:pBdr>" + sides + "</w:pBdr>";
}

// Gives the four sides the same attributes. The between side is added on request, since it is what
// lets neighbouring paragraphs draw a line between them.
std::string Box(const std::string& attributes, bool between = false) {
  std::string sides;
  for (const char* side : {"top", "left", "bottom", "right"}) sides += Side(side, attributes);
  if (between) sides += Side("between", attributes);
  return Borders(sides);
}

const std::string kShade = "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9D9D9\"/>";

// The paragraphs of a body as the converter reads them.
struct Paragraphs {
  explicit Paragraphs(const std::string& body, int mode = 15)
      : document(LoadLetter(body, kLetterSection, mode)) {
    for (const pugi::xml_node p :
         core::ooxml::ElementChildren(document->BodyRoot(), core::ooxml::names::w::p))
      list.emplace_back(*document, p);
  }
  // Resolves the paragraph style first, because the panel is built from the paragraph and its
  // resolved style together. The result is null for a paragraph that needs no panel, so tests
  // check it before reading sides. The index counts paragraphs and skips other body elements such
  // as bookmarks.
  pdf::PdfPanelStylePtr Panel(std::size_t i) {
    const auto style =
        CreateNativeParagraphPdfStyle(list.at(i), GetNativeDocumentDefaults(*document), nullptr);
    return CreateNativeParagraphPanelStyle(list.at(i), *style.Style);
  }
  pdf::PdfParagraphStylePtr Style(std::size_t i) {
    return CreateNativeParagraphPdfStyle(list.at(i), GetNativeDocumentDefaults(*document), nullptr).Style;
  }
  // Declared before the list, so it is destroyed after the paragraphs that were built from it.
  std::unique_ptr<word::WordDocument> document;
  std::vector<word::WordParagraph> list;
};

double Points(core::OfficeLength length) {
  return length.ToPoints();
}

TEST(NativeParagraphPanels, SidesGiveWidthsPaddingsAndOffsets) {
  // A size of 24 eighths is 3 points. The space of 40 is capped at 31, so the padding is 31 + 3 =
  // 34. The left line stands out by the same 34, while the top line's offset is minus half its
  // width, -1.5.
  Paragraphs thick(Para("x", Box("w:val=\"single\" w:sz=\"24\" w:space=\"40\"")));
  const auto panel = thick.Panel(0);
  ASSERT_TRUE(panel && panel->LeftBorder);
  EXPECT_DOUBLE_EQ(Points(panel->LeftBorder->Width()), 3);
  EXPECT_DOUBLE_EQ(panel->TopPadding(), 34);
  EXPECT_DOUBLE_EQ(Points(panel->LeftBorder->Offset()), 34);
  EXPECT_DOUBLE_EQ(Points(panel->TopBorder->Offset()), -1.5);
  EXPECT_FALSE(panel->PadFragments);
  EXPECT_TRUE(panel->SkipClosingAdvance);

  // Missing attributes fall back to defaults: a width of 0.5 points, black, and no space. The
  // padding is then just the line's width, 0 + 0.5. The indent of 720 twentieths is 36 points.
  Paragraphs bare(Para("x", Borders(Side("top", "w:val=\"single\"")) + "<w:ind w:left=\"720\"/>"));
  const auto top = bare.Panel(0);
  ASSERT_TRUE(top && top->TopBorder);
  EXPECT_DOUBLE_EQ(Points(top->TopBorder->Width()), 0.5);
  EXPECT_EQ(top->TopBorder->Color, core::OfficeColor(0, 0, 0, 255));
  EXPECT_DOUBLE_EQ(top->TopPadding(), 0.5);
  EXPECT_DOUBLE_EQ(Points(top->LeftIndent()), 36);
}

TEST(NativeParagraphPanels, ColoursAndUniformBordersCompareAsWordDoes) {
  // "auto" in whatever case and a blank string both count as no colour given, so they come back
  // empty.
  EXPECT_FALSE(NormalizeNativeBorderColor("AUTO"));
  EXPECT_FALSE(NormalizeNativeBorderColor(" "));
  // The sides are written differently but mean the same: a missing size equals a size of 4 (0.5
  // points), and hex colours compare without regard to case. A uniform border must therefore still
  // be found.
  Paragraphs red(Para("x", Borders(Side("top", "w:val=\"single\" w:color=\"FF0000\"") +
                                   Side("left", "w:val=\"single\" w:color=\"ff0000\"") +
                                   Side("bottom", "w:val=\"single\" w:sz=\"4\" w:color=\"FF0000\"") +
                                   Side("right", "w:val=\"single\" w:color=\"FF0000\""))));
  const auto uniform = GetNativeUniformParagraphBorder(GetNativeEffectiveParagraphBorders(red.list[0]));
  ASSERT_TRUE(uniform);
  EXPECT_DOUBLE_EQ(uniform->Width, 0.5);
  EXPECT_EQ(uniform->Color, core::OfficeColor(255, 0, 0, 255));
}

TEST(NativeParagraphPanels, WhichParagraphsBecomePanels) {
  const std::string bottom = Borders(Side("bottom", "w:val=\"single\""));
  struct Case {
    const char* Name;
    std::string Properties;
    bool Panel;
  };
  // A bottom border alone stays out of the panels, as it can be drawn as a rule below the text; an
  // indent or shading beside it calls for a panel. Sides set to nil or none draw nothing, so a
  // panel then depends on the shading.
  const Case cases[] = {
      {"bottom only", bottom, false},
      {"bottom with indent", bottom + "<w:ind w:left=\"360\"/>", true},
      {"bottom with shading", bottom + kShade, true},
      {"between only", Borders(Side("between", "w:val=\"single\"")), true},
      {"nil sides", Box("w:val=\"nil\""), false},
      {"nil sides shaded", Box("w:val=\"none\"") + kShade, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Paragraphs paragraphs(Para("x", c.Properties));
    EXPECT_EQ(paragraphs.Panel(0) != nullptr, c.Panel);
  }
  // Without visible sides the shading gets no padding, and its fragments are padded over a page
  // break, the reverse of the bordered box in the first test.
  Paragraphs shaded(Para("x", Box("w:val=\"nil\"") + kShade));
  EXPECT_DOUBLE_EQ(shaded.Panel(0)->TopPadding(), 0);
  EXPECT_TRUE(shaded.Panel(0)->PadFragments);
  Paragraphs between(Para("x", Borders(Side("between", "w:val=\"single\""))));
  EXPECT_FALSE(between.Panel(0)->HasSideBorders());
}

TEST(NativeParagraphPanels, BorderGroupsShareOneBox) {
  // A size of 12 is 1.5 points. Next to an outer line the padding is 4 + 1.5 = 5.5; next to a
  // shared separator it is 4 plus half the line, 4.75.
  const std::string box = Box("w:val=\"single\" w:sz=\"12\" w:space=\"4\"", true);
  Paragraphs group(Para("a", box) + Para("b", box) + Para("c", box));
  const auto a = group.Panel(0);
  const auto b = group.Panel(1);
  const auto c = group.Panel(2);
  EXPECT_TRUE(a->TopBorder && a->BottomBorder);
  // The first paragraph's bottom line is the separator, which is why the second has no top line of
  // its own.
  EXPECT_TRUE(a->SharesSeparatorWithNext);
  EXPECT_DOUBLE_EQ(a->BottomPadding(), 4.75);
  EXPECT_FALSE(b->TopBorder);
  EXPECT_DOUBLE_EQ(b->TopPadding(), 4.75);
  // If the second paragraph starts a page, the separator above it is gone. It then needs the full
  // top line and the full 5.5 of padding.
  EXPECT_DOUBLE_EQ(*b->PageStartTopPadding(), 5.5);
  EXPECT_TRUE(b->PageStartTopBorder);
  EXPECT_FALSE(c->TopBorder);
  EXPECT_TRUE(c->BottomBorder);
  EXPECT_FALSE(c->SkipClosingAdvance);
  EXPECT_FALSE(a->BorderColor);

  // The bookmark is a sibling between the two paragraphs. That alone ends the group, even though
  // the borders are identical.
  Paragraphs split(Para("a", box) + "<w:bookmarkStart w:id=\"1\" w:name=\"m\"/>" + Para("b", box));
  EXPECT_TRUE(split.Panel(0)->BottomBorder);
  EXPECT_FALSE(split.Panel(0)->SharesSeparatorWithNext);

  // Spaces are compared after the cap, so 40 and 31 match.
  NativeParagraphBorderSide wide{"single", std::nullopt, 4, 40};
  NativeParagraphBorderSide capped{"single", std::nullopt, 4, 31};
  EXPECT_TRUE(NativeParagraphBordersMatch(wide, capped));
  // A page break before the second paragraph ends the group too, since the two can't share a line
  // across it.
  Paragraphs broken(Para("a", box) + Para("b", box + "<w:pageBreakBefore/>"));
  EXPECT_FALSE(broken.Panel(0)->SharesSeparatorWithNext);
}

TEST(NativeParagraphPanels, AdjacentShadingBecomesOneArea) {
  const std::string after = "<w:spacing w:before=\"120\" w:after=\"200\"/>";
  for (const bool sameIndents : {true, false}) {
    SCOPED_TRACE(sameIndents);
    Paragraphs paragraphs(Para("a", kShade + after) +
                          Para("b", kShade + after + (sameIndents ? "" : "<w:ind w:right=\"720\"/>")));
    const auto panel = paragraphs.Panel(0);
    const auto style = paragraphs.Style(0);
    // The panel is passed by reference and may be changed, while the paragraph style to use comes
    // back as the result. Both must be taken from the same call.
    const auto joined = JoinNativeAdjacentParagraphShading(&paragraphs.list[1], style, *panel,
                                                           GetNativeDocumentDefaults(*paragraphs.document));
    if (sameIndents) {
      // The 200 twentieths after (10 points) move from the panel to the paragraph inside it. The
      // gap then lies within the shaded area and no white strip shows. The total stays 10,
      // although the next paragraph asks for 6 before.
      EXPECT_DOUBLE_EQ(Points(*joined->SpacingAfter()), 10);
      EXPECT_DOUBLE_EQ(Points(panel->SpacingAfter()), 0);
    } else {
      // Different right indents give areas of different width, so nothing is joined: the same
      // style pointer comes back and the panel keeps its spacing.
      EXPECT_EQ(joined, style);
      EXPECT_DOUBLE_EQ(Points(panel->SpacingAfter()), 10);
    }
  }
}

TEST(NativeHorizontalRules, LoneBordersBecomeRules) {
  const std::string grey = Borders(Side("bottom", "w:val=\"single\" w:sz=\"6\" w:color=\"808080\""));
  Paragraphs empty("<w:p><w:pPr>" + grey + "</w:pPr></w:p>");
  // The paragraph has neither runs nor text, so its bottom border stands for the whole paragraph
  // and becomes a rule of 6 / 8 = 0.75 points.
  EXPECT_TRUE(IsNativeHorizontalRuleParagraph(empty.list[0], {}, u""));
  const auto rule = CreateNativeHorizontalRuleStyle(empty.list[0], *empty.Style(0));
  ASSERT_TRUE(rule);
  EXPECT_DOUBLE_EQ(Points(rule->Thickness()), 0.75);
  EXPECT_EQ(rule->Color, core::OfficeColor(0x80, 0x80, 0x80, 255));

  const std::string top = Borders(Side("top", "w:val=\"single\" w:space=\"3\""));
  Paragraphs plain(Para("x", top));
  const auto above = CreateNativeTopBorderRuleStyle(plain.list[0], *plain.Style(0));
  ASSERT_TRUE(above);
  // The rule is a block of its own above the text. Keeping it with the next block stops a page
  // break from parting the two, and the border's space of 3 becomes the gap below it.
  EXPECT_TRUE(above->KeepWithNext);
  EXPECT_DOUBLE_EQ(Points(above->SpacingAfter()), 3);
  // With an indent no rule is made; the first test shows a top border with an indent as a panel
  // instead.
  Paragraphs indented(Para("x", top + "<w:ind w:left=\"720\"/>"));
  EXPECT_FALSE(CreateNativeTopBorderRuleStyle(indented.list[0], *indented.Style(0)));

  Paragraphs text(Para("x", Borders(Side("bottom", "w:val=\"single\" w:space=\"5\""))));
  const auto below = CreateNativeBottomBorderRuleStyle(text.list[0], *text.Style(0));
  ASSERT_TRUE(below);
  EXPECT_DOUBLE_EQ(Points(below->SpacingBefore()), 5);
}

TEST(NativePanelParagraphStyle, ThePanelCarriesTheParagraphSpacing) {
  auto paragraph = std::make_shared<pdf::PdfParagraphStyle>();
  paragraph->SetSpacingBefore(core::OfficeLength::FromPoints(8));
  paragraph->SetSpacingAfter(core::OfficeLength::FromPoints(10));
  auto panel = std::make_shared<pdf::PdfPanelStyle>();
  panel->SetSpacingAfter(core::OfficeLength::FromPoints(4));
  // The panel already puts 4 of the 10 points after itself, so the paragraph inside keeps the
  // other 6. The spacing before is left to the panel as a whole.
  const auto inner = CreateNativePanelParagraphStyle(paragraph, panel);
  EXPECT_DOUBLE_EQ(Points(inner->SpacingBefore()), 0);
  EXPECT_DOUBLE_EQ(Points(*inner->SpacingAfter()), 6);
  panel->SetSpacingAfter(core::OfficeLength::FromPoints(12));
  // 10 - 12 would be negative, so the rest stops at zero.
  EXPECT_DOUBLE_EQ(Points(*CreateNativePanelParagraphStyle(paragraph, panel)->SpacingAfter()), 0);
  EXPECT_DOUBLE_EQ(Points(*CreateNativePanelParagraphStyle(paragraph, nullptr)->SpacingAfter()), 0);
  EXPECT_EQ(CreateNativePanelParagraphStyle(nullptr, panel), nullptr);
}

}  // namespace
}  // namespace marlune::convert
