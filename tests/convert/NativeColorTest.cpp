/*
 * Checks how colour texts are read and when automatic text should turn white. The automatic colour
 * is asked for in two ways, from a background colour directly and from a run, whose background
 * comes from its cell's shading or from the painted panel around its paragraph. The current panel
 * is shared state that lasts as long as the object returned on entering it, so the tests nest
 * scopes and look at the state inside and after each.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "convert/NativeColor.h"
#include "convert/paragraphs/NativePaintedPanel.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using core::OfficeColor;

TEST(NativeColor, ParsesWordColourTexts) {
  const OfficeColor red(255, 0, 0, 255);
  struct Case {
    // No value at all stands for a missing attribute, which is a different input from an empty
    // text though both give no colour.
    std::optional<std::string_view> text;
    std::optional<OfficeColor> color;
  };
  // Case, outer spaces and a leading # do not matter, and only the first word counts. Three digits
  // are doubled, so F00 reads as FF0000, and in eight digits the last two are alpha, here 0x80.
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"auto", std::nullopt},
      {"AUTO", std::nullopt},
      {"none", std::nullopt},
      {"None", std::nullopt},
      {"FF0000", red},
      {"#ff0000", red},
      {"ff0000", red},
      {"  FF0000  ", red},
      {"FF0000 and more words", red},
      {"F00", red},
      {"FF000080", OfficeColor(255, 0, 0, 0x80)},
      {"red", red},
      {"GG0000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNativeColor(c.text), c.color) << (c.text ? *c.text : "<none>");
  }
}

TEST(NativeColor, AutomaticTextTurnsWhiteOnDarkBackgrounds) {
  const OfficeColor white(255, 255, 255, 255);
  // An empty result means that white is not called for and the text keeps its usual colour.
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(0, 0, 0)), white);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(0, 0, 0x80)), white);  // dark blue
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(255, 255, 0)), std::nullopt);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(255, 255, 255)), std::nullopt);
}

TEST(NativeColor, AutomaticRunColourFromPanelsAndCellShading) {
  auto document = word::fixture::LoadBody(
      "<w:p><w:r><w:t>shaded</w:t></w:r></w:p><w:p><w:r><w:t>next</w:t></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:tcPr><w:shd w:val=\"clear\" w:fill=\"000080\"/></w:tcPr>"
      "<w:p><w:r><w:t>dark cell</w:t></w:r></w:p></w:tc>"
      "<w:tc><w:tcPr><w:shd w:val=\"clear\" w:fill=\"FFFF00\"/></w:tcPr>"
      "<w:p><w:r><w:t>yellow cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
  const pugi::xml_node body = document->BodyRoot();
  const auto runOf = [&](pugi::xml_node p) {
    return word::WordParagraph::ForRun(*document, p, p.child("w:r"));
  };
  const pugi::xml_node first = body.child("w:p");
  const pugi::xml_node second = first.next_sibling("w:p");
  const pugi::xml_node row = body.child("w:tbl").child("w:tr");
  const pugi::xml_node darkCell = row.child("w:tc").child("w:p");
  const pugi::xml_node yellowCell = row.child("w:tc").next_sibling("w:tc").child("w:p");
  const OfficeColor white(255, 255, 255, 255);

  // The shading belongs to the cell, so the run's background has to be found through the table
  // around it.
  EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(darkCell)), white);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(yellowCell)), std::nullopt);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(first)), std::nullopt);
  {
    // The returned object must be kept in a variable, since the panel ends when it is destroyed.
    auto outer = EnterNativePaintedPanel(word::WordParagraph(*document, first), OfficeColor(0, 0, 0x80));
    EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(first)), white);
    EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(second)), std::nullopt);  // another paragraph
    {
      auto inner = EnterNativePaintedPanel(word::WordParagraph(*document, second), OfficeColor(255, 255, 0));
      EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(second)), std::nullopt);
      // Only the innermost panel counts, so the first paragraph loses its dark background while
      // the inner one is open.
      EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(first)), std::nullopt);
    }
    EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(first)), white);  // the outer panel is back
    try {
      // The exception destroys this object on its way out, and that must bring the outer panel
      // back just as a normal end of scope does.
      auto failing = EnterNativePaintedPanel(word::WordParagraph(*document, second), OfficeColor(0, 0, 0));
      throw std::runtime_error("conversion failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CurrentNativePaintedPanel().Paragraph, first);
  }
  EXPECT_FALSE(CurrentNativePaintedPanel().Paragraph);
  EXPECT_EQ(ResolveNativeAutomaticTextColor(runOf(first)), std::nullopt);
  // A colour given as a theme role carries no red, green and blue values to judge, so no answer is
  // expected.
  EXPECT_EQ(ResolveNativeAutomaticTextColor(OfficeColor(core::OfficeColorRole::Accent1)), std::nullopt);
}

}  // namespace
}  // namespace marlune::convert
