/*
 * Reports what happens to the wrapped pictures in a section's headers and footers. Each of the six
 * stories is searched for wrapped picture anchors, and each one found goes through the same
 * qualification as a body picture, against the section's page and margins. A picture that
 * qualifies in a story with running layout is checked for clipping; the others are reported as
 * approximated. The sets in the options, shared with the body's reports, keep a drawing from being
 * reported twice under the same code.
 */
#include "convert/anchors/NativeRunningImageWrapDiagnostics.h"

#include <array>
#include <string>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeAnchoredImageFlow.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/pictures/NativeCellImages.h"
#include "convert/sections/NativePageSetup.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace dn = word::drawing_names;

// An inch is 914400 EMU and 72 points, which makes 12700 EMU to the point: a width of 1270000
// becomes 100 points.
constexpr double kEmuPerPoint = 12700;
const char* const kProjected =
    "The wrapped picture uses the bounded header/footer projection because this story's presentation or "
    "content is outside rich running layout.";
const char* const kProjectedBecause = "The wrapped picture uses a bounded header/footer projection. ";

// Climbs through all enclosing cells, because in nested tables an outer cell that is merged away
// takes its inner tables with it.
bool IsMergedAway(pugi::xml_node node) {
  for (pugi::xml_node cell = ox::NearestAncestor(node, w::tc); cell;
       cell = ox::NearestAncestor(cell, w::tc)) {
    const pugi::xml_node properties = ox::FirstChild(cell, w::tcPr);
    for (ox::QName merge : {w::hMerge, w::vMerge}) {
      const pugi::xml_node mark = ox::FirstChild(properties, merge);
      // A merge mark without a value continues the merge, just as "continue" does; only "restart"
      // marks the cell that stays visible.
      if (mark && ox::Attribute(mark, w::val) != "restart") return true;
    }
  }
  return false;
}

// Looks below wp:anchor alone, so an inline picture does not count here, nor does an anchored
// shape or chart.
bool IsPicture(pugi::xml_node drawing) {
  const pugi::xml_node placement = ox::FirstChild(drawing, dn::wp::anchor);
  return ox::FirstChild(ox::FirstChild(ox::FirstChild(placement, dn::a::graphic), dn::a::graphicData),
                        dn::pic::pic);
}

struct SectionFrame {
  // Held by reference, so a frame must not outlive its section; here it lives for one call.
  const word::WordSection& Section;
  pdf::PdfPageSize Page;
  pdf::PdfPageMargins Margins;
};

void Record(const word::WordHeaderFooter* story, const SectionFrame& frame, WordPdfExportOptions& options,
            const std::string& label, bool running) {
  if (story == nullptr || !story->Root()) return;
  ox::WalkDescendants(story->Root(), [&](pugi::xml_node node) {
    if (!ox::Is(node, w::drawing)) return true;
    // Pictures in merged-away cells are passed over only in a story with running layout. In a
    // projected story they are still reported.
    if (!IsPicture(node) || !HasNativeImageTextWrap(node) || (running && IsMergedAway(node))) return false;
    const auto layout = word::WordDrawingLayoutReader::TryRead(node);
    // A drawing whose layout cannot be read gets a size of 0. The qualification refuses it for the
    // same missing layout, so it ends up in the warning with that reason.
    const double width = layout ? static_cast<double>(layout->WidthEmu) / kEmuPerPoint : 0;
    const double height = layout ? static_cast<double>(layout->HeightEmu) / kEmuPerPoint : 0;
    NativeAnchoredImageSource source;
    std::string reason;
    const bool qualified = TryResolveNativeAnchoredImageSource(node, &frame.Section, frame.Page,
                                                               frame.Margins, width, height, source, reason);
    // Qualification is not enough by itself: in a story without running layout even a rectangular
    // wrap is approximated, and it takes the other branch.
    if (running && qualified) {
      RecordNativeWrappedImagePageClipping(&options, node, label, frame.Page, width, height, source.Geometry);
    } else if (options.AnchoredImageFlowDiagnosticsDone.insert(node.internal_object()).second) {
      // A qualified picture gets here only because its story is not running, so the fixed text
      // blames the story; for an unqualified one the reason from the qualification is appended.
      AddNativeExportWarning(options, "native-anchored-image-wrap-approximated", label,
                             qualified ? std::string(kProjected) : kProjectedBecause + reason);
    }
    return false;
  });
}

}  // namespace

void RecordNativeRunningImageWrapDiagnostics(const word::WordSection& section,
                                             const NativeSectionStories& headers,
                                             const NativeSectionStories& footers,
                                             WordPdfExportOptions* options, bool headerRunning,
                                             bool footerRunning) {
  if (options == nullptr) return;
  const SectionFrame frame{section, GetNativePageSize(section, *options),
                           GetNativeMargins(section, *options, 0, 0)};
  // The three arrays run in parallel: index 1 pairs "first" with headers.First and footers.First
  // and gives the label "first header image". Keep their order the same when changing one.
  const std::array<const char*, 3> variants{"default", "first", "even"};
  const std::array<const word::WordHeaderFooter*, 3> headerStories{headers.Default, headers.First,
                                                                   headers.Even};
  const std::array<const word::WordHeaderFooter*, 3> footerStories{footers.Default, footers.First,
                                                                   footers.Even};
  // Absent stories are null and are skipped inside Record. If one story fills two slots, its
  // drawings are reported under the label of the slot visited first.
  for (std::size_t i = 0; i < variants.size(); ++i) {
    Record(headerStories[i], frame, *options, std::string(variants[i]) + " header image", headerRunning);
    Record(footerStories[i], frame, *options, std::string(variants[i]) + " footer image", footerRunning);
  }
}

}  // namespace marlune::convert
