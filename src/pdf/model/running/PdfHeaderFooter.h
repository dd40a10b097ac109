#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"
#include "pdf/model/running/PdfRunningContent.h"

namespace marlune::pdf {

// One side (header or footer) and variant of an options object: reads the
// side's appearance and fills the variant's text, zones and shapes.
class PdfHeaderFooter {
 public:
  PdfHeaderFooter(PdfCreateOptionsPtr options, bool header, PdfRunningContentVariant variant)
      : options_(std::move(options)), header_(header), variant_(variant) {}

  bool IsHeader() const noexcept { return header_; }
  PdfRunningContentVariant Variant() const noexcept { return variant_; }

  PdfStandardFont StandardFont() const;
  bool HasExplicitStandardFont() const;
  const std::optional<std::u16string>& FontFamily() const;
  // The header's stored size; the footer's effective one.
  core::OfficeLength FontSize() const;
  const std::optional<core::OfficeColor>& Color() const;
  PdfAlign Alignment() const;
  core::OfficeLength Offset() const;

  // Null is an ArgumentNullError ("format").
  PdfHeaderFooter& SetText(const std::optional<std::u16string>& format);
  // Each given list is copied before it is stored.
  PdfHeaderFooter& SetStyledZones(const PdfFooterSegmentList* left, const PdfFooterSegmentList* center,
                                  const PdfFooterSegmentList* right);
  // Null is an ArgumentNullError ("shape").
  PdfHeaderFooter& AddShape(std::shared_ptr<const PdfHeaderFooterShape> shape);

 private:
  PdfCreateOptionsPtr options_;
  bool header_;
  PdfRunningContentVariant variant_;
};

}  // namespace marlune::pdf
