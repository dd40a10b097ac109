#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfWriter {

// The font resources a page registered before its furniture is drawn: the
// name of each standard face, and the resource names of its named faces.
struct PageTextFontResources {
  std::map<PdfStandardFont, std::string> Standard;
  std::set<std::string, std::less<>> Named;
};

// The standard face's resource; InvalidOperationError "PDF page text font
// resource was not registered before rendering." when the page has none.
const std::string& ResolvePageTextFontResource(const PageTextFontResources& resources, PdfStandardFont face);

// Where and how one text is written.
struct PageTextPlacement {
  PdfStandardFont BlockFace = PdfStandardFont::Helvetica;
  // The resource of the block face (or of the header's named face).
  std::string FontResource;
  double Size = 0;
  std::optional<core::OfficeColor> Color;
  double X = 0;
  double FirstBaseline = 0;
  // Each line is placed inside this width by Align (0 left, 1 centre, 2
  // right); without it every line starts at X.
  std::optional<double> AlignmentWidth;
  int Align = 0;
};

// The highlights and decoration lines of the runs, then the text in one
// text object: lines downwards from the first baseline, each run in its
// face, size, rise, scaling, spacing and colour.
void AppendPageTextRuns(std::string& content, const std::vector<PdfTextRunPtr>& runs,
                        const PageTextPlacement& placement, const PageTextFontResources& resources,
                        PdfCreateOptions& options);
// The lines of one text with their segments, baselines and pen starts,
// shared by the decorations and the text.
struct PreparedPageText {
  std::vector<PageTextLine> Lines;
  std::vector<std::vector<RichSeg>> Segments;
  std::vector<double> Baselines;
  std::vector<double> LineStarts;
};
PreparedPageText PreparePageText(const std::vector<PdfTextRunPtr>& runs, const PageTextPlacement& placement,
                                 PdfCreateOptions& options);
// Only the highlights and decoration lines.
void AppendPageTextRunDecorations(std::string& content, const PreparedPageText& text,
                                  const PageTextPlacement& placement, PdfCreateOptions& options);

}  // namespace marlune::pdf::PdfWriter
