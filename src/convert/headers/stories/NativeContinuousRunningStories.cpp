/*
 * Decides whether header and footer stories may change between continuous sections that share a
 * page group, and prepares what is needed when they do. The document-wide test and the test on a
 * pair of sections are strict: one unsupported feature is enough to refuse. Other functions detect
 * that stories change, build separate PDF options for a section that starts inside a group, and
 * add a warning when changed stories have to start on a new page. Stories are compared by the
 * identity of their XML roots, not by their text.
 */
#include "convert/headers/stories/NativeContinuousRunningStories.h"

#include <charconv>
#include <string>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeDocumentComposition.h"
#include "convert/headers/NativeHeaderFooterConfiguration.h"
#include "convert/headers/NativeHeaderFooterDistance.h"
#include "convert/headers/NativeHeaderFooterMarginExpansion.h"
#include "convert/headers/NativeRunningHeaderFooterConfiguration.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/sections/NativePageComposition.h"
#include "convert/sections/NativePageSetup.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
using word::WordSection;

constexpr ooxml::QName kFootnoteReference{"w:footnoteReference"};
constexpr ooxml::QName kEndnoteReference{"w:endnoteReference"};
constexpr ooxml::QName kObject{"w:object"};
constexpr ooxml::QName kFieldSimple{"w:fldSimple"};
constexpr ooxml::QName kFieldChar{"w:fldChar"};
constexpr ooxml::QName kPageBorders{"w:pgBorders"};
constexpr ooxml::QName kColumnCount{"w:num"};

// A missing distance reads as 0, so a section without the setting matches one that states 0
// explicitly.
std::int64_t DistanceTwips(const std::optional<core::OfficeLength>& distance) {
  const std::int64_t twips = distance ? distance->ToTwips() : 0;
  CheckNativeHeaderFooterDistanceTwips(static_cast<double>(twips));
  return twips;
}

bool HasSingleColumn(const WordSection& section) {
  // A missing column count means one column. Only an explicit count other than 1 fails.
  const auto count =
      ooxml::ReadLenientInt32(ooxml::FirstChild(section.SectionProperties(), w::cols), kColumnCount);
  return !count || *count == 1;
}

bool DistinctFirstPage(const WordSection& section) {
  return ooxml::ReadOnOffElement(ooxml::FirstChild(section.SectionProperties(), ooxml::names::w::titlePg));
}

// Stories are the same when they show the same part.
bool SameStory(const word::WordHeaderFooter* a, const word::WordHeaderFooter* b) {
  // pugixml compares nodes by identity, so two parts with the same text still differ. Two missing
  // stories compare equal, as both give a null node.
  return (a ? a->Root() : pugi::xml_node()) == (b ? b->Root() : pugi::xml_node());
}

bool StoriesDiffer(const WordSection& a, const WordSection& b, const char* type) {
  return !SameStory(a.ResolveHeader(type), b.ResolveHeader(type)) ||
         !SameStory(a.ResolveFooter(type), b.ResolveFooter(type));
}

}  // namespace

// The walk stops at the first listed element, and the negation turns a walk that ran to its end
// into "nothing found". The element passed in is not itself tested, so callers check its own name
// where that matters.
bool HasNativeContinuousStoryComplexContent(pugi::xml_node element) {
  return !ooxml::WalkDescendantsUntil(element, [](pugi::xml_node node) {
    for (const ooxml::QName name : {w::tbl, kFootnoteReference, kEndnoteReference, w::drawing, w::pict,
                                    w::txbxContent, kObject, ooxml::names::mc::AlternateContent}) {
      if (ooxml::Is(node, name)) return ooxml::WalkStep::Stop;
    }
    return ooxml::WalkStep::Descend;
  });
}

bool SupportsNativeContinuousRunningStoryDocument(word::WordDocument& document) {
  // A document without a body is refused.
  const pugi::xml_node body = ooxml::FirstChild(document.MainDocumentPartRoot().Root(), w::body);
  if (!body || HasNativeContinuousStoryComplexContent(body)) return false;
  // Every section has to pass, since a single one with columns or page borders rules out the whole
  // document.
  for (const auto& section : document.Sections()) {
    const pugi::xml_node properties = section->SectionProperties();
    if (!HasSingleColumn(*section) || DistinctFirstPage(*section) ||
        section->DocumentOddEvenSettingEnabled() || ooxml::FirstChild(properties, w::pgNumType) ||
        ooxml::FirstChild(properties, kPageBorders))
      return false;
  }
  return true;
}

bool IsNativePlainContinuousRunningStory(const word::WordHeaderFooter* story) {
  if (story == nullptr) return true;
  // Only the top-level blocks are visited, and each must be a paragraph; a table there fails on
  // its name. A story without blocks passes.
  for (pugi::xml_node block = ooxml::FirstElement(story->Root()); block; block = ooxml::NextElement(block)) {
    if (!ooxml::Is(block, w::p) || HasNativeContinuousStoryComplexContent(block)) return false;
    // Both field forms are refused, so a header with a page-number field is not plain, however it
    // is stored.
    if (ooxml::FirstDescendant(block, kFieldSimple) || ooxml::FirstDescendant(block, kFieldChar) ||
        ooxml::FirstDescendant(block, w::br))
      return false;
  }
  return true;
}

