#include "pdf/layout/graphics/EffectGroups.h"

#include "pdf/writer/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

bool IsSingular(const core::OfficeTransform& t) noexcept {
  return t.m11() * t.m22() == t.m12() * t.m21();
}

}  // namespace

void RenderOpaqueEffectGroupInline(LayoutContext& context, const std::function<void()>& paint,
                                   const core::OfficeTransform& transform) {
  const std::size_t first = context.currentPage->Annotations.size();
  context.content.append("q\n");
  const bool moves = transform != core::OfficeTransform::Identity();
  if (moves) {
    ContentStreamBuilder::AppendTransformMatrix(context.content, transform.m11(), transform.m12(),
                                                transform.m21(), transform.m22(), transform.offsetX(),
                                                transform.offsetY(), false);
  }
  const auto close = [&] {
    context.content.append("Q\n");
    if (moves) TransformCanvasRectangles(context.currentPage->Annotations, first, transform);
  };
  try {
    paint();
  } catch (...) {
    close();
    throw;
  }
  close();
  context.SetPageDirty(true);
}

core::OfficeTransform ConvertTopLeftCanvasTransform(double pageHeight, const core::OfficeTransform& t) {
  return core::OfficeTransform(t.m11(), -t.m12(), -t.m21(), t.m22(), t.m21() * pageHeight + t.offsetX(),
                               pageHeight * (1 - t.m22()) - t.offsetY());
}

PdfWriter::LinkAnnotation TransformRectangle(const PdfWriter::LinkAnnotation& link,
                                             const core::OfficeTransform& transform) {
  const core::OfficeTransform::Bounds bounds =
      transform.TransformRectangleBounds(link.X1, link.Y1, link.X2 - link.X1, link.Y2 - link.Y1);
  PdfWriter::LinkAnnotation moved = link;
  moved.X1 = bounds.minX;
  moved.Y1 = bounds.minY;
  moved.X2 = bounds.maxX;
  moved.Y2 = bounds.maxY;
  return moved;
}

void TransformCanvasRectangles(std::vector<PdfWriter::LinkAnnotation>& links, std::size_t first,
                               const core::OfficeTransform& transform) {
  const bool singular = IsSingular(transform);
  for (std::size_t i = links.size(); i-- > first;) {
    const PdfWriter::LinkAnnotation moved = singular ? links[i] : TransformRectangle(links[i], transform);
    if (singular || !(moved.X1 < moved.X2) || !(moved.Y1 < moved.Y2)) {
      links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    links[i] = moved;
  }
}

}  // namespace marlune::pdf
