// Asking Word to refresh a table of contents on open, rewriting its level
// switch, and the entry styles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "word/BlockContentControls.h"
#include "word/WordFixture.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/toc/WordTableOfContentUpdates.h"

namespace marlune::word {
namespace word_table_of_content_updates_test {
namespace {

namespace ox = core::ooxml;
namespace updates = WordTableOfContentUpdates;

// Wraps the given content in a w:sdt whose gallery is "Table of Contents". The string declares no
// w prefix of its own, so a caller that parses it directly has to put it under a root that does,
// as the last test does with its w:body.
std::string Control(const std::string& content) {
  return "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj>"
         "</w:sdtPr><w:sdtContent>" +
         content + "</w:sdtContent></w:sdt>";
}
// An empty settings root: UpdateFieldsOnOpen can be seen to turn true because nothing here sets it
// beforehand.
const std::string kSettings = "<w:settings xmlns:w=\"" + fixture::kW + "\"/>";

TEST(WordTableOfContentUpdates, FieldsAreMarkedDirtyOnceAndUpdateOnOpenIsSwitchedOn) {
  // One simple field says w:dirty="false" and one complex field is already "true". The attribute's
  // value has to be read, since its mere presence would make the first field look dirty too.
  auto document = fixture::LoadBody(
      Control(
          "<w:p><w:fldSimple w:instr=\" TOC \" w:dirty=\"false\"/><w:r><w:fldChar w:fldCharType=\"begin\" "
          "w:dirty=\"true\"/></w:r></w:p>"),
      {{"word/settings.xml", kSettings, "settings", "rIdSettings"}});
  const pugi::xml_node sdt = document->BodyRoot().child("w:sdt");
  updates::QueueUpdateOnOpen(*document, sdt, false);
  EXPECT_STREQ(sdt.child("w:sdtContent").child("w:p").child("w:fldSimple").attribute("w:dirty").value(),
               "true");
  // The queued update shows in three places: the switch in the settings, the document's own flag,
  // and the note that the library turned the switch on rather than finding it on.
  EXPECT_TRUE(document->Settings().UpdateFieldsOnOpen());
  EXPECT_TRUE(document->FieldsQueuedForUpdate());
  EXPECT_TRUE(document->UpdateFieldsSwitchedOnByLibrary());
  // Every field is dirty now: nothing more is marked.
  EXPECT_FALSE(updates::MarkFieldsAsDirty(sdt));
  auto empty = fixture::LoadBody(Control("<w:p/>"));
  // A control without fields answers true, while one whose fields are already dirty answers false,
  // so the result can't be read as "something was marked".
  EXPECT_TRUE(updates::MarkFieldsAsDirty(empty->BodyRoot().child("w:sdt")));
  // Passing the body instead of the control gives false, even though the control lies directly
  // below it.
  EXPECT_FALSE(updates::MarkFieldsAsDirty(empty->BodyRoot()));
}

// The facade answers what the conversion shows: the title, bound to the
// title's own first run, the \o levels and the field's placeholder text.
TEST(WordTableOfContentUpdates, TheFacadeAnswersTitleLevelsAndPlaceholder) {
  auto document = fixture::LoadBody(
      Control("<w:p><w:pPr><w:pStyle w:val=\"TOCHeading\"/></w:pPr><w:r><w:t>Contents</w:t></w:r></w:p>"
              "<w:p><w:fldSimple w:instr=\" TOC \\o &quot;2-4&quot; \"><w:r><w:t>No entries</w:t></w:r>"
              "</w:fldSimple></w:p>") +
      Control("<w:p><w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr><w:r><w:t>Entry</w:t></w:r></w:p>"));
  const pugi::xml_node sdt = document->BodyRoot().child("w:sdt");
  const WordTableOfContent contents(*document, sdt, false);
  EXPECT_EQ(contents.Text(), u"Contents");
  const std::optional<WordParagraph> title = contents.TitleParagraph();
  // Asserted rather than expected, because the next check dereferences the optional.
  ASSERT_TRUE(title);
  // Node handles compare by identity: a copied run with the same text would fail here.
  EXPECT_EQ(title->Run(), sdt.child("w:sdtContent").child("w:p").child("w:r"));
  EXPECT_EQ(contents.GetConfiguredLevels(), std::make_pair(2, 4));
  EXPECT_EQ(contents.GetPlaceholderText(), u"No entries");

  // Only a generated entry: its text is the title's text, yet no title.
  const WordTableOfContent generated(*document, sdt.next_sibling("w:sdt"), false);
  EXPECT_EQ(generated.Text(), u"Entry");
  EXPECT_FALSE(generated.TitleParagraph());
  // With no field there is no \o switch to read, and the levels fall back to 1 to 3.
  EXPECT_EQ(generated.GetConfiguredLevels(), std::make_pair(1, 3));
}

TEST(WordTableOfContentUpdates, TheSectionWalkQueuesTheUpdate) {
  auto document = fixture::LoadBody(Control("<w:p><w:fldSimple w:instr=\" TOC \\o \"/></w:p>"),
                                    {{"word/settings.xml", kSettings, "settings", "rIdSettings"}});
  // This walk has to run before the checks below, as no update function is called here directly.
  // The whole control counts as one element.
  EXPECT_EQ(document->Sections().front()->GetWordElements().size(), 1u);
  EXPECT_TRUE(document->FieldsQueuedForUpdate());
  EXPECT_TRUE(document->Settings().UpdateFieldsOnOpen());
}

TEST(WordTableOfContentUpdates, LevelSwitchesAreReplacedOrAdded) {
  // Covers a simple field with a range, an INDEX field that must stay untouched, and a complex
  // field with its instruction in two runs. The doubly escaped &amp;quot; still reads &quot; after
  // XML parsing, so the range must be recognised in that form as well.
  auto document = fixture::LoadBody(Control(
      "<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \\h \"/>"
      "<w:fldSimple w:instr=\" INDEX \\e \"/></w:p><w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText> TOC \\h   </w:instrText></w:r><w:r><w:instrText>TOC \\o &amp;quot;2-4&amp;quot;"
      "</w:instrText></w:r></w:p>"));
  const pugi::xml_node sdt = document->BodyRoot().child("w:sdt");
  // Both limits are out of range and in the wrong order: 0 becomes 1, 12 becomes 9, and the pair
  // is ordered to 1-9.
  updates::ConfigureLevels(sdt, 12, 0);
  const pugi::xml_node first = sdt.child("w:sdtContent").child("w:p");
  EXPECT_STREQ(first.child("w:fldSimple").attribute("w:instr").value(), " TOC \\o \"1-9\" \\h ");
  EXPECT_STREQ(first.child("w:fldSimple").attribute("w:dirty").value(), "true");
  EXPECT_STREQ(first.child("w:fldSimple").next_sibling().attribute("w:instr").value(), " INDEX \\e ");
  const pugi::xml_node second = first.next_sibling();
  // A TOC instruction without \o gets the switch at its end: the three trailing spaces shrink to
  // one separator, and the leading space stays.
  EXPECT_STREQ(second.child("w:r").next_sibling().child("w:instrText").text().get(), " TOC \\h \\o \"1-9\"");
  EXPECT_STREQ(second.last_child().child("w:instrText").text().get(), "TOC \\o \"1-9\"");
  // A complex field carries its dirty mark on the begin character, not on the instruction runs.
  EXPECT_STREQ(second.child("w:r").child("w:fldChar").attribute("w:dirty").value(), "true");
  EXPECT_EQ(updates::NormalizeLevels(3, 1), std::make_pair(1, 3));
}

TEST(WordTableOfContentUpdates, EntryStylesAreAddedWhereMissing) {
  // TOC2 exists beforehand under its own name, to show that a style already present is not added a
  // second time.
  const std::string styles = "<w:styles xmlns:w=\"" + fixture::kW +
                             "\"><w:style w:type=\"paragraph\" w:styleId=\"TOC2\"><w:name w:val=\"mine\"/>"
                             "</w:style></w:styles>";
  // The first page leaves 11906 - 1440 - 1440 = 9026 twips between its margins, and the tab is
  // expected 10 short of that, at 9016. An empty w:pgMar on a narrow page, or no w:pgMar at all,
  // gives 9350.
  const struct {
    std::string section;
    const char* tab;
  } cases[] = {
      {"<w:sectPr><w:pgSz w:w=\"11906\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"/></w:sectPr>", "9016"},
      {"<w:sectPr><w:pgSz w:w=\"2000\"/><w:pgMar/></w:sectPr>", "9350"},
      {"<w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr>", "9350"},
  };
  for (const auto& c : cases) {
    // A fresh document per case, since EnsureDefined changes the styles part and a second run
    // would find the styles already there.
    auto document =
        fixture::LoadBody("<w:p/>" + c.section, {{"word/styles.xml", styles, "styles", "rIdStyles"}});
    ox::Part* part = document->MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles);
    WordTableOfContentStyles::EnsureDefined(part);
    std::vector<std::string> ids;
    for (const pugi::xml_node style : ox::ChildElementList(part->Root()))
      ids.emplace_back(style.attribute("w:styleId").value());
    // Document order matters: the existing TOC2 stays first and the missing styles follow it, with
    // no second TOC2 between TOC1 and TOC3.
    EXPECT_EQ(ids, (std::vector<std::string>{"TOC2", "TOCHeading", "TOC1", "TOC3", "TOC4", "TOC5", "TOC6",
                                             "TOC7", "TOC8", "TOC9"}));
    const std::string xml = ox::OuterXml(part->Root());
    EXPECT_NE(xml.find(std::string("w:pos=\"") + c.tab + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:ind w:left=\"1760\"/>"), std::string::npos);  // TOC9
    EXPECT_NE(xml.find("<w:outlineLvl w:val=\"9\"/>"), std::string::npos);
  }
  // A null part must be accepted quietly; the test passes if this call returns without throwing.
  WordTableOfContentStyles::EnsureDefined(nullptr);
}

TEST(WordTableOfContentUpdates, AMadeTableJoinsTheBodyWithItsStylesLevelsAndUpdate) {
  auto document = fixture::LoadBody(
      "<w:p/><w:sectPr><w:pgSz w:w=\"11906\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"/></w:sectPr>",
      {{"word/settings.xml", kSettings, "settings", "rIdSettings"}});
  pugi::xml_document source;
  // The control is parsed into a separate document, so the constructor has to bring it over into
  // the target's tree.
  ASSERT_TRUE(source.load_string(
      ("<w:body xmlns:w=\"" + fixture::kW + "\">" +
       Control("<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \\h \"/></w:p>") + "</w:body>")
          .c_str()));
  WordTableOfContent::Creation creation;
  creation.Template = 7;
  creation.AddToBody = true;
  creation.UpdateOnOpen = true;
  // Given in reverse: 3 and 1 are ordered to 1-3, which is the range the field already has.
  creation.MinLevel = 3;
  creation.MaxLevel = 1;
  const WordTableOfContent toc(*document, source.first_child().first_child(), creation);

  // Copied into the body before its final section properties; levels 1-3
  // leave the switch as it is.
  EXPECT_EQ(toc.Element().parent(), document->BodyRoot());
  EXPECT_STREQ(ox::NextElement(toc.Element()).name(), "w:sectPr");
  EXPECT_EQ(toc.Template(), 7);
  // Taken from the control in the body, not from the source tree; the handle is used again after
  // the second construction.
  const pugi::xml_node field = toc.Element().child("w:sdtContent").child("w:p").child("w:fldSimple");
  EXPECT_STREQ(field.attribute("w:instr").value(), " TOC \\o \"1-3\" \\h ");
  EXPECT_STREQ(field.attribute("w:dirty").value(), "true");
  EXPECT_TRUE(document->FieldsQueuedForUpdate());
  EXPECT_TRUE(document->Settings().UpdateFieldsOnOpen());
  // The document had no styles part: it gets one with the title and entry styles.
  ox::Part* styles = document->MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles);
  ASSERT_NE(styles, nullptr);
  std::vector<std::string> ids;
  for (const pugi::xml_node style : ox::ChildElementList(styles->Root()))
    ids.emplace_back(style.attribute("w:styleId").value());
  EXPECT_EQ(ids, (std::vector<std::string>{"TOCHeading", "TOC1", "TOC2", "TOC3", "TOC4", "TOC5", "TOC6",
                                           "TOC7", "TOC8", "TOC9"}));

  // Other levels, ordered, rewrite the switch.
  creation = {};
  // The reset above drops AddToBody and UpdateOnOpen, leaving just the levels: 4 and 2 are ordered
  // to 2-4.
  creation.MinLevel = 4;
  creation.MaxLevel = 2;
  const WordTableOfContent levels(*document, toc.Element(), creation);
  // The same field handle shows the new range, so the control was edited in place, and \h survives
  // the rewrite.
  EXPECT_STREQ(field.attribute("w:instr").value(), " TOC \\o \"2-4\" \\h ");
  try {
    // An empty node handle must be refused with the parameter's name; an exception of another type
    // would escape this catch and fail the test.
    const WordTableOfContent none(*document, pugi::xml_node(), creation);
    FAIL() << "made without a control";
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "sdtBlock");
  }
}

}  // namespace
}  // namespace word_table_of_content_updates_test
}  // namespace marlune::word
