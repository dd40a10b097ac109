#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"
#include "word/drawings/smartart/WordSmartArt.h"

namespace marlune::word::WordSmartArtDrawingRenderer {

// The family of every node text, in bold; the converter registers it for a
// document that holds a diagram.
inline constexpr char16_t kNodeFontFamily[] = u"Calibri";

struct SmartArtSize {
  double Width = 0;
  double Height = 0;
};

// One diagram as a vector drawing (points, origin top left, y down): the
// shapes Word persisted when they carry every node text, else the node
// texts laid out as the diagram's process, cycle or hierarchy, else as a
// list. kind tells which ("persisted", "process", "cycle", "hierarchy",
// "text"); null and "unavailable" without nodes and persisted shapes.
// Errors of the model pass through; a cancelled token ends the call.
std::unique_ptr<core::drawing::OfficeDrawing> CreateDrawing(const WordSmartArt& smartArt, std::string& kind,
                                                            const core::CancellationToken& cancellation);

// Every non-blank node text has a persisted shape of its own with that text.
bool HasAllNodeText(const std::vector<WordSmartArtPersistedShape>& shapes,
                    const std::vector<std::u16string>& texts);
bool IsHorizontalProcessSmartArt(const WordSmartArt& smartArt);
bool IsCycleSmartArt(const WordSmartArt& smartArt);
bool IsHierarchySmartArt(const WordSmartArt& smartArt);
// The drawing's extent (wp:inline, else wp:anchor), when both sides are above 0.
std::optional<SmartArtSize> TryGetSmartArtSize(const WordSmartArt& smartArt);
// The persisted shapes scaled into width × height; false, drawing nothing,
// when there are none, they span nothing or one preset is unknown.
bool TryAddSmartArtPersistedLayoutDrawing(const std::vector<WordSmartArtPersistedShape>& shapes,
                                          core::drawing::OfficeDrawing& drawing, double width, double height);

}  // namespace marlune::word::WordSmartArtDrawingRenderer
