/*
 * Turns a document into PDF bytes and reads them back with command-line tools, so that tests can
 * assert on page counts, word positions and PDF syntax. A test builds a document with PageOptions,
 * passes it to Save, gives the bytes to Check and looks words up in the result with Find. Nothing
 * is shared between calls except the temporary file, which Check writes and removes again.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "../../../writer/WriterTestPages.h"
#include "core/io/MemoryStream.h"
#include "core/text/Utf.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/PdfFontResources.h"

namespace flowtest {

using namespace marlune::pdf;
using pdftest::Pt;

// A4 with the given margins (points).
inline PdfCreateOptionsPtr PageOptions(double left = 56.7, double top = 105, double right = 56.7,
                                       double bottom = 65) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetPageSize(PdfPageSizes::Get("A4"));
  options->SetMargins(PdfPageMargins(Pt(left), Pt(top), Pt(right), Pt(bottom)));
  return options;
}

inline std::string Save(PdfDocument& document) {
  marlune::core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  // Every font the content selects must be in the resources there.
  marlune::testsupport::ExpectPdfBytesFontsDeclared(bytes);
  return bytes;
}

// One word of pdftotext -bbox-layout: its page (from 1) and box (top-left origin).
struct Word {
  int Page = 0;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  std::string Text;
};

// ToolsMissing has to be tested first: when it is set, the other fields still hold their defaults,
// so a QpdfStatus of 0 then says nothing about the file.
struct CheckedPdf {
  bool ToolsMissing = false;
  int QpdfStatus = 0;
  std::string QpdfOutput;
  int Pages = 0;
  double PageWidth = 0, PageHeight = 0;
  std::vector<Word> Words;
  // The content streams uncompressed (qpdf --qdf).
  std::string Qdf;
};

// Failures are recorded, not asserted: the caller compares QpdfStatus and Pages itself. Pages
// stays 0 if pdfinfo prints no page count.
inline CheckedPdf Check(const std::string& file, const std::string& name) {
  CheckedPdf checked;
  for (const char* tool : {"qpdf", "pdftotext", "pdfinfo"}) {
    if (!writertest::ToolAvailable(tool)) {
      checked.ToolsMissing = true;
      return checked;
    }
  }
  const auto path = writertest::SaveTemporary(file, name);
  const auto qpdf = writertest::RunTool("qpdf --check " + path.string());
  checked.QpdfStatus = qpdf.Status;
  checked.QpdfOutput = qpdf.Output;
  const auto info = writertest::RunTool("pdfinfo " + path.string());
  std::smatch match;
  if (std::regex_search(info.Output, match, std::regex(R"x(Pages:\s+(\d+))x")))
    checked.Pages = std::stoi(match[1]);
  const auto bbox = writertest::RunTool("pdftotext -bbox-layout " + path.string() + " -");
  checked.Qdf = writertest::RunTool("qpdf --qdf --object-streams=disable " + path.string() + " -").Output;
  // The file can go only now, since each tool above reads it by path; the parsing below works on
  // captured output.
  std::filesystem::remove(path);
  const std::regex page(R"x(<page width="([\d.]+)" height="([\d.]+)">)x");
  const std::regex word(
      R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)x");
  int pageNumber = 0;
  std::size_t position = 0;
  const std::string& text = bbox.Output;
  while (position < text.size()) {
    const std::size_t nextPage = text.find("<page ", position);
    const std::size_t nextWord = text.find("<word ", position);
    if (nextPage == std::string::npos && nextWord == std::string::npos) break;
    // The nearer tag is handled first, so a word gets the number of the last page tag before it.
    // With page tags at 10 and 500 and a word at 200, the word is on page 1.
    if (nextPage != std::string::npos && (nextWord == std::string::npos || nextPage < nextWord)) {
      const std::string tail = text.substr(nextPage, 80);
      if (std::regex_search(tail, match, page)) {
        // Each page overwrites the size, so the last page's remains; converting a word's y with
        // PageHeight presumes pages of equal height.
        checked.PageWidth = std::stod(match[1]);
        checked.PageHeight = std::stod(match[2]);
      }
      ++pageNumber;
      position = nextPage + 6;
      continue;
    }
    const std::size_t end = text.find("</word>", nextWord);
    // A named string, because the match refers into it while the word is built; 7 is the length of
    // the closing tag.
    const std::string one = text.substr(nextWord, end + 7 - nextWord);
    if (std::regex_search(one, match, word))
      checked.Words.push_back({pageNumber, std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                               std::stod(match[4]), match[5]});
    position = end + 7;
  }
  return checked;
}

// Matches whole words exactly, in output order, and returns an empty list if there are none. The
// pointers lead into pdf.Words, so pdf must outlive them.
inline std::vector<const Word*> Find(const CheckedPdf& pdf, const std::string& text) {
  std::vector<const Word*> found;
  for (const Word& word : pdf.Words)
    if (word.Text == text) found.push_back(&word);
  return found;
}

inline std::string Utf8(const std::u16string& text) {
  return marlune::core::text::Utf16ToUtf8(text);
}

}  // namespace flowtest