bool CanContinueNativeDefaultHeaderStory(const WordSection& section, const WordSection& next,
                                         const WordPdfExportOptions& options,
                                         NativeRunningStoryDecisions& decisions) {
  // The caller may have set no PDF options. The flags below are read only when the pointer is set,
  // while the override check receives it either way.
  const pdf::PdfCreateOptions* pdfOptions = options.PdfOptions().get();
  if (HasNativeRunningStoryOverrides(pdfOptions, false) || HasNativeRunningStoryOverrides(pdfOptions, true))
    return false;
  if (pdfOptions != nullptr && (pdfOptions->DifferentFirstPage || pdfOptions->DifferentOddAndEvenPages))
    return false;
  if (ShouldMirrorNativeMargins(section, options) != ShouldMirrorNativeMargins(next, options)) return false;
  const word::WordHeaderFooter* header = section.ResolveHeader("default");
  const word::WordHeaderFooter* nextHeader = next.ResolveHeader("default");
  // Both headers must exist. This test is needed because the plainness check further down accepts
  // null.
  if (header == nullptr || nextHeader == nullptr) return false;
  if (!decisions.UsesRunningHeader(section) || !decisions.UsesRunningHeader(next)) return false;
  // Only this section's footer is tested for plainness; the next test requires the following
  // section to show the same footer, so the result holds for both.
  if (!IsNativePlainContinuousRunningStory(header) || !IsNativePlainContinuousRunningStory(nextHeader) ||
      !IsNativePlainContinuousRunningStory(section.ResolveFooter("default")))
    return false;
  if (!SameStory(section.ResolveFooter("default"), next.ResolveFooter("default"))) return false;
  // Distances are compared in whole twips, with a missing one equal to 0.
  return DistanceTwips(section.Margins().HeaderDistance()) ==
             DistanceTwips(next.Margins().HeaderDistance()) &&
         DistanceTwips(section.Margins().FooterDistance()) == DistanceTwips(next.Margins().FooterDistance());
}

bool NativeSectionGroupChangesRunningStories(const std::vector<std::unique_ptr<WordSection>>& sections,
                                             std::size_t start, std::size_t end) {
  // Writing the bound as i + 1 < end avoids subtracting from an unsigned end. For start 2 and end
  // 5 the pairs are 2-3 and 3-4; a group of one section has no pair and gives false.
  for (std::size_t i = start; i + 1 < end; ++i) {
    if (!NativeSectionHeaderFooterReferencesEquivalent(*sections[i], *sections[i + 1])) return true;
  }
  return false;
}

std::shared_ptr<pdf::PdfCreateOptions> CreateNativeContinuousRunningOptions(
    const NativeComposition& composition, const WordSection& section) {
  // All changes below go to a clone, so the document's own options keep their page-number start,
  // margins and running content.
  auto options = composition.Pdf.Options()->Clone();
  options->ClearExplicitPageNumberStart();
  // All six slots are cleared first. A variant this section has no story for would otherwise keep
  // the content cloned from the document.
  for (const bool header : {true, false}) {
    for (const auto variant :
         {pdf::PdfRunningContentVariant::Default, pdf::PdfRunningContentVariant::FirstPage,
          pdf::PdfRunningContentVariant::EvenPages})
      options->SetRunningContent(nullptr, header, variant);
  }
  pdf::PdfPageBuilder page(&composition.Pdf, options);
  // The expansion has to be known before the margins are set, and its header part is also passed
  // to the text zones below.
  const NativeHeaderFooterMarginExpansion expansion =
      GetNativeHeaderFooterMarginExpansion(section, composition.Options, composition.Defaults,
                                           composition.HeaderFooterTexts, composition.RunningDecisions);
  page.Size(GetNativePageSize(section, composition.Options));
  options->SetMargins(GetNativeMargins(section, composition.Options, expansion.Header, expansion.Footer));
  options->MirrorMargins = ShouldMirrorNativeMargins(section, composition.Options);
  page.StartOnPageParity(std::nullopt, false);
  ConfigureNativeHeaderFooter(page, section, &composition.Options, expansion.Header, composition.Defaults,
                              &composition.FontMap, composition.HeaderFooterTexts,
                              composition.RunningDecisions);
  // The running content is configured after the text zones, on the same options. The page builder
  // is local; what the caller receives is the options it wrote into.
  ConfigureNativeRunningHeaderFooter(page, section, composition.RunningInputs, composition.RunningDecisions,
                                     composition.HeaderFooterTexts);
  return options;
}

bool NativeContinuousRunningStorySelectionChanged(const WordSection& section, const WordSection& next) {
  const bool firstPage = DistinctFirstPage(section);
  const bool oddEven = section.DocumentOddEvenSettingEnabled();
  // A change in either setting is a change by itself. Past this line both sections agree, so the
  // flags of the first one stand for both.
  if (firstPage != DistinctFirstPage(next) || oddEven != next.DocumentOddEvenSettingEnabled()) return true;
  if (StoriesDiffer(section, next, "default")) return true;
  // First-page stories count only when the sections use them. If they differ while the distinct
  // first page is off, nothing shown changes, and the same goes for even pages.
  if (firstPage && StoriesDiffer(section, next, "first")) return true;
  return oddEven && StoriesDiffer(section, next, "even");
}

void ReportNativeContinuousStoryPageFallback(const WordSection& previous, const WordSection& section,
                                             std::size_t index, WordPdfExportOptions* options) {
  if (options == nullptr || section.BreakType() != word::WordSectionBreakType::Continuous) return;
  // A continuous section that keeps its stories needs no warning.
  if (!NativeContinuousRunningStorySelectionChanged(previous, section)) return;
  // 24 characters hold any 64-bit index, which has at most 20 digits. std::to_chars writes no
  // terminator, so the label is cut at the returned pointer: index 2 gives "continuous section 3".
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, index + 1);
  AddNativeExportWarning(
      *options, "native-continuous-section-pagination-approximated",
      "continuous section " + std::string(digits, written.ptr),
      "Changed header/footer stories start on a new physical page for this continuous-section "
      "layout profile. Native continuous pagination is approximated.");
}

}  // namespace marlune::convert
