#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// A clip rectangle given by its left and top edge (PDF y upwards).
struct RichClipRectangle {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

// The bar tab rules of the lines of one paragraph and where they lie.
struct RichBarTabDecorationRequest {
  std::string* Content = nullptr;
  const std::vector<RichLine>* Lines = nullptr;
  std::optional<RichClipRectangle> Clip;
  std::optional<std::string> GraphicsState;
  // Wrap the rules in an artifact span of the layout.
  bool Artifact = false;
  // The paragraph's spacing above its first and below its last line; each
  // line adds its own extension.
  double SpacingBefore = 0;
  double SpacingAfter = 0;
  // The face whose ascender tops the rules; absent: the options' default font.
  std::optional<PdfStandardFont> Font;
  PdfCreateOptions* Options = nullptr;
  double FontSize = 0;
  // The nominal baseline of the first line.
  double FirstBaseline = 0;
  // Per-line advances; lines beyond the list advance by the leading.
  const std::vector<double>* Advances = nullptr;
  double Leading = 0;
  // Per-line downward offsets, read by line index; null for none.
  const std::vector<double>* VerticalOffsets = nullptr;
  // The line origins as ResolveRichLineXOrigin takes them.
  const std::vector<double>* XOffsets = nullptr;
  std::optional<double> FirstLineX;
  double BodyX = 0;
};

// Draws every bar stop of every line as a vertical rule from the line's top
// down by its bar height, reaching into the paragraph spacing on its first
// and last line and cut at the clip. Writes nothing, not even a state
// save, when no line has bar stops.
void AppendRichBarTabDecorations(const RichBarTabDecorationRequest& request);

}  // namespace marlune::pdf
