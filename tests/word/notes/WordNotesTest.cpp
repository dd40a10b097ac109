/*
 * Follows footnote and endnote references from the body to their notes, in packages that LoadBody
 * builds from XML strings. The facade of a citing run gives a WordFootNote or WordEndNote with the
 * reference's id; its paragraphs come from the note in the notes part that has this id and is
 * ordinary, that is, untyped or "normal". Other tests write notes: adding one moves a paragraph
 * into the notes part, which is created with its separators when absent, so ids, styles and the
 * caller's facade are checked afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Package.h"
#include "word/WordFixture.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/notes/WordNoteIndex.h"
#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

using fixture::ExtraPart;
using fixture::LoadBody;
using fixture::Story;

// An empty type leaves the w:type attribute out, which makes an ordinary note. The id is text, so
// odd forms such as " +3 " can be written too.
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
  // get is WordParagraph::FootNote or WordParagraph::EndNote, so one search serves both kinds. The
  // whole first section is searched, and nullopt means that no facade there cites a note of the
  // kind asked for.
  for (const WordParagraph& facade : document.Sections()[0]->Paragraphs())
    if (std::optional<Facade> note = (facade.*get)()) return note;
  return std::nullopt;
}

std::vector<std::u16string> Texts(const std::optional<std::vector<WordParagraph>>& paragraphs) {
  std::vector<std::u16string> texts;
  // The optional must hold a list, even an empty one; it is read without a check.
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
  // One run cites 1 and then -1; the note answers for the first of them.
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
  // Id 0 exists only as a separator, the second reference has no id, and 7 matches no note. In all
  // three cases the reference still gives a WordFootNote; only its paragraphs are missing, as
  // nullopt rather than an empty list.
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

TEST(WordNotes, TheNoteIndexFindsWhatTheResolverFinds) {
  // Typed notes sharing an id with an ordinary one, a repeated id (the first
  // ordinary note wins), an id written with a sign and spaces, a note
  // without an id, and an endnotes part that is missing.
  const std::string notes = Note("footnote", "1", P("sep"), "separator") + Note("footnote", "1", P("Bir")) +
                            Note("footnote", "2", P("İki"), "normal") + Note("footnote", "2", P("İki bis")) +
                            Note("footnote", " +3 ", P("Üç")) + "<w:footnote>" + P("kimliksiz") +
                            "</w:footnote>" + Note("footnote", "4", P("not"), "continuationNotice");
  auto document =
      LoadBody(P("gövde"), {{"word/footnotes.xml", Story("footnotes", notes), "footnotes", "rIdF"}});
  core::ooxml::Part* main = document->Package().MainDocumentPart();
  WordNoteIndex index(main);
  for (const std::optional<std::int64_t> id :
       {std::optional<std::int64_t>(), std::optional<std::int64_t>(-1), std::optional<std::int64_t>(0),
        std::optional<std::int64_t>(1), std::optional<std::int64_t>(2), std::optional<std::int64_t>(3),
        std::optional<std::int64_t>(4), std::optional<std::int64_t>(5)}) {
    SCOPED_TRACE(id ? std::to_string(*id) : "none");
    // Comparing two pugi nodes compares the elements they point at, not their text, so the index
    // must return the very element the resolver finds. Two null nodes are equal too, which covers
    // the ids without a note and the missing endnotes part.
    EXPECT_EQ(index.FindFootnote(id), WordNoteResolver::FindFootnote(main, id));
    EXPECT_EQ(index.FindEndnote(id), WordNoteResolver::FindEndnote(main, id));
  }
  EXPECT_STREQ(index.FindFootnote(2).child("w:p").child("w:r").child("w:t").text().get(), "İki");
  // Id 4 belongs only to a continuation notice, which is not ordinary, so nothing is found.
  EXPECT_FALSE(index.FindFootnote(4));
  // A null main part is accepted and simply has no notes.
  EXPECT_FALSE(WordNoteIndex(nullptr).FindFootnote(1));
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

// Gives the w:type of the style with this id, or "" when the document has no styles part or no
// such style, so an expected "character" also proves that the style exists.
std::string StyleOf(WordDocument& document, const std::string& id) {
  core::ooxml::Part* styles =
      document.Package().MainDocumentPart()->FirstPartOfType(core::ooxml::RelationshipTypes::kStyles);
  if (styles == nullptr) return "";
  for (pugi::xml_node style : styles->Root().children("w:style"))
    if (id == style.attribute("w:styleId").value()) return style.attribute("w:type").value();
  return "";
}

TEST(WordNotes, AddedNotesAreCitedNumberedAndGiveTheirPartsAndStyles) {
  auto document = LoadBody(P("Gövde") + P("Birinci not") + P("İkinci not"));
  // Not const, because adding a note also updates the facade of the paragraph that becomes the
  // note.
  auto paragraphs = document->Sections()[0]->Paragraphs();
  EXPECT_EQ(WordFootNote::GetNextFootNotesReferenceId(*document), 1);
  // The first paragraph passed is the one that cites, the second becomes the note's text. Both
  // notes are cited from "Gövde", the only paragraph left in the body afterwards.
  const WordFootNote first = WordFootNote::AddFootNote(*document, paragraphs[0], paragraphs[1]);
  const WordFootNote second = WordFootNote::AddFootNote(*document, paragraphs[0], paragraphs[2]);
  EXPECT_EQ(first.ReferenceId(), 1);
  EXPECT_EQ(second.ReferenceId(), 2);
  EXPECT_STREQ(first.Run().child("w:rPr").child("w:rStyle").attribute("w:val").value(), "FootnoteReference");
  // The note's own mark is a run of its own before the text.
  EXPECT_EQ(Texts(first.Paragraphs()), (std::vector<std::u16string>{u"", u"Birinci not"}));
  EXPECT_EQ(Texts(second.Paragraphs()), (std::vector<std::u16string>{u"", u"İkinci not"}));
  // The note paragraphs left the body; the new part holds the separators.
  std::size_t bodyParagraphs = 0;
  for (pugi::xml_node paragraph : document->BodyRoot().children("w:p")) bodyParagraphs += paragraph ? 1 : 0;
  EXPECT_EQ(bodyParagraphs, 1u);
  const pugi::xml_node root = document->Package()
                                  .MainDocumentPart()
                                  ->FirstPartOfType(core::ooxml::RelationshipTypes::kFootnotes)
                                  ->Root();
  std::vector<std::string> ids;
  for (pugi::xml_node note : root.children("w:footnote")) ids.push_back(note.attribute("w:id").value());
  // The separators take -1 and 0, so the first real note gets 1.
  EXPECT_EQ(ids, (std::vector<std::string>{"-1", "0", "1", "2"}));
  const pugi::xml_node text =
      WordNoteResolver::FindFootnote(document->Package().MainDocumentPart(), 1).child("w:p");
  EXPECT_STREQ(text.child("w:pPr").child("w:pStyle").attribute("w:val").value(), "FootnoteText");
  // The first run of the note holds w:footnoteRef and no text, which is the empty string at the
  // head of the lists above.
  EXPECT_TRUE(text.child("w:r").child("w:footnoteRef"));
  EXPECT_EQ(StyleOf(*document, "FootnoteReference"), "character");
  EXPECT_EQ(StyleOf(*document, "FootnoteText"), "paragraph");

  auto endnotes = LoadBody(P("Gövde") + P("Son not"));
  auto cited = endnotes->Sections()[0]->Paragraphs();
  const WordEndNote endnote = WordEndNote::AddEndNote(*endnotes, cited[0], cited[1]);
  EXPECT_EQ(endnote.ReferenceId(), 1);
  EXPECT_EQ(Texts(endnote.Paragraphs()), (std::vector<std::u16string>{u"", u"Son not"}));
  EXPECT_EQ(StyleOf(*endnotes, "EndnoteText"), "paragraph");
}

// The note paragraph comes from another part (the body, another document):
// it is copied into the notes part and the original removed, so the
// caller's facade must follow the copy to stay usable.
TEST(WordNotes, TheNoteParagraphFacadeFollowsItsParagraphIntoTheNotesPart) {
  for (const bool endnote : {false, true}) {
    auto document = LoadBody(P("Gövde") + P("Not metni"));
    // A paragraph of another document whose text sits in a hyperlink: this facade holds a
    // hyperlink node as well, and that must move to the copy too.
    auto other =
        LoadBody("<w:p><w:hyperlink w:anchor=\"a\"><w:r><w:t>Bağlantı</w:t></w:r></w:hyperlink></w:p>");
    std::vector<WordParagraph> paragraphs = document->Sections()[0]->Paragraphs();
    std::vector<WordParagraph> linked = other->Sections()[0]->Paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    ASSERT_EQ(linked.size(), 1u);
    ASSERT_TRUE(linked[0].HyperlinkElement());
    const char* root = endnote ? "w:endnotes" : "w:footnotes";
    std::vector<std::optional<std::vector<WordParagraph>>> notes;
    // Pointers to the caller's own facades, since the call rewrites the facade it is given; a copy
    // would take the update and leave these two on the removed originals.
    for (WordParagraph* note : {&paragraphs[1], &linked[0]}) {
      notes.push_back(endnote ? WordEndNote::AddEndNote(*document, paragraphs[0], *note).Paragraphs()
                              : WordFootNote::AddFootNote(*document, paragraphs[0], *note).Paragraphs());
      // The steps up are paragraph, then note, then the root of the notes part.
      EXPECT_STREQ(note->Paragraph().parent().parent().name(), root);
      EXPECT_TRUE(note->Parent().IsNone());
    }
    EXPECT_EQ(paragraphs[1].Text(), u"Not metni");
    // A hyperlink handle left on the original would have another parent than the copied paragraph.
    EXPECT_EQ(linked[0].HyperlinkElement().parent(), linked[0].Paragraph());
    EXPECT_EQ(linked[0].Text(), u"Bağlantı");
    // Edits through the facade land in the note.
    paragraphs[1].SetText(u"Yeni metin");
    ASSERT_TRUE(notes[0]);
    // The list was read before the edit and still shows the new text, because its facades and the
    // caller's refer to the same elements.
    EXPECT_EQ(Texts(notes[0]), (std::vector<std::u16string>{u"", u"Yeni metin"})) << root;
  }
}

TEST(WordNotes, TheNextNoteIdFollowsTheLargestOne) {
  struct Case {
    std::string footnotes;  // empty: no part
    std::int64_t next;
  };
  // The next id is the largest one plus 1: separators -1 and 0 give 1, and 3 and 7 give 8, where
  // the note without an id is passed over. Without the part the answer is 1; a part that holds no
  // notes gives 2.
  const std::vector<Case> cases{
      {"", 1},
      {Story("footnotes", ""), 2},
      {Story("footnotes", Note("footnote", "-1", P(""), "separator") +
                              Note("footnote", "0", P(""), "continuationSeparator")),
       1},
      {Story("footnotes", Note("footnote", "3", P("a")) + Note("footnote", "7", P("b")) + "<w:footnote/>"),
       8},
  };
  for (const Case& c : cases) {
    std::vector<ExtraPart> parts;
    // An empty string means that no part is added, which is not the same case as a part without
    // notes.
    if (!c.footnotes.empty())
      parts.push_back({"word/footnotes.xml", c.footnotes, "footnotes", "rIdFootnotes"});
    auto document = LoadBody(P("Gövde"), parts);
    EXPECT_EQ(WordFootNote::GetNextFootNotesReferenceId(*document), c.next) << c.footnotes;
  }
}

TEST(WordNotes, FootnotesAreNotAddedToHeadersOrFooters) {
  auto document = LoadBody(P("Gövde"));
  // The header is a tree of its own that belongs to no package part, so the refusal can rest only
  // on where the paragraph stands, under a w:hdr. The tree must outlive inHeader, which only
  // points into it.
  pugi::xml_document header;
  header.load_string(("<w:hdr xmlns:w=\"" + fixture::kW + "\"><w:p/></w:hdr>").c_str());
  const WordParagraph inHeader(*document, header.first_child().first_child());
  try {
    WordParagraph note = document->Sections()[0]->Paragraphs()[0];
    WordFootNote::AddFootNote(*document, inHeader, note);
    ADD_FAILURE() << "a footnote was added to a header paragraph";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Footnotes cannot be added to header or footer paragraphs.");
  }
}

}  // namespace
}  // namespace marlune::word
