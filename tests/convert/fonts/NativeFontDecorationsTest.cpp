/*
 * Checks how run properties in WordprocessingML become PDF underline, strike and baseline
 * settings. The underline and strike tests parse small fragments and compare the mapped value,
 * where an empty result means that nothing was stated and differs from an explicit "none". The
 * baseline test passes plain values and needs no markup.
 */
#include <gtest/gtest.h>

#include "../XmlFragment.h"
#include "convert/fonts/NativeFontDecorations.h"

namespace marlune::convert {
namespace {

using pdf::PdfStrikeStyle;
using pdf::PdfUnderlineStyle;
using testing::XmlFragment;

// A missing or unknown kind still underlines, as a single line. Heavy and long variants fall back
// to their basic style, so "dashLongHeavy" is dashed.
TEST(NativeFontDecorations, UnderlineKinds) {
  struct Case {
    const char* xml;
    PdfUnderlineStyle style;
  };
  const Case cases[] = {
      {"<w:u/>", PdfUnderlineStyle::Single},
      {"<w:u w:val=\"single\"/>", PdfUnderlineStyle::Single},
      {"<w:u w:val=\"thick\"/>", PdfUnderlineStyle::Single},
      {"<w:u w:val=\"Double\"/>", PdfUnderlineStyle::Single},  // exact comparison
      {"<w:u w:val=\"none\"/>", PdfUnderlineStyle::None},
      {"<w:u w:val=\"words\"/>", PdfUnderlineStyle::Words},
      {"<w:u w:val=\"double\"/>", PdfUnderlineStyle::Double},
      {"<w:u w:val=\"wavyDouble\"/>", PdfUnderlineStyle::Double},
      {"<w:u w:val=\"dottedHeavy\"/>", PdfUnderlineStyle::Dotted},
      {"<w:u w:val=\"wave\"/>", PdfUnderlineStyle::Wavy},
      {"<w:u w:val=\"wavyHeavy\"/>", PdfUnderlineStyle::Wavy},
      {"<w:u w:val=\"dashLongHeavy\"/>", PdfUnderlineStyle::Dashed},
      {"<w:u w:val=\"dotDotDash\"/>", PdfUnderlineStyle::Dashed},
  };
  for (const Case& c : cases) {
    XmlFragment fragment(c.xml);
    EXPECT_EQ(MapNativeUnderlineStyle(fragment.Root()), c.style) << c.xml;
  }
  // With no element there is no value, whereas "none" above gives an explicit None.
  EXPECT_EQ(MapNativeUnderlineStyle(pugi::xml_node()), std::nullopt);
}

// A double strike that is on wins over a single one, and one that is off leaves the single strike
// in place. An explicit "false" gives None, but an unreadable value such as "yes" counts as not
// stated.
TEST(NativeFontDecorations, StrikeThroughFromBothElements) {
  struct Case {
    const char* children;
    std::optional<PdfStrikeStyle> style;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"<w:strike/><w:dstrike w:val=\"0\"/>", PdfStrikeStyle::Single},
      {"<w:dstrike/>", PdfStrikeStyle::Double},
      {"<w:strike/><w:dstrike/>", PdfStrikeStyle::Double},
      {"<w:strike w:val=\"false\"/>", PdfStrikeStyle::None},
      {"<w:strike w:val=\"yes\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    XmlFragment fragment(std::string("<w:rPr>") + c.children + "</w:rPr>");
    EXPECT_EQ(MapNativeStrikeStyle(fragment.Root()), c.style) << c.children;
  }
  EXPECT_EQ(MapNativeStrikeStyle(pugi::xml_node()), std::nullopt);
}

TEST(NativeFontDecorations, Baseline) {
  EXPECT_EQ(MapNativeTextBaseline(true, "superscript"), pdf::PdfTextBaseline::Superscript);
  EXPECT_EQ(MapNativeTextBaseline(true, "subscript"), pdf::PdfTextBaseline::Subscript);
  EXPECT_EQ(MapNativeTextBaseline(true, "baseline"), pdf::PdfTextBaseline::Normal);
  // Names are compared with case, so this spelling gives the normal baseline.
  EXPECT_EQ(MapNativeTextBaseline(true, "Superscript"), pdf::PdfTextBaseline::Normal);
  // With the first argument false the name has no effect.
  EXPECT_EQ(MapNativeTextBaseline(false, "superscript"), pdf::PdfTextBaseline::Normal);
}

}  // namespace
}  // namespace marlune::convert
