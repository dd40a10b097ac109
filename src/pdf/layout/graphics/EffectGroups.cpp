/*
 * Paints content under a transform, opacity and blend mode, either inline between "q" and "Q" or
 * as a page group of its own that a token in the content stands for. Annotations, form fields and
 * image bounds are kept outside the content, so no matrix in it reaches them. Both ways therefore
 * count these records before painting and transform those added since. While a group is painted,
 * the canvas transform holds the path from its coordinates to the page, from which the bounds of
 * nested groups are found.
 */
#include "pdf/layout/graphics/EffectGroups.h"

#include <cstddef>
#include <string>
#include <utility>

#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

// Compares the two products of the determinant exactly, without a tolerance: scales 0 and 2 are
// singular, while a tiny scale is not and is left to the tests for an empty box.
bool IsSingular(const core::OfficeTransform& t) noexcept {
  return t.m11() * t.m22() == t.m12() * t.m21();
}

// Puts the group's transform in front of the canvas transform while the
// group is painted, and the outer one back on every exit. What a group
// holds may reach past the page (the page clips it), so the group depth
// rises while it is painted.
class CanvasTransformScope {
 public:
  CanvasTransformScope(LayoutContext& context, const core::OfficeTransform& transform)
      : context_(context), saved_(context.canvasTransform) {
    // The group's own transform applies first and the outer one after it, so nested groups build
    // up the whole path to the page.
    context.canvasTransform = transform.Then(saved_);
    ++context.canvasGroupDepth;
  }
  ~CanvasTransformScope() {
    --context_.canvasGroupDepth;
    context_.canvasTransform = saved_;
  }
  CanvasTransformScope(const CanvasTransformScope&) = delete;
  CanvasTransformScope& operator=(const CanvasTransformScope&) = delete;

 private:
  LayoutContext& context_;
  core::OfficeTransform saved_;
};

