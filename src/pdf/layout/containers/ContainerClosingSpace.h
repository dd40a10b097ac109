#pragma once

namespace marlune::pdf {

struct RichLine;
class PdfPanelStyle;

// The space the enclosing panels need below the content being placed when
// that content is their last: Height must remain free below it, and with
// RequiresFullAdvance a panel closes in full, so its line is admitted with
// its plain height and the spacing after counts.
struct ContainerClosingSpace {
  double Height = 0;
  bool RequiresFullAdvance = false;

  // This space with one more enclosing panel: its unreserved closing
  // padding, and its spacing after once a panel inside it closes in full.
  ContainerClosingSpace Include(const PdfPanelStyle* style) const;
  // The height a last line needs with this space below it.
  double GetTextHeight(const RichLine& lastLine, double lineHeight, double extra, double fitValue) const;
};

}  // namespace marlune::pdf
