/*
 * Runs SurekliBolumleriEsitle on small documents and checks what it does to their sections. It
 * carries header and footer references forward, drops a plain restart at page 1 from the first
 * section, and gives continuous sections on the same paper one column and common margins. Fixture
 * parses a body and applies the function while it is being constructed, so a test only inspects
 * the finished tree and the returned flag. Sections are counted from 0 in the helpers, and the
 * last one stands directly in the body.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "report/uyum/SurekliBolumleriEsitle.h"
#include "support/PackageBuilder.h"

namespace marlune::report {
namespace surekli_bolumleri_esitle_test {
namespace {

namespace xml = core::xml;
using testsupport::DocumentXml;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A section other than the last keeps its properties in its closing paragraph, so each call adds
// one complete section with the text "x".
std::string Paragraph(const std::string& sectPrContent) {
  return "<w:p><w:r><w:t>x</w:t></w:r><w:pPr><w:sectPr>" + sectPrContent + "</w:sectPr></w:pPr></w:p>";
}

const std::string kLetter = "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>";
const std::string kContinuous = "<w:type w:val=\"continuous\"/>";

struct Fixture {
  xml::XmlPart part;
  // Declared after part because its initializer passes part to the function; the other order would
  // use it before it is parsed.
  bool changed;

  explicit Fixture(const std::string& body)
      : part(xml::XmlPart::Parse(DocumentXml(body))), changed(SurekliBolumleriEsitle(part, kW)) {}

  // Searches the tree anew on each call, so it sees the sections as they are now. An index past
  // the last section throws instead of returning an empty node.
  pugi::xml_node Section(std::size_t i) { return xml::Descendants(part.Root(), kW, "sectPr").at(i); }
  std::size_t Count(const char* name) { return xml::Descendants(part.Root(), kW, name).size(); }

  // The section's children as "name" or "name:type", in order.
  std::string Children(std::size_t i) {
    std::string out;
    for (pugi::xml_node child : Section(i).children()) {
      if (!out.empty()) out += ' ';
      out += xml::LocalName(child);
      if (const pugi::xml_attribute type = xml::FindAttribute(child, kW, "type"))
        out += std::string(":") + type.value();
    }
    return out;
  }
};

// A null type leaves the attribute out, which is not the same as "default" to the function under
// test.
std::string Reference(const char* kind, const char* type, const char* id) {
  std::string r = std::string("<w:") + kind + "Reference";
  if (type != nullptr) r += std::string(" w:type=\"") + type + "\"";
  return r + " r:id=\"" + id + "\"/>";
}

// One section has nothing to be matched with: even its column break, its three columns and its
// restart at page 1 stay.
TEST(SurekliBolumleriEsitle, SingleSectionIsNotChanged) {
  Fixture f("<w:p><w:r><w:br w:type=\"column\"/></w:r></w:p><w:sectPr>" + kContinuous +
            "<w:cols w:num=\"3\"/><w:pgNumType w:start=\"1\"/></w:sectPr>");
  EXPECT_FALSE(f.changed);
  EXPECT_EQ(f.Count("pgNumType"), 1u);
  EXPECT_EQ(f.Count("br"), 1u);
  EXPECT_EQ(f.Children(0), "type cols pgNumType");
}

TEST(SurekliBolumleriEsitle, ReferencesAreCarriedForward) {
  Fixture f(Paragraph(Reference("header", "default", "rId1") + Reference("header", "first", "rId2") +
                      Reference("footer", "default", "rId3")) +
            Paragraph(Reference("footer", "default", "rId9") + kLetter) +
            Paragraph(Reference("header", "default", "rId7") + kLetter) + "<w:sectPr>" + kLetter +
            "</w:sectPr>");
  EXPECT_TRUE(f.changed);
  // The default header is copied to the front first and the first-page header then lands before
  // it. Headers end up ahead of footers, including the footer that this section had from the
  // start.
  EXPECT_EQ(f.Children(1), "headerReference:first headerReference:default footerReference:default pgSz");
  EXPECT_EQ(f.Children(2), "headerReference:first headerReference:default footerReference:default pgSz");
  // Copies go in as first children one by one, so the third section's arrive reversed.
  EXPECT_EQ(f.Children(3), "headerReference:default headerReference:first footerReference:default pgSz");
  // Section 2 keeps its own footer, section 3 its own default header; what a
  // section received passes on to the next.
  const auto id = [&](std::size_t section, std::size_t child) {
    pugi::xml_node node = f.Section(section).first_child();
    for (std::size_t i = 0; i < child; ++i) node = node.next_sibling();
    return std::string(xml::FindAttribute(node, kR, "id").value());
  };
  EXPECT_EQ(id(1, 0), "rId2");
  EXPECT_EQ(id(1, 2), "rId9");
  EXPECT_EQ(id(2, 1), "rId7");
  EXPECT_EQ(id(2, 2), "rId9");
  EXPECT_EQ(id(3, 0), "rId7");
  EXPECT_EQ(id(3, 2), "rId9");
}

// An untyped header doesn't stand in for the default one, so it is copied next to it. When both
// are untyped they match, and nothing is added.
TEST(SurekliBolumleriEsitle, UntypedReferenceMatchesOnlyUntyped) {
  Fixture f(Paragraph(Reference("header", nullptr, "rId1")) + "<w:sectPr>" +
            Reference("header", "default", "rId2") + "</w:sectPr>");
  EXPECT_EQ(f.Children(1), "headerReference headerReference:default");
  Fixture g(Paragraph(Reference("header", nullptr, "rId1")) + "<w:sectPr>" +
            Reference("header", nullptr, "rId2") + "</w:sectPr>");
  EXPECT_FALSE(g.changed);
}

// The header is moved in front of the footer, yet the result is false: the flag doesn't promise an
// untouched tree.
TEST(SurekliBolumleriEsitle, ReorderingAloneIsNoChange) {
  Fixture f("<w:sectPr><w:pgSz/>" + Reference("footer", "default", "rId1") +
            Reference("header", "default", "rId2") + "</w:sectPr>");
  EXPECT_FALSE(f.changed);
  EXPECT_EQ(f.Children(0), "headerReference:default footerReference:default pgSz");
}

// The element goes only from the first section, and only when a start of exactly "1" is all it
// holds. The value is compared as text, so "01" stays, as does an element that also sets a number
// format.
TEST(SurekliBolumleriEsitle, FirstSectionRestartAtOne) {
  EXPECT_EQ(Fixture(Paragraph("<w:pgNumType w:start=\"1\"/>") + "<w:sectPr/>").Count("pgNumType"), 0u);
  EXPECT_EQ(Fixture(Paragraph("<w:pgNumType w:start=\"1\" w:fmt=\"upperRoman\"/>") + "<w:sectPr/>")
                .Count("pgNumType"),
            1u);
  EXPECT_EQ(Fixture(Paragraph("<w:pgNumType w:start=\"01\"/>") + "<w:sectPr/>").Count("pgNumType"), 1u);
  EXPECT_EQ(Fixture(Paragraph("") + "<w:sectPr><w:pgNumType w:start=\"1\"/></w:sectPr>").Count("pgNumType"),
            1u);
}

// The first section has two columns and the second is continuous on the same paper, so the two
// form a group. The first takes over the margins of the last, including the left one it never had.
// The column break inside the table shows that the search goes below the top-level paragraphs.
TEST(SurekliBolumleriEsitle, ContinuousGroupGetsOneColumnAndLastMargins) {
  const std::string body =
      "<w:p><w:r><w:t>a</w:t><w:br w:type=\"column\"/><w:br w:type=\"page\"/><w:br/></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:br w:type=\"column\"/></w:r></w:p></w:tc></w:tr></w:tbl>" +
      Paragraph(kLetter +
                "<w:pgMar w:top=\"1000\" w:bottom=\"1000\"/><w:cols w:num=\"2\" w:space=\"360\"/>") +
      "<w:p><w:r><w:br w:type=\"column\"/></w:r></w:p>"
      "<w:sectPr>" +
      kContinuous + kLetter + "<w:pgMar w:top=\"1440\" w:bottom=\"1440\" w:left=\"1800\"/></w:sectPr>";
  Fixture f(body);
  EXPECT_TRUE(f.changed);
  const std::string written = f.part.Serialize();
  // The exact text also shows that the old spacing of 360 is gone; the next check covers the
  // column count.
  EXPECT_NE(written.find("<w:cols w:space=\"720\"/>"), std::string::npos) << written;
  EXPECT_EQ(written.find("w:num"), std::string::npos);
  EXPECT_TRUE(xml::DeepEquals(xml::FirstChild(f.Section(0), kW, "pgMar"),
                              xml::FirstChild(f.Section(1), kW, "pgMar")));
  // Section 1's column breaks go, its other breaks and section 2's column break stay.
  std::vector<std::string> breaks;
  for (pugi::xml_node br : xml::Descendants(f.part.Root(), kW, "br")) {
    // A break without a type reads as "", the plain line break that is expected between the other
    // two.
    breaks.push_back(xml::FindAttribute(br, kW, "type").value());
  }
  EXPECT_EQ(breaks, (std::vector<std::string>{"page", "", "column"}));
}

TEST(SurekliBolumleriEsitle, GroupNeedsContinuousSectionOnSamePaper) {
  // Three columns, a column break and a different top margin: any grouping would alter this
  // section, so an unchanged result shows that no group was formed.
  const std::string first = "<w:p><w:r><w:br w:type=\"column\"/></w:r></w:p>" +
                            Paragraph(kLetter + "<w:pgMar w:top=\"1000\"/><w:cols w:num=\"3\"/>");
  // Another width, a width spelled "12240.0" and a section that starts on a new page each prevent
  // the group. The second case shows that equal numbers in different spelling are not the same
  // paper.
  for (const std::string& second : {
           "<w:sectPr>" + kContinuous +
               "<w:pgSz w:w=\"11906\" w:h=\"15840\"/><w:pgMar w:top=\"1440\"/></w:sectPr>",
           "<w:sectPr>" + kContinuous +
               "<w:pgSz w:w=\"12240.0\" w:h=\"15840\"/><w:pgMar w:top=\"1440\"/></w:sectPr>",
           "<w:sectPr><w:type w:val=\"nextPage\"/>" + kLetter + "<w:pgMar w:top=\"1440\"/></w:sectPr>",
       }) {
    Fixture f(first + second);
    EXPECT_FALSE(f.changed) << second;
    EXPECT_EQ(f.Count("br"), 1u);
  }
  // Columns given by w:col children count as several; w:num 1 does not.
  EXPECT_TRUE(Fixture(Paragraph(kLetter + "<w:cols><w:col w:w=\"100\"/></w:cols>") + "<w:sectPr>" +
                      kContinuous + kLetter + "</w:sectPr>")
                  .changed);
  EXPECT_FALSE(Fixture(Paragraph(kLetter + "<w:cols w:num=\" 1 \"/>") + "<w:sectPr>" + kContinuous + kLetter +
                       "</w:sectPr>")
                   .changed);
}

TEST(SurekliBolumleriEsitle, BadColumnCountInGroupIsAnError) {
  // The function runs inside the constructor of Fixture, so building one is enough to let the
  // error out.
  const auto run = [](const char* num) {
    Fixture f(Paragraph(std::string("<w:cols w:num=\"") + num + "\"/>") + "<w:sectPr>" + kContinuous +
              "</w:sectPr>");
  };
  EXPECT_THROW(run("x"), core::FormatError);
  EXPECT_THROW(run(""), core::FormatError);
  // One more than the largest 32-bit signed integer: well formed, but out of range, hence a
  // different error from the two above.
  EXPECT_THROW(run("2147483648"), core::OverflowError);
  EXPECT_NO_THROW(run("+2"));
}

}  // namespace
}  // namespace surekli_bolumleri_esitle_test
}  // namespace marlune::report
