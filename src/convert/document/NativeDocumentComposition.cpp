/*
 * Builds the PDF document from a Word document. It first sets up what the whole conversion shares,
 * such as fonts, list markers, note numbering, link targets and form field names, then cuts the
 * sections into groups and adds composed pages for each group. The helpers before the main
 * function are mostly the comparisons that decide whether a continuous section may share its
 * predecessor's page setup. Setup order matters: list markers are resolved before the PDF options
 * are made, and link targets are known before any body content is composed. Objects the running
 * stories use while the PDF is written are held by shared pointers.
 */
#include "convert/document/NativeDocumentComposition.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeFormFieldNames.h"
#include "convert/document/NativeDocumentKeywords.h"
#include "convert/document/NativePdfOptions.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/headers/NativeHeaderFooterMarginExpansion.h"
#include "convert/headers/stories/NativeContinuousRunningStories.h"
#include "convert/headers/stories/NativeRunningStory.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/headers/text/NativeHeaderFooterTextCache.h"
#include "convert/links/NativeLinkTargets.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/sections/NativePageComposition.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordCoreProperties.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
using word::WordSection;
using word::WordSectionBreakType;

// In points. It absorbs rounding only: 612 and 612.0004 count as equal, while a difference of one
// twip, 0.05 points, does not.
constexpr double kGeometryTolerance = 0.001;
constexpr ooxml::QName kStart{"w:start"};

bool Near(core::OfficeLength a, core::OfficeLength b) {
  return std::abs(a.ToPoints() - b.ToPoints()) < kGeometryTolerance;
}

// An empty string counts as missing: an option of "" with a document value of "Report" gives
// "Report", and two empty values give no value at all.
std::optional<std::u16string> NonEmpty(const std::optional<std::u16string>& preferred,
                                       const std::optional<std::u16string>& fallback) {
  if (preferred && !preferred->empty()) return preferred;
  if (fallback && !fallback->empty()) return fallback;
  return std::nullopt;
}

std::int64_t DistanceTwips(const std::optional<core::OfficeLength>& distance) {
  // An absent distance equals an explicit 0 in the comparisons below.
  return distance ? distance->ToTwips() : 0;
}

// The section's margins with the room its header and footer lines add.
pdf::PdfPageMargins SectionMargins(const WordSection& section, const NativeContinuousMergeInputs& inputs) {
  // Two sections with the same stored margins can still differ here, because their header and
  // footer lines may need different room.
  const NativeHeaderFooterMarginExpansion expansion = GetNativeHeaderFooterMarginExpansion(
      section, inputs.Options, inputs.Defaults, inputs.Texts, inputs.Decisions);
  return GetNativeMargins(section, inputs.Options, expansion.Header, expansion.Footer);
}

bool SameStory(const word::WordHeaderFooter* a, const word::WordHeaderFooter* b) {
  const pugi::xml_node rootA = a ? a->Root() : pugi::xml_node();
  const pugi::xml_node rootB = b ? b->Root() : pugi::xml_node();
  // Compares the identity of the XML roots, not their text: two separate headers with the same
  // words differ. Two absent stories both give a null node and are equal.
  return rootA == rootB;
}

bool SameStories(const WordSection& a, const WordSection& b, const char* type) {
  return SameStory(a.ResolveHeader(type), b.ResolveHeader(type)) &&
         SameStory(a.ResolveFooter(type), b.ResolveFooter(type));
}

// Columns part two sections only where they lay text out: the gap and the
// separator of a one-column section draw nothing, and templates write that
// gap in their locale's unit (708 twips in metric ones, 720 elsewhere), so
// two one-column sections share their page whatever their w:cols say.
bool SameColumns(const WordSection& a, const WordSection& b) {
  if (NativeOpenXmlChildEquivalent(a, b, w::cols)) return true;
  // An absent count means one column. Counts of 1 and none pass here whatever their gaps; 2 and 2
  // pass only if their w:cols matched above.
  return a.ColumnCount().value_or(1) < 2 && b.ColumnCount().value_or(1) < 2;
}

// w:titlePg, read as the section's page setup reads it.
bool DistinctFirstPage(const WordSection& section) {
  return ooxml::ReadOnOffElement(ooxml::FirstChild(section.SectionProperties(), w::titlePg));
}

}  // namespace

bool NativePageSizesEquivalent(const pdf::PdfPageSize& a, const pdf::PdfPageSize& b) {
  // Width is compared with width, so 612 x 792 and 792 x 612 points are different pages.
  return Near(a.Width(), b.Width()) && Near(a.Height(), b.Height());
}

bool NativeMarginsEquivalent(const pdf::PdfPageMargins& a, const pdf::PdfPageMargins& b) {
  return Near(a.Left(), b.Left()) && Near(a.Top(), b.Top()) && Near(a.Right(), b.Right()) &&
         Near(a.Bottom(), b.Bottom());
}

