/*
 * Runs whole exports on small templates whose data holds an escaped control character, and checks
 * the status and error text that come back. The helpers build the body XML, put the escape into
 * the JSON and turn the error text into UTF-8. The result for U+0001 serves as the measure for
 * U+0000, so each placement is exported twice and the two outcomes are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "core/text/Windows1254.h"
#include "report/QuvoDisa.h"
#include "support/PackageBuilder.h"

using marlune::report::QuvoDisa;

namespace {

namespace ts = marlune::testsupport;

struct Outcome {
  int status;
  std::string error;
};

// The status and the error text (UTF-8) of one export of the body with the data.
Outcome Export(const std::string& body, const std::string& json) {
  const std::string sablon = marlune::core::text::EncodeBase64(ts::MinimalDocx(ts::DocumentXml(body)));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "marlune-denetim-karakteri.pdf";
  // The path is the same for each export, so the file is removed both before and after the run and
  // no call sees the output of another.
  std::filesystem::remove(path);
  const int status = QuvoDisa::PdfOlustur(sablon.c_str(), json.c_str(), path.string().c_str());
  // The first call, without a buffer, only asks for the length, which does not include the closing
  // zero. The second passes one more than the size, since the string keeps room for that zero
  // behind its last character.
  std::string error(static_cast<std::size_t>(QuvoDisa::HataMetni(nullptr, 0)), '\0');
  QuvoDisa::HataMetni(error.data(), static_cast<int>(error.size()) + 1);
  std::filesystem::remove(path);
  return {status, marlune::core::text::Utf16ToUtf8(marlune::core::text::DecodeWindows1254(error))};
}

std::string WithCharacter(std::string text, const std::string& escape) {
  // The search goes on from the start of the inserted text, which ends only because the escape
  // itself does not contain the placeholder.
  for (std::size_t at = text.find("%c"); at != std::string::npos; at = text.find("%c", at))
    text.replace(at, 2, escape);
  return text;
}

// The text goes into the XML unescaped, so it must already be valid there. The preserve attribute
// keeps outer blanks.
std::string Paragraph(const std::string& text) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string Cell(const std::string& text) {
  return "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + Paragraph(text) + "</w:tc>";
}

}  // namespace

// XML cannot carry U+0000, so a value holding it was cut at the NUL when it
// was placed, and the rest of it lost without a word. It is refused as
// U+0001 is: the same status and the same text, the code point aside.
TEST(ControlCharacterValue, ANulIsRefusedAsUPlus0001IsWhereverTheValueIsPlaced) {
  // The cases differ in how the value reaches the document: alone in a run, behind other text,
  // split into lines, in a repeated row, in a generated table, or as text in place of a picture.
  const struct {
    const char* name;
    std::string body;
    std::string json;  // %c stands for the escaped control character
  } cases[] = {
      {"a paragraph field", Paragraph("[Metin]"), R"({"Metin":"Kuzey %c Anadolu Gıda"})"},
      {"a field behind other text of its run", Paragraph("Firma: [Metin]"),
       R"({"Metin":"Kuzey %c Anadolu Gıda"})"},
      {"a value with line breaks", Paragraph("[Metin]"), R"({"Metin":"Kuzey\nAnadolu %c Gıda"})"},
      {"a repeated table row",
       "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr>" +
           Cell("[Kalemler.Ad]") + Cell("[Kalemler.Tutar]") + "</w:tr></w:tbl>",
       R"({"Kalemler":[{"Ad":"Un","Tutar":"10"},{"Ad":"Kuzey %c Anadolu","Tutar":"20"}]})"},
      {"a generated table cell", Paragraph("[Tablo]"),
       R"({"Tablo":{"columns":["Açıklama","Tutar"],"rows":[["Kuzey %c Anadolu","45,00"]]}})"},
      {"a value merged as text for a picture field", Paragraph("[Firma.Logo]"),
       R"({"Firma":{"Logo":"logo %c.png"}})"},
  };
  for (const auto& c : cases) {
    const Outcome soh = Export(c.body, WithCharacter(c.json, "\\u0001"));
    const Outcome nul = Export(c.body, WithCharacter(c.json, "\\u0000"));
    // A wrong status ends the test here, because the U+0001 text is what the second result is
    // measured against.
    ASSERT_EQ(soh.status, -3) << c.name << ": " << soh.error;
    EXPECT_NE(soh.error.find("Text contains control character U+0001 at index "), std::string::npos)
        << c.name << ": " << soh.error;
    EXPECT_EQ(nul.status, soh.status) << c.name << ": " << nul.error;
    std::string expected = soh.error;
    // Both code points are written with six characters, so everything else, the index included,
    // has to be identical.
    expected.replace(expected.find("U+0001"), 6, "U+0000");
    EXPECT_EQ(nul.error, expected) << c.name;
  }
}

TEST(ControlCharacterValue, EveryNulOfAValueIsAFindingAndAnUnusedValueIsNotRefused) {
  // Both zeros are counted although they stand in one value; the first has index 1, directly
  // behind the a.
  const Outcome two = Export(Paragraph("[Metin]"), R"({"Metin":"a\u0000b\u0000c"})");
  EXPECT_EQ(two.status, -3);
  EXPECT_NE(
      two.error.find("found 2 generated text issues. Text contains control character U+0000 at index 1."),
      std::string::npos)
      << two.error;

  // No token names Diger, so its value is never placed in the document and the export succeeds.
  const Outcome unused = Export(Paragraph("[Metin]"), R"({"Metin":"Kuzey","Diger":"x\u0000y"})");
  EXPECT_EQ(unused.status, 0) << unused.error;
}
