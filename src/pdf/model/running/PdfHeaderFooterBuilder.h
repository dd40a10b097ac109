/*
 * Declares a chaining interface that edits one side of an options object, with the side chosen by
 * a flag that the two small subclasses set. Fonts, colour, size and offset belong to the side as a
 * whole, while content, zones and shapes belong to a variant: default, first page or even pages.
 * The public zone and shape methods only name the variant and pass on to the private Zones and
 * AddShape.
 */
#pragma once

#include <functional>
#include <optional>

#include "core/drawing/OfficeShape.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficePoint.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfHeaderFooterTextBuilder.h"

namespace marlune::pdf {

// Declarations are enough here, since this header uses these types only by pointer and reference;
// the source file needs the full PdfDocument to build blocks.
class PdfDocument;
class PdfContentBuilder;

// The running header (or footer) of one page group; PdfHeaderBuilder and
// PdfFooterBuilder differ only in the side.
class PdfHeaderFooterBuilder {
 public:
  using ZoneCallback = std::function<void(PdfHeaderFooterTextBuilder&)>;
  // Given a page's context, returns the callback that adds its blocks.
  using ContentFactory =
      std::function<std::function<void(PdfContentBuilder&)>(const PdfRunningContentContext&)>;

  // The document is not owned and is not checked for null here.
  PdfHeaderFooterBuilder(PdfDocument* document, PdfCreateOptionsPtr options, bool header)
      : document_(document), options_(std::move(options)), header_(header) {}

  // Distance and gap must not be negative, and the factory must not be empty. The factory is kept
  // and called later, so whatever it captures by reference has to live as long as the content.
  PdfHeaderFooterBuilder& SetContent(ContentFactory build, double distance, double gap,
                                     PdfRunningContentVariant variant = PdfRunningContentVariant::Default);
  // Applies to the side in all its variants, and takes effect on the options at once.
  PdfHeaderFooterBuilder& Color(const core::OfficeColor& color);
  PdfHeaderFooterBuilder& StandardFont(PdfStandardFont font);
  PdfHeaderFooterBuilder& FontSize(core::OfficeLength size);
  PdfHeaderFooterBuilder& Offset(core::OfficeLength offset);
  // Callbacks run during the call and are not kept. An empty callback leaves its zone absent.
  PdfHeaderFooterBuilder& StyledZones(const ZoneCallback& left, const ZoneCallback& center,
                                      const ZoneCallback& right);
  PdfHeaderFooterBuilder& FirstPageStyledZones(const ZoneCallback& left, const ZoneCallback& center,
                                               const ZoneCallback& right);
  PdfHeaderFooterBuilder& EvenPagesStyledZones(const ZoneCallback& left, const ZoneCallback& center,
                                               const ZoneCallback& right);
  // A shape of the variant beside its text and pictures, in the zone of the
  // alignment, or at its page position when one is given; checked as a
  // header/footer shape.
  PdfHeaderFooterBuilder& Shape(const core::drawing::OfficeShape& shape, PdfAlign align,
                                std::optional<core::OfficePoint> pagePosition = std::nullopt);
  PdfHeaderFooterBuilder& FirstPageShape(const core::drawing::OfficeShape& shape, PdfAlign align,
                                         std::optional<core::OfficePoint> pagePosition = std::nullopt);
  PdfHeaderFooterBuilder& EvenPagesShape(const core::drawing::OfficeShape& shape, PdfAlign align,
                                         std::optional<core::OfficePoint> pagePosition = std::nullopt);

 private:
  // Shared path of the three styled zone methods; stores the three zones together in one call.
  PdfHeaderFooterBuilder& Zones(PdfRunningContentVariant variant, const ZoneCallback& left,
                                const ZoneCallback& center, const ZoneCallback& right);
  // Shared path of the three shape methods. It adds to the variant's shapes, so repeated calls
  // pass on one shape each.
  PdfHeaderFooterBuilder& AddShape(PdfRunningContentVariant variant, const core::drawing::OfficeShape& shape,
                                   PdfAlign align, std::optional<core::OfficePoint> pagePosition);

  // Also captured by content set through SetContent, so it must outlive that content and not just
  // this builder.
  PdfDocument* document_;
  PdfCreateOptionsPtr options_;
  // True for the header, false for the footer.
  bool header_;
};

// Adds no state of its own. Chained calls return the base type, which keeps the side because the
// flag is stored there.
class PdfHeaderBuilder : public PdfHeaderFooterBuilder {
 public:
  PdfHeaderBuilder(PdfDocument* document, PdfCreateOptionsPtr options)
      : PdfHeaderFooterBuilder(document, std::move(options), true) {}
};

class PdfFooterBuilder : public PdfHeaderFooterBuilder {
 public:
  PdfFooterBuilder(PdfDocument* document, PdfCreateOptionsPtr options)
      : PdfHeaderFooterBuilder(document, std::move(options), false) {}
};

}  // namespace marlune::pdf
