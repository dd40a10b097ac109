/*
 * Holds one page-label range as a start page, a number style, a first number and an optional
 * prefix, all checked at construction. Hash and ToString read these same four fields.
 */
#include "pdf/model/running/PdfPageLabelRange.h"

#include "core/Errors.h"
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

void ValidatePrefix(const std::optional<std::u16string>& prefix, const std::string& parameterName) {
  // No prefix is valid, but a prefix that is present must have visible content: an empty string is
  // an error, not another way to say none.
  if (!prefix) return;
  if (core::text::IsBlank(*prefix)) {
    throw core::ArgumentError("PDF page-label prefix cannot be empty or whitespace.", parameterName);
  }
  if (PdfArgument::ContainsControl(*prefix)) {
    throw core::ArgumentError("PDF page-label prefix cannot contain control characters.", parameterName);
  }
}

PdfPageLabelRange::PdfPageLabelRange(std::int32_t startPageNumber, PdfPageNumberStyle style,
                                     std::int32_t startNumber, std::optional<std::u16string> prefix)
    : startPageNumber_(startPageNumber),
      style_(style),
      startNumber_(startNumber),
      prefix_(std::move(prefix)) {
  // Pages count from 1, so 1 is the lowest start page and 0 is refused; the start number has the
  // same lower bound.
  if (startPageNumber <= 0) {
    throw core::ArgumentOutOfRangeError("startPageNumber",
                                        "PDF page-label range start page must be positive.");
  }
  PdfPageNumberFormatter::ValidateStyle(style, "style");
  if (startNumber <= 0) {
    throw core::ArgumentOutOfRangeError("startNumber", "PDF page-label range start number must be positive.");
  }
  // Checks the member, because the parameter was moved from in the initializer list.
  ValidatePrefix(prefix_, "prefix");
}

std::size_t PdfPageLabelRange::Hash() const noexcept {
  // An absent prefix contributes 0. The fields are combined in a fixed order, so equal ranges give
  // equal hashes.
  std::int32_t hash = prefix_ ? core::HashText(core::text::Utf16ToUtf8(*prefix_)) : 0;
  hash = core::CombineHash(hash, startPageNumber_);
  hash = core::CombineHash(hash, static_cast<std::int32_t>(style_));
  return core::ToStdHash(core::CombineHash(hash, startNumber_));
}

std::string PdfPageLabelRange::ToString() const {
  // An absent prefix is passed as an empty view.
  return core::text::RecordText("PdfPageLabelRange")
      .Add("Prefix", prefix_ ? std::u16string_view(*prefix_) : std::u16string_view())
      .Add("StartPageNumber", startPageNumber_)
      .Add("Style", pdf::ToString(style_))
      .Add("StartNumber", startNumber_)
      .Finish();
}

}  // namespace marlune::pdf