bool HasNativeSectionStory(const WordSection& section, bool footer) {
  auto resolve = [&](const char* type) {
    return footer ? section.ResolveFooter(type) : section.ResolveHeader(type);
  };
  // First and even stories count only where the section or the document puts them to use; one that
  // is defined but switched off is ignored.
  return resolve("default") != nullptr || (DistinctFirstPage(section) && resolve("first") != nullptr) ||
         (section.DocumentOddEvenSettingEnabled() && resolve("even") != nullptr);
}

bool NativeSectionHeaderFooterReferencesEquivalent(const WordSection& a, const WordSection& b) {
  // Past this line both sections agree on w:titlePg, so the checks below need to ask only one of
  // them.
  if (DistinctFirstPage(a) != DistinctFirstPage(b)) return false;
  // The distance matters only where there is a header to place. If only the second section has
  // one, the story comparison below tells them apart.
  if (HasNativeSectionStory(a, false) &&
      DistanceTwips(a.Margins().HeaderDistance()) != DistanceTwips(b.Margins().HeaderDistance())) {
    return false;
  }
  if (HasNativeSectionStory(a, true) &&
      DistanceTwips(a.Margins().FooterDistance()) != DistanceTwips(b.Margins().FooterDistance())) {
    return false;
  }
  if (!SameStories(a, b, "default")) return false;
  // First-page stories are compared only when they are shown, so differences in unused ones do not
  // part the sections.
  if (DistinctFirstPage(a) && !SameStories(a, b, "first")) return false;
  if (a.DocumentOddEvenSettingEnabled() && !SameStories(a, b, "even")) return false;
  return true;
}

// Each test before the last two refuses the merge outright. Only a difference in headers or
// footers has a second chance, at the end.
bool CanMergeNativeContinuousSection(const WordSection& previous, const WordSection& next,
                                     const NativeContinuousMergeInputs& inputs, bool continuousStories) {
  const WordPdfExportOptions& options = inputs.Options;
  // Only the later section's break type counts, as it says how that section starts.
  if (next.BreakType() != WordSectionBreakType::Continuous) return false;
  if (!NativePageSizesEquivalent(GetNativePageSize(previous, options), GetNativePageSize(next, options))) {
    return false;
  }
  if (!NativeMarginsEquivalent(SectionMargins(previous, inputs), SectionMargins(next, inputs))) return false;
  // A w:start restarts the page numbers, so the section has to open a group of its own.
  if (ooxml::Attribute(ooxml::FirstChild(next.SectionProperties(), w::pgNumType), kStart)) return false;
  if (!SameColumns(previous, next)) return false;
  if (NativeSectionHeaderFooterReferencesEquivalent(previous, next)) return true;
  // The stories differ here. The merge is still possible if the document as a whole supports
  // continuous running stories and this pair passes its own check.
  return continuousStories && CanContinueNativeDefaultHeaderStory(previous, next, options, inputs.Decisions);
}

std::optional<pdf::PdfPageParity> GetNativeSectionStartParity(const WordSection& section) {
  switch (section.BreakType()) {
    case WordSectionBreakType::OddPage:
      return pdf::PdfPageParity::Odd;
    case WordSectionBreakType::EvenPage:
      return pdf::PdfPageParity::Even;
    default:
      // A next-page section that restarts its numbering starts on the very
      // next sheet whatever the number's parity: only the number changes.
      return std::nullopt;
  }
}

