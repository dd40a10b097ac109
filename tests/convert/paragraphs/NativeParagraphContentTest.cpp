/*
 * Tests how a paragraph's content is put together from its runs. It covers paragraph text that
 * goes beyond what the runs carry, which breaks count as line breaks, and when a run holds note
 * content. Cases load a small body, take its first paragraph and split it with
 * CollectNativeContentRuns before calling the function under test. The last test also depends on a
 * note context that is in force for as long as its scope object lives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/text/Utf.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/WordFixture.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

// Preserving space matters to callers that pass text with leading or trailing blanks, which a
// plain w:t may lose.
std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A run that carries a VML picture beside its text.
std::string PictureRun(const std::string& text) {
  // The v prefix is declared on the w:pict element, so the run can be placed in any fixture body.
  return "<w:r><w:pict xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:shape id=\"p\" type=\"#_x0000_t75\" "
         "style=\"width:8pt;height:8pt\"><v:imagedata r:id=\"rId9\"/></v:shape></w:pict><w:t>" +
         text + "</w:t></w:r>";
}

TEST(NativeParagraphContent, TheTextBeyondTheRunsFollowsThem) {
  struct Case {
    const char* Name;
    std::string Runs;
    std::u16string Text;
    std::optional<std::u16string> Expected;
  } const cases[] = {
      {"runs carry the first half", TextRun("abc"), u"abcdef", u"def"},
      {"runs carry it all", TextRun("abc") + TextRun("def"), u"abcdef", std::nullopt},
      {"runs carry other text", TextRun("xyz"), u"abcdef", std::nullopt},
      {"runs carry more", TextRun("abcdefg"), u"abcdef", std::nullopt},
      {"no text", TextRun("abc"), u"", std::nullopt},
      {"only the runs' text counts", "<w:r/>", u"abcdef", u"abcdef"},
      {"the text beside a picture counts", TextRun("abc") + PictureRun("d"), u"abcdef", u"ef"},
  };
  for (const Case& c : cases) {
    auto document = word::fixture::LoadBody("<w:p>" + c.Runs + "</w:p>");
    const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
    const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    // The expected text is passed in separately from the runs, so a case can claim more text than
    // its XML holds.
    EXPECT_EQ(GetNativeSupplementalTextAfterRuns(c.Text, runs), c.Expected) << c.Name;
  }
}

// Every break but a page break ends a line: text wrapping, untyped and
// column breaks.
TEST(NativeParagraphContent, ALineBreakRunIsAnyBreakButAPageBreak) {
  struct Case {
    const char* Run;
    bool Expected;
  } const cases[] = {
      {"<w:r><w:br/></w:r>", true},
      {"<w:r><w:br w:type=\"textWrapping\"/></w:r>", true},
      {"<w:r><w:br w:type=\"column\"/></w:r>", true},
      {"<w:r><w:br w:type=\"page\"/></w:r>", false},
      {"<w:r><w:t>no break</w:t></w:r>", false},
  };
  for (const Case& c : cases) {
    auto document = word::fixture::LoadBody(std::string("<w:p>") + c.Run + "</w:p>");
    const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
    const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    // front() on the next line needs a run, so the test stops here if a break were dropped while
    // collecting.
    ASSERT_EQ(runs.size(), 1u) << c.Run;
    EXPECT_EQ(IsNativeTextWrappingBreak(runs.front()), c.Expected) << c.Run;
  }
}

TEST(NativeParagraphContent, RunByRunTheParagraphTextTheRunsLackIsAppended) {
  auto document = word::fixture::LoadBody("<w:p>" + TextRun("abc") + "</w:p>");
  const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
  // The paragraph is given the text "abcdef" while its one run holds "abc", so "def" has to be
  // appended after the run's own content.
  AddNativeParagraphContent(target, paragraph, CollectNativeContentRuns(paragraph), {}, true, u"abcdef",
                            defaults, nullptr, false);
  // Joins the text of the target's runs, so the check does not depend on how many runs the
  // appended part is split into.
  std::u16string text;
  for (const pdf::PdfTextRunPtr& run : *target.Runs()) text += run->Text();
  EXPECT_EQ(text, u"abcdef");
}

// Note content asks for the projection run by run while a conversion's
// note context is in force.
TEST(NativeParagraphContent, NoteContentIsKnownByTheNoteContext) {
  auto document = word::fixture::LoadBody(
      "<w:p><w:r><w:footnoteReference w:id=\"1\"/></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r>"
      "<w:r><w:footnoteRef/></w:r><w:r><w:separator/></w:r>" +
      TextRun("plain") + "</w:p>");
  const word::WordSection& section = *document->Sections().front();
  const word::WordParagraph paragraph = section.Paragraphs().front();
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  // The expected vectors below go by position: reference 1, reference 2, the note's own mark, the
  // separator, plain text.
  ASSERT_EQ(runs.size(), 5u);
  NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  // No note context is in force yet, so even the references count as ordinary content.
  for (const word::WordParagraph& run : runs) EXPECT_FALSE(HasNativeNoteContent(run, defaults));

  NativeNoteNumbering numbering(*document, nullptr);
  // The section is opened before a note is added to it. Just footnote 1 is added, which leaves the
  // reference to footnote 2 without a number.
  numbering.BeginSection(section);
  numbering.Add(NativeNoteKind::Footnote, {NativeNoteKind::Footnote, 1});
  NativeNoteContext context(numbering);
  // Puts the context in force until the end of the test. It is declared after the context and so
  // destroyed before it, which keeps the scope from outliving what it points to.
  const NativeNoteContextScope scope(&context);
  // Captures by reference, so the second call sees the label and section that are set in between.
  const auto shown = [&] {
    std::vector<bool> result;
    for (const word::WordParagraph& run : runs) result.push_back(HasNativeNoteContent(run, defaults));
    return result;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}))
      << "only a numbered note's reference";
  // Two changes precede the second check: the label makes the note's own mark countable, and the
  // content section does the same for the separator. Reference 2 remains false, as it still has no
  // number.
  context.BodyLabel = u"1";
  defaults.NoteContentSection = &section;
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, true, false}))
      << "in a note body its own mark, in a note story its separator";
}

}  // namespace
}  // namespace marlune::convert
