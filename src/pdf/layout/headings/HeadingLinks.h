#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {

// One slice of a heading's lines as it is painted (points).
struct HeadingLinkRequest {
  const HeadingBlock* Block = nullptr;
  const std::vector<RichLine>* Lines = nullptr;
  // May be null or short: the default line height stands in.
  const std::vector<double>* Heights = nullptr;
  PdfCreateOptions* Options = nullptr;
  double FirstBaseline = 0;
  double FrameWidth = 0;
  double X = 0;
  double DefaultLineHeight = 0;
  double FontSize = 0;
  PdfStandardFont Face = PdfStandardFont::HelveticaBold;
  // The page structure element of the heading's text (tagged output).
  std::optional<std::int32_t> StructElementIndex;
};

// One link annotation over the ink of every line that shows something,
// when the heading links to a URI or a destination; nothing otherwise.
void AddHeadingLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& annotations,
                               const HeadingLinkRequest& request);

}  // namespace marlune::pdf
