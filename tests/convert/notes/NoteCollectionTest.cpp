// The notes a section's elements cite and the ordinals a paragraph or an
// element shows, through the model API: facades of notes in an element
// list, hidden references, repeated citations and the nesting limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/notes/NativeNoteCollection.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteNumbers.h"
#include "convert/notes/NativeNoteReferences.h"
#include "convert/notes/NoteFixture.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace note_fixture;
namespace ox = core::ooxml;

// The vanish property hides the run. Footnote 3 itself exists in the documents built below, so
// when it is missing from a result the cause is the hidden reference and not an absent note.
const std::string kHidden =
    "<w:r><w:rPr><w:vanish/><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"3\"/>"
    "</w:r>";

// A loaded document whose first section's elements the tests walk.
struct Cited {
  // Footnotes 1 to 4 exist whatever the body cites. The initialisers build on one another: the
  // section belongs to the document, the elements come from the section and the numbering reads
  // the document.
  explicit Cited(const std::string& body, const std::string& endnotes = "")
      : document(
            Load(body, Note("1", "Bir") + Note("2", "İki") + Note("3", "Üç") + Note("4", "Dört"), endnotes)),
        section(*document->Sections().front()),
        elements(CollapseNativeParagraphElements(section.GetWordElements())),
        numbering(*document, nullptr) {}

  pugi::xml_node BodyRoot() const { return document->TryGetBodyRoot(); }
  // Returns the first match in document order, or an empty node. The callback returns false once
  // something is found, which ends the walk. Footnotes and endnotes are matched by id alone, so a
  // test that cites both kinds should give them different ids.
  pugi::xml_node ReferenceOf(std::string_view id) const {
    pugi::xml_node found;
    ox::WalkDescendants(BodyRoot(), [&](pugi::xml_node node) {
      if (!found &&
          (ox::Is(node, ox::names::w::footnoteReference) || ox::Is(node, ox::names::w::endnoteReference)) &&
          ox::Attribute(node, ox::names::w::id) == id)
        found = node;
      return !found;
    });
    return found;
  }
  // The facade the model would list after the citing paragraph.
  template <class Facade>
  std::unique_ptr<word::WordElement> FacadeOf(std::string_view id) const {
    // A facade is built from three nodes: the paragraph around the reference, the run that
    // directly holds it, and the reference itself. The id must be cited somewhere in the body, or
    // all three would be empty.
    const pugi::xml_node reference = ReferenceOf(id);
    return std::make_unique<Facade>(*document, ox::NearestAncestor(reference, ox::names::w::p),
                                    ox::ParentElement(reference), reference);
  }
  // Endnotes meant for the end of the document go into the documentEnd member, not into the
  // returned value. Tests that read ordinals call this first, because collecting is what numbers
  // the notes.
  NativeSectionNotes Collect() {
    return CollectNativeSectionNotes(section, elements, numbering, documentEnd);
  }

  // Members are initialised in the order declared here, whatever order the constructor lists.
  // Moving the document below the others would make them read it before it exists.
  std::unique_ptr<word::WordDocument> document;
  const word::WordSection& section;
  NativeElementList elements;
  NativeNoteNumbering numbering;
  std::vector<NativeCollectedNote> documentEnd;
};

// Keeps just the ids and drops the kind, so tests that care about footnote or endnote check that
// separately.
std::vector<std::int64_t> Ids(const std::vector<NativeCollectedNote>& notes) {
  std::vector<std::int64_t> ids;
  for (const NativeCollectedNote& note : notes) ids.push_back(note.Key.Id);
  return ids;
}

TEST(NoteCollection, AFacadeCitesItsNoteWhereItsReferenceIsHidden) {
  Cited cited(Body("Görünen", Reference("1") + kHidden) + Body("Sonra", Reference("2")));
  EXPECT_EQ(Ids(cited.Collect().Footnotes), (std::vector<std::int64_t>{1, 2}))
      << "the hidden one is not seen";

  Cited withFacade(Body("Görünen", Reference("1") + kHidden) + Body("Sonra", Reference("2")));
  // Position 1 lies between the two paragraphs, where the facade follows the paragraph with the
  // hidden reference. Note 3 is therefore expected after 1 and before 2.
  withFacade.elements.insert(withFacade.elements.begin() + 1, withFacade.FacadeOf<word::WordFootNote>("3"));
  const NativeSectionNotes notes = withFacade.Collect();
  ASSERT_EQ(Ids(notes.Footnotes), (std::vector<std::int64_t>{1, 3, 2}));
  EXPECT_EQ(notes.Footnotes[1].Text(), u" Üç") << "its own mark shows no text";
  EXPECT_FALSE(notes.Footnotes[1].IsEndnote());
  // The references to 1 and 2 are counted. The facade adds a note to the list above but no
  // reference, so three notes go with two references.
  EXPECT_EQ(notes.FootnoteReferences.size(), 2u) << "only the references the reader sees";
}

