/*
 * Saves laid-out paragraphs as complete PDF files and judges them from outside: qpdf checks the
 * structure and pdftotext gives back the text. The saved bytes go through a temporary file,
 * removed before its text is examined. The hyphenation tests lay the same text out with and
 * without hyphenation; the texts hold no "-" themselves, so one at a line end comes from a cut
 * word. Where a needed tool is missing the test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../writer/WriterTestPages.h"
#include "core/text/Utf.h"
#include "core/text/hyphenation/LiangHyphenation.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace {

// White space at the start is dropped and each later run becomes one space, so "\f Item  A\n"
// gives "Item A ". A single space can remain at the end, which callers that compare whole lines
// have to trim. Counting the form feed as space lets a search run on across page ends.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (space) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// Saves the paragraphs the options lay out and reads back the page's
// non-empty lines, white space collapsed.
std::vector<std::string> SavedLines(std::shared_ptr<PdfCreateOptions> options, const std::u16string& text,
                                    int paragraphs) {
  PdfDocument document(std::move(options));
  for (int i = 0; i < paragraphs; ++i)
    document.AddParagraph([&](PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(text)); });
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  const auto path = writertest::SaveTemporary(file, "marlune-hyphenated.pdf");
  // With -layout the tool keeps the lines as they stand on the page, which the line-end checks
  // depend on; the closing "-" sends the text to standard output.
  const writertest::ToolRun run = writertest::RunTool("pdftotext -layout " + path.string() + " -");
  std::filesystem::remove(path);
  std::vector<std::string> found;
  std::size_t start = 0;
  // Only text closed by a newline counts as a line; anything after the last newline is left out.
  for (std::size_t end; (end = run.Output.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = Collapsed(run.Output.substr(start, end - start));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // A line holding nothing but a form feed has collapsed to nothing, so page ends add no
    // entries.
    if (!line.empty()) found.push_back(line);
  }
  return found;
}

TEST(ParagraphFlowEndToEnd, ParagraphsOverSeveralPagesMakeACheckedFileWithTheirText) {
  auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const std::u16string sentence =
      u"Invoice summary for the quarter with every open balance listed by due date and amount. ";
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetWidowControl(true);
  // The letters start over after 26 paragraphs: paragraph 26 is "Item A" again, like paragraph 0.
  for (int i = 0; i < 40; ++i) {
    std::u16string text = u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u". ";
    for (int k = 0; k < 6; ++k) text += sentence;
    document.AddParagraph([&](PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(text)); },
                          style, i % 2 == 0 ? PdfAlign::Justify : PdfAlign::Left);
  }
  core::MemoryStream stream;
  // Saving comes before the look for the tools, so layout and writing are exercised even where the
  // result can't be checked.
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-paragraph-flow.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const writertest::ToolRun text = writertest::RunTool("pdftotext " + path.string() + " -");
  std::filesystem::remove(path);
  const std::string words = Collapsed(text.Output);
  // Every paragraph is there, in order, with its first words intact.
  std::size_t at = 0;
  // Each search starts behind the previous match. Without that the second "Item A" would be found
  // at the first one, and a lost or misplaced paragraph could go unnoticed.
  for (int i = 0; i < 40; ++i) {
    const std::string label = std::string("Item ") + static_cast<char>('A' + i % 26) + ". Invoice summary";
    const std::size_t found = words.find(label, at);
    ASSERT_NE(found, std::string::npos) << label << " after " << at;
    at = found + label.size();
  }
  // pdftotext ends each page with a form feed, so three of them mean at least three pages. They
  // are counted in the raw output, since collapsing turns them into spaces.
  EXPECT_GE(std::count(text.Output.begin(), text.Output.end(), '\f'), 3);
}

// A caller's hyphenation provider reaches the page: lines end inside words
// with "-", and the words come back whole when the hyphens are taken out.
TEST(ParagraphFlowEndToEnd, AHyphenationProviderHyphenatesThePage) {
  const std::u16string text =
      u"Fatura Donaudampfschifffahrtsgesellschaft Kapitaenswitwenrentenversicherung "
      u"Rindfleischetikettierungsueberwachungsaufgabenuebertragungsgesetz Zahlungsbedingungen "
      u"Lieferantenrechnungspruefung Mehrwertsteuerberechnung Ueberweisungstraegerformular";
  const auto lines = [&](bool hyphenate) {
    auto options = std::make_shared<PdfCreateOptions>();
    if (hyphenate) {
      // A break after every third letter of a word, but not next to its ends.
      options->TextHyphenationCallback = [](std::u16string_view word) {
        std::vector<std::size_t> points;
        // At least three letters stay on either side of a break: ten letters give 3 and 6, as 9
        // would leave only one letter behind it. Words under six letters get no break.
        for (std::size_t at = 3; at + 3 <= word.size(); at += 3) points.push_back(at);
        return points;
      };
    }
    return SavedLines(std::move(options), text, 3);
  };
  if (!writertest::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const std::vector<std::string> hyphenated = lines(true);
  const std::vector<std::string> plain = lines(false);
  const auto endsWithHyphen = [](const std::string& line) { return line.ends_with('-'); };
  EXPECT_GE(std::count_if(hyphenated.begin(), hyphenated.end(), endsWithHyphen), 3);
  EXPECT_EQ(std::count_if(plain.begin(), plain.end(), endsWithHyphen), 0);
  std::string joined;
  // Undoes the line breaks: a hyphenated line joins the next one directly, any other gets the
  // space its break took. The last line of a paragraph gets one too, which is why the expected
  // text has a space after each of its three copies.
  for (const std::string& line : hyphenated) {
    if (line.ends_with('-'))
      joined += line.substr(0, line.size() - 1);
    else
      joined += line + " ";
  }
  std::string expected;
  for (int i = 0; i < 3; ++i) expected += core::text::Utf16ToUtf8(text) + " ";
  EXPECT_EQ(joined, expected);
}

// Automatic hyphenation through the options: a word at a line end is cut at
// one of its Liang points with "-", and without it no line ends in "-".
TEST(ParagraphFlowEndToEnd, AutomaticHyphenationCutsWordsAtTheirPatternPoints) {
  if (!writertest::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  std::u16string text;
  for (int i = 0; i < 4; ++i)
    text +=
        u"Characteristically the international encyclopedia of typesetting describes hyphenation algorithms, "
        u"representative statements and incomprehensibilities of administrative responsibilities. ";
  // Drops the space after the last sentence, so the paragraph ends with its full stop.
  text.pop_back();
  const auto lines = [&](bool hyphenate) {
    auto options = std::make_shared<PdfCreateOptions>();
    if (hyphenate) options->UseAutomaticHyphenation(u"en-US");
    return SavedLines(std::move(options), text, 1);
  };
  const std::vector<std::string> plain = lines(false);
  EXPECT_TRUE(
      std::none_of(plain.begin(), plain.end(), [](const std::string& line) { return line.ends_with('-'); }));

  const std::vector<std::string> hyphenated = lines(true);
  int cuts = 0;
  // The last line is left out because a cut needs a following line to hold the rest of the word.
  for (std::size_t i = 0; i + 1 < hyphenated.size(); ++i) {
    if (!hyphenated[i].ends_with('-')) continue;
    // The cut word: the line's last word without its hyphen, and the next
    // line's first word.
    const std::string& line = hyphenated[i];
    const std::size_t space = line.rfind(' ');
    const std::size_t from = space == std::string::npos ? 0 : space + 1;
    // For "of typeset-" the space is at 2, so the head starts at 3 and has 11 - 1 - 3 = 7 letters:
    // "typeset".
    const std::string head = line.substr(from, line.size() - 1 - from);
    const std::string& next = hyphenated[i + 1];
    // When the next line is a single word, find gives npos and substr takes all of it. Punctuation
    // after the word stays attached.
    const std::u16string word = core::text::Utf8ToUtf16(head + next.substr(0, next.find(' ')));
    const std::vector<std::size_t> points =
        core::text::FindLiangHyphenationPoints(core::text::kEnglishUsLiangPatterns, word);
    // Points are offsets into the whole word, and the text is plain ASCII, so the byte length of
    // the head is the offset of the cut.
    EXPECT_NE(std::find(points.begin(), points.end(), head.size()), points.end()) << head << "-" << next;
    ++cuts;
  }
  // Without a minimum number of cuts the loop could pass by finding nothing to check.
  EXPECT_GE(cuts, 2);
}

}  // namespace
}  // namespace marlune::pdf
