#pragma once

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace marlune::word {
class WordDocument;
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfCreateOptions;
}

namespace marlune::convert {

class NativeRunningStoryDecisions;
class WordPdfExportOptions;
struct NativeComposition;

// Whether running stories may change inside a page group: the body holds
// no table, note reference, picture, text box, object or alternate
// content, and no section has columns, a distinct first page, a page
// numbering or page borders, nor the document odd and even headers.
bool SupportsNativeContinuousRunningStoryDocument(word::WordDocument& document);

// A table, note reference, picture, text box, object or alternate content
// below the element.
bool HasNativeContinuousStoryComplexContent(pugi::xml_node element);

// Paragraphs only, without complex content, fields or breaks (true for
// null).
bool IsNativePlainContinuousRunningStory(const word::WordHeaderFooter* story);

// Whether the next (continuous) section may join the section's page group
// though it shows other stories: both have plain running default headers,
// they share the default footer and the distances, mirror alike, and the
// caller's PDF options neither restyle the simple zones nor hold
// first-page or even-page running content.
bool CanContinueNativeDefaultHeaderStory(const word::WordSection& section, const word::WordSection& next,
                                         const WordPdfExportOptions& options,
                                         NativeRunningStoryDecisions& decisions);

// Some neighbouring pair of sections in [start, end) shows other stories.
bool NativeSectionGroupChangesRunningStories(const std::vector<std::unique_ptr<word::WordSection>>& sections,
                                             std::size_t start, std::size_t end);

// The options of a running-content section that begins inside a page
// group: the document's options with the section's geometry, headers and
// footers, and no page-number restart.
std::shared_ptr<pdf::PdfCreateOptions> CreateNativeContinuousRunningOptions(
    const NativeComposition& composition, const word::WordSection& section);

// The next section shows other running stories than the section: a
// different first-page or odd/even setting, another default header or
// footer, or another first-page or even-page story where the section uses
// them.
bool NativeContinuousRunningStorySelectionChanged(const word::WordSection& section,
                                                  const word::WordSection& next);

// For a page group that starts at a continuous section (0-based index)
// whose running stories change: the warning that those stories start on a
// new page, an approximation of Word's continuous pagination.
void ReportNativeContinuousStoryPageFallback(const word::WordSection& previous,
                                             const word::WordSection& section, std::size_t index,
                                             WordPdfExportOptions* options);

}  // namespace marlune::convert
