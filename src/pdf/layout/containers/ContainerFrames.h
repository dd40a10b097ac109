#pragma once

#include <memory>

#include "pdf/layout/containers/ContainerRenderScope.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

inline constexpr const char* kContainerContentWidthMessage =
    "Container padding must leave positive content width.";

// The container's own style, or when it asks for the default one the
// options' default panel style (else its own). At the start of a frame a
// style with a page-start top padding gives its frame-start copy.
std::shared_ptr<const PdfPanelStyle> ResolveContainerStyle(const LayoutContext& context,
                                                           const ContainerBlock& block);
// The style before the frame-start rule: what keep rules read.
const PdfPanelStyle& ResolveContainerBaseStyle(const LayoutContext& context, const ContainerBlock& block);

// The width less the indents; with a maximum width at most that.
double ResolveContainerAvailableWidth(const PdfPanelStyle& style, double width);
double ResolveContainerOuterWidth(const PdfPanelStyle& style, double width);

// The panel frame in the available width from the left edge: its outer
// width, placed by the style's alignment, its content inside the paddings.
// ArgumentErrors for a style that fails its checks and for a content width
// of 0.001 or less.
ContainerFrame ResolveContainerFrame(const PdfPanelStyle& style, double width, double left);
// False, instead of the errors, when the paddings leave no content width.
bool TryResolveContainerFrame(const PdfPanelStyle& style, double width, double left, ContainerFrame& frame);

// The spacing after, cut to the room when the style limits it.
double GetContainerSpacingAfter(const PdfPanelStyle& style, double room);

// While a panel's content is measured, the room its paddings take: in the
// current frame its top padding and the larger of its bottom inset and
// padding; on a continuation frame its continuation top padding and its
// bottom inset. Restored when the scope ends, also by an error.
class ContainerPaddingReservation {
 public:
  ContainerPaddingReservation(LayoutContext& context, const PdfPanelStyle& style, bool continuation);
  ~ContainerPaddingReservation();
  ContainerPaddingReservation(const ContainerPaddingReservation&) = delete;
  ContainerPaddingReservation& operator=(const ContainerPaddingReservation&) = delete;

 private:
  LayoutContext& context_;
  double padding_;
  double top_;
  double border_;
};

}  // namespace marlune::pdf
