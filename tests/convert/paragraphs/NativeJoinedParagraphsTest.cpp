/*
 * Tests how a paragraph whose mark is hidden runs on into the paragraph after it. Walk drives the
 * same element walk a section uses and sends the output to a CapturingFlow, so tests can count
 * paragraphs, read their text and count warnings in a JoinRun. Where a chain cannot be joined, its
 * paragraphs stay separate and one warning is recorded. Two further tests save a PDF and read the
 * words back, because note labels and the shared line show up there.
 */
#include <gtest/gtest.h>

#include "../CapturingFlow.h"
#include "../PdfFixture.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/paragraphs/NativeJoinedParagraphs.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace testing;

// These run properties belong inside w:pPr, where they format the paragraph mark. The text of the
// paragraph stays visible.
const std::string kHiddenMark = "<w:rPr><w:vanish/></w:rPr>";

std::string Hidden(const std::string& text) {
  return "<w:p><w:pPr>" + kHiddenMark + "</w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::string Plain(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Collects what one walk produces. The options are kept beside the flow because the walk writes
// its warnings into them; use a fresh JoinRun per walk, or counts add up.
struct JoinRun {
  CapturingFlow flow;
  WordPdfExportOptions options;
  std::size_t Warnings() const {
    std::size_t count = 0;
    // Counts the hidden-join code alone, so an unrelated export warning does not disturb the
    // expected numbers.
    for (const PdfExportWarning& warning : options.ExportWarnings)
      count += warning.Code() == kNativeHiddenJoinCode;
    return count;
  }
};

// The body walked as a section's is, with list items named by their text.
void Walk(const std::string& body, JoinRun& run, const std::u16string& listItem = {}) {
  auto document = LoadLetter(body);
  const word::WordSection& section = *document->Sections().front();
  // The same collapsed list serves the walk and the join attempt, since the index k passed to the
  // hook refers to positions in it.
  const NativeElementList elements = CollapseNativeParagraphElements(section.GetWordElements());
  NativeFontMap fontMap;
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  // An empty listItem turns the test off, so that a paragraph without text is not taken for a list
  // item by comparing equal to it.
  const NativeListItemTest isListItem = [&](const word::WordParagraph& paragraph) {
    return !listItem.empty() && word::WordParagraph::ReadVisibleText(paragraph.Paragraph()) == listItem;
  };
  // Lives outside the hook and is handed to each join attempt, so the state of what was already
  // reported survives from one element to the next. Reset per element, it could not keep a chain
  // of several hidden marks down to one warning. It starts at -1, which is no valid index.
  std::ptrdiff_t reported = -1;
  WalkNativeElements(
      elements,
      [&](const word::WordElement& element, const word::WordElement* next) {
        RenderNativeElement(run.flow, element, section, &run.options, 468, defaults, &fontMap, next);
      },
      {},
      [&](std::size_t& k) {
        // k is passed by reference, so a successful join can move the walk past the paragraphs it
        // has consumed. Without that, "b" and "c" of a joined "abc" would be drawn a second time.
        return TryRenderNativeJoinedParagraphs(run.flow, elements, k, reported, isListItem, &run.options,
                                               defaults, &fontMap);
      });
}

TEST(NativeJoinedParagraphs, AHiddenMarkRunsTheParagraphOnIntoTheNext) {
  JoinRun two;
  Walk(Hidden("Birinci") + Plain("İkinci"), two);
  ASSERT_EQ(two.flow.Paragraphs.size(), 1u);
  EXPECT_EQ(two.flow.Text(0), u"Birinciİkinci");
  EXPECT_EQ(two.Warnings(), 0u);

  JoinRun three;
  // Two hidden marks chain three paragraphs: a runs into b and b into c. The mark of c is visible
  // and ends the chain, so d stands alone and the count is 2, not 1.
  Walk(Hidden("a") + Hidden("b") + Plain("c") + Plain("d"), three);
  ASSERT_EQ(three.flow.Paragraphs.size(), 2u);
  EXPECT_EQ(three.flow.Text(0), u"abc");

  JoinRun last;
  // A hidden mark on the last paragraph has nothing to run into, so the paragraph is drawn as
  // usual and no warning is due.
  Walk(Plain("a") + Hidden("b"), last);
  EXPECT_EQ(last.flow.Paragraphs.size(), 2u);
  EXPECT_EQ(last.Warnings(), 0u);
}

TEST(NativeJoinedParagraphs, AChainWithAListItemKeepsItsParagraphsAndWarnsOnce) {
  JoinRun run;
  // The list item ends a chain of two hidden marks. None of the three is joined, and the count of
  // 1 shows that the warning belongs to the chain, not to each hidden mark.
  Walk(Hidden("a") + Hidden("b") + Plain("item"), run, u"item");
  EXPECT_EQ(run.flow.Paragraphs.size(), 3u);
  EXPECT_EQ(run.Warnings(), 1u);

  JoinRun broken;
  // A page break before the second paragraph also prevents the join, because one PDF paragraph
  // cannot start on two pages.
  Walk(Hidden("a") + "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>b</w:t></w:r></w:p>", broken);
  EXPECT_EQ(broken.flow.Paragraphs.size(), 2u);
  EXPECT_EQ(broken.Warnings(), 1u);
}

// A paragraph's check boxes, form fields and repeating sections are drawn by
// its own rendering, which a joined paragraph does not run: such a
// paragraph keeps its PDF paragraph (and says so) rather than lose them.
TEST(NativeJoinedParagraphs, ControlsKeepTheirParagraph) {
  // Wraps the text in an inline content control. The w14 and w15 prefixes are declared on w:sdtPr
  // itself, so the fragment does not depend on the fixture's root element.
  const auto control = [](const std::string& properties, const std::string& text) {
    return "<w:sdt><w:sdtPr xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
           "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\">" +
           properties + "</w:sdtPr><w:sdtContent><w:r><w:t>" + text + "</w:t></w:r></w:sdtContent></w:sdt>";
  };
  const struct {
    const char* name;
    std::string control;
  } cases[] = {
      {"check box", control("<w14:checkbox><w14:checked w14:val=\"0\"/><w14:checkedState w14:val=\"2612\"/>"
                            "<w14:uncheckedState w14:val=\"2610\"/></w14:checkbox>",
                            "\xE2\x98\x90")},
      {"date picker", control("<w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>", "14.01.2025")},
      {"repeating section", control("<w15:repeatingSection/>", "ITEM")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JoinRun run;
    Walk("<w:p><w:pPr>" + kHiddenMark + "</w:pPr><w:r><w:t xml:space=\"preserve\">Onay </w:t></w:r>" +
             c.control + "</w:p>" + Plain("Sonraki"),
         run);
    // A lower bound, since a control may take more than one captured paragraph. What matters is
    // that the text after it, checked next by the last index, was not merged into it.
    ASSERT_GE(run.flow.Paragraphs.size(), 2u);
    EXPECT_EQ(run.flow.Text(run.flow.Paragraphs.size() - 1), u"Sonraki");
    EXPECT_EQ(run.Warnings(), 1u);
  }
}

// A chain whose only visible content is a note reference is no empty
// paragraph: the reference keeps its label, and its note its number.
TEST(NativeJoinedParagraphs, ANoteReferenceAloneKeepsTheChainsParagraph) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  const std::string notes = word::fixture::Story(
      "footnotes",
      "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space=\"preserve\">"
      " Dipnot</w:t></w:r></w:p></w:footnote>");
  // The first paragraph has a hidden mark and holds just the reference, and the second is empty,
  // so the joined chain has no text of its own. The footnotes part is attached through its own
  // relationship.
  auto document = word::fixture::LoadBody(
      "<w:p><w:pPr>" + kHiddenMark +
          "</w:pPr><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference "
          "w:id=\"1\"/></w:r></w:p><w:p/>" +
          Plain("Sonraki") + "<w:sectPr>" + kLetterSection + "</w:sectPr>",
      {{"word/footnotes.xml", notes, "footnotes", "rIdFootnotes"}});
  const std::vector<WordBox> boxes = WordBoxes(SavePdfToTempFile(*document, "joined-note.pdf"));
  std::vector<std::string> words;
  for (const WordBox& box : boxes) words.push_back(box.Text);
  // The first "1" is the reference in the body, the second the label in the note itself. A chain
  // treated as empty would lose the first.
  EXPECT_EQ(words, (std::vector<std::string>{"1", "Sonraki", "1", "Dipnot"}));
}

TEST(NativeJoinedParagraphs, TheJoinedParagraphStandsOnOneBaseline) {
  if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  auto document = LoadLetter(Hidden("Birinci") + Plain("İkinci"));
  const auto boxes = WordBoxes(SavePdfToTempFile(*document, "joined.pdf"));
  // A single word box proves that the two halves touch on one line: a gap or a line change between
  // them would make pdftotext report two words.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Birinciİkinci");
}

}  // namespace
}  // namespace marlune::convert
