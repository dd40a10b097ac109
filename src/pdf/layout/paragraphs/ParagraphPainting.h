#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/layout/glyphs/RichBarTabDecorations.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/paragraphs/RichParagraphInk.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// One slice of a paragraph's wrapped lines that lies on one page. Lists
// that are null (or shorter than the lines) fall back to the frame values;
// a missing height is the default line height.
struct RichParagraphPaintRequest {
  // The page content to append to.
  std::string* Content = nullptr;
  const RichParagraphBlock* Block = nullptr;
  const std::vector<RichLine>* Lines = nullptr;
  const std::vector<double>* Heights = nullptr;
  PdfCreateOptions* Options = nullptr;
  double FirstBaseline = 0;
  double FontSize = 0;
  // The height of lines without an entry, and the text leading.
  double DefaultLineHeight = 0;
  // Receives the text links; may be null when the slice has none.
  std::vector<PdfWriter::LinkAnnotation>* Annotations = nullptr;
  // The page the slice is painted on: inline pictures are recorded there.
  PdfWriter::Page* Page = nullptr;
  // The page whose used fonts receive the faces inline elements show their
  // leading text in; null: Page.
  PdfWriter::Page* FontUsagePage = nullptr;
  // Given, the text object is cut from Content after it is painted and
  // handed here as an action that appends it to Content when run; the
  // backgrounds, decorations and bar-tab rules stay in Content.
  std::function<void(std::function<void()>)> ContentSink;
  // Text of inline form fields becomes widgets of the page instead of
  // painted text (it needs the page).
  bool CaptureFormFields = false;
  // The frame; absent values come from the options' margins.
  std::optional<double> X;
  std::optional<double> Width;
  // The first line's origin and width (first fragment of a paragraph only).
  std::optional<double> FirstLineX;
  std::optional<double> FirstLineWidth;
  // Per-line overrides.
  const std::vector<std::optional<PdfAlign>>* LineAlignments = nullptr;
  const std::vector<double>* XOffsets = nullptr;
  const std::vector<double>* Widths = nullptr;
  const std::vector<double>* RowGaps = nullptr;
  // An enclosing ActualText span is open: shows open none of their own.
  bool InsideActualText = false;
  // The paint stands inside a marked-content sequence already: inline boxes
  // open no figure span of their own.
  bool InsideMarkedContent = false;
  // The tag and marked-content id the text is marked with (tagged output: an
  // element of Page owns the id); without an id the text is not marked.
  std::u16string_view StructureTag;
  std::optional<std::int32_t> MarkedContentId;
  // The paragraph's standard face for the baseline; absent: the options'
  // default font.
  std::optional<PdfStandardFont> BaseFont;
  // ExtGState resources wrapped around the text object and the decorations.
  std::optional<std::string> TextGraphicsState;
  std::optional<std::string> DecorationGraphicsState;
  // Lines of the same paragraph follow this slice: its last line is not the
  // paragraph's last.
  bool Continues = false;
  // Spacing placed before the slice and after it (bar-tab rules reach into it).
  double SpacingBefore = 0;
  double SpacingAfter = 0;
  // Bar-tab rules are cut at this rectangle.
  std::optional<RichClipRectangle> BarTabClip;
  // Told where the text, backgrounds, decorations and inline elements were
  // painted; may be null.
  RichParagraphInkSink* Ink = nullptr;
  // Whether Block's runs break only at zero-width spaces, when the caller
  // knows it already (a paragraph painted page by page asks once); absent,
  // the painter reads the runs.
  std::optional<bool> BreaksOnlyAtZeroWidthSpaces;
};

// Paints the slice: highlight rectangles, one text object with every line
// (inside the marked-content sequence of its tag and id, when marked),
// underlines and strike-throughs, then bar-tab rules; text links go to the
// annotation list, bound to the page element of marked text. Errors
// propagate and leave what was appended before.
void WriteRichParagraph(const RichParagraphPaintRequest& request);

// Whether the segment is written in a standard font with single-byte
// WinAnsi codes (the only text the word-spacing operator acts on).
bool UsesSimpleFontText(const RichSeg& segment, PdfCreateOptions& options);

// Lines composed of row fragments split into one paint row per fragment.
struct RichPaintRows {
  std::vector<RichLine> Lines;
  std::vector<double> Heights;
  std::vector<double> Offsets;
  std::vector<double> Widths;
  std::vector<double> Gaps;
};
struct RichPaintRowsRequest {
  const std::vector<RichLine>* Lines = nullptr;
  const std::vector<double>* Heights = nullptr;
  const std::vector<double>* RowGaps = nullptr;
  const std::vector<double>* Widths = nullptr;
  const std::vector<double>* XOffsets = nullptr;
  std::optional<double> FirstLineWidth;
  std::optional<double> FirstLineX;
  double FrameWidth = 0;
  double FrameX = 0;
  double DefaultLineHeight = 0;
};
// None when no line holds fragments.
std::optional<RichPaintRows> ExpandRichPaintRows(const RichPaintRowsRequest& request);

}  // namespace marlune::pdf
