/*
 * Composites a nested scene onto the page, with or without a soft mask. With a mask the order is
 * fixed: the mask is checked, recorded as a page group, and then named by the masked group painted
 * after it. The steps share the page's content buffer and its list of effect groups, and rely on
 * the group just rendered being the last in that list. Opacity and blend mode are held back from
 * the masked group and applied around it.
 */
#include "pdf/layout/graphics/DrawingEffectGroups.h"

#include <cstddef>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeBlendMode;
using core::drawing::OfficeDrawingSoftMask;
using core::drawing::OfficeSoftMaskMode;

// The backdrop is judged by its alpha alone, and the luminosity standard matters only in
// luminosity mode; an alpha mask passes whatever standard it names.
void RequirePaintableMask(const OfficeDrawingSoftMask& mask) {
  if (mask.Backdrop().A() != 0)
    throw core::NotSupportedError("PDF drawing masks require a transparent backdrop.");
  if (mask.Mode() == OfficeSoftMaskMode::Luminosity &&
      mask.LuminosityStandard() != core::drawing::OfficeSoftMaskLuminosityStandard::PdfDeviceRgb) {
    throw core::NotSupportedError(
        "PDF luminosity drawing masks require the PdfDeviceRgb luminosity standard.");
  }
}

// While a mask is painted: its content stays out of the page (only the group
// it records remains), it opens no marked content and places no links, a
// luminosity mask's colours are opacity data, and the canvas is the masked
// group's. All of it is put back on every exit.
class MaskPaintScope {
 public:
  // The members copy the context's state before the body changes it, which is what lets the
  // destructor restore it. With no page open the link count is 0.
  MaskPaintScope(LayoutContext& context, bool luminosity, const core::OfficeTransform& groupPlacement)
      : context_(context),
        length_(context.content.size()),
        links_(context.currentPage ? context.currentPage->Annotations.size() : 0),
        suppressNestedMarkedContent_(context.suppressNestedMarkedContent),
        insideMaskContent_(context.insideMaskContent),
        opacityData_(context.opacityData),
        canvasTransform_(context.canvasTransform) {
    context.suppressNestedMarkedContent = true;
    context.insideMaskContent = true;
    // An alpha mask nested in a luminosity mask keeps the flag, because its colours still end up
    // as opacity data.
    context.opacityData = opacityData_ || luminosity;
    context.canvasTransform = groupPlacement.Then(canvasTransform_);
  }
  ~MaskPaintScope() {
    // Cutting back to the length at entry drops what the mask wrote, its group's placeholder
    // included. The entry in the page's effect groups is not touched, so the masked group can
    // still name it.
    context_.content.resize(length_);
    if (context_.currentPage) {
      std::vector<PdfWriter::LinkAnnotation>& links = context_.currentPage->Annotations;
      if (links.size() > links_)
        links.erase(links.begin() + static_cast<std::ptrdiff_t>(links_), links.end());
    }
    context_.suppressNestedMarkedContent = suppressNestedMarkedContent_;
    context_.insideMaskContent = insideMaskContent_;
    context_.opacityData = opacityData_;
    context_.canvasTransform = canvasTransform_;
  }
  MaskPaintScope(const MaskPaintScope&) = delete;
  MaskPaintScope& operator=(const MaskPaintScope&) = delete;

 private:
  LayoutContext& context_;
  std::size_t length_;
  std::size_t links_;
  bool suppressNestedMarkedContent_;
  bool insideMaskContent_;
  bool opacityData_;
  core::OfficeTransform canvasTransform_;
};

// Records the mask's scene as a group in the masked group's space and
// returns its index among the page's groups.
std::size_t RecordMaskGroup(LayoutContext& context, const OfficeDrawingSoftMask& mask, double left,
                            double top, const core::OfficeTransform& groupTransform,
                            DrawingTextMetricsState& state) {
  // The scope lasts until return, so the mask's content is trimmed only after both groups are
  // complete.
  const double pageHeight = context.currentOptions->PageHeight().ToPoints();
  const MaskPaintScope scope(context, mask.Mode() == OfficeSoftMaskMode::Luminosity,
                             ConvertTopLeftCanvasTransform(pageHeight, groupTransform));
  const core::OfficeTransform maskTransform = ToTopLeftPageTransform(context, left, top, mask.Transform());
  // The outer group is requested even though it is opaque and of normal blend, so there is an
  // entry to point at. The inner call carries the mask's own transform and may paint inline.
  // Groups nested in the mask are expected before the outer one in the list, hence the last index.
  RenderEffectGroup(
      context, OfficeBlendMode::Normal, true,
      [&] {
        RenderEffectGroup(
            context, OfficeBlendMode::Normal, false,
            [&] { DrawDrawingElements(context, mask.Drawing(), left, top, &state); }, 1, maskTransform);
      },
      1, core::OfficeTransform::Identity());
  return context.currentPage->EffectGroups.size() - 1;
}

}  // namespace

// An unmasked group takes its opacity, blend mode and transform in a single call. A masked one
// needs up to three groups: the mask, the masked content and an outer group for opacity and
// blending.
void DrawDrawingEffectAt(LayoutContext& context, const core::drawing::OfficeDrawingEffectGroup& group,
                         double left, double top, DrawingTextMetricsState& state) {
  const core::OfficeTransform transform = ToTopLeftPageTransform(context, left, top, group.Transform());
  const auto paint = [&] { DrawDrawingElements(context, group.Drawing(), left, top, &state); };
  const OfficeDrawingSoftMask* mask = group.SoftMask().get();
  if (!mask) {
    RenderEffectGroup(context, group.BlendMode(), false, paint, group.Opacity(), transform);
    return;
  }
  // This must stay ahead of recording the mask, which already adds to the page.
  RequirePaintableMask(*mask);
  // An index is kept rather than a reference, since painting the content can add groups and move
  // the list's storage.
  const std::size_t maskGroup = RecordMaskGroup(context, *mask, left, top, transform, state);
  // Measured after the mask's content has been trimmed, so the text from here on is just the
  // masked group's placeholder.
  const std::size_t start = context.content.size();
  RenderEffectGroup(context, OfficeBlendMode::Normal, true, paint, 1, transform);
  PdfWriter::PageEffectGroup& masked = context.currentPage->EffectGroups.back();
  masked.SoftMask = maskGroup;
  masked.SoftMaskMode = mask->Mode();
  // At opacity 1 with normal blend the masked group is already final; at 0.5 it goes on to be
  // wrapped. The masked reference must not be used past this point, as the next group may move the
  // list's storage.
  if (group.Opacity() >= 1 && group.BlendMode() == OfficeBlendMode::Normal) return;
  // The opacity and blend mode apply to the masked result: an outer group
  // around the masked group's placeholder carries them.
  const std::string placeholder = context.content.substr(start);
  // The placeholder is removed before the outer group writes it again; left in place, the masked
  // content would be painted twice.
  context.content.resize(start);
  RenderEffectGroup(
      context, group.BlendMode(), true, [&] { context.content.append(placeholder); }, group.Opacity(),
      core::OfficeTransform::Identity());
}

}  // namespace marlune::pdf
