#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// U+0085, a C1 control: text no font writes.
constexpr const char* kUnwritable = "a\xC2\x85";

std::string Paragraph(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::vector<std::string> PreflightLocations(word::WordDocument& document) {
  const auto pdf = ConvertToPdfWithEvidence(&document, nullptr).Document();
  std::vector<std::string> locations;
  for (const auto& diagnostic : pdf::AnalyzeTextEncoding(*pdf, {}))
    locations.push_back(diagnostic.Location());
  return locations;
}

// Every text the document shows is checked before the save, with one rule
// and one message: wherever it stands, text no font writes stops the save.
TEST(NativeTextPreflight, TextNoFontWritesIsFoundWhereverItStands) {
  struct Case {
    const char* Name;
    std::unique_ptr<word::WordDocument> Document;
    std::string Location;  // a part of the finding's location
  };
  std::vector<Case> cases;
  cases.push_back(
      {"table cell",
       LoadBody(Paragraph("Total") + "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc>" +
                Paragraph(kUnwritable) + "</w:tc></w:tr></w:tbl>"),
       ".PdfTableCell[0,0]."});
  cases.push_back({"footnote",
                   LoadBody("<w:p><w:r><w:t>a</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>",
                            {{"word/footnotes.xml",
                              Story("footnotes", std::string("<w:footnote w:id=\"1\">") +
                                                     Paragraph(kUnwritable) + "</w:footnote>"),
                              "footnotes", "rIdFootnotes"}}),
                   "Footnote."});
  cases.push_back(
      {"watermark",
       LoadBody(
           Paragraph("a") + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
           {{"word/header1.xml",
             "<w:hdr xmlns:w=\"" + kW +
                 "\" "
                 "xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:sdt><w:sdtContent><w:p><w:r><w:pict><v:shape "
                 "style=\"width:400pt;height:100pt\"><v:textpath string=\"" +
                 kUnwritable + "\"/></v:shape></w:pict></w:r></w:p></w:sdtContent></w:sdt><w:p/></w:hdr>",
             "header", "rIdH"}}),
       "PdfTextWatermark"});
  for (Case& c : cases) {
    const std::vector<std::string> locations = PreflightLocations(*c.Document);
    ASSERT_FALSE(locations.empty()) << c.Name;
    EXPECT_NE(locations.front().find(c.Location), std::string::npos) << c.Name << ": " << locations.front();
    core::MemoryStream stream;
    EXPECT_THROW(SaveAsPdf(c.Document.get(), &stream), core::OfficeConversionException) << c.Name;
  }
}

// The locations of the findings the save stops with; none when it does not.
std::vector<std::string> SaveFindingLocations(word::WordDocument& document) {
  std::vector<std::string> locations;
  core::MemoryStream stream;
  try {
    SaveAsPdf(&document, &stream);
  } catch (const core::OfficeConversionException& error) {
    try {
      std::rethrow_exception(error.InnerException());
    } catch (const pdf::PdfTextEncodingPreflightException& preflight) {
      for (const auto& diagnostic : preflight.Diagnostics()) locations.push_back(diagnostic.Location());
    }
  }
  return locations;
}

// A running header or footer is laid out page by page, after the
// document's preflight: its text is checked as each page's is made, and
// text no font writes stops the save as it does in the body.
TEST(NativeTextPreflight, TextNoFontWritesInARunningHeaderOrFooterStopsTheSave) {
  struct Case {
    const char* Name;
    std::unique_ptr<word::WordDocument> Document;
    std::string Location;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"running header",
       LoadBody(Paragraph("a") + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
                {{"word/header1.xml", Story("hdr", Paragraph(kUnwritable)), "header", "rIdH"}}),
       "PdfHeader[page=1].PdfParagraph[0]"});
  cases.push_back(
      {"running footer with a page number",
       LoadBody(Paragraph("a") + "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdF\"/></w:sectPr>",
                {{"word/footer1.xml",
                  Story("ftr", std::string("<w:p><w:fldSimple w:instr=\"PAGE\"><w:r><w:t>1</w:t></w:r>"
                                           "</w:fldSimple><w:r><w:t>") +
                                   kUnwritable + "</w:t></w:r></w:p>"),
                  "footer", "rIdF"}}),
       "PdfFooter[page=1].PdfParagraph[0]"});
  for (Case& c : cases) {
    const std::vector<std::string> locations = SaveFindingLocations(*c.Document);
    ASSERT_EQ(locations.size(), 1u) << c.Name;
    EXPECT_EQ(locations.front().rfind(c.Location, 0), 0u) << c.Name << ": " << locations.front();
  }
}

}  // namespace
}  // namespace marlune::convert
