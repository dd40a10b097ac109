#pragma once

#include <cstddef>

#include "core/office/OfficeLength.h"
#include "pdf/layout/containers/ContainerRenderScope.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// The pieces of a panel on one page or column. A fragment begins where the
// panel starts or resumes and ends at a frame advance or where the panel
// ends; each is painted with its own fill and border edges.

// Starts a fragment at y: the fill will lie under what is painted from now
// on. Returns y below the fragment's top padding.
double BeginContainerFragment(LayoutContext& context, ContainerRenderScope& scope, double y);
// Paints the fragment that ends at y: its fill under its content and its
// border, the top edge unless it continues a panel that does not pad its
// fragments, the bottom edge unless it continues on the next frame (same
// rule) or hands its bottom border to a joined panel.
void FinalizeContainerFragment(LayoutContext& context, ContainerRenderScope& scope, bool continues, double y);

// Closes the fragments of the open scopes from index from up to limit,
// innermost first, before a frame advance; and reopens them, outermost
// first, in the new frame.
void PrepareActiveContainerScopesForPageBreak(LayoutContext& context, std::size_t from, std::size_t limit);
void ResumeActiveContainerScopesOnNewPage(LayoutContext& context, std::size_t from, std::size_t limit);

struct ContainerFrame;

// The left and right margins of a panel's content frame in the parent
// options' page: inside the frame's horizontal paddings, kept on the page.
struct ContainerContentSides {
  core::OfficeLength Left;
  core::OfficeLength Right;
};
ContainerContentSides ResolveContainerContentSides(const PdfCreateOptions& parent, const PdfPanelStyle& style,
                                                   const ContainerFrame& frame);
// The width the content is laid out in between those margins, as the
// content frame gives it: measuring at this width lets a table's geometry
// prepared for the measurement serve its drawing.
double ResolveContainerContentWidth(const PdfCreateOptions& parent, const PdfPanelStyle& style,
                                    const ContainerFrame& frame);

// The content frame of the panel: those sides, above the parent's bottom
// margin by the fragment bottom inset (a sum beyond 64 bits is an
// OverflowError).
void SetContainerContentMargins(ContainerRenderScope& scope, const ContainerFrame& frame);

// The options a frame's options were copied from, through the open panels
// innermost first: a panel's content options differ from its parent's only
// in their margins, so what depends on the options but not on the margins
// keys by these.
const PdfCreateOptions* ResolveMarginSourceOptions(const LayoutContext& context,
                                                   const PdfCreateOptions* options) noexcept;

// Makes the options current and the frame width theirs.
void EnterLayoutFrame(LayoutContext& context, const PdfCreateOptionsPtr& options);

}  // namespace marlune::pdf
