#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticCodes.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/paragraphs/RichParagraphInk.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// The frame a paragraph was painted in (the space of its content, from its
// top edge), whether it clips its text, the clip rectangle the text was
// painted under, when one, and the transform the content was painted under
// inside the layout's current one, when one.
struct RichPaintFrame {
  double X = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  bool Clips = false;
  std::optional<RichParagraphClip> TextClip;
  std::optional<core::OfficeTransform> Transform;
};

// Follows the ink of one painted paragraph (as a RichParagraphInkSink) and
// records what its text clip, its frame or the physical page cut away, or
// what lies outside a frame that does not clip, at most once per finding,
// at the frame's box under the label. Ink is tested against the clips by its
// glyph-outline bounds first; only ink that crosses a clip is measured by
// its filled area. Paint that cannot be measured ends the tracing and is
// recorded as unmeasured.
class RichPaintDiagnostics final : public RichParagraphInkSink {
 public:
  // None when the options carry no report: nothing would be recorded.
  static std::unique_ptr<RichPaintDiagnostics> Begin(LayoutContext& context, std::string label,
                                                     const PaintDiagnosticCodes& codes,
                                                     const RichPaintFrame& frame);
  // The same, labelled label[index]: the label is put together only for a
  // finding.
  static std::unique_ptr<RichPaintDiagnostics> Begin(LayoutContext& context, std::string label,
                                                     std::size_t index, const PaintDiagnosticCodes& codes,
                                                     const RichPaintFrame& frame);

  RichPaintDiagnostics(LayoutContext& context, std::string label, const PaintDiagnosticCodes& codes,
                       const RichPaintFrame& frame);
  ~RichPaintDiagnostics() override;

  void Line(double x, double width) override;
  bool TextLine(const RichInkLine& line) override;
  void Text(const RichSeg& segment, std::u16string_view text, const core::fonts::PdfTextShowCommand& command,
            double x, double baseline) override;
  void Box(double x, double y, double width, double height, double paddingX, double paddingY) override;
  void Decoration(int style, double x1, double x2, double y) override;
  void Element(const PdfInlineElement& element, double x, double baseline,
               const std::optional<RichParagraphClip>& clip) override;

  // Records the findings: the unmeasured reason, then the clipped findings,
  // then the overflow unless the page cut the paint.
  void ReportRichPaintDiagnostics();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace marlune::pdf
