/*
 * Checks VantreloxUyumu, which takes the bytes of a package and returns an adjusted package, or no
 * value when nothing is to change. Tests build a package in memory, run the function and read the
 * main document part back through DocumentOf and PgMarOf. They fix the smallest page margins, show
 * that the other entries are carried over as they were, and separate two kinds of bad input:
 * packages that can't be read give no value, while unusable numbers in readable XML throw.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/Errors.h"
#include "core/xml/XmlPart.h"
#include "report/uyum/VantreloxUyumu.h"
#include "support/PackageBuilder.h"

namespace marlune::report {
namespace vantrelox_uyumu_test {
namespace {

using testsupport::BuildPackage;
using testsupport::DocumentXml;
using testsupport::MinimalDocx;
using testsupport::ReadPackage;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The attributes are pasted in as written, so a test controls their order, their spacing and which
// of them are absent.
std::string Section(const std::string& pgMarAttributes) {
  return "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar " + pgMarAttributes + "/></w:sectPr>";
}

// Matches the entry name exactly, including case, and returns an empty string if there is no such
// entry.
std::string DocumentOf(const std::string& package) {
  for (auto& [name, content] : ReadPackage(package)) {
    if (name == "word/document.xml") return content;
  }
  return {};
}

// The attributes of the first w:pgMar of the document, as written.
std::string PgMarOf(const std::string& documentXml) {
  // Relies on the element being written with a space after its name and closed by "/>". With no
  // such element, substr throws std::out_of_range and the test fails.
  const auto start = documentXml.find("<w:pgMar ");
  return documentXml.substr(start, documentXml.find("/>", start) + 2 - start);
}

TEST(VantreloxUyumu, MarginMinimums) {
  // Top is raised to at least 380 and bottom to at least 420, and a footer distance above the
  // resulting bottom is lowered to it: bottom 300 with footer 500 gives 420 and 420. A negative
  // bottom counts by its size, so -1440 passes with a footer of 1440, but with 2000 both end as
  // 1440. A value that can't be read as a number, such as 1e3, is treated like a missing margin,
  // while an unreadable footer stays.
  const struct {
    const char* input;
    const char* expected;  // nullptr: the package passes unchanged
  } cases[] = {
      {"w:top=\"1440\" w:bottom=\"1440\" w:header=\"720\" w:footer=\"720\"", nullptr},
      {"w:top=\"1440\" w:bottom=\"300\" w:header=\"720\" w:footer=\"500\"",
       "w:top=\"1440\" w:bottom=\"420\" w:header=\"720\" w:footer=\"420\""},
      {"w:top=\"1440\" w:bottom=\"600\" w:header=\"720\" w:footer=\"800\"",
       "w:top=\"1440\" w:bottom=\"600\" w:header=\"720\" w:footer=\"600\""},
      {"w:top=\"200\" w:bottom=\"1440\" w:header=\"100\" w:footer=\"720\"",
       "w:top=\"380\" w:bottom=\"1440\" w:header=\"100\" w:footer=\"720\""},
      {"w:top=\"1440\" w:bottom=\"-1440\" w:header=\"720\" w:footer=\"2000\"",
       "w:top=\"1440\" w:bottom=\"1440\" w:header=\"720\" w:footer=\"1440\""},
      {"w:top=\"1440\" w:bottom=\"-1440\" w:header=\"720\" w:footer=\"1440\"", nullptr},
      {"w:top=\"1440\" w:bottom=\"-1440\"", nullptr},
      // Missing margins are added after the existing attributes; absent distances stay absent.
      {"w:left=\"1440\" w:right=\"1440\"", "w:left=\"1440\" w:right=\"1440\" w:bottom=\"420\" w:top=\"380\""},
      {"w:top=\" +1440 \" w:bottom=\"1e3\" w:footer=\"x\"",
       "w:top=\" +1440 \" w:bottom=\"420\" w:footer=\"x\""},
  };
  for (const auto& c : cases) {
    const std::string input = MinimalDocx(DocumentXml("<w:p/>" + Section(c.input)));
    const std::optional<std::string> output = VantreloxUyumu(input);
    if (c.expected == nullptr) {
      EXPECT_FALSE(output) << c.input;
      continue;
    }
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(output) << c.input;
    // Comparing the element as text also fixes the attribute order and the exact spelling of
    // values that were not touched, such as " +1440 ".
    EXPECT_EQ(PgMarOf(DocumentOf(*output)), std::string("<w:pgMar ") + c.expected + "/>") << c.input;
  }
}

TEST(VantreloxUyumu, EveryPgMarIsRaisedAlsoInRecordedProperties) {
  // The first section carries its current margins and, inside sectPrChange, a recorded older set.
  // Each set breaks a different minimum, so a skipped element shows up.
  const std::string body =
      "<w:p><w:pPr><w:sectPr><w:pgMar w:top=\"1440\" w:bottom=\"100\"/>"
      "<w:sectPrChange w:id=\"1\"><w:sectPr><w:pgMar w:top=\"10\" "
      "w:bottom=\"1440\"/></w:sectPr></w:sectPrChange>"
      "</w:sectPr></w:pPr></w:p>" +
      Section("w:top=\"1440\" w:bottom=\"1440\"");
  const auto output = VantreloxUyumu(MinimalDocx(DocumentXml(body)));
  ASSERT_TRUE(output);
  core::xml::XmlPart part = core::xml::XmlPart::Parse(DocumentOf(*output));
  const auto margins = core::xml::Descendants(part.Root(), kW, "pgMar");
  // The three elements come in document order: current, recorded, then the one of the body. The
  // size is asserted first because the lines below index the vector.
  ASSERT_EQ(margins.size(), 3u);
  EXPECT_STREQ(core::xml::FindAttribute(margins[0], kW, "bottom").value(), "420");
  EXPECT_STREQ(core::xml::FindAttribute(margins[1], kW, "top").value(), "380");
}

TEST(VantreloxUyumu, RewritesOnlyTheMainDocumentPart) {
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>";
  // The last entry differs from the main part only in the case of one letter. Its content is no
  // XML, so opening it by mistake would not go unnoticed.
  const std::string input = BuildPackage({
      {"[Content_Types].xml", "<Types/>"},
      {"word/document.xml", DocumentXml("<w:p><w:r><w:t xml:space=\"preserve\"> a </w:t></w:r></w:p>\n" +
                                        Section("w:top=\"0\" w:bottom=\"0\""))},
      {"word/styles.xml", styles},
      {"word/Document.xml", "not XML, never read"},
  });
  const auto output = VantreloxUyumu(input);
  ASSERT_TRUE(output);
  const auto entries = ReadPackage(*output);
  // Entries keep their number and order, which the fixed indexes below depend on.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"[Content_Types].xml", "<Types/>"}));
  EXPECT_EQ(entries[2], (std::pair<std::string, std::string>{"word/styles.xml", styles}));
  EXPECT_EQ(entries[3].second, "not XML, never read");
  const std::string& document = entries[1].second;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test for
  // the XML declaration and the root element.
  EXPECT_EQ(document.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><w:document ", 0),
            0u);
  // The spaces inside the text and the line break between the elements must survive parsing and
  // writing.
  EXPECT_NE(document.find("<w:t xml:space=\"preserve\"> a </w:t></w:r></w:p>\n<w:sectPr>"),
            std::string::npos);

  // The adjusted package is left alone by a second run, and the result is reproducible.
  EXPECT_FALSE(VantreloxUyumu(*output));
  // Equal bytes for equal input means that nothing variable, such as the current time, may go into
  // the written package.
  EXPECT_EQ(VantreloxUyumu(input), output);
}

// The central directory's checksum of one entry, altered.
std::string WithDamagedCrc(std::string package, const std::string& name) {
  // Walks the central directory headers by their signature. In such a header the CRC starts at
  // byte 16 and the name at byte 46; only the first name.size() characters are compared, so a
  // longer name with the same beginning would match too.
  for (std::size_t at = package.find("PK\x01\x02"); at != std::string::npos;
       at = package.find("PK\x01\x02", at + 4)) {
    if (package.compare(at + 46, name.size(), name) == 0) {
      package[at + 16] = static_cast<char>(package[at + 16] ^ 0x5A);
      // XOR with a nonzero value always changes the byte, so the stored checksum can no longer be
      // the old one. If no header matches, the result is an empty string.
      return package;
    }
  }
  return {};
}

TEST(VantreloxUyumu, UnreadablePackagesPassUnchanged) {
  const std::string changing = MinimalDocx(DocumentXml(Section("w:top=\"0\" w:bottom=\"0\"")));
  // The intact package does get changed, so when its damaged copies below give no value, the
  // damage is the reason and not margins that were already large enough.
  ASSERT_TRUE(VantreloxUyumu(changing));
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"three bytes", "PK\x03"},
      {"empty", ""},
      {"a PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n"},
      {"cut short", changing.substr(0, changing.size() - 30)},
      {"damaged checksum", WithDamagedCrc(changing, "word/document.xml")},
      {"malformed XML", MinimalDocx("<w:document><w:body></w:document>")},
      {"undeclared prefix", MinimalDocx("<w:document><w:body/></w:document>")},
      {"text outside the root", MinimalDocx(DocumentXml(Section("w:top=\"0\"")) + "junk")},
      {"no main document part", BuildPackage({{"word/other.xml", DocumentXml(Section("w:top=\"0\""))}})},
      {"no root element", MinimalDocx("")},
  };
  for (const auto& c : cases) {
    // The outer check turns an exception into a failure with the label of the case, and the loop
    // goes on to the next one.
    EXPECT_NO_THROW(EXPECT_FALSE(VantreloxUyumu(c.bytes)) << c.label) << c.label;
  }
}

TEST(VantreloxUyumu, ValueFailuresPropagate) {
  // Both packages here open and parse; it is a value inside them that can't be used, and that must
  // reach the caller as an exception.
  const std::string badColumns =
      "<w:p><w:pPr><w:sectPr><w:cols w:num=\"x\"/></w:sectPr></w:pPr></w:p>"
      "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>";
  EXPECT_THROW(VantreloxUyumu(MinimalDocx(DocumentXml(badColumns))), core::FormatError);
  // The most negative 64-bit number has no positive counterpart in 64 bits.
  EXPECT_THROW(VantreloxUyumu(MinimalDocx(DocumentXml(Section("w:top=\"-9223372036854775808\"")))),
               core::OverflowError);
}

}  // namespace
}  // namespace vantrelox_uyumu_test
}  // namespace marlune::report
