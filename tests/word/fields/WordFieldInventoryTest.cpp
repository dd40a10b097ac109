/*
 * Checks how fields are listed over the stories of a document, and how a single field is read and
 * removed. Small builders put each marker, instruction and text in a run of its own, and the tests
 * join them into simple and complex fields. The inventory is compared entry by entry, so its order
 * matters as much as its content. The last two tests work on the field object itself, one built
 * from given runs and the others obtained from the paragraphs of a section.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word/WordFixture.h"
#include "word/fields/WordField.h"
#include "word/fields/WordFieldInventory.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

std::string Begin() {
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
}
// The spaces around an instruction are part of the expected values below, so they are passed on as
// given.
std::string Instr(const std::string& text) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + text + "</w:instrText></w:r>";
}
std::string Separate() {
  return "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
}
std::string End() {
  return "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The body comes first, then the header, then the footnotes. The index runs on across stories, so
// the three entries are numbered 0, 1 and 2.
TEST(WordFieldInventory, ListsTheFieldsOfEveryStoryInOrder) {
  const std::string header = fixture::Story(
      "hdr", "<w:p>" + Begin() + Instr(" NUMPAGES ") + Separate() + Text("3") + End() + "</w:p>");
  const std::string footnotes = fixture::Story(
      "footnotes", "<w:footnote w:id=\"1\"><w:p><w:fldSimple w:instr=\" DATE \"/></w:p></w:footnote>");
  auto document =
      fixture::LoadBody("<w:p><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>",
                        {{"word/header1.xml", header, "header", "rIdH"},
                         {"word/footnotes.xml", footnotes, "footnotes", "rIdF"}});
  const auto entries = WordFieldInventory::InspectWithSource(*document);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Info.FieldType, WordFieldType::Page);
  EXPECT_EQ(entries[0].Info.StoryKind, WordFieldStoryKind::Body);
  EXPECT_TRUE(entries[0].HasResult);
  EXPECT_EQ(entries[0].Info.ResultText, "1");
  EXPECT_EQ(entries[1].Info.FieldType, WordFieldType::NumPages);
  EXPECT_EQ(entries[1].Info.StoryKind, WordFieldStoryKind::Header);
  EXPECT_TRUE(entries[1].Info.Complex);
  EXPECT_EQ(entries[1].Info.ResultText, "3");
  EXPECT_EQ(entries[2].Info.FieldType, WordFieldType::Date);
  EXPECT_EQ(entries[2].Info.StoryKind, WordFieldStoryKind::Footnotes);
  // The DATE field is an empty element with nothing inside it to serve as a result.
  EXPECT_FALSE(entries[2].HasResult);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i)].Info.Index, i);
}

TEST(WordFieldInventory, NestedAndUnfinishedComplexFields) {
  // An IF whose instruction holds a MERGEFIELD; a field without separate;
  // a field never ended, sorted back before the field after it.
  const std::string body =
      "<w:p>" + Begin() + Instr(" IF ") + Begin() + Instr(" MERGEFIELD Name ") + Separate() + Text("Ada") +
      End() + Instr(" = \"Ada\" \"yes\" \"no\" ") + Separate() + Text("yes") + End() + "</w:p>" + "<w:p>" +
      Begin() + Instr(" PAGE ") + End() + "</w:p>" + "<w:p>" + Begin() + Instr(" DATE ") + Separate() +
      Text("x") + "</w:p>" +
      "<w:p><w:fldSimple w:instr=\"SECTION\"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>";
  auto document = fixture::LoadBody(body);
  const auto entries = WordFieldInventory::InspectWithSource(*document);
  ASSERT_EQ(entries.size(), 5u);
  // The nested field adds its result to the outer instruction, not its own code: " IF " and "Ada"
  // and the rest are joined.
  EXPECT_EQ(entries[0].Info.Instruction, " IF Ada = \"Ada\" \"yes\" \"no\" ");
  EXPECT_EQ(entries[0].Info.NestingDepth, 0);
  EXPECT_EQ(entries[0].Info.ResultText, "yes");
  // Entries are ordered by where a field begins, so the nested MERGEFIELD follows the IF although
  // it ends first.
  EXPECT_EQ(entries[1].Info.FieldType, WordFieldType::MergeField);
  EXPECT_EQ(entries[1].Info.NestingDepth, 1);
  // PAGE goes from its instruction straight to the end marker, so there is no result part.
  EXPECT_FALSE(entries[2].HasResult);
  EXPECT_EQ(entries[3].Info.FieldType, WordFieldType::Date);
  // A field without an end is still listed, with a diagnostic in place of an error that would stop
  // the inventory.
  EXPECT_EQ(entries[3].Info.Diagnostics,
            std::vector<std::string>{"Complex field does not have an end marker."});
  EXPECT_EQ(entries[4].Info.FieldType, WordFieldType::Section);
}

TEST(WordFieldInventory, TheFacadeReadsTheInstructionOfItsField) {
  auto document = fixture::LoadBody("<w:p>" + Begin() + Instr(" PAGE ") + Instr("\\* roman ") + Separate() +
                                    Text("ii") + End() + "</w:p>");
  const pugi::xml_node paragraph = document->BodyRoot().child("w:p");
  std::vector<pugi::xml_node> runs;
  for (pugi::xml_node run = paragraph.child("w:r"); run; run = run.next_sibling("w:r")) runs.push_back(run);
  const WordField field(*document, paragraph, runs, {});
  // The instruction is split over two runs and read as one string, in the order of the runs given.
  EXPECT_EQ(field.Field(), " PAGE \\* roman ");
  EXPECT_EQ(field.GetParsedField().FormatSwitches(),
            std::vector<WordFieldFormat>{WordFieldFormat::LowerRoman});
  // Both calls must return the same object, so a reference taken earlier still matches a later
  // call.
  EXPECT_EQ(&field.GetParsedField(), &field.GetParsedField());
}

// Removing a field takes its runs (a complex field's, from begin to end) and
// a simple field with its result out of the paragraph; the text around stays.
TEST(WordFieldInventory, ARemovedFieldLeavesTheTextAroundIt) {
  auto document =
      fixture::LoadBody("<w:p>" + Text("Önce ") + Begin() + Instr(" PAGE ") + Separate() + Text("3") + End() +
                        Text("sonra") + "</w:p><w:p><w:fldSimple w:instr=\"SECTION\">" + Text("1") +
                        "</w:fldSimple>" + Text("kalan") + "</w:p>");
  std::size_t removed = 0;
  for (const WordParagraph& paragraph : document->Sections()[0]->Paragraphs()) {
    if (std::optional<WordField> field = paragraph.Field()) {
      field->Remove();
      // After Remove the field object no longer refers to any runs.
      EXPECT_TRUE(field->Runs().empty());
      ++removed;
    }
  }
  // Two fields in all: the runs of the complex field together give one field, not one for each
  // run.
  EXPECT_EQ(removed, 2u);
  std::vector<std::string> texts;
  for (pugi::xml_node paragraph : document->BodyRoot().children("w:p")) {
    std::string text;
    for (pugi::xml_node child : paragraph.children()) text += child.child("w:t").text().get();
    // The child count after the bar shows that no empty elements stay behind. "Önce sonra|2" means
    // that just the two text runs are left, and an emptied w:fldSimple would turn "kalan|1" into
    // "kalan|2".
    texts.push_back(text + "|" + std::to_string(std::distance(paragraph.begin(), paragraph.end())));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Önce sonra|2", "kalan|1"}));
}

}  // namespace
}  // namespace marlune::word
