// What a document writes back into its parts before it is saved: tables
// normalised once an editable facade marked the document, tables of
// contents regenerated from the headings.
#include <gtest/gtest.h>

#include <string>

#include "../WordFixture.h"
#include "../WordPackageSave.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace ox = core::ooxml;

// A legacy merge of two cells, in a table whose cells have custom widths.
const std::string kMergedTable =
    "<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/>"
    "<w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>"
    "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:hMerge w:val=\"restart\"/></w:tcPr><w:p/></w:tc>"
    "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:hMerge/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>";

const std::string kToc =
    "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj>"
    "</w:sdtPr><w:sdtContent><w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \"><w:r><w:t>stored</w:t>"
    "</w:r></w:fldSimple></w:p></w:sdtContent></w:sdt>";

std::string Heading(const std::string& text) {
  return "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::string EntryTexts(WordDocument& document) {
  std::string texts;
  ox::WalkDescendants(document.BodyRoot().child("w:sdt"), [&](pugi::xml_node node) {
    if (ox::Is(node, ox::QName{"w:hyperlink"}))
      texts += std::string(node.child("w:r").child("w:t").text().get()) + ";";
    return true;
  });
  return texts;
}

TEST(WordDocumentSaving, SavePreparationNormalisesTablesAndRegeneratesTablesOfContents) {
  auto document = LoadBody(kToc + Heading("Giriş") + kMergedTable + "<w:p/>");
  const pugi::xml_node table = document->BodyRoot().child("w:tbl");
  document->PrepareForSaving();
  // No editable table facade has marked the document yet: tables stay.
  EXPECT_EQ(ox::ElementChildCount(table.child("w:tr")), 2);
  EXPECT_EQ(EntryTexts(*document), "Giriş;");

  WordTable editable(*document, table, false, true);
  document->BodyRoot().child("w:sdt").next_sibling().child("w:r").child("w:t").text().set("Sonuç");
  document->PrepareForSaving();
  EXPECT_EQ(ox::ElementChildCount(table.child("w:tr")), 1);
  EXPECT_STREQ(
      table.child("w:tr").child("w:tc").child("w:tcPr").child("w:gridSpan").attribute("w:val").value(), "2");
  // The entries the first save wrote do not stop the second one.
  EXPECT_EQ(EntryTexts(*document), "Sonuç;");

  // The prepared package, saved and opened again, reads as it was written.
  auto reopened = LoadBytes(SavePackage(document->Package()));
  EXPECT_EQ(EntryTexts(*reopened), "Sonuç;");
  EXPECT_EQ(ox::ElementChildCount(reopened->BodyRoot().child("w:tbl").child("w:tr")), 1);
  EXPECT_FALSE(reopened->Sections().empty());
}

}  // namespace
}  // namespace marlune::word
