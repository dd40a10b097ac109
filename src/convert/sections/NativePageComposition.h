#pragma once

#include <cstddef>

#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/PdfPageSize.h"

namespace marlune::pdf {
class PdfDocument;
class PdfPageBuilder;
}  // namespace marlune::pdf

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class NativeFontMap;
class NativeHeaderFooterTextCache;
class NativeListMarkerLookup;
class NativeRunningStoryDecisions;
struct NativeRunningStoryInputs;
class WordPdfExportOptions;

// A run of sections [First, End) that shares the first section's page
// geometry: one composed page group.
struct NativeSectionGroup {
  std::size_t First = 0;
  std::size_t End = 0;
  pdf::PdfPageSize PageSize;
  // The first section's margins, widened for its header and footer lines.
  pdf::PdfPageMargins Margins;
  // How far those lines moved the top margin down (points).
  double HeaderExpansion = 0;
  // Each section starts a running-content section of its own, so that its
  // pages count apart for the first-page variant (the first section has
  // w:titlePg) and for section page counts, or because a later section
  // brings other stories.
  bool StartsRunningSections = false;
  // A later section shows other stories: from the page after its start it
  // has its own headers and footers.
  bool ChangesRunningStories = false;
  // Page width less the side margins in points, at least 1.
  double ContentWidth() const;
};

// What every group of one conversion shares.
struct NativeComposition {
  word::WordDocument& Document;
  WordPdfExportOptions& Options;
  pdf::PdfDocument& Pdf;
  NativeFontMap& FontMap;
  NativeDocumentDefaults Defaults;
  const NativeListMarkerLookup& ListMarkers;
  NativeHeaderFooterTextCache& HeaderFooterTexts;
  // What the running headers and footers keep beyond the conversion, and
  // the decision of each section side.
  const NativeRunningStoryInputs& RunningInputs;
  NativeRunningStoryDecisions& RunningDecisions;
};

// The composition of one page group: its page size, margins, mirroring and
// start parity, its page numbering, headers and footers, then every body element of its sections in order
// through one spacing-collapse flow, so that paragraph spacing collapses across the section boundaries inside
// the group. Runs of list paragraphs that the PDF list layout can place become list blocks; every other
// element goes to the element dispatch.
void ComposeNativeSectionGroup(pdf::PdfPageBuilder& page, const NativeComposition& composition,
                               const NativeSectionGroup& group);

}  // namespace marlune::convert
