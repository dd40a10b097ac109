/*
 * Checks how a watermark is read from a VML shape in a page header, and how its style lengths and
 * opacities are parsed. WithWatermark wraps the shape in a header part and loads a document that
 * refers to it; Only then goes through the first section's default header to the single watermark
 * found there.
 */
#include <gtest/gtest.h>

#include <string>

#include "../WordFixture.h"
#include "word/BlockContentControls.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

// A document whose default header holds one watermark shape.
std::unique_ptr<WordDocument> WithWatermark(const std::string& shapeAttributes,
                                            const std::string& shapeContent) {
  // The shape sits inside a content control, so the search has to look into w:sdtContent. The
  // v:shapetype before it must not count as a watermark, or Only would find two.
  const std::string header =
      "<w:hdr xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
      "\" xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:sdt><w:sdtContent><w:p><w:r><w:pict>"
      "<v:shapetype id=\"t136\"/><v:shape " +
      shapeAttributes + ">" + shapeContent + "</v:shape></w:pict></w:r></w:p></w:sdtContent></w:sdt></w:hdr>";
  // The id "rIdH" appears twice and must agree: the section's header reference uses it to reach
  // the part.
  return fixture::LoadBody("<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
                           {{"word/header1.xml", header, "header", "rIdH"}});
}

WordWatermark Only(WordDocument& document) {
  const std::vector<WordWatermark> watermarks =
      document.Sections()[0]->ResolveHeader("default")->Watermarks();
  EXPECT_EQ(watermarks.size(), 1u);
  return watermarks.front();
}

// Lengths come back in EMU at 12700 to the point: 468 x 12700 = 5943600 and 117 x 12700 = 1485900.
// The font family loses its quotes and the colour its "#".
TEST(WordWatermark, ReadsTheShapeAndTextPath) {
  auto document = WithWatermark(
      "style=\"position:absolute;width:468pt;height:117pt;rotation:315\" fillcolor=\"#c0c0c0\"",
      "<v:fill opacity=\".5\"/><v:textpath style=\"font-family:&quot;Calibri Light&quot;;font-size:1pt\" "
      "string=\"DRAFT\"/>");
  const WordWatermark watermark = Only(*document);
  EXPECT_EQ(watermark.Text(), "DRAFT");
  EXPECT_EQ(watermark.GetShapeLengthComponent("width"), 5943600);
  EXPECT_EQ(watermark.GetShapeLengthComponent("height"), 1485900);
  EXPECT_EQ(watermark.Rotation(), 315);
  EXPECT_EQ(watermark.FontFamily(), "Calibri Light");
  EXPECT_EQ(watermark.NativeFontSizePoints(), 1);
  EXPECT_EQ(watermark.Opacity(), 0.5);
  EXPECT_EQ(watermark.ColorValue(), "c0c0c0");
  EXPECT_FALSE(watermark.GetImageRelationshipId());
}

// Names match exactly, with case and blanks, and a value that is no number gives nothing. A
// negative angle is kept and not turned into 270.
TEST(WordWatermark, StyleComponentsAreFoundAsWritten) {
  struct Case {
    std::string style;
    std::optional<double> rotation;
  } const cases[] = {
      {"width:10pt; rotation:45", std::nullopt},  // a leading blank is part of the name
      {"rotation:315.5", 315.5},                  // a decimal angle turns as written
      {"rotation:abc", std::nullopt},
      {"rotation:", std::nullopt},
      {"Rotation:30", std::nullopt},
      {"rotation:-90", -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto document = WithWatermark("style=\"" + c.style + "\"", "");
    EXPECT_EQ(Only(*document).Rotation(), c.rotation);
  }
  auto plain = WithWatermark("", "");
  // A missing colour reads as an empty string, while a missing opacity is an empty optional.
  EXPECT_EQ(Only(*plain).ColorValue(), "");
  EXPECT_FALSE(Only(*plain).Opacity());
}

TEST(WordWatermark, LengthsAndOpacitiesRead) {
  // A number without a unit is in points, 96 px make 72 pt, and a comma works as the decimal sign.
  const std::pair<const char*, std::optional<double>> lengths[] = {
      {"1in", 72},        {"96px", 72}, {"12", 12}, {" 2PT ", 2}, {"1,5pt", 1.5}, {"abcpt", std::nullopt},
      {"x", std::nullopt}};
  for (const auto& [text, points] : lengths) {
    SCOPED_TRACE(text);
    EXPECT_EQ(WordWatermark::ParseWatermarkStylePoint(text), points);
  }
  EXPECT_NEAR(*WordWatermark::ParseWatermarkStylePoint("2.54cm"), 71.999999999966, 1e-9);
  // An "f" marks 65536ths, so 32768f is 0.5. Numbers outside 0 to 1 are clamped, but text that is
  // blank or no number gives no value.
  const std::pair<const char*, std::optional<double>> opacities[] = {
      {"50%", 0.5}, {"32768f", 0.5}, {".5", 0.5},          {"1.5", 1},
      {"-2", 0},    {"0,5", 0.5},    {"  ", std::nullopt}, {"abc", std::nullopt}};
  for (const auto& [text, opacity] : opacities) {
    SCOPED_TRACE(text);
    EXPECT_EQ(WordWatermark::ParseOpacity(std::string_view(text)), opacity);
  }
}

TEST(WordWatermark, PictureBytesComeFromTheRelationshipOrSayWhyNot) {
  // The header part is loaded without any relationship rId9, so the lookup fails and the message
  // names the id.
  auto document = WithWatermark("", "<v:imagedata r:id=\"rId9\"/>");
  const WordWatermark watermark = Only(*document);
  core::images::ImageBytes bytes;
  std::string error;
  EXPECT_FALSE(watermark.TryGetImageBytes({}, bytes, error));
  EXPECT_EQ(error, "Watermark image relationship 'rId9' could not be resolved.");
  // On failure the bytes are still set, to an empty buffer and not to null.
  EXPECT_TRUE(bytes && bytes->empty());
  auto none = WithWatermark("", "<v:imagedata/>");
  EXPECT_FALSE(Only(*none).TryGetImageBytes({}, bytes, error));
  EXPECT_EQ(error, "Watermark image relationship is missing.");
}

}  // namespace
}  // namespace marlune::word
