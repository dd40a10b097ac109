// Sections added and numbered through the model, saved, opened again and read back.
#include <gtest/gtest.h>

#include "../WordFixture.h"
#include "../WordPackageSave.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace word_section_editing_test {
namespace {

using namespace fixture;
namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Goes through the saved bytes, so the tests below can tell what was written from what the live
// model merely remembers.
std::unique_ptr<WordDocument> Reopen(WordDocument& document) {
  return LoadBytes(SavePackage(document.Package()));
}

// The body-level properties a document starts with: a header, footnotes
// restarting each section, A4 and two columns.
const std::string kBodySection =
    "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/>"
    "<w:footnotePr><w:numFmt w:val=\"lowerRoman\"/><w:numRestart w:val=\"eachSect\"/></w:footnotePr>"
    "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1000\"/><w:cols "
    "w:num=\"2\"/><w:titlePg/></w:sectPr>";

// One paragraph followed by the body properties, and a header whose text identifies the story
// after it has been moved, inherited or saved.
std::unique_ptr<WordDocument> LoadWithHeader() {
  return LoadBody(
      "<w:p><w:r><w:t>one</w:t></w:r></w:p>" + kBodySection,
      {{"word/header1.xml", Story("hdr", "<w:p><w:r><w:t>Kapak</w:t></w:r></w:p>"), "header", "rIdH"}});
}

// The first paragraph, given new section properties with the child, when named.
pugi::xml_node EndSectionAtFirstParagraph(WordDocument& document, const char* child = nullptr,
                                          const char* value = nullptr) {
  const pugi::xml_node paragraph = ooxml::FirstChild(document.BodyRoot(), w::p);
  // The w:pPr is put first because it has to precede the runs. The paragraph must not have one
  // yet, since a second would be added in front of it.
  const pugi::xml_node properties = ooxml::AppendElement(ooxml::PrependElement(paragraph, w::pPr), w::sectPr);
  // Without a child name the w:sectPr stays empty, which is the case where the properties are
  // copied in full.
  if (child != nullptr)
    ooxml::SetAttribute(ooxml::AppendElement(properties, ooxml::QName{child}), w::val, value);
  return paragraph;
}

TEST(WordSectionEditing, AnAddedSectionTakesOverTheBodyPropertiesAndThePreviousKeepsItsOwn) {
  auto document = LoadWithHeader();
  const pugi::xml_node paragraph = EndSectionAtFirstParagraph(*document);
  // Taken before the section is added, to show later that the first section kept this very node.
  const pugi::xml_node paragraphSection = ooxml::FirstChild(ooxml::FirstChild(paragraph, w::pPr), w::sectPr);

  WordSection& added = WordSection::AddForm(*document, paragraph);
  const auto& sections = document->Sections();
  ASSERT_EQ(sections.size(), 2u);
  // The new section goes to the end of the list, and the returned reference is the object stored
  // there.
  EXPECT_EQ(sections[1].get(), &added);
  EXPECT_EQ(sections[0]->SectionProperties(), paragraphSection);
  // The two sections trade places in the markup: the earlier one is now described by the
  // paragraph's properties, and the added one takes the body's, which describe the last section.
  EXPECT_EQ(added.SectionProperties(), ooxml::LastElement(document->BodyRoot()));
  EXPECT_EQ(added.StartParagraph(), paragraph);
  // Everything was copied into the empty properties; the references and
  // the title-page flag moved; the body's notes no longer restart.
  EXPECT_EQ(ChildNames(paragraphSection), "w:headerReference w:footnotePr w:pgSz w:pgMar w:cols w:titlePg");
  EXPECT_EQ(ChildNames(added.SectionProperties()), "w:footnotePr w:pgSz w:pgMar w:cols");
  // The number format stays in the body's notes and w:numRestart is gone, while the copy made for
  // the first section was taken with its children.
  EXPECT_EQ(ChildNames(ooxml::FirstChild(added.SectionProperties(), w::footnotePr)), "w:numFmt");
  ASSERT_NE(added.ResolveHeader("default"), nullptr);
  // The added section no longer has a reference of its own. It inherits from the section before
  // it, hence the same story object and not an equal copy.
  EXPECT_EQ(added.ResolveHeader("default"), sections[0]->ResolveHeader("default"));
  EXPECT_EQ(added.PageSizes().PageSize(), WordPageSize::A4);

  auto reopened = Reopen(*document);
  const auto& again = reopened->Sections();
  ASSERT_EQ(again.size(), 2u);
  // The title page belongs to the first section after the move; had the flag been copied, both
  // sections would report it.
  EXPECT_TRUE(again[0]->PageSetup().DifferentFirstPage());
  EXPECT_FALSE(again[1]->PageSetup().DifferentFirstPage());
  EXPECT_EQ(again[0]->ColumnCount(), 2);
  EXPECT_EQ(again[1]->ColumnCount(), 2);
  ASSERT_NE(again[1]->ResolveHeader("default"), nullptr);
  EXPECT_EQ(again[1]->ResolveHeader("default")->Paragraphs().at(0).Text(), u"Kapak");
  // The only paragraph carries the first section's properties and so closes that section, leaving
  // the added one without content.
  EXPECT_EQ(again[1]->Paragraphs().size(), 0u);
  EXPECT_EQ(again[0]->Paragraphs().at(0).Text(), u"one");
}

TEST(WordSectionEditing, WhatTheNewPropertiesAlreadyHoldDecidesWhatIsCopied) {
  // One row per child placed in the new w:sectPr beforehand, with the child names expected in both
  // property elements afterwards.
  struct Case {
    const char* child;
    const char* value;
    const char* paragraphSection;  // after the add, now the first section's
    const char* bodySection;       // now the added section's
  };
  const Case cases[] = {
      // A break type alone: the page size and margins follow; the header
      // stays with the body's properties and so with the added section.
      {"w:type", "continuous", "w:type w:pgSz w:pgMar",
       "w:headerReference w:footnotePr w:pgSz w:pgMar w:cols w:titlePg"},
      // Anything more: nothing is copied.
      {"w:vAlign", "center", "w:vAlign", "w:headerReference w:footnotePr w:pgSz w:pgMar w:cols w:titlePg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    auto document = LoadWithHeader();
    const pugi::xml_node paragraph = EndSectionAtFirstParagraph(*document, c.child, c.value);
    WordSection& added = WordSection::AddForm(*document, paragraph);
    const auto& sections = document->Sections();
    EXPECT_EQ(ChildNames(sections[0]->SectionProperties()), c.paragraphSection);
    EXPECT_EQ(ChildNames(added.SectionProperties()), c.bodySection);
    // The header story went with its reference.
    EXPECT_EQ(sections[0]->ResolveHeader("default"), nullptr);
    ASSERT_NE(added.ResolveHeader("default"), nullptr);
    EXPECT_EQ(added.ResolveHeader("default")->Paragraphs().at(0).Text(), u"Kapak");
  }
}

TEST(WordSectionEditing, AddingWithoutAParagraphAndWithoutSectionProperties) {
  auto document = LoadBody("<w:p/>");
  try {
    // The paragraph exists but carries no w:sectPr, so it cannot end a section. The call fails
    // before the list of sections changes.
    WordSection::AddForm(*document, ooxml::FirstChild(document->BodyRoot(), w::p));
    FAIL();
  } catch (const core::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Paragraph does not contain section properties.");
  }
  EXPECT_EQ(document->Sections().size(), 1u);
  // Without a paragraph the body's own properties are taken.
  document->MutableSections().clear();
  // The list was emptied first so that the added section is the only one over the body's
  // properties.
  const WordSection& added = WordSection::AddForm(*document);
  EXPECT_EQ(added.SectionProperties(), ooxml::FirstChild(document->BodyRoot(), w::sectPr));
  // The markup named no page size, and the section still reads as Letter.
  EXPECT_EQ(added.PageSizes().PageSize(), WordPageSize::Letter);
}

TEST(WordSectionEditing, NoteAndPageNumberingReplaceWhatTheSectionHad) {
  // Notes and numbering start with values that differ from those set below, so anything left over
  // from the old ones would be visible in the saved XML.
  auto document = LoadBody(
      "<w:p/><w:sectPr><w:footnotePr><w:numFmt w:val=\"chicago\"/><w:numStart w:val=\"7\"/></w:footnotePr>"
      "<w:endnotePr><w:numFmt w:val=\"upperRoman\"/></w:endnotePr>"
      "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgNumType w:fmt=\"decimal\" "
      "w:start=\"9\"/><w:cols/></w:sectPr>");
  WordSection& section = *document->Sections()[0];
  // All four values are given, so the old format and the start of 7 are both replaced.
  const WordFootnoteSettings footnotes = section.AddFootnoteProperties(
      WordNumberFormat::LowerLetter, WordFootnotePosition::BeneathText, WordNoteNumberRestart::EachPage, 3);
  EXPECT_EQ(footnotes.Position(), WordFootnotePosition::BeneathText);
  // A position alone keeps the endnotes' number format; it is the document's too.
  const WordEndnoteSettings endnotes =
      section.AddEndnoteProperties(std::nullopt, WordEndnotePosition::SectEnd);
  EXPECT_EQ(endnotes.Position(), WordEndnotePosition::SectEnd);
  const WordPageNumberSettings numbering = section.AddPageNumbering(WordNumberFormat::UpperRoman, 4);
  EXPECT_EQ(numbering.Format(), WordNumberFormat::UpperRoman);
  EXPECT_EQ(numbering.Start(), 4);

  auto reopened = Reopen(*document);
  WordSection& again = *reopened->Sections()[0];
  const pugi::xml_node properties = again.SectionProperties();
  // The children keep their order after being replaced, with w:pgNumType between w:pgSz and
  // w:cols.
  EXPECT_EQ(ChildNames(properties), "w:footnotePr w:endnotePr w:pgSz w:pgNumType w:cols");
  EXPECT_EQ(ooxml::OuterXml(ooxml::FirstChild(properties, w::footnotePr)),
            "<w:footnotePr><w:pos w:val=\"beneathText\"/><w:numFmt w:val=\"lowerLetter\"/>"
            "<w:numStart w:val=\"3\"/><w:numRestart w:val=\"eachPage\"/></w:footnotePr>");
  // The upperRoman format comes from the loaded document; the call passed a position and no
  // format.
  EXPECT_EQ(ooxml::OuterXml(ooxml::FirstChild(properties, w::endnotePr)),
            "<w:endnotePr><w:pos w:val=\"sectEnd\"/><w:numFmt w:val=\"upperRoman\"/></w:endnotePr>");
  // The endnote position was also written at document level, where it is read independently of the
  // section.
  EXPECT_EQ(reopened->DocumentEndnotePosition(), "sectEnd");
  EXPECT_EQ(WordPageNumberSettings(again).Format(), WordNumberFormat::UpperRoman);
  EXPECT_EQ(again.GetEffectivePageNumberStart(), 4);

  // Other values replace the numbering as well; nothing given clears it.
  again.AddEndnoteProperties(WordNumberFormat::Decimal);
  EXPECT_EQ(ooxml::OuterXml(ooxml::FirstChild(properties, w::endnotePr)),
            "<w:endnotePr><w:numFmt w:val=\"decimal\"/></w:endnotePr>");
  // With nothing given the element is emptied but stays in place, and the document-level position
  // is not touched. Page numbering differs: clearing it removes w:pgNumType altogether.
  again.AddEndnoteProperties();
  EXPECT_EQ(ChildNames(ooxml::FirstChild(properties, w::endnotePr)), "");
  EXPECT_EQ(reopened->DocumentEndnotePosition(), "sectEnd");
  const WordPageNumberSettings cleared = again.AddPageNumbering();
  EXPECT_FALSE(ooxml::FirstChild(properties, w::pgNumType));
  EXPECT_EQ(cleared.Format(), std::nullopt);
  EXPECT_EQ(cleared.Start(), std::nullopt);
  // A section without note properties gets them in their place.
  auto plain = LoadBody("<w:p/><w:sectPr><w:type w:val=\"continuous\"/><w:pgSz w:w=\"1\"/></w:sectPr>");
  // The notes go in front of w:type and the numbering after w:pgSz, so neither is simply appended.
  plain->Sections()[0]->AddFootnoteProperties(std::nullopt, std::nullopt, std::nullopt, 2);
  plain->Sections()[0]->AddPageNumbering(std::nullopt, 1);
  EXPECT_EQ(ChildNames(plain->Sections()[0]->SectionProperties()), "w:footnotePr w:type w:pgSz w:pgNumType");
}

// Reduces a section to its paragraph texts, so that one comparison covers both which section a
// paragraph fell into and its order there.
std::vector<std::u16string> SectionTexts(const WordSection& section) {
  std::vector<std::u16string> texts;
  for (const WordParagraph& paragraph : section.Paragraphs()) texts.push_back(paragraph.Text());
  return texts;
}

TEST(WordSectionEditing, ParagraphsAreAppendedAtTheEndOfTheirSlice) {
  // The paragraph "end" carries the section properties, so the first section is "one" and "end"
  // and the second is "two".
  auto document = LoadBody(
      "<w:p><w:r><w:t>one</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>end</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>two</w:t></w:r></w:p><w:sectPr/>");
  WordSection& first = *document->Sections()[0];
  WordSection& last = *document->Sections()[1];
  // New content goes before this element: the section's own closing paragraph for an earlier
  // section, the body's w:sectPr for the last one. Inserting after it would put the content into
  // the next section, or behind the body's properties.
  EXPECT_EQ(first.GetInsertionBoundaryElement(), ooxml::ChildElementList(document->BodyRoot())[1]);
  EXPECT_EQ(last.GetInsertionBoundaryElement(), ooxml::LastElement(document->BodyRoot()));
  // The section paragraph stays the last of its slice; later additions follow earlier ones.
  first.AddParagraph(u"a");
  first.AddParagraph(u"b");
  last.AddParagraph(u"c");
  last.AddParagraph();
  WordParagraph moved(*document, ooxml::FirstChild(document->BodyRoot(), w::p));
  // The paragraph is still in the first section at this point. Appending moves the node instead of
  // copying it, so "one" disappears from the first list below and ends the second.
  last.AppendParagraphToSection(&moved);

  auto reopened = Reopen(*document);
  EXPECT_EQ(SectionTexts(*reopened->Sections()[0]), (std::vector<std::u16string>{u"a", u"b", u"end"}));
  EXPECT_EQ(SectionTexts(*reopened->Sections()[1]), (std::vector<std::u16string>{u"two", u"c", u"", u"one"}));
  // The body's w:sectPr has to remain the last child after all the additions.
  EXPECT_TRUE(ooxml::Is(ooxml::LastElement(reopened->BodyRoot()), w::sectPr));

  EXPECT_THROW(last.AppendParagraphToSection(nullptr), core::ArgumentNullError);
  // A wrapper over a null node has no element to move, which is reported differently from a null
  // pointer.
  const WordParagraph detached(*document, pugi::xml_node());
  try {
    last.AppendParagraphToSection(&detached);
    FAIL();
  } catch (const core::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Paragraph does not contain an OpenXml representation.");
    EXPECT_EQ(e.ParamName(), "wordParagraph");
  }
}

// The largest value used below, 2^31 twips, becomes about 1.36e12 EMU, well within 64 bits, so the
// overflow under test comes from the column and not from this multiplication.
core::OfficeLength Twips(std::int64_t twips) {
  return core::OfficeLength(twips * 635);
}

TEST(WordSectionEditing, BreakTypeColumnsAndGutterSideAreWrittenAndReadBack) {
  // Two w:type elements are loaded on purpose: setting the break type has to leave a single one,
  // as the child list below shows.
  auto document = LoadBody("<w:p/><w:sectPr><w:type w:val=\"oddPage\"/><w:type/><w:pgSz/></w:sectPr>");
  WordSection& section = *document->Sections()[0];
  section.SetBreakType(WordSectionBreakType::Continuous);
  // The last column is given no space after it, and that has to read back as absent and not as
  // zero.
  section.SetColumnDefinitions({WordSectionColumn(Twips(3000), Twips(500)), WordSectionColumn(Twips(4000))});
  section.SetColumnsSpace(Twips(360));
  section.SetHasColumnSeparator(true);
  section.SetRtlGutter(true);
  try {
    // Two explicit columns are defined, so a count of 3 would contradict them and is refused; the
    // matching count of 2 below is accepted.
    section.SetColumnCount(3);
    FAIL();
  } catch (const core::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(),
                 "Replace or clear ColumnDefinitions before changing the explicit section column count.");
  }
  section.SetColumnCount(2);
  EXPECT_EQ(ChildNames(section.SectionProperties()), "w:type w:pgSz w:cols w:rtlGutter");

  auto reopened = Reopen(*document);
  WordSection& again = *reopened->Sections()[0];
  EXPECT_EQ(again.BreakType(), WordSectionBreakType::Continuous);
  EXPECT_EQ(again.ColumnCount(), 2);
  EXPECT_EQ(again.ColumnsSpace(), Twips(360));
  EXPECT_TRUE(again.HasColumnSeparator());
  EXPECT_TRUE(again.RtlGutter());
  const std::vector<WordSectionColumn> columns = again.ColumnDefinitions();
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].Width, Twips(3000));
  EXPECT_EQ(columns[0].SpaceAfter, Twips(500));
  EXPECT_EQ(columns[1].SpaceAfter, std::nullopt);

  // Clearing the explicit columns keeps their count as equal columns.
  again.SetColumnDefinitions({});
  again.SetHasColumnSeparator(false);
  again.SetRtlGutter(false);
  again.SetColumnCount(std::nullopt);
  EXPECT_EQ(ooxml::OuterXml(ooxml::FirstChild(again.SectionProperties(), w::cols)),
            "<w:cols w:equalWidth=\"1\" w:space=\"360\"/>");
  EXPECT_FALSE(again.RtlGutter());
  EXPECT_FALSE(ooxml::FirstChild(again.SectionProperties(), w::rtlGutter));
  // An empty list on a section without w:cols changes nothing.
  auto plain = LoadBody("<w:p/>");
  plain->Sections()[0]->SetColumnDefinitions({});
  EXPECT_FALSE(ooxml::FirstChild(plain->Sections()[0]->SectionProperties(), w::cols));
  // 32,768 columns are one more than a signed 16-bit count can hold.
  EXPECT_THROW(plain->Sections()[0]->SetColumnDefinitions(
                   std::vector<WordSectionColumn>(32'768, WordSectionColumn(Twips(20)))),
               core::ArgumentError);
  // A cast value outside the handled break types is refused rather than written.
  EXPECT_THROW(plain->Sections()[0]->SetBreakType(static_cast<WordSectionBreakType>(5)),
               core::ArgumentOutOfRangeError);
}

TEST(WordSectionEditing, ColumnsRefuseLengthsOutsideTheirRange) {
  // Lengths are in twips. The param is the argument name expected in the error; a null one marks
  // the rows that expect an overflow instead.
  struct Case {
    const char* name;
    std::int64_t width;
    std::optional<std::int64_t> space;
    const char* param;  // none: an overflow
  };
  // Zero is already refused as a width, and a space may not be negative. The last two rows use
  // 2,147,483,648, one past the signed 32-bit maximum, once for each argument.
  const Case cases[] = {
      {"no width", 0, std::nullopt, "width"},
      {"negative width", -20, std::nullopt, "width"},
      {"negative space", 20, -1, "spaceAfter"},
      {"width beyond 32 bits", 2'147'483'648LL, std::nullopt, nullptr},
      {"space beyond 32 bits", 20, 2'147'483'648LL, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<core::OfficeLength> space = c.space ? std::optional(Twips(*c.space)) : std::nullopt;
    if (c.param == nullptr) {
      // The constructor itself throws, so a column with such a length cannot be built and handed
      // to a section.
      EXPECT_THROW(WordSectionColumn(Twips(c.width), space), core::OverflowError);
      continue;
    }
    try {
      WordSectionColumn(Twips(c.width), space);
      ADD_FAILURE();
    } catch (const core::ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.param);
    }
  }
}

}  // namespace
}  // namespace word_section_editing_test
}  // namespace marlune::word
