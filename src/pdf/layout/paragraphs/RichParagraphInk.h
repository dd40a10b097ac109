#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/text/PdfInlineElement.h"

namespace marlune::pdf {

struct RichParagraphClip;

// A line of text as the painter is about to paint it: its segments, the
// origin and width it was laid out in, the pen before its first segment and
// after its last, and its baseline.
struct RichInkLine {
  const std::vector<RichSeg>* Segments = nullptr;
  double X = 0;
  double Width = 0;
  double Start = 0;
  double End = 0;
  double Baseline = 0;
};

// Told where a painted paragraph put its ink, as the painter places it (PDF
// page space of the paragraph's content, y upwards), so that checks of that
// ink never place the text a second time.
class RichParagraphInkSink {
 public:
  virtual ~RichParagraphInkSink() = default;
  // Glyphs of the segment's face shown by the command from (x, baseline),
  // the rise included, at the segment's effective size.
  virtual void Text(const RichSeg& segment, std::u16string_view text,
                    const core::fonts::PdfTextShowCommand& command, double x, double baseline) = 0;
  // A filled text background: its text's box padded by paddingX across and
  // paddingY up and down.
  virtual void Box(double x, double y, double width, double height, double paddingX, double paddingY) = 0;
  // An underline or strike-through of the style from x1 to x2 at y.
  virtual void Decoration(int style, double x1, double x2, double y) = 0;
  // A line begins: its origin and the width it was laid out in.
  virtual void Line(double x, double width) = 0;
  // A line of text begins, told whole before its segments (a Line call
  // included): whether the sink must be told the text of the line, false
  // when it settled all of its ink at once.
  virtual bool TextLine(const RichInkLine& line) = 0;
  // An inline element painted at x on the baseline, cut to the clip when one
  // is given.
  virtual void Element(const PdfInlineElement& element, double x, double baseline,
                       const std::optional<RichParagraphClip>& clip) = 0;
};

}  // namespace marlune::pdf