std::shared_ptr<pdf::PdfDocument> CreateVantreloxPdfDocument(
    word::WordDocument& document, const std::shared_ptr<WordPdfExportOptions>& sharedOptions) {
  // The options must not be null. The shared pointer is also handed on below, so that they can
  // outlive this call.
  WordPdfExportOptions& options = *sharedOptions;
  const core::CancellationToken& token = options.CancellationToken;
  token.ThrowIfCancellationRequested();
  // Shared with the running headers and footers, which draw while the PDF
  // is written.
  const auto sharedFontMap = std::make_shared<NativeFontMap>(options.ConversionReport, &document);
  NativeFontMap& fontMap = *sharedFontMap;
  // The markers of every list story, built once; list questions of the
  // conversion are answered from them until the document is composed.
  const std::vector<word::WordListStory> stories =
      word::WordDocumentTraversal::EnumerateListStories(document);
  const auto markers = std::make_shared<const word::ResolvedListMarkers>(
      word::WordDocumentTraversal::BuildResolvedListMarkers(document, stories, token));
  // Kept in a named local because its lifetime is the period in which list questions are answered
  // from these markers; an unnamed temporary would end on this very line.
  const word::ListInfoSnapshotScope markerScope =
      word::WordDocumentTraversal::UseResolvedListMarkers(document, markers);
  ReportNativePictureBulletFallbacks(document, stories, *markers, options);
  const NativeListMarkerLookup listMarkers(markers);
  const pdf::PdfCreateOptionsPtr pdfOptions = CreateNativeOptions(document, options, fontMap, &listMarkers);
  auto pdf = std::make_shared<pdf::PdfDocument>(pdfOptions, pdfOptions->UseThemeDefaults);

  const word::WordCoreProperties properties = word::WordCoreProperties::Read(document);
  // The export options win over the document's core properties, field by field: a title given
  // there can stand beside an author from the document.
  pdf->Meta(NonEmpty(options.Title, properties.Title), NonEmpty(options.Author, properties.Creator),
            NonEmpty(options.Subject, properties.Subject), BuildNativeKeywords(&options, document));

  NativeHeaderFooterTextCache headerFooterTexts(&fontMap, &listMarkers, &options);
  NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document, &fontMap);
  defaults.DrawingThemeColors = std::make_shared<NativeDrawingThemeColorCache>();
  defaults.VmlShapeTypes = std::make_shared<NativeVmlShapeTypeIndex>();
  defaults.RunningTextBoxStoryPeers = GetNativeRunningTextBoxStoryPeers(document, &options);
  // The callable takes its own copy of the defaults as they are now, with the caches and story
  // peers filled in. The copy is made before this member is assigned and before the link and form
  // field pointers are set, so it refers neither to itself nor to those locals. The document is
  // captured by reference and must outlive any use of the callable.
  defaults.BodyTextInkTopOffset = std::make_shared<const NativeBodyTextInkTopOffset>(
      [&document, sharedFontMap, sharedOptions, measuring = defaults] {
        return GetNativeBodyTextInkTopOffset(document, measuring, sharedFontMap.get(), sharedOptions.get());
      });
  // Shared with the running stories, which read the labels while the PDF
  // is written.
  const auto noteNumbering = std::make_shared<NativeNoteNumbering>(document, &options);
  // Before the body: a link may only jump to what the conversion writes.
  NativeLinkTargets links = CreateNativeLinkTargets(document, &options, *noteNumbering, &fontMap, defaults);
  const NativeRunningStoryInputs runningInputs{sharedOptions, sharedFontMap, listMarkers, defaults,
                                               noteNumbering};
  NativeRunningStoryDecisions runningDecisions(&options, defaults, &listMarkers, &fontMap);
  // Links and form field names are locals of this function; the defaults hold plain pointers to
  // them, which end with this call.
  defaults.Links = &links;
  NativeFormFieldNames formFieldNames;
  defaults.FormFieldNames = &formFieldNames;
  const NativeComposition composition{document,          options,       *pdf,
                                      fontMap,           defaults,      listMarkers,
                                      headerFooterTexts, runningInputs, runningDecisions};
  NativeNoteContext notes(*noteNumbering);
  // A non-owning pointer to the document's options, set before the scope below makes the context
  // current.
  notes.PdfOptions = pdf->Options().get();
  const NativeNoteContextScope noteScope(&notes);
  const auto& sections = document.Sections();
  const bool continuousStories = SupportsNativeContinuousRunningStoryDocument(document);
  const NativeContinuousMergeInputs merge{options, composition.Defaults, headerFooterTexts, runningDecisions};
  // Takes the sections in half-open groups from i to end. With five sections of which the second
  // and third can merge, the groups are 0 to 3, 3 to 4 and 4 to 5.
  for (std::size_t i = 0; i < sections.size();) {
    token.ThrowIfCancellationRequested();
    std::size_t end = i + 1;
    // Each candidate is compared with the section just before it, not with the first of the group.
    while (end < sections.size() &&
           CanMergeNativeContinuousSection(*sections[end - 1], *sections[end], merge, continuousStories)) {
      ++end;
    }
    const bool changesStories = NativeSectionGroupChangesRunningStories(sections, i, end);
    const WordSection& first = *sections[i];
    // Runs only where a group begins, so the pair given is one that was not merged. The first
    // group has no predecessor.
    if (i > 0) ReportNativeContinuousStoryPageFallback(*sections[i - 1], first, i, &options);
    // The first section stands for its group: the merge test has shown that page size and expanded
    // margins agree from one member to the next.
    const NativeHeaderFooterMarginExpansion expansion = GetNativeHeaderFooterMarginExpansion(
        first, options, composition.Defaults, headerFooterTexts, runningDecisions);
    // Filled by position, so the order must follow the struct's fields. The two flags at the end
    // are easily swapped: the first is true for changing stories, a different first page or
    // section page counts, the second for changing stories alone.
    const NativeSectionGroup group{i,
                                   end,
                                   GetNativePageSize(first, options),
                                   GetNativeMargins(first, options, expansion.Header, expansion.Footer),
                                   expansion.Header,
                                   changesStories ||
                                       GetNativeSectionStories(first, false).DifferentFirstPage ||
                                       UsesNativeSectionPageCounts(first, composition.Defaults),
                                   changesStories};
    // The callback captures the group by reference, and the group lives for this iteration only,
    // so it must not be run later.
    pdf->AddComposedPage(
        [&](pdf::PdfPageBuilder& page) { ComposeNativeSectionGroup(page, composition, group); });
    // The end lies at least one past i, so every pass moves on and the loop finishes.
    i = end;
  }
  // Catches a cancellation that came during the last group, before the document is handed out as
  // complete.
  token.ThrowIfCancellationRequested();
  return pdf;
}

}  // namespace marlune::convert