// The box around each transformed rectangle from the end down to first,
// so that removing keeps the indices in front valid.
template <typename Annotation>
void TransformRectangles(std::vector<Annotation>& annotations, std::size_t first,
                         const core::OfficeTransform& transform) {
  // A singular transform flattens every rectangle to a line or a point, so all entries from first
  // on are removed.
  const bool singular = IsSingular(transform);
  for (std::size_t i = annotations.size(); i-- > first;) {
    const AnnotationCorners corners = CornersOf(annotations[i]);
    const core::OfficeTransform::Bounds bounds =
        singular ? core::OfficeTransform::Bounds{}
                 : transform.TransformRectangleBounds(corners.X1, corners.Y1, corners.X2 - corners.X1,
                                                      corners.Y2 - corners.Y1);
    // The negated tests also remove a box whose bounds are NaN.
    if (singular || !(bounds.minX < bounds.maxX) || !(bounds.minY < bounds.maxY)) {
      annotations.erase(annotations.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // corners is const, yet these writes reach the annotation, because its members refer to the
    // annotation's own coordinates.
    corners.X1 = bounds.minX;
    corners.Y1 = bounds.minY;
    corners.X2 = bounds.maxX;
    corners.Y2 = bounds.maxY;
  }
}

// What the nested paint added outside the content: annotations, form
// widgets and pictures drawn from their records.
struct PageObjectCounts {
  PageAnnotationCounts Annotations;
  std::size_t Fields = 0;
  std::size_t Images = 0;

  // Taken before painting and used with Transform afterwards on the same page: entries up to the
  // counts were there already and keep their place.
  static PageObjectCounts Of(const PdfWriter::Page& page) noexcept {
    return {PageAnnotationCounts::Of(page), page.FormFields.size(), page.Images.size()};
  }
  void Transform(PdfWriter::Page& page, const core::OfficeTransform& transform) const {
    TransformCanvasAnnotations(page, Annotations, transform);
    TransformCanvasFormFields(page.FormFields, Fields, transform);
    TransformCanvasPageImageBounds(page.Images, Images, transform);
  }
};

}  // namespace

void RenderOpaqueEffectGroupInline(LayoutContext& context, const std::function<void()>& paint,
                                   const core::OfficeTransform& transform) {
  const PageObjectCounts counts = PageObjectCounts::Of(*context.currentPage);
  context.content.append("q\n");
  // An identity writes no matrix and leaves the records as they are; the "q" and "Q" pair is
  // written all the same.
  const bool moves = transform != core::OfficeTransform::Identity();
  if (moves) {
    ContentStreamBuilder::AppendTransformMatrix(context.content, transform.m11(), transform.m12(),
                                                transform.m21(), transform.m22(), transform.offsetX(),
                                                transform.offsetY(), false);
  }
  const auto close = [&] {
    context.content.append("Q\n");
    if (moves) counts.Transform(*context.currentPage, transform);
  };
  // The canvas scope ends with the try block, so the outer transform is back before close runs. A
  // failing paint still gets its "Q", and the records it had added are moved as well, before the
  // error goes on.
  try {
    const CanvasTransformScope canvas(context, transform);
    paint();
  } catch (...) {
    close();
    throw;
  }
  close();
  context.SetPageDirty(true);
}

void RenderEffectGroup(LayoutContext& context, core::drawing::OfficeBlendMode blendMode, bool forced,
                       const std::function<void()>& paint, double opacity,
                       const core::OfficeTransform& transform) {
  const core::OfficeTransform placement =
      ConvertTopLeftCanvasTransform(context.currentOptions->PageHeight().ToPoints(), transform);
  // Tagged output keeps an opaque group of page content as a group of its
  // own, so its content stays one unit in the page's reading order.
  const bool keepsTaggedGroup =
      context.options->TaggedStructureMode == PdfTaggedStructureMode::CatalogMarkers &&
      !context.suppressNestedMarkedContent && !context.insideMaskContent;
  // The inline way needs all of these: with opacity 1, normal blending and mask content around it
  // an unforced group is painted inline, while opacity 0.5 or a forced call records a group.
  if (!forced && opacity >= 1 && blendMode == core::drawing::OfficeBlendMode::Normal && !keepsTaggedGroup) {
    RenderOpaqueEffectGroupInline(context, paint, placement);
    return;
  }
  const PageObjectCounts counts = PageObjectCounts::Of(*context.currentPage);
  std::optional<std::string> state = EnsureGraphicsState(context, blendMode, opacity, opacity);
  // Content from here on belongs to the group. If 500 characters stood before and 1200 after
  // painting, the last 700 are stored and the content is cut back to 500 before the token is
  // appended.
  const std::size_t start = context.content.size();
  {
    const CanvasTransformScope canvas(context, placement);
    paint();
  }
  PdfWriter::Page& page = *context.currentPage;
  PdfWriter::PageEffectGroup group;
  group.Content = context.contentStore->Store(context.content.substr(start));
  context.content.resize(start);
  // Has to come after the canvas scope has ended, since the placement is joined to the outer
  // transform here; inside the scope it would count twice.
  const core::OfficeTransform::Bounds bounds = ResolveEffectGroupBounds(context, placement);
  group.Left = bounds.minX;
  group.Bottom = bounds.minY;
  group.Right = bounds.maxX;
  group.Top = bounds.maxY;
  // Nested groups are already in the list, so the number is free: with two of them on a page
  // without other groups, they hold 1 and 2 and this one gets 3.
  group.Token = PdfWriter::EffectGroupToken(page.EffectGroups.size() + 1);
  group.Placement = placement;
  group.IsOpacityData = context.opacityData;
  group.GraphicsStateName = std::move(state);
  // The token is copied into the content before the group that holds it is moved away.
  context.content.append(group.Token);
  page.EffectGroups.push_back(std::move(group));
  counts.Transform(page, placement);
  context.SetPageDirty(true);
}

core::OfficeTransform::Bounds ResolveEffectGroupBounds(const LayoutContext& context,
                                                       const core::OfficeTransform& transform) {
  const double width = context.currentOptions->PageWidth().ToPoints();
  const double height = context.currentOptions->PageHeight().ToPoints();
  core::OfficeTransform inverse;
  // The page's rectangle is carried back into the group's coordinates: on a 600 x 800 page a scale
  // of 2 gives 300 x 400, as nothing beyond that shows. Without an inverse, the page's own box is
  // used.
  if (!transform.Then(context.canvasTransform).TryInvert(inverse)) return {0, 0, width, height};
  return inverse.TransformRectangleBounds(0, 0, width, height);
}

core::OfficeTransform ConvertTopLeftCanvasTransform(double pageHeight, const core::OfficeTransform& t) {
  // The same transform with y flipped before and after it. On a page 800 high a move by (10, 20)
  // becomes (10, -20), and a scale of 2 gets a y offset of -800, so the top edge stays put: 2 *
  // 800 - 800 = 800.
  return core::OfficeTransform(t.m11(), -t.m12(), -t.m21(), t.m22(), t.m21() * pageHeight + t.offsetX(),
                               pageHeight * (1 - t.m22()) - t.offsetY());
}

PdfWriter::LinkAnnotation TransformRectangle(const PdfWriter::LinkAnnotation& link,
                                             const core::OfficeTransform& transform) {
  const core::OfficeTransform::Bounds bounds =
      transform.TransformRectangleBounds(link.X1, link.Y1, link.X2 - link.X1, link.Y2 - link.Y1);
  // Works on a copy and, unlike the list versions below, keeps a link whose box has become empty.
  // The box encloses the turned corners, so a slanted link covers more than its original area.
  PdfWriter::LinkAnnotation moved = link;
  moved.X1 = bounds.minX;
  moved.Y1 = bounds.minY;
  moved.X2 = bounds.maxX;
  moved.Y2 = bounds.maxY;
  return moved;
}

// As in the overloads that follow, entries without area are erased, so an index kept beyond first
// may no longer fit afterwards.
void TransformCanvasRectangles(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first,
                               const core::OfficeTransform& transform) {
  TransformRectangles(links, first, transform);
}

void TransformCanvasRectangles(std::vector<PdfWriter::TextAnnotation>& notes, std::size_t first,
                               const core::OfficeTransform& transform) {
  TransformRectangles(notes, first, transform);
}

void TransformCanvasRectangles(std::vector<PdfWriter::FreeTextAnnotation>& texts, std::size_t first,
                               const core::OfficeTransform& transform) {
  TransformRectangles(texts, first, transform);
}

void TransformCanvasRectangles(std::vector<PdfWriter::HighlightAnnotation>& highlights, std::size_t first,
                               const core::OfficeTransform& transform) {
  TransformRectangles(highlights, first, transform);
}

void TransformCanvasAnnotations(PdfWriter::Page& page, const PageAnnotationCounts& first,
                                const core::OfficeTransform& transform) {
  TransformRectangles(page.Annotations, first.Links, transform);
  TransformRectangles(page.TextAnnotations, first.Texts, transform);
  TransformRectangles(page.FreeTextAnnotations, first.FreeTexts, transform);
  TransformRectangles(page.HighlightAnnotations, first.Highlights, transform);
}

void TransformCanvasPageImageBounds(std::vector<PdfWriter::PageImage>& images, std::size_t first,
                                    const core::OfficeTransform& transform) {
  // Changes the recorded bounds alone, as the picture itself is drawn at its token under the
  // group's matrix. No entry is removed.
  for (std::size_t i = first; i < images.size(); ++i) {
    const core::OfficeTransform::Bounds bounds = EffectivePageImageBounds(images[i]);
    images[i].PlacedBounds = transform.TransformRectangleBounds(
        bounds.minX, bounds.minY, bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
  }
}

void TransformCanvasRectangle(PdfWriter::FormFieldAnnotation& field, const core::OfficeTransform& transform) {
  // The appearance follows only an even, upright scale: 1.5 both ways multiplies it by 1.5, a
  // plain move by 1, while scales of 2 and 3, a turn or a mirroring leave it alone.
  if (transform.m11() > 0 && transform.m11() == transform.m22() && transform.m12() == 0 &&
      transform.m21() == 0)
    field.AppearanceScale *= transform.m11();
  const auto move = [&](auto& box) {
    const core::OfficeTransform::Bounds bounds =
        transform.TransformRectangleBounds(box.X1, box.Y1, box.X2 - box.X1, box.Y2 - box.Y1);
    box.X1 = bounds.minX;
    box.Y1 = bounds.minY;
    box.X2 = bounds.maxX;
    box.Y2 = bounds.maxY;
  };
  move(field);
  // Radio widgets carry boxes of their own, so they have to move along with the field.
  for (PdfWriter::RadioButtonWidgetAnnotation& widget : field.RadioWidgets) move(widget);
}

void TransformCanvasFormFields(std::vector<PdfWriter::FormFieldAnnotation>& fields, std::size_t first,
                               const core::OfficeTransform& transform) {
  // Fields stay in the list even when their box loses its area, so indices into it remain valid.
  for (std::size_t i = first; i < fields.size(); ++i) TransformCanvasRectangle(fields[i], transform);
}

}  // namespace marlune::pdf
