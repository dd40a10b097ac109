/*
 * Turns chained calls into changes on the options object, for the side fixed at construction.
 * Appearance setters check their value and write it at once, without regard to a variant. Zones
 * and shapes are built and checked first, then stored through a short-lived PdfHeaderFooter for
 * the chosen variant. Content from a factory is only wrapped here: the factory runs later, when
 * the running content is asked for with a page's context.
 */
#include "pdf/model/running/PdfHeaderFooterBuilder.h"

#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/running/PdfHeaderFooter.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"

namespace marlune::pdf {

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::SetContent(ContentFactory build, double distance, double gap,
                                                           PdfRunningContentVariant variant) {
  // An empty factory is refused now; otherwise it would fail only when the stored content is first
  // built.
  if (!build) PdfArgument::ThrowNull("build");
  PdfArgument::NonNegative(distance, "distance");
  PdfArgument::NonNegative(gap, "gap");
  // The lambda captures the document pointer and not the builder, so the builder may be gone when
  // it runs. The document must still be alive then.
  PdfDocument* document = document_;
  auto materialize = [document, build = std::move(build)](const PdfRunningContentContext& context) {
    auto content = build(context);
    // Tested on each call, because a factory may return a callback for one context and an empty
    // one for another.
    if (!content) throw core::InvalidOperationError("Running PDF content factory returned null.");
    return document->BuildFlowBlocks(content);
  };
  options_->SetRunningContent(
      std::make_shared<const PdfRunningContent>(std::move(materialize), distance, gap, true), header_,
      variant);
  return *this;
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::Color(const core::OfficeColor& color) {
  (header_ ? options_->HeaderColor : options_->FooterColor) = color;
  return *this;
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::StandardFont(PdfStandardFont font) {
  // Choosing a standard font also drops the family set earlier on the same side, so the two do not
  // stay set together. The other side keeps its own font and family.
  if (header_) {
    options_->SetHeaderFont(font);
    options_->SetHeaderFontFamily(std::nullopt);
  } else {
    options_->SetFooterFont(font);
    options_->SetFooterFontFamily(std::nullopt);
  }
  return *this;
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::FontSize(core::OfficeLength size) {
  // A size of zero is refused here, whereas Offset below accepts zero.
  PdfArgument::PositiveLength(size, "size");
  if (header_) {
    options_->SetHeaderFontSize(size);
  } else {
    options_->SetFooterFontSize(size);
  }
  return *this;
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::Offset(core::OfficeLength offset) {
  // The check looks at the value in points, but the length is stored as it was given.
  PdfArgument::NonNegative(offset.ToPoints(), "offset");
  if (header_) {
    options_->SetHeaderOffset(offset);
  } else {
    options_->SetFooterOffset(offset);
  }
  return *this;
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::Zones(PdfRunningContentVariant variant,
                                                      const ZoneCallback& left, const ZoneCallback& center,
                                                      const ZoneCallback& right) {
  // Every list is built before anything is stored.
  auto build = [](const ZoneCallback& callback) -> std::optional<PdfFooterSegmentList> {
    // An unset callback means no list, while a callback that adds nothing means an empty list.
    // With only a left callback, the call below passes one list and two null pointers.
    if (!callback) return std::nullopt;
    PdfFooterSegmentList segments;
    PdfHeaderFooterTextBuilder builder(segments);
    callback(builder);
    return segments;
  };
  // The callbacks run in the order left, center, right. If the right one throws, the options still
  // hold their former zones, even though the left and center lists were already filled.
  auto leftList = build(left);
  auto centerList = build(center);
  auto rightList = build(right);
  // Takes the optional by reference because it returns a pointer into it; a by-value parameter
  // would leave that pointer dangling. The lists live until this method returns, and
  // SetStyledZones copies them before then.
  auto listOf = [](const std::optional<PdfFooterSegmentList>& list) { return list ? &*list : nullptr; };
  PdfHeaderFooter(options_, header_, variant)
      .SetStyledZones(listOf(leftList), listOf(centerList), listOf(rightList));
  return *this;
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::StyledZones(const ZoneCallback& left,
                                                            const ZoneCallback& center,
                                                            const ZoneCallback& right) {
  return Zones(PdfRunningContentVariant::Default, left, center, right);
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::FirstPageStyledZones(const ZoneCallback& left,
                                                                     const ZoneCallback& center,
                                                                     const ZoneCallback& right) {
  return Zones(PdfRunningContentVariant::FirstPage, left, center, right);
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::EvenPagesStyledZones(const ZoneCallback& left,
                                                                     const ZoneCallback& center,
                                                                     const ZoneCallback& right) {
  return Zones(PdfRunningContentVariant::EvenPages, left, center, right);
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::Shape(const core::drawing::OfficeShape& shape, PdfAlign align,
                                                      std::optional<core::OfficePoint> pagePosition) {
  return AddShape(PdfRunningContentVariant::Default, shape, align, pagePosition);
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::FirstPageShape(
    const core::drawing::OfficeShape& shape, PdfAlign align, std::optional<core::OfficePoint> pagePosition) {
  return AddShape(PdfRunningContentVariant::FirstPage, shape, align, pagePosition);
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::EvenPagesShape(
    const core::drawing::OfficeShape& shape, PdfAlign align, std::optional<core::OfficePoint> pagePosition) {
  return AddShape(PdfRunningContentVariant::EvenPages, shape, align, pagePosition);
}

PdfHeaderFooterBuilder& PdfHeaderFooterBuilder::AddShape(PdfRunningContentVariant variant,
                                                         const core::drawing::OfficeShape& shape,
                                                         PdfAlign align,
                                                         std::optional<core::OfficePoint> pagePosition) {
  // The shape object is constructed, and so checked, before the options are changed; a rejected
  // shape adds nothing.
  PdfHeaderFooter(options_, header_, variant)
      .AddShape(std::make_shared<const PdfHeaderFooterShape>(shape, align, pagePosition));
  return *this;
}

}  // namespace marlune::pdf
