#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Measures.h"
#include "core/ooxml/ValueReaders.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::core::ooxml {
namespace {

TEST(OoxmlMeasures, UniversalMeasuresReadInTheAttributesUnit) {
  const struct {
    const char* text;
    MeasureUnit unit;
    bool isSigned;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"1440", MeasureUnit::Twips, false, 1440},
      {" -20 ", MeasureUnit::Twips, false, -20},  // the integer form keeps its own rules
      {"612pt", MeasureUnit::Twips, false, 12240},
      {"11in", MeasureUnit::Twips, false, 15840},
      {"2.54cm", MeasureUnit::Twips, false, 1440},
      {"25.4mm", MeasureUnit::Twips, false, 1440},
      {"1pc", MeasureUnit::Twips, false, 240},
      {"1.5pi", MeasureUnit::Twips, false, 360},
      {"0.03pt", MeasureUnit::Twips, false, 1},   // 0.6 twips
      {"0.025pt", MeasureUnit::Twips, false, 1},  // exactly half a twip: away from zero
      {"-0.025pt", MeasureUnit::Twips, true, -1},
      {"-18pt", MeasureUnit::Twips, true, -360},
      {"-18pt", MeasureUnit::Twips, false, std::nullopt},
      {"10.5pt", MeasureUnit::HalfPoints, false, 21},
      {"1in", MeasureUnit::Emu, true, 914'400},
      {"0.1mm", MeasureUnit::Emu, true, 3'600},
      {" 72pt\t", MeasureUnit::Twips, false, 1440},
      {"007.50pt", MeasureUnit::Twips, false, 150},
      {"72PT", MeasureUnit::Twips, false, std::nullopt},
      {"72 pt", MeasureUnit::Twips, false, std::nullopt},
      {"+72pt", MeasureUnit::Twips, true, std::nullopt},
      {".5in", MeasureUnit::Twips, false, std::nullopt},
      {"5.in", MeasureUnit::Twips, false, std::nullopt},
      {"1e2pt", MeasureUnit::Twips, false, std::nullopt},
      {"pt", MeasureUnit::Twips, false, std::nullopt},
      {"12px", MeasureUnit::Twips, false, std::nullopt},
      {"12%", MeasureUnit::Twips, false, std::nullopt},
      {"99999999999999999999in", MeasureUnit::Emu, false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseMeasure(c.text, c.unit, c.isSigned), c.value) << '"' << c.text << '"';
}

TEST(OoxmlMeasures, TheStrictReaderRefusesWhatTheTypeDoesNot) {
  const std::string xml =
      "<w:pgSz xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\" w:w=\"612pt\" w:h=\"-1in\" "
      "w:code=\"9in\"/>";
  const auto tree = XmlTree::Parse(std::vector<std::uint8_t>(xml.begin(), xml.end()));
  const pugi::xml_node size = tree->Root();
  EXPECT_EQ(ReadMeasure(size, QName{"w:w"}, MeasureUnit::Twips, 0, UINT32_MAX), 12240);
  EXPECT_EQ(ReadMeasure(size, QName{"w:h"}, MeasureUnit::Twips, INT32_MIN, INT32_MAX), -1440);
  EXPECT_THROW(ReadMeasure(size, QName{"w:h"}, MeasureUnit::Twips, 0, UINT32_MAX), FormatError);
  EXPECT_THROW(ReadMeasure(size, QName{"w:code"}, MeasureUnit::Twips, 0, 1000), FormatError);
  EXPECT_EQ(ReadMeasure(size, QName{"w:missing"}, MeasureUnit::Twips, 0, 1000), std::nullopt);
  EXPECT_EQ(ReadLenientMeasure(size, QName{"w:h"}, MeasureUnit::Twips, false), std::nullopt);
}

}  // namespace
}  // namespace marlune::core::ooxml
