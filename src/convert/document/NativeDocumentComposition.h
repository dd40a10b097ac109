#pragma once

#include <memory>
#include <optional>

#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::word {
class WordDocument;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class NativeHeaderFooterTextCache;
class NativeRunningStoryDecisions;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// Turns the document into a PdfDocument: the font map and PDF options of
// the conversion, the metadata, and one composed page group per run of
// sections that can share a page geometry. A group sets its page size,
// margins, mirroring and start parity; its body content is not written yet.
// The options are the conversion's own copy, kept by the running headers
// and footers until the PDF is written.
std::shared_ptr<pdf::PdfDocument> CreateVantreloxPdfDocument(
    word::WordDocument& document, const std::shared_ptr<WordPdfExportOptions>& options);

// What the merge of continuous sections reads besides the sections.
struct NativeContinuousMergeInputs {
  const WordPdfExportOptions& Options;
  const NativeDocumentDefaults& Defaults;
  NativeHeaderFooterTextCache& Texts;
  NativeRunningStoryDecisions& Decisions;
};

// A continuous section joins the previous section's page group when its
// page size and margins (each with the room its header and footer lines
// add) match within 0.001 pt, it does not restart page numbering, its
// columns are the same and it shows the same headers and footers, or,
// where the document lets running stories change inside a group, its plain
// default header can follow the previous one.
bool CanMergeNativeContinuousSection(const word::WordSection& previous, const word::WordSection& next,
                                     const NativeContinuousMergeInputs& inputs, bool continuousStories);
bool NativePageSizesEquivalent(const pdf::PdfPageSize& a, const pdf::PdfPageSize& b);
bool NativeMarginsEquivalent(const pdf::PdfPageMargins& a, const pdf::PdfPageMargins& b);
bool NativeSectionHeaderFooterReferencesEquivalent(const word::WordSection& a, const word::WordSection& b);
// The section shows a header (footer when true) of a kind its setup uses.
bool HasNativeSectionStory(const word::WordSection& section, bool footer);
// Odd for an oddPage break, even for evenPage; none otherwise (a page
// number start renumbers the pages without adding a blank one).
std::optional<pdf::PdfPageParity> GetNativeSectionStartParity(const word::WordSection& section);

}  // namespace marlune::convert
