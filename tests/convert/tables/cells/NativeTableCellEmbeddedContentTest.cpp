/*
 * Checks what CreateNativeTableCellEmbeddedContent gathers from a Word table cell besides its
 * text: check boxes, form fields and pictures. The tests write cells as XML strings, Load wraps
 * the rows into an in-memory document with one picture part, and the result is read for a cell
 * picked by row and column. They cover the picture limit, the flag that turns controls into
 * fields, merged cells, controls wrapping a whole cell, picture alignment, and the comparison and
 * printing of results. The pictures depend on a relationship id shared by the picture markup and
 * Load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/tables/cells/NativeTableCellEmbeddedContent.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/ImageFixtures.h"
#include "support/ValueRecordChecks.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace native_table_cell_embedded_content_test {
namespace {

namespace images = testsupport::images;

// Load splices these declarations into the document's root element. The leading space separates
// them from the element's name, so it must stay.
const std::string kNamespaces =
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// An inline picture of 1270000 by 635000 EMU, which is 100 by 50 points at 12700 EMU to the point.
// Its r:embed id must be the one Load gives to the picture part.
const std::string kPicture =
    "<w:r><w:drawing><wp:inline><wp:extent cx=\"1270000\" cy=\"635000\"/><wp:docPr id=\"1\" name=\"p\"/>"
    "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr>"
    "<pic:blipFill><a:blip r:embed=\"rIdPng\"/></pic:blipFill><pic:spPr/></pic:pic>"
    "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";

// The content may be runs or a whole w:tc, so one helper makes both the controls inside a
// paragraph and those wrapping a cell.
std::string Control(const std::string& properties, const std::string& content) {
  return "<w:sdt><w:sdtPr>" + properties + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

// The properties of a ticked check box. The id returns at the end of the field's name: id 7 gives
// WordTableCheckBox.7, which lets the tests tell the boxes apart.
std::string CheckBox(const std::string& id) {
  return "<w:id w:val=\"" + id +
         "\"/><w14:checkbox><w14:checked w14:val=\"1\"/>"
         "<w14:checkedState w14:val=\"2612\"/><w14:uncheckedState w14:val=\"2610\"/></w14:checkbox>";
}

// A check box without text and a date picker holding a complex field: the
// line holds neither, so both stand below the cell's text.
const std::string kControls =
    Control(CheckBox("7"), "") +
    Control("<w:id w:val=\"8\"/><w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>",
            "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>DATE</w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");

// The facade is built on the document, so it is declared second: members are destroyed in reverse
// order and the facade goes first. Moving a Table leaves the document at its address on the heap,
// so Load can return one by value.
struct Table {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;

  word::WordTableCell& Cell(std::size_t row, std::size_t column) {
    return *Facade->Rows().at(row)->GetCells().at(column);
  }
};

// A table of the given rows (their w:tc or wrapped cells), with one picture part.
Table Load(const std::string& rows) {
  // The grid has two columns, which fits the rows of the tests below with one or two cells.
  std::string xml = word::fixture::Document(
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/>"
      "</w:tblGrid>" +
      rows + "</w:tbl><w:p/>");
  // The 11 is the length of "<w:document", so the declarations land right behind the element's
  // name, before any attributes it already has.
  xml.insert(xml.find("<w:document") + 11, kNamespaces);
  Table table;
  // The relationship id rIdPng is the one the picture markup embeds; several pictures in a cell
  // share this one part.
  table.Document = word::fixture::LoadBytes(
      word::fixture::Docx(xml, {{"word/media/image1.png", images::GreyPngPart(2, 2), "image", "rIdPng"}}));
  table.Facade = std::make_unique<word::WordTable>(
      *table.Document, core::ooxml::FirstChild(table.Document->BodyRoot(), core::ooxml::names::w::tbl), true,
      true);
  return table;
}

std::string Cell(const std::string& properties, const std::string& paragraphs) {
  return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + paragraphs + "</w:tc>";
}

// Check boxes come before form fields whatever their order in the cell, so expected lists must be
// written in that order too.
std::vector<std::u16string> Names(const NativeTableCellEmbeddedContent& content) {
  std::vector<std::u16string> names;
  for (const auto& box : content.CheckBoxes) names.push_back(box->Name());
  for (const auto& field : content.FormFields) names.push_back(field->Name());
  return names;
}

// The limit counts a paragraph's own pictures and those of its picture
// controls together; it holds per paragraph, nested tables' included.
TEST(NativeTableCellEmbeddedContent, ThePictureLimitCountsEveryPictureOfAParagraph) {
  // One picture of the paragraph's own and one inside a picture control make two for the limit.
  const std::string withControl = "<w:p>" + kPicture + Control("<w:picture/>", kPicture) + "</w:p>";
  // Here both pictures stand in a paragraph of a nested table, while the outer cell's own
  // paragraph has none. The empty paragraph at the end is there because a Word cell has to end
  // with one.
  const std::string nested = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>" +
                             Cell("", "<w:p>" + kPicture + kPicture + "</w:p>") + "</w:tr></w:tbl><w:p/>";
  Table table = Load("<w:tr>" + Cell("", withControl) + Cell("", nested) + "</w:tr>");
  WordPdfExportOptions options;
  // Two pictures under a limit of two pass: the limit is the highest number allowed.
  options.MaxImagesPerParagraph = 2;
  EXPECT_EQ(CreateNativeTableCellEmbeddedContent(table.Cell(0, 0), true, false, &options).Images.size(), 2u);
  EXPECT_EQ(CreateNativeTableCellEmbeddedContent(table.Cell(0, 1), true, false, &options).Images.size(), 2u);
  // With the limit at one, the second picture of either paragraph makes the call throw instead of
  // being dropped quietly.
  options.MaxImagesPerParagraph = 1;
  for (std::size_t column : {0u, 1u}) {
    EXPECT_THROW(CreateNativeTableCellEmbeddedContent(table.Cell(0, column), true, false, &options),
                 core::InvalidDataError)
        << column;
  }
  // A limit of zero is refused as an option value, with another kind of error than a paragraph
  // holding too many pictures. The catch is written out because the error's parameter name has to
  // be read.
  options.MaxImagesPerParagraph = 0;
  try {
    CreateNativeTableCellEmbeddedContent(table.Cell(0, 0), true, false, &options);
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "MaxImagesPerParagraph");
  }
}

// Running headers and footers keep their controls as text: without the
// flag a cell gives its pictures only.
TEST(NativeTableCellEmbeddedContent, OnlyTheFormControlFlagMakesCellFields) {
  // One paragraph holds a check box with id 7, a date picker with id 8 and a picture, so a single
  // cell shows what the flag changes and what it leaves.
  Table table = Load("<w:tr>" + Cell("", "<w:p>" + kControls + kPicture + "</w:p>") + "</w:tr>");
  WordPdfExportOptions options;
  const NativeTableCellEmbeddedContent body =
      CreateNativeTableCellEmbeddedContent(table.Cell(0, 0), true, false, &options);
  // The names join a prefix for the kind of control with the control's id.
  EXPECT_EQ(Names(body), (std::vector<std::u16string>{u"WordTableCheckBox.7", u"WordTableDatePicker.8"}));
  // The picker's w:fullDate loses its time part: 2025-01-14T00:00:00Z becomes 2025-01-14.
  EXPECT_EQ(body.FormFields.at(0)->Value(), u"2025-01-14");
  EXPECT_EQ(body.Images.size(), 1u);
  // The same cell is read again with the second argument false. The two fields are gone and the
  // picture stays.
  const NativeTableCellEmbeddedContent header =
      CreateNativeTableCellEmbeddedContent(table.Cell(0, 0), false, false, &options);
  EXPECT_TRUE(Names(header).empty());
  EXPECT_EQ(header.Images.size(), 1u);
}

// A cell merged into the one before or above shows nothing of its own, not
// even the check box of a control wrapping it.
TEST(NativeTableCellEmbeddedContent, AMergedContinuationCellYieldsNothing) {
  const std::string content = "<w:p>" + kControls + kPicture + "</w:p>";
  // The upper row starts a vertical merge in column 0 and a horizontal one in column 1; the lower
  // row holds a continuation of each kind. The four cells carry the same content, so a difference
  // in the results comes from the merge marks.
  Table table =
      Load("<w:tr>" + Cell("<w:vMerge w:val=\"restart\"/>", content) +
           Cell("<w:hMerge w:val=\"restart\"/>", content) + "</w:tr><w:tr>" +
           Control(CheckBox("9"), Cell("<w:vMerge/>", content)) + Cell("<w:hMerge/>", content) + "</w:tr>");
  WordPdfExportOptions options;
  for (std::size_t column : {0u, 1u}) {
    // A cell that starts a merge yields its content like an unmerged one: two fields and one
    // picture.
    const NativeTableCellEmbeddedContent first =
        CreateNativeTableCellEmbeddedContent(table.Cell(0, column), true, false, &options);
    EXPECT_EQ(Names(first).size(), 2u) << column;
    EXPECT_EQ(first.Images.size(), 1u) << column;
    // For column 0 this also covers the check box with id 9, which wraps the continuation cell
    // from outside and must not appear either.
    const NativeTableCellEmbeddedContent continued =
        CreateNativeTableCellEmbeddedContent(table.Cell(1, column), true, false, &options);
    EXPECT_TRUE(Names(continued).empty()) << column;
    EXPECT_TRUE(continued.Images.empty()) << column;
    EXPECT_TRUE(continued.InlineImages.empty()) << column;
  }
}

// A control wrapping the whole cell shows once: as the cell's check box or
// field in place of its text, the controls and pictures of its content left
// to it. A list it cannot make a field of leaves the cell as it is.
TEST(NativeTableCellEmbeddedContent, AFieldWrappingTheWholeCellTakesThePlaceOfItsText) {
  // The cells share this content, two controls and a picture, so it shows whether a wrapping
  // control has taken its place.
  const std::string content = "<w:p>" + kControls + kPicture + "</w:p>";
  const std::string date = "<w:id w:val=\"12\"/><w:date w:fullDate=\"2025-02-01T00:00:00Z\"/>";
  const std::string emptyList = "<w:id w:val=\"13\"/><w:dropDownList/>";
  // The upper row has a cell wrapped in a date control and one wrapped in a check box. The lower
  // row has one wrapped in a list without entries and, for comparison, one that is not wrapped.
  Table table =
      Load("<w:tr>" + Control(date, Cell("", content)) + Control(CheckBox("14"), Cell("", content)) +
           "</w:tr><w:tr>" + Control(emptyList, Cell("", content)) + Cell("", content) + "</w:tr>");
  struct Case {
    std::size_t row, column;
    std::vector<std::u16string> names;
    std::size_t images;
    bool replaces;
  };
  // A wrapping date or check box leaves a single name and no pictures. The cell in the empty list
  // gives the same result as the unwrapped cell next to it: ids 7 and 8, one picture and its text
  // kept.
  const std::vector<Case> cases = {
      {0, 0, {u"WordTableDatePicker.12"}, 0, true},
      {0, 1, {u"WordTableCheckBox.14"}, 0, true},
      {1, 0, {u"WordTableCheckBox.7", u"WordTableDatePicker.8"}, 1, false},
      {1, 1, {u"WordTableCheckBox.7", u"WordTableDatePicker.8"}, 1, false},
  };
  WordPdfExportOptions options;
  for (const Case& c : cases) {
    const NativeTableCellEmbeddedContent embedded =
        CreateNativeTableCellEmbeddedContent(table.Cell(c.row, c.column), true, false, &options);
    EXPECT_EQ(Names(embedded), c.names) << c.row << "," << c.column;
    EXPECT_EQ(embedded.Images.size(), c.images) << c.row << "," << c.column;
    EXPECT_EQ(embedded.FieldReplacesText, c.replaces) << c.row << "," << c.column;
  }
  // Headers and footers keep the control as the cell's text.
  const NativeTableCellEmbeddedContent header =
      CreateNativeTableCellEmbeddedContent(table.Cell(0, 0), false, false, &options);
  // This is the cell the date control replaced above. Without the form field flag nothing is
  // replaced, so its picture is back: one instead of none.
  EXPECT_FALSE(header.FieldReplacesText);
  EXPECT_EQ(header.Images.size(), 1u);
}

// A picture stands across its cell as its paragraph's text aligns: its own
// w:jc (a right-to-left paragraph's "left" is its start, the right), else
// the cell's table style's; a justified paragraph's picture stands at its
// start.
TEST(NativeTableCellEmbeddedContent, APictureTakesItsParagraphsAlignment) {
  const auto paragraph = [](const std::string& properties) {
    return "<w:p><w:pPr>" + properties + "</w:pPr>" + kPicture + "</w:p>";
  };
  // By row and column: (0, 0) is centred, (0, 1) sets nothing, (1, 0) is justified, and (1, 1) is
  // a right-to-left paragraph aligned "left".
  Table table = Load("<w:tr>" + Cell("", paragraph("<w:jc w:val=\"center\"/>")) + Cell("", paragraph("")) +
                     "</w:tr><w:tr>" + Cell("", paragraph("<w:jc w:val=\"both\"/>")) +
                     Cell("", paragraph("<w:bidi/><w:jc w:val=\"left\"/>")) + "</w:tr>");
  // The table style aligns to the right, which differs from the plain default of left, so a
  // fallback to the style can be seen.
  NativeTableStyleDefaults rightStyle;
  rightStyle.ParagraphAlignment = "right";
  WordPdfExportOptions options;
  const auto alignment = [&](std::size_t row, std::size_t column, const NativeTableStyleDefaults& style) {
    const NativeTableCellEmbeddedContent content =
        CreateNativeTableCellEmbeddedContent(table.Cell(row, column), true, false, &options, nullptr, style);
    EXPECT_EQ(content.Images.size(), 1u);
    // No expectation below asks for Justify, so it marks a missing picture: the comparison fails
    // as well and the empty list is not indexed.
    return content.Images.empty() ? pdf::PdfAlign::Justify : content.Images[0]->Style()->Align();
  };
  EXPECT_EQ(alignment(0, 0, rightStyle), pdf::PdfAlign::Center) << "its own alignment first";
  EXPECT_EQ(alignment(0, 1, rightStyle), pdf::PdfAlign::Right) << "then the table style's";
  // With neither an alignment of its own nor one from the style, the picture stands left.
  EXPECT_EQ(alignment(0, 1, *NativeTableStyleDefaults::Empty()), pdf::PdfAlign::Left);
  // The paragraph's own "both" still comes before the style's "right"; for a picture it means the
  // start, which is left here.
  EXPECT_EQ(alignment(1, 0, rightStyle), pdf::PdfAlign::Left);
  EXPECT_EQ(alignment(1, 1, rightStyle), pdf::PdfAlign::Right);
}

// A cell's result compares by the items it holds (the same objects) and
// reads as the kinds of those items.
TEST(NativeTableCellEmbeddedContent, ResultsCompareHashAndReadByTheirItems) {
  Table table = Load("<w:tr>" + Cell("", "<w:p>" + kControls + kPicture + "</w:p>") + "</w:tr>");
  WordPdfExportOptions options;
  const NativeTableCellEmbeddedContent content =
      CreateNativeTableCellEmbeddedContent(table.Cell(0, 0), true, false, &options);
  // The node serves just as a key for the inline images. It belongs to this document, which
  // therefore has to stay alive while results holding the node are in use.
  pugi::xml_document source;
  const pugi::xml_node drawing = source.append_child("w:drawing");
  // Each entry names a member and changes that one alone. Repeating an item already in a list is a
  // change, since the list grows, and FieldReplacesText starts as false because no control wraps
  // this cell.
  test::ExpectEveryMemberCounts<NativeTableCellEmbeddedContent>(
      content, {{"CheckBoxes", [](auto& r) { r.CheckBoxes.clear(); }},
                {"FormFields", [](auto& r) { r.FormFields.push_back(r.FormFields.front()); }},
                {"Images", [](auto& r) { r.Images.push_back(r.Images.front()); }},
                {"Drawings", [](auto& r) { r.Drawings.push_back(nullptr); }},
                {"InlineImages", [&](auto& r) { r.InlineImages.emplace(drawing, nullptr); }},
                {"FieldReplacesText", [](auto& r) { r.FieldReplacesText = true; }}});
  // The cell gives no inline pictures, so one is put in by hand to have its part of the text
  // printed. The null image does no harm: the entry prints its key, the w:drawing element.
  NativeTableCellEmbeddedContent inlinePicture = content;
  inlinePicture.InlineImages.emplace(drawing, nullptr);
  EXPECT_EQ(inlinePicture.ToString(),
            "NativeTableCellEmbeddedContent { CheckBoxes = [PdfTableCellCheckBox], "
            "FormFields = [PdfTableCellFormField], Images = [PdfTableCellImage], Drawings = [], "
            "InlineImages = [w:drawing], FieldReplacesText = False }");
}

}  // namespace
}  // namespace native_table_cell_embedded_content_test
}  // namespace marlune::convert
