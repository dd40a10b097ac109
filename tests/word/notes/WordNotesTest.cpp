#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word/WordFixture.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/notes/WordNoteResolver.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

using fixture::ExtraPart;
using fixture::LoadBody;
using fixture::Story;

std::string Note(const std::string& kind, const std::string& id, const std::string& content,
                 const std::string& type = "") {
  return "<w:" + kind + (type.empty() ? "" : " w:type=\"" + type + "\"") + " w:id=\"" + id + "\">" + content +
         "</w:" + kind + ">";
}

std::string P(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// The first facade of the body's first paragraph that cites a note.
template <typename Facade>
std::optional<Facade> FirstCited(WordDocument& document,
                                 std::optional<Facade> (WordParagraph::*get)() const) {
  for (const WordParagraph& facade : document.Sections()[0]->Paragraphs())
    if (std::optional<Facade> note = (facade.*get)()) return note;
  return std::nullopt;
}

std::vector<std::u16string> Texts(const std::optional<std::vector<WordParagraph>>& paragraphs) {
  std::vector<std::u16string> texts;
  for (const WordParagraph& paragraph : *paragraphs) texts.push_back(paragraph.Text());
  return texts;
}

TEST(WordNotes, FootnoteReferenceFindsTheOrdinaryNoteWithItsId) {
  // Two notes share id 1: the continuation separator is passed over. The
  // note's table is not one of its paragraphs.
  const std::string notes =
      Note("footnote", "-1", P("sep"), "separator") +
      Note("footnote", "1", P("cont"), "continuationSeparator") +
      Note("footnote", "1", "<w:tbl><w:tr><w:tc>" + P("cell") + "</w:tc></w:tr></w:tbl>" + P("Birinci"),
           "normal");
  auto document = LoadBody(
      "<w:p><w:r><w:t>yazılı</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/>"
      "<w:footnoteReference w:id=\"-1\"/></w:r></w:p>",
      {{"word/footnotes.xml", Story("footnotes", notes), "footnotes", "rIdF"}});
  const std::optional<WordFootNote> note = FirstCited(*document, &WordParagraph::FootNote);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->Kind(), WordElementKind::FootNote);
  EXPECT_EQ(note->ReferenceId(), 1);
  EXPECT_EQ(Texts(note->Paragraphs()), std::vector<std::u16string>{u"Birinci"});
  EXPECT_FALSE(FirstCited(*document, &WordParagraph::EndNote));
}

TEST(WordNotes, ReferencesWithoutAnOrdinaryNoteHaveNoParagraphs) {
  const std::string notes = Note("footnote", "0", P("sep"), "separator");
  struct Case {
    const char* reference;
    bool hasId;
  };
  for (const Case& c :
       {Case{"<w:footnoteReference w:id=\"0\"/>", true}, Case{"<w:footnoteReference/>", false},
        Case{"<w:footnoteReference w:id=\"7\"/>", true}}) {
    auto document = LoadBody(std::string("<w:p><w:r>") + c.reference + "</w:r></w:p>",
                             {{"word/footnotes.xml", Story("footnotes", notes), "footnotes", "rIdF"}});
    const std::optional<WordFootNote> note = FirstCited(*document, &WordParagraph::FootNote);
    ASSERT_TRUE(note) << c.reference;
    EXPECT_EQ(note->ReferenceId().has_value(), c.hasId) << c.reference;
    EXPECT_FALSE(note->Paragraphs()) << c.reference;
  }
  // No footnotes part at all.
  auto bare = LoadBody("<w:p><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>");
  EXPECT_FALSE(FirstCited(*bare, &WordParagraph::FootNote)->Paragraphs());
}

TEST(WordNotes, EndnoteReferenceReadsTheEndnotesPart) {
  const std::string notes = Note("endnote", "2", P("Son not"));
  auto document = LoadBody("<w:p><w:r><w:endnoteReference w:id=\"2\"/></w:r></w:p>",
                           {{"word/endnotes.xml", Story("endnotes", notes), "endnotes", "rIdE"}});
  const std::optional<WordEndNote> note = FirstCited(*document, &WordParagraph::EndNote);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->Kind(), WordElementKind::EndNote);
  EXPECT_EQ(Texts(note->Paragraphs()), std::vector<std::u16string>{u"Son not"});
  EXPECT_FALSE(FirstCited(*document, &WordParagraph::FootNote));
}

TEST(WordNotes, OnlyUntypedOrNormalNotesAreOrdinary) {
  pugi::xml_document xml;
  xml.load_string(
      "<r xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:footnote/><w:footnote w:type=\"normal\"/><w:footnote w:type=\"separator\"/>"
      "<w:footnote w:type=\"continuationNotice\"/></r>");
  std::vector<bool> ordinary;
  for (pugi::xml_node note : xml.first_child().children())
    ordinary.push_back(WordNoteResolver::IsOrdinary(note));
  EXPECT_EQ(ordinary, (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace marlune::word
