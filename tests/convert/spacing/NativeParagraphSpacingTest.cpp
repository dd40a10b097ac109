/*
 * Checks how paragraph spacing counted in lines is read from w:pPr, how two layers of settings
 * combine, and how a section's line grid becomes a pitch in points. Merge lays newer properties
 * over a record, while Inherit fills the gaps of a record from one below it. The pitch test loads
 * a small document, since the grid belongs to the section that holds the paragraph.
 */
#include <gtest/gtest.h>

#include "../XmlFragment.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::XmlFragment;

TEST(NativeParagraphSpacing, MergeAndInherit) {
  XmlFragment properties(
      "<w:pPr><w:snapToGrid w:val=\"0\"/>"
      "<w:spacing w:beforeLines=\" 150 \" w:afterLines=\"-10\" w:beforeAutospacing=\"1\""
      " w:afterAutospacing=\"maybe\"/></w:pPr>");
  const NativeParagraphSpacing base{10, 20, false, true, true};
  // The padded 150 is read, but -10 is refused and leaves the 20 below, and "maybe" is no switch
  // value, so AfterAuto stays true.
  EXPECT_EQ(base.Merge(properties.Root()), (NativeParagraphSpacing{150, 20, true, true, false}));
  EXPECT_EQ(base.Merge(pugi::xml_node()), base);

  const NativeParagraphSpacing own{std::nullopt, 5, std::nullopt, false, std::nullopt};
  // An explicit false in own counts as set and beats the true in base.
  EXPECT_EQ(own.Inherit(base), (NativeParagraphSpacing{10, 5, false, false, true}));
}

TEST(NativeParagraphSpacing, LineUnits) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<std::int32_t> value;
  };
  // 2147483648 is one more than a signed 32-bit integer holds, so it must give no value rather
  // than wrap.
  for (const Case c :
       {Case{"100", 100}, Case{" +7 ", 7}, Case{"0", 0}, Case{"-1", std::nullopt}, Case{"1.5", std::nullopt},
        Case{"abc", std::nullopt}, Case{"2147483648", std::nullopt}, Case{std::nullopt, std::nullopt}}) {
    EXPECT_EQ(NativeParagraphSpacing::ReadLineUnits(c.text), c.value) << c.text.value_or("<none>");
  }
}

TEST(NativeParagraphSpacing, SectionLineGridPitch) {
  struct Case {
    const char* grid;
    std::optional<double> pitch;
  };
  // The pitch is written in twentieths of a point: 360 / 20 = 18 and 312 / 20 = 15.6.
  const Case cases[] = {
      {"<w:docGrid w:type=\"lines\" w:linePitch=\"360\"/>", 18.0},
      {"<w:docGrid w:type=\"linesAndChars\" w:linePitch=\"312\"/>", 15.6},
      {"<w:docGrid w:type=\"default\" w:linePitch=\"360\"/>", std::nullopt},
      {"<w:docGrid w:linePitch=\"360\"/>", std::nullopt},
      {"<w:docGrid w:type=\"lines\" w:linePitch=\"0\"/>", std::nullopt},
      {"<w:docGrid w:type=\"lines\"/>", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto document = word::fixture::LoadBody(std::string("<w:p/><w:sectPr>") + c.grid + "</w:sectPr>");
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    EXPECT_EQ(GetNativeSectionLineGridPitch(paragraph, nullptr), c.pitch) << c.grid;
  }
}

}  // namespace
}  // namespace marlune::convert
