/*
 * Warns about wrapped pictures that take the document flow instead of their anchored place, and
 * about placed ones that the page edge cuts. Each function uses the address of the drawing's XML
 * node as its key in a set held by the options, so a drawing met again does not warn twice. The
 * first function runs the placement qualification itself to obtain the reason, while the second
 * takes a position that is already resolved.
 */
#include "convert/anchors/NativeAnchoredImageFlow.h"

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/pictures/NativeCellImages.h"
#include "convert/sections/NativePageSetup.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

bool ReportNativeAnchoredImageWrapRefusal(const word::WordImage& picture, const pdf::PdfPageSize& pageSize,
                                          double width, double height, WordPdfExportOptions& options,
                                          const std::string& source) {
  const pugi::xml_node drawing = picture.DrawingElement();
  if (!HasNativeImageTextWrap(drawing)) return false;
  const void* identity = drawing.internal_object();
  // A drawing reported earlier answers true before any geometry work. The header and footer
  // diagnostics insert into this same set, so a warning from there counts here as well.
  if (options.AnchoredImageFlowDiagnosticsDone.contains(identity)) return true;
  // The section may be null, and the margins below are then all zero. The resolver refuses a
  // margin or column frame without a section, so zero is not taken for the margin of such a frame.
  const word::WordSection* section = word::WordParagraph::FindBodySection(
      picture.Document(), core::ooxml::NearestAncestor(drawing, core::ooxml::names::w::p));
  // Wrapped pictures keep clear of the plain margins.
  const pdf::PdfPageMargins margins = section != nullptr
                                          ? GetNativeMargins(*section, options, 0, 0)
                                          : pdf::PdfPageMargins(core::OfficeLength(), core::OfficeLength(),
                                                                core::OfficeLength(), core::OfficeLength());
  NativeAnchoredImageSource qualified;
  std::string reason;
  // A picture that qualifies leaves the set untouched and answers false, which leaves any warning
  // about its flow placement to the caller.
  if (TryResolveNativeAnchoredImageSource(drawing, section, pageSize, margins, width, height, qualified,
                                          reason))
    return false;
  options.AnchoredImageFlowDiagnosticsDone.insert(identity);
  AddNativeExportWarning(options, "native-anchored-image-wrap-approximated", source,
                         "The wrapped picture was placed in document flow. " + reason);
  return true;
}

void RecordNativeWrappedImagePageClipping(WordPdfExportOptions* options, pugi::xml_node drawing,
                                          const std::string& source, const pdf::PdfPageSize& pageSize,
                                          double width, double height,
                                          const NativeAnchoredImageGeometry& position) {
  // The insert stands last in the condition on purpose: a placement that stays on the page must
  // not use up the drawing's one report, because a later placement of it may leave the page.
  if (options == nullptr || !LeavesNativePage(position, pageSize, width, height) ||
      !options->AnchoredImageClipDiagnosticsDone.insert(drawing.internal_object()).second)
    return;
  AddNativeExportWarning(*options, "native-anchored-image-clipped", source, kNativeAnchoredImageClipped);
}

}  // namespace marlune::convert
