/*
 * Guards the values a form field style accepts and makes the private copies that fields hold. Each
 * setter checks its argument before storing it, so a refused value leaves the old one in place.
 * The public members have no setter, so a blank alternate or mapping name is noticed only when the
 * style is cloned. CopyFormFieldStyle goes through Clone when it has a style to copy.
 */
#include "pdf/model/forms/PdfFormFieldStyle.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"

namespace marlune::pdf {

namespace {

// An absent value passes; one that is present but blank throws with the member's name.
void RequireMetadata(const std::optional<std::u16string>& value, const char* property) {
  if (value && core::text::IsBlank(*value))
    throw core::ArgumentError("PDF form field metadata must be null or non-empty text.", property);
}

}  // namespace

void PdfFormFieldStyle::SetBorderDashPattern(std::optional<std::vector<core::OfficeLength>> value) {
  if (value) {
    if (value->empty())
      throw core::ArgumentError("PDF form field border dash pattern must contain at least one value.",
                                "value");
    for (const core::OfficeLength length : *value) {
      if (length.Emu() < 0) {
        throw core::ArgumentOutOfRangeError(
            "value", "PDF form field border dash pattern values must be non-negative finite numbers.");
      }
    }
    // Zeros may stand beside a positive length: 3 and 0 points pass, while 0 and 0 get through the
    // loop above and are refused here.
    if (std::none_of(value->begin(), value->end(),
                     [](core::OfficeLength length) { return length.Emu() > 0; })) {
      throw core::ArgumentError(
          "PDF form field border dash pattern must contain at least one positive value.", "value");
    }
  }
  borderDashPattern_ = std::move(value);
}

void PdfFormFieldStyle::SetBorderStyle(PdfFormFieldBorderStyle value) {
  // A cast can put other integers in the enum, so the number itself is checked: 4 (Inset) passes,
  // 5 throws.
  const auto number = static_cast<std::int32_t>(value);
  if (number < 0 || number > 4) {
    throw core::ArgumentOutOfRangeError(
        "value", "PDF form field border style must be Solid, Dashed, Underline, Beveled, or Inset.");
  }
  borderStyle_ = value;
}

void PdfFormFieldStyle::SetBorderWidth(core::OfficeLength value) {
  if (value.Emu() < 0)
    throw core::ArgumentOutOfRangeError("value",
                                        "PDF form field border width must be a non-negative finite number.");
  borderWidth_ = value;
}

void PdfFormFieldStyle::SetCornerRadius(core::OfficeLength value) {
  if (value.Emu() < 0)
    throw core::ArgumentOutOfRangeError("value",
                                        "PDF form field corner radius must be a non-negative finite number.");
  cornerRadius_ = value;
}

void PdfFormFieldStyle::SetTextAlignment(std::optional<PdfFormFieldTextAlignment> value) {
  // None skips the range check and clears the alignment.
  if (value) {
    const auto number = static_cast<std::int32_t>(*value);
    if (number < 1 || number > 3)
      throw core::ArgumentOutOfRangeError("TextAlignment",
                                          "PDF form field text alignment must be Left, Center, or Right.");
  }
  textAlignment_ = value;
}

void PdfFormFieldStyle::SetMaxLength(std::optional<std::int32_t> value) {
  if (value && *value < 1)
    throw core::ArgumentOutOfRangeError("value", "PDF text field maximum length must be a positive integer.");
  maxLength_ = value;
}

std::shared_ptr<PdfFormFieldStyle> PdfFormFieldStyle::Clone() const {
  RequireMetadata(AlternateName, "AlternateName");
  RequireMetadata(MappingName, "MappingName");
  auto copy = std::make_shared<PdfFormFieldStyle>(*this);
  // The copy already holds these values; sending them through the setters repeats the checks. A
  // new property with a checked setter needs its own line here to be checked again as well.
  copy->SetBorderDashPattern(borderDashPattern_);
  copy->SetBorderStyle(borderStyle_);
  copy->SetBorderWidth(borderWidth_);
  copy->SetCornerRadius(cornerRadius_);
  copy->SetTextAlignment(textAlignment_);
  copy->SetMaxLength(maxLength_);
  return copy;
}

PdfFormFieldStylePtr CopyFormFieldStyle(const std::shared_ptr<const PdfFormFieldStyle>& style) {
  return style ? style->Clone() : std::make_shared<PdfFormFieldStyle>();
}

}  // namespace marlune::pdf