TEST(NoteCollection, EndnotesForTheDocumentEndGoThereInReferenceOrder) {
  Cited cited(
      Body("Metin", Reference("7", "endnote") + Reference("1")) + Body("Sonra", Reference("8", "endnote")),
      Note("7", "Yedi", "endnote") + Note("8", "Sekiz", "endnote"));
  // No note properties are given to the loader, so the endnotes are due at the end of the
  // document. The section's own endnote list stays empty although both paragraphs cite one.
  const NativeSectionNotes notes = cited.Collect();
  EXPECT_EQ(Ids(notes.Footnotes), (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(notes.Endnotes.empty());
  ASSERT_EQ(Ids(cited.documentEnd), (std::vector<std::int64_t>{7, 8}));
  EXPECT_TRUE(cited.documentEnd[0].IsEndnote());
  EXPECT_EQ(cited.documentEnd[1].Text(), u" Sekiz");
}

TEST(NoteCollection, AParagraphListsEachNoteOnceWithTheExtraOrdinalsMergedAsAMultiset) {
  // Ordinals 1 to 4 for the footnotes 1 to 4, in reference order.
  Cited cited(Body("Bir", Reference("1") + Reference("2") + Reference("3")) +
              Body("İki", Reference("4") + Reference("4") + kHidden));
  cited.Collect();
  // The cast relies on the body being two plain paragraphs, which makes element 1 the second one.
  const auto& second = static_cast<const word::WordParagraph&>(*cited.elements[1]);
  const std::vector<word::WordParagraph> runs = GetNativeRuns(second, true);
  // The paragraph itself lists {4}. With extras {4, 4, 7} the first 4 is matched against that
  // listing, while the second 4 and the 7 are added, giving {4, 4, 7}. With {3, 1} nothing
  // matches, so both follow the 4.
  const struct {
    const char* Name;
    std::vector<std::int32_t> Extra;
    std::vector<std::int32_t> Numbers;
  } cases[] = {
      {"cited twice, listed once; the hidden one not at all", {}, {4}},
      {"an extra ordinal already listed uses up its listing, the others follow", {4, 4, 7}, {4, 4, 7}},
      {"extras not listed are appended in their order", {3, 1}, {4, 3, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetNativeParagraphFootnoteNumbers(second, runs, cited.numbering, c.Extra), c.Numbers) << c.Name;
}

TEST(NoteCollection, TheNotesOfAnElementAreTheFacadesFollowingIt) {
  Cited cited(Body("Bir", Reference("1") + Reference("2", "endnote")) + Body("İki", Reference("3")),
              Note("2", "İki", "endnote"));
  cited.Collect();
  // Facades are inserted after collecting, so the ordinals come from the references in the body
  // alone. Afterwards Bir is at 0, its facades at 1 to 4, İki at 5 and the last facade at 6.
  NativeElementList& list = cited.elements;
  // Bir, [footnote 1, endnote 2, footnote 1 again, footnote 4 not numbered], İki, [footnote 3]
  list.insert(list.begin() + 1, cited.FacadeOf<word::WordFootNote>("1"));
  list.insert(list.begin() + 2, cited.FacadeOf<word::WordEndNote>("2"));
  list.insert(list.begin() + 3, cited.FacadeOf<word::WordFootNote>("1"));
  // A facade made from empty nodes has no reference to number. It must add nothing to the result.
  list.insert(list.begin() + 4, std::make_unique<word::WordFootNote>(*cited.document, pugi::xml_node(),
                                                                     pugi::xml_node(), pugi::xml_node()));
  list.push_back(cited.FacadeOf<word::WordFootNote>("3"));
  // Ordinals are looked up instead of written as numbers, so the expectations do not depend on how
  // footnotes and endnotes are counted. The dereference needs a note that was numbered by the
  // collection above.
  const std::int32_t one = *cited.numbering.Ordinal({NativeNoteKind::Footnote, 1});
  const std::int32_t two = *cited.numbering.Ordinal({NativeNoteKind::Endnote, 2});
  const std::int32_t three = *cited.numbering.Ordinal({NativeNoteKind::Footnote, 3});
  EXPECT_EQ(GetNativeFootnoteNumbersForElement(list, 0, nullptr, cited.numbering),
            (std::vector<std::int32_t>{one, two}));
  // Keys already in the set are left out, so footnote 1 disappears and the endnote remains.
  NativeNoteKeySet seen{{NativeNoteKind::Footnote, 1}};
  EXPECT_EQ(GetNativeFootnoteNumbersForElement(list, 0, &seen, cited.numbering),
            (std::vector<std::int32_t>{two}));
  EXPECT_EQ(GetNativeFootnoteNumbersForElement(list, 5, nullptr, cited.numbering),
            (std::vector<std::int32_t>{three}));
  // Index 6 is the last entry and nothing follows it, so the answer is empty and the search must
  // not run past the end.
  EXPECT_TRUE(GetNativeFootnoteNumbersForElement(list, 6, nullptr, cited.numbering).empty());
}

TEST(NoteCollection, ABlockControlGivesLeadingFacadesToItsFirstElementAndTrailingOnesToTheirCiter) {
  Cited cited(Body("Bir", Reference("1")) + Body("İki", Reference("2")) + Body("Üç", Reference("3")));
  cited.Collect();
  NativeElementList& list = cited.elements;
  // [footnote 1, footnote 3], Bir, [footnote 2, footnote 1], İki, Üç
  list.insert(list.begin(), cited.FacadeOf<word::WordFootNote>("3"));
  // Inserting at the front reverses the order of the calls, so footnote 1 ends up at 0 and
  // footnote 3 at 1. After the next two inserts Bir is at 2, footnotes 2 and 1 are at 3 and 4, İki
  // at 5 and Üç at 6.
  list.insert(list.begin(), cited.FacadeOf<word::WordFootNote>("1"));
  list.insert(list.begin() + 3, cited.FacadeOf<word::WordFootNote>("2"));
  list.insert(list.begin() + 4, cited.FacadeOf<word::WordFootNote>("1"));
  const auto number = [&](std::int64_t id) {
    return *cited.numbering.Ordinal({NativeNoteKind::Footnote, id});
  };
  // For index 2 the search goes forward first and meets 2 and 1, then back from the element and
  // meets 3 and 1. Note 1 is already listed, which leaves 2, 1, 3.
  const struct {
    const char* Name;
    std::size_t Index;
    std::vector<std::int32_t> Numbers;
  } cases[] = {
      {"the facades after it first, then those at the start nearest first; note 1 met by both once",
       2,
       {number(2), number(1), number(3)}},
      {"facades after an earlier element are not its own", 5, {}},
      {"nor are they the last element's", 6, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetNativeStructuredBlockFootnoteNumbersForElement(list, c.Index, cited.numbering), c.Numbers)
        << c.Name;
  // Without the trailing facade of note 1, that note is met only on the way back, after 3, so it
  // moves to the end of the list.
  list.erase(list.begin() + 4);
  EXPECT_EQ(GetNativeStructuredBlockFootnoteNumbersForElement(list, 2, cited.numbering),
            (std::vector<std::int32_t>{number(2), number(3), number(1)}))
      << "the leading facades nearest first";
}

TEST(NoteCollection, AHeaderCitesTheFootnoteReferencesItShows) {
  // The reference to note 2 stands between the begin and separate marks, in the field's
  // instruction. What the field shows is the x after the separate mark.
  const std::string field =
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> QUOTE </w:instrText></w:r>" +
      Reference("2") +
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>x</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  const std::string header =
      word::fixture::Story("hdr", "<w:p>" + Reference("1") + field + kHidden + Reference("1") + "</w:p>");
  // The header reference in the section and the header part are tied together by the relationship
  // id rIdHeader. If the two differed, the header could not be resolved.
  auto document = word::fixture::LoadBody(
      "<w:p/><w:sectPr><w:headerReference xmlns:r=\"" + word::fixture::kR +
          "\" w:type=\"default\" r:id=\"rIdHeader\"/>" + kLetterSection + "</w:sectPr>",
      {{"word/header1.xml", header, "header", "rIdHeader"}});
  const word::WordHeaderFooter* story = document->Sections().front()->ResolveHeader("default");
  ASSERT_NE(story, nullptr);
  // The result holds one node per visible reference, without merging repeats. Of the four
  // references in the header, 2 and 3 drop out and both to note 1 stay.
  const std::vector<pugi::xml_node> references = EnumerateNativeRunningFootnoteReferences(*story);
  // Not the field's instruction, not hidden text; both references to note 1.
  ASSERT_EQ(references.size(), 2u);
  for (const pugi::xml_node reference : references)
    EXPECT_EQ(ox::Attribute(reference, ox::names::w::id), "1");
}

TEST(NoteCollection, NestingBeyondItsLimitsIsRefused) {
  std::string controls = Body("İç", Reference("1"));
  // 129 levels are one more than the 128 allowed, just as 17 text boxes are one more than 16.
  for (int i = 0; i < 129; ++i) controls = "<w:sdt><w:sdtContent>" + controls + "</w:sdtContent></w:sdt>";
  const struct {
    const char* Name;
    std::string Body;
    const char* Message;  // none: collected
  } cases[] = {
      {"16 text boxes", NestedTextBoxes(16, Body("İç", Reference("1"))), nullptr},
      {"17 text boxes", NestedTextBoxes(17, Body("İç", Reference("1"))),
       "Text-box nesting exceeds the supported limit of 16 levels."},
      {"129 block controls", controls,
       "Structured document tag nesting exceeds the supported limit of 128 levels."},
  };
  for (const auto& c : cases) {
    // Built outside the try block, so an exception from loading or from collapsing the elements
    // fails the test instead of passing for the refusal expected from collecting.
    Cited cited(c.Body);
    if (c.Message == nullptr) {
      EXPECT_EQ(Ids(cited.Collect().Footnotes), (std::vector<std::int64_t>{1})) << c.Name;
      continue;
    }
    try {
      cited.Collect();
      // Reached when collecting returns normally, which for these cases means that the limit was
      // not applied.
      ADD_FAILURE() << c.Name;
    } catch (const core::InvalidDataError& error) {
      EXPECT_STREQ(error.what(), c.Message) << c.Name;
    }
  }
}

}  // namespace
}  // namespace marlune::convert
