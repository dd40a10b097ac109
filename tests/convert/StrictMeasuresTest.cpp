// Strict documents write their lengths as universal measures ("612pt",
// "2.54cm"): each such document converts to the very PDF of its twin that
// writes the same lengths as whole numbers of its units.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

// One length as the transitional twin and the Strict document write it.
struct Measure {
  // The number in the unit of its attribute: twentieths of a point for most, half points for w:sz
  // and w:kern. Hence 10.5pt is 21 as a font size, while 1.5pt is 30 as a letter spacing.
  const char* Whole;
  // The same length with its unit. Centimetres and millimetres do not come out whole: 2cm is 2 /
  // 2.54 * 1440 = 1133.9, whose twin is the rounded 1134.
  const char* Universal;
};

// Replaces the token {i} with measure i, in every place it occurs. The template is taken by value,
// so the caller's copy can be filled again for the other twin.
std::string Fill(std::string xml, const std::vector<Measure>& measures, bool universal) {
  for (std::size_t i = 0; i < measures.size(); ++i) {
    // The closing brace belongs to the token, so that {1} could not match the start of {10}.
    const std::string token = "{" + std::to_string(i) + "}";
    const std::string value = universal ? measures[i].Universal : measures[i].Whole;
    // The search goes on behind the inserted value, so inserted text is not searched again.
    for (std::size_t at = xml.find(token); at != std::string::npos; at = xml.find(token, at + value.size()))
      xml.replace(at, token.size(), value);
  }
  return xml;
}

// Builds a package in memory, loads it and returns the bytes of its PDF. The flag switches the
// namespaces and the conformance attribute; the texts passed in are used as they are. Exceptions
// go on to the caller.
std::vector<std::uint8_t> Convert(const std::string& body, const std::string& styles,
                                  const std::string& settings, const std::string& numbering, bool strict) {
  const std::string w = strict ? "http://purl.oclc.org/ooxml/wordprocessingml/main"
                               : "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  // Strict documents have their own base for relationship types as well as their own main
  // namespace, so the two have to switch together.
  const std::string relationships =
      strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships"
             : "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Takes the last segment of the relationship type and joins it to the base of the chosen
  // variant.
  const auto rel = [&](const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + relationships + "/" + type + "\" Target=\"" + target +
           "\"/>";
  };
  // The namespaces of the package layer are the same for both variants, so this one does not
  // depend on the flag.
  const std::string relsOpen =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Styles, settings and numbering are written even when their text is empty, so the twins have
  // the same parts and differ only in namespaces, the conformance attribute and the way lengths
  // are written.
  const std::string bytes = testsupport::BuildPackage({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels", relsOpen + rel("rId1", "officeDocument", "word/document.xml") + "</Relationships>"},
      {"word/document.xml", "<w:document xmlns:w=\"" + w + "\"" +
                                (strict ? " w:conformance=\"strict\"" : "") + "><w:body>" + body +
                                "</w:body></w:document>"},
      {"word/_rels/document.xml.rels",
       relsOpen + rel("rIdStyles", "styles", "styles.xml") + rel("rIdSettings", "settings", "settings.xml") +
           rel("rIdNumbering", "numbering", "numbering.xml") + "</Relationships>"},
      {"word/styles.xml", "<w:styles xmlns:w=\"" + w + "\">" + styles + "</w:styles>"},
      {"word/settings.xml", "<w:settings xmlns:w=\"" + w + "\">" + settings + "</w:settings>"},
      {"word/numbering.xml", "<w:numbering xmlns:w=\"" + w + "\">" + numbering + "</w:numbering>"},
  });
  // Declared before the document and so destroyed after it: the stream lives as long as the
  // document loaded from it.
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const auto document = word::WordDocument::Load(&input);
  core::MemoryStream output;
  SaveAsPdf(document.get(), &output, nullptr);
  return output.Bytes();
}

// Long enough to wrap at the usual text width. Cases repeat it to get further lines, since a
// hanging or first-line indent shows only when there are several.
const std::string kText =
    "<w:r><w:t xml:space=\"preserve\">Strict documents write every length with its unit, and a long line "
    "wraps so that its indents show.</w:t></w:r>";

