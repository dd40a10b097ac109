#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/lines/RichTextRowFrame.h"
#include "pdf/layout/lines/TextExclusion.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Small services the block renderers share: plain text lines, the fonts a
// text uses on the current page, the first baseline below a top edge, named
// destinations and the free intervals of a row beside pictures.

// Lines of one font written as one text object.
struct PlainLinesRequest {
  std::string FontResourceName;
  PdfTextRun::FeatureSettingsPtr Features;
  std::optional<core::fonts::PdfNamedFontFace> NamedFace;
  std::optional<core::OfficeColor> Color;
  PdfAlign Alignment = PdfAlign::Left;
  const std::vector<std::u16string>* Lines = nullptr;
  double FirstBaselineY = 0;
  double AvailableWidth = 0;
  double X = 0;
  double Leading = 0;
  double FontSize = 0;
  // The marked-content sequence the text object stands in (tagged output);
  // without an id the lines are not marked.
  std::u16string_view StructureTag;
  std::optional<std::int32_t> MarkedContentId;
};
// Starts a page when none is open and marks it dirty.
void WriteLinesInternal(LayoutContext& context, const PlainLinesRequest& request);

// Records the faces of the runs (bold forced when asked) on the current
// page: registered named families by face, everything else by standard
// face, with the page's and the context's bold and italic flags. An empty
// or blank family key or name of a named family is an ArgumentError.
void MarkRichFonts(LayoutContext& context, const PdfRunList& runs, bool forceBold = false);
// MarkRichFonts in two steps, for runs marked on several pages: the runs
// styled and split into their fallback families once (starting a page when
// none is open), then their faces recorded on each page.
std::vector<PdfTextRunPtr> NormalizeRichFontRuns(LayoutContext& context, const PdfRunList& runs,
                                                 bool forceBold = false);
void MarkNormalizedRichFonts(LayoutContext& context, const std::vector<PdfTextRunPtr>& normalized,
                             bool forceBold = false);
// Starts a page when none is open.
void MarkSimpleFont(LayoutContext& context, PdfStandardFont face);

// top − the face's ascender at the size, through the current options.
double FirstTextBaselineFromTop(LayoutContext& context, PdfStandardFont face, double top, double fontSize);

// Destinations on the current page (started when none is open): a bookmark
// block's, and a name with or without an anchor object.
void AddNamedDestination(LayoutContext& context, const std::u16string& bookmarkName, double y);
void AddNamedDestinationName(LayoutContext& context, const std::u16string& name, bool hasAnchor, double y);

// The free intervals of a row of the height starting at top, moved down
// below exclusions until one interval is at least minimumWidth wide (or
// the frame itself is narrower). Fails with an InvalidOperationError when
// the row cannot move further.
RichTextRowFrame ResolveTextRowFrame(const std::vector<TextExclusion>& exclusions, double frameX,
                                     double frameWidth, double top, double rowHeight, double minimumWidth);

}  // namespace marlune::pdf
