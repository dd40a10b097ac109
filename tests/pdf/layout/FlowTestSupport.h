#pragma once

// Blocks and readers for the flow tests of columns, panels and rules: exact
// line paragraphs, page contents of a layout, and the words of a saved file
// with their boxes in page space.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../writer/WriterTestPages.h"
#include "core/io/MemoryStream.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/PdfFontResources.h"

namespace layoutflowtest {

using namespace marlune;
using namespace marlune::pdf;

inline core::OfficeLength Pt(double points) {
  return core::OfficeLength::FromPoints(points);
}

// Lines of exactly the height and no spacing.
inline PdfParagraphStylePtr ExactStyle(double line = 14) {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Pt(line))));
  style->SetSpacingAfter(Pt(0));
  return style;
}

inline PdfBlockPtr Paragraph(const std::u16string& text, const PdfParagraphStylePtr& style = ExactStyle()) {
  const PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

// One paragraph per word of the list.
inline PdfBlockList Paragraphs(const std::vector<std::u16string>& words,
                               const PdfParagraphStylePtr& style = ExactStyle()) {
  PdfBlockList blocks;
  for (const std::u16string& word : words) blocks.push_back(Paragraph(word, style));
  return blocks;
}

// Words "w1".."wN".
inline std::vector<std::u16string> Numbered(const std::u16string& stem, int count) {
  std::vector<std::u16string> words;
  for (int i = 1; i <= count; ++i) {
    const std::string digits = std::to_string(i);
    words.push_back(stem + std::u16string(digits.begin(), digits.end()));
  }
  return words;
}

inline PdfBlockPtr Mark(const std::u16string& name) {
  return std::make_shared<BookmarkBlock>(name);
}

// Letter pages with 72 pt margins, as a document makes them.
inline PdfCreateOptionsPtr LetterOptions() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->UseThemeDefaults = false;
  return options;
}

// A layout of the blocks with the options, and its page contents.
struct FlowLayout {
  explicit FlowLayout(const PdfBlockList& blocks, PdfCreateOptionsPtr layoutOptions = LetterOptions())
      : options(std::move(layoutOptions)), result(LayoutBlocks(blocks, options, {})) {}

  std::string Content(std::size_t page) const {
    return result.ContentStore->ReadBytes(result.Pages.at(page).Content);
  }
  // The page and y of a destination.
  std::pair<std::size_t, double> Find(const std::u16string& name) const {
    for (std::size_t page = 0; page < result.Pages.size(); ++page)
      for (const auto& destination : result.Pages[page].NamedDestinations)
        if (destination.Name == name) return {page, destination.Y};
    ADD_FAILURE() << "no destination";
    return {99, 0};
  }

  PdfCreateOptionsPtr options;
  PdfWriter::LayoutResult result;
};

inline std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// A word of a saved file: its page (from 0) and box in page space (y up).
struct Word {
  std::string Text;
  int Page = 0;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

inline std::string Save(PdfDocument& document) {
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  // Every font the content selects must be in the resources there.
  marlune::testsupport::ExpectPdfBytesFontsDeclared(bytes);
  return bytes;
}

// The words pdftotext finds; empty (and the test skipped by the caller)
// without the tool.
inline std::vector<Word> Words(const std::string& file, double pageHeight = 792) {
  std::vector<Word> words;
  if (!writertest::ToolAvailable("pdftotext")) return words;
  const auto path = writertest::SaveTemporary(file, "flow-words.pdf");
  const writertest::ToolRun run = writertest::RunTool("pdftotext -bbox " + path.string() + " -");
  std::filesystem::remove(path);
  std::istringstream lines(run.Output);
  int page = -1;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    if (line.find("<word ") == std::string::npos) continue;
    const auto attribute = [&](const std::string& name) {
      const std::size_t at = line.find(name + "=\"") + name.size() + 2;
      return std::stod(line.substr(at));
    };
    Word word;
    word.Page = page;
    word.X1 = attribute("xMin");
    word.X2 = attribute("xMax");
    word.Y1 = pageHeight - attribute("yMax");
    word.Y2 = pageHeight - attribute("yMin");
    const std::size_t start = line.find('>') + 1;
    word.Text = line.substr(start, line.find("</word>") - start);
    words.push_back(word);
  }
  return words;
}

inline const Word* FindWord(const std::vector<Word>& words, const std::string& text) {
  for (const Word& word : words)
    if (word.Text == text) return &word;
  ADD_FAILURE() << "no word " << text;
  return nullptr;
}

}  // namespace layoutflowtest