// Its lengths are whole numbers in both twins, so a case varies only the measures it lists. The
// extra markup goes after w:pgMar, where the schema expects w:cols.
std::string Section(const std::string& extra = "") {
  return "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>" +
         extra + "</w:sectPr>";
}

// The twins must agree byte for byte, so the converter has to give the same output for the same
// input: anything that varies from run to run, such as a time stamp, would fail this test.
TEST(StrictMeasures, UniversalMeasuresConvertAsTheirWholeUnits) {
  const struct {
    const char* name;
    std::string body;
    std::string styles;
    std::string settings;
    // The position in this list is the number of the token, counted across body, styles, settings
    // and numbering together. Adding a measure in the middle renumbers the ones behind it. In the
    // first case {0} becomes 12240 or 612pt, and 612 * 20 = 12240.
    std::vector<Measure> measures;
    // Stands last and has a default, so that only the case about list levels has to give it.
    std::string numbering = "";
  } cases[] = {
      {"page size and margins",
       "<w:p>" + kText +
           "</w:p><w:sectPr><w:pgSz w:w=\"{0}\" w:h=\"{1}\"/><w:pgMar w:top=\"{2}\" "
           "w:right=\"{3}\" w:bottom=\"{4}\" w:left=\"{5}\" w:header=\"{6}\" w:footer=\"{7}\" "
           "w:gutter=\"{8}\"/>"
           "</w:sectPr>",
       "",
       "",
       {{"12240", "612pt"},
        {"15840", "11in"},
        {"1134", "2cm"},
        {"1440", "1in"},
        {"567", "10mm"},
        {"2160", "1.5in"},
        {"720", "0.5in"},
        {"720", "3pc"},
        {"0", "0mm"}}},
      {"paragraph spacing and indents",
       "<w:p><w:pPr><w:spacing w:before=\"{0}\" w:after=\"{1}\" w:line=\"{2}\" w:lineRule=\"exact\"/>"
       "<w:ind w:left=\"{3}\" w:right=\"{4}\" w:hanging=\"{5}\"/></w:pPr>" +
           kText + kText + "</w:p><w:p>" + kText + "</w:p>" + Section(),
       "",
       "",
       {{"120", "6pt"},
        {"360", "0.25in"},
        {"280", "14pt"},
        {"720", "0.5in"},
        {"567", "1cm"},
        {"360", "18pt"}}},
      {"negative indents",
       "<w:p><w:pPr><w:ind w:left=\"{0}\" w:firstLine=\"{1}\"/></w:pPr>" + kText + kText + "</w:p>" +
           Section(),
       "",
       "",
       {{"-360", "-0.25in"}, {"720", "36pt"}}},
      {"tab stops",
       "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"{0}\"/><w:tab w:val=\"right\" w:pos=\"{1}\"/>"
       "</w:tabs></w:pPr><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:tab/><w:t>c</w:t></w:r></w:p>" +
           Section(),
       "",
       "",
       {{"4320", "3in"}, {"8640", "6in"}}},
      {"run size, spacing and kerning",
       "<w:p><w:r><w:rPr><w:sz w:val=\"{0}\"/><w:spacing w:val=\"{1}\"/><w:kern w:val=\"{2}\"/></w:rPr>"
       "<w:t>AVATAR Wave</w:t></w:r><w:r><w:rPr><w:spacing w:val=\"{3}\"/></w:rPr><w:t> tight</w:t></w:r>"
       "</w:p>" +
           Section(),
       "",
       "",
       {{"21", "10.5pt"}, {"30", "1.5pt"}, {"16", "8pt"}, {"-10", "-0.5pt"}}},
      {"table measures",
       "<w:tbl><w:tblPr><w:tblW w:w=\"{0}\" w:type=\"dxa\"/><w:tblInd w:w=\"{1}\" w:type=\"dxa\"/>"
       "<w:tblCellSpacing w:w=\"{7}\" w:type=\"dxa\"/><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/>"
       "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders><w:tblCellMar><w:left w:w=\"{2}\" "
       "w:type=\"dxa\"/><w:right w:w=\"{2}\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>"
       "<w:gridCol w:w=\"{3}\"/><w:gridCol w:w=\"{4}\"/></w:tblGrid><w:tr><w:trPr><w:trHeight w:val=\"{5}\"/>"
       "</w:trPr><w:tc><w:tcPr><w:tcW w:w=\"{3}\" w:type=\"dxa\"/><w:tcMar><w:top w:w=\"{6}\" "
       "w:type=\"dxa\"/>"
       "</w:tcMar></w:tcPr><w:p><w:r><w:t>left cell</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:tcW w:w=\"{4}\" "
       "w:type=\"dxa\"/></w:tcPr><w:p>" +
           kText + "</w:p></w:tc></w:tr></w:tbl><w:p/>" + Section(),
       "",
       "",
       {{"7200", "5in"},
        {"360", "0.25in"},
        {"108", "5.4pt"},
        {"2880", "2in"},
        {"4320", "3in"},
        {"720", "0.5in"},
        {"100", "5pt"},
        {"20", "1pt"}}},
      {"document defaults and styles",
       "<w:p><w:pPr><w:pStyle w:val=\"Body\"/></w:pPr>" + kText + kText + "</w:p><w:p>" + kText + "</w:p>" +
           Section(),
       "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"{0}\"/></w:rPr></w:rPrDefault><w:pPrDefault>"
       "<w:pPr><w:spacing w:after=\"{1}\"/></w:pPr></w:pPrDefault></w:docDefaults>"
       "<w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:pPr><w:ind w:left=\"{2}\"/></w:pPr><w:rPr>"
       "<w:sz w:val=\"{3}\"/></w:rPr></w:style>",
       "",
       {{"21", "10.5pt"}, {"160", "8pt"}, {"1440", "1in"}, {"28", "14pt"}}},
      {"table style paragraphs",
       "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>"
       "<w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:p>" +
           kText + "</w:p></w:tc></w:tr></w:tbl><w:p/>" + Section(),
       "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:pPr><w:spacing w:after=\"{0}\"/><w:ind "
       "w:left=\"{1}\"/>"
       "</w:pPr></w:style>",
       "",
       {{"240", "12pt"}, {"1440", "1in"}}},
      {"default tab stop",
       "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:tab/><w:t>c</w:t></w:r></w:p>" + Section(),
       "",
       "<w:defaultTabStop w:val=\"{0}\"/>",
       {{"1440", "1in"}}},
      {"list levels",
       "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>" + kText + kText +
           "</w:p>" + Section(),
       "",
       "",
       {{"1080", "0.75in"}, {"360", "18pt"}, {"28", "14pt"}, {"20", "1pt"}},
       "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
       "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"{0}\" "
       "w:hanging=\"{1}\"/></w:pPr><w:rPr><w:sz w:val=\"{2}\"/><w:spacing w:val=\"{3}\"/></w:rPr></w:lvl>"
       "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"},
      {"columns",
       "<w:p>" + kText + kText + kText + "</w:p>" + Section("<w:cols w:num=\"2\" w:space=\"{0}\"/>"),
       "",
       "",
       {{"1080", "0.75in"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The transitional twin, with whole numbers, gives the expected bytes.
    const std::vector<std::uint8_t> whole =
        Convert(Fill(c.body, c.measures, false), Fill(c.styles, c.measures, false),
                Fill(c.settings, c.measures, false), Fill(c.numbering, c.measures, false), false);
    std::vector<std::uint8_t> universal;
    // A measure that cannot be read may surface as an exception. ASSERT ends the test there, since
    // without a second PDF there is nothing to compare, so the cases after it do not run; a mere
    // difference below lets them go on.
    ASSERT_NO_THROW(universal = Convert(Fill(c.body, c.measures, true), Fill(c.styles, c.measures, true),
                                        Fill(c.settings, c.measures, true),
                                        Fill(c.numbering, c.measures, true), true));
    // The vectors are compared inside EXPECT_TRUE because EXPECT_EQ would print their bytes on a
    // failure.
    EXPECT_TRUE(universal == whole) << "the PDFs differ";
  }
}

}  // namespace
}  // namespace marlune::convert
