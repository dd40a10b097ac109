// The typed facades a paragraph hands out for its inline content controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "word/BlockContentControls.h"
#include "word/WordFixture.h"
#include "word/fields/WordContentControls.h"
#include "word/fields/WordPictureControl.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

// The control kinds below use the w14 and w15 prefixes, so these declarations are put into the
// document's start tag.
const std::string kW15 =
    "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";

// The content may itself hold controls, which is how the repeating section below gets its items.
std::string Control(const std::string& properties, const std::string& content) {
  return "<w:sdt><w:sdtPr>" + properties + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}
std::string TextRun(const std::string& text) {
  return "<w:r><w:t>" + text + "</w:t></w:r>";
}

// The facade of the paragraph's first inline control.
const WordParagraph& ControlFacade(const std::vector<WordParagraph>& facades) {
  // The returned reference points into the caller's vector, so that vector must outlive it and
  // must not be empty.
  for (const WordParagraph& facade : facades)
    if (facade.InlineContentControl()) return facade;
  // ADD_FAILURE records the failure but does not leave the function, so a value still has to be
  // returned.
  ADD_FAILURE() << "no control facade";
  return facades.front();
}

// For each kind one typed accessor has a value and the others are empty. The "plain" case, with
// just an alias, leaves all six empty, while the general tag still answers.
TEST(WordContentControls, EachTypedAccessorAnswersOnlyForItsKind) {
  const struct {
    const char* kind;
    std::string properties;
  } cases[] = {
      {"check box", "<w14:checkbox/>"},         {"date", "<w:date/>"},
      {"drop-down", "<w:dropDownList/>"},       {"combo", "<w:comboBox/>"},
      {"repeating", "<w15:repeatingSection/>"}, {"picture", "<w:picture/>"},
      {"plain", "<w:alias w:val=\"x\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string xml = fixture::Document("<w:p>" + Control(c.properties, TextRun("v")) + "</w:p>");
    // The offset 11 is the length of "<w:document", so the declarations land right after the
    // element name as further attributes.
    xml.insert(xml.find("<w:document") + 11, " " + kW15);
    auto document = fixture::LoadBytes(fixture::Docx(xml));
    const std::vector<WordParagraph> facades = document->Sections().front()->Paragraphs();
    const WordParagraph& facade = ControlFacade(facades);
    const std::string kind = c.kind;
    EXPECT_TRUE(facade.StructuredDocumentTag());
    // The general facade must wrap the same node that the paragraph reports as its inline control.
    EXPECT_EQ(facade.StructuredDocumentTag()->Element(), facade.InlineContentControl());
    EXPECT_EQ(facade.CheckBox().has_value(), kind == "check box");
    EXPECT_EQ(facade.DatePicker().has_value(), kind == "date");
    EXPECT_EQ(facade.DropDownList().has_value(), kind == "drop-down");
    EXPECT_EQ(facade.ComboBox().has_value(), kind == "combo");
    EXPECT_EQ(facade.RepeatingSection().has_value(), kind == "repeating");
    EXPECT_EQ(facade.PictureControl().has_value(), kind == "picture");
  }
  auto document = fixture::LoadBody("<w:p>" + TextRun("plain") + "</w:p>");
  const WordParagraph run = document->Sections().front()->Paragraphs().front();
  EXPECT_FALSE(run.StructuredDocumentTag());
  EXPECT_FALSE(run.DatePicker());
}

// Each call passes one null node and one valid node, so the reported parameter name proves which
// argument was refused. FAIL is reached when the constructor does not throw.
TEST(WordContentControls, ConstructorsRefuseMissingElements) {
  auto document = fixture::LoadBody("<w:p/>");
  const pugi::xml_node paragraph = document->BodyRoot().child("w:p");
  try {
    WordDatePicker(*document, pugi::xml_node(), paragraph);
    FAIL();
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "paragraph");
  }
  try {
    WordDropDownList(*document, paragraph, pugi::xml_node());
    FAIL();
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "sdtRun");
  }
}

// Texts are joined within an item, whether they are split over runs ("Bir" and "inci") or over w:t
// elements of one run. The run between the two items belongs to neither and is left out.
TEST(WordContentControls, RepeatingSectionItemTexts) {
  const std::string item = "<w15:repeatingSectionItem/>";
  std::string xml =
      fixture::Document("<w:p>" +
                        Control("<w15:repeatingSection/>",
                                Control(item, TextRun("Bir") + TextRun("inci")) + TextRun("not an item") +
                                    Control(item, "<w:r><w:t>İki</w:t><w:t>nci</w:t></w:r>")) +
                        "</w:p><w:p><w:sdt><w:sdtPr><w15:repeatingSection/></w:sdtPr></w:sdt></w:p>");
  xml.insert(xml.find("<w:document") + 11, " " + kW15);
  auto document = fixture::LoadBytes(fixture::Docx(xml));
  const pugi::xml_node first = document->BodyRoot().child("w:p").child("w:sdt");
  EXPECT_EQ(WordRepeatingSection::ReadItemTexts(first), (std::vector<std::string>{"Birinci", "İkinci"}));
  // This control has no w:sdtContent at all, and the reader must answer with an empty list.
  const pugi::xml_node bare = document->BodyRoot().child("w:p").next_sibling().child("w:sdt");
  EXPECT_TRUE(WordRepeatingSection::ReadItemTexts(bare).empty());
}

}  // namespace
}  // namespace marlune::word
