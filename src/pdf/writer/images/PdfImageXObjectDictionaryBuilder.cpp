/*
 * Builds the PDF dictionaries for an image stream and its ICC profile as text. The stream
 * dictionary is validated first, then assembled around the caller's suffix, whose device colour
 * space gives way to the profile's reference. The functions keep no state; object numbers come
 * from the caller, so a profile or soft mask needs its number before the image's dictionary is
 * built.
 */
#include "pdf/writer/images/PdfImageXObjectDictionaryBuilder.h"

#include "core/Errors.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::pdf::PdfWriter::PdfImageXObjectDictionaryBuilder {
namespace {

std::string Reference(std::int32_t object) {
  return std::to_string(object) + " 0 R";
}

}  // namespace

void ValidateImageStream(const PdfImageStream& image) {
  if (!image.Data) throw core::ArgumentNullError("Data", "Parameter 'Data' cannot be null.");
  if (image.Data->empty()) throw core::ArgumentError("Parameter 'Data' cannot be empty.", "Data");
  if (core::text::IsBlankUtf8(image.DictionarySuffix))
    throw core::ArgumentError("Parameter 'DictionarySuffix' cannot be empty or whitespace.",
                              "DictionarySuffix");
  if (image.Width <= 0) throw core::ArgumentOutOfRangeError("image", "PDF image width must be positive.");
  if (image.Height <= 0) throw core::ArgumentOutOfRangeError("image", "PDF image height must be positive.");
}

// A count other than 1 or 4, including the default 0, falls back to RGB.
std::string_view GetImageIccAlternate(const PdfImageStream& image) noexcept {
  if (image.IccComponents == 1) return "/DeviceGray";
  if (image.IccComponents == 4) return "/DeviceCMYK";
  return "/DeviceRGB";
}

std::string ResolveDictionarySuffix(const PdfImageStream& image, std::optional<std::int32_t> iccObject) {
  std::string suffix = image.DictionarySuffix;
  if (!image.IccProfile) return suffix;
  if (!iccObject) throw core::InvalidOperationError("An ICC image requires an indirect profile resource.");
  const std::string_view alternate = GetImageIccAlternate(image);
  const std::string replacement = "[/ICCBased " + Reference(*iccObject) + "]";
  // With three components and object 12, " /ColorSpace /DeviceRGB" becomes " /ColorSpace
  // [/ICCBased 12 0 R]". The search resumes behind the inserted text, so a replacement is not
  // scanned again.
  for (std::size_t at = suffix.find(alternate); at != std::string::npos;
       at = suffix.find(alternate, at + replacement.size()))
    suffix.replace(at, alternate.size(), replacement);
  return suffix;
}

std::string BuildStreamDictionary(const PdfImageStream& image, std::optional<std::int32_t> iccObject,
                                  std::optional<std::int32_t> softMaskObject) {
  // Validation comes first because the length below dereferences Data.
  ValidateImageStream(image);
  std::string dictionary = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(image.Width) +
                           " /Height " + std::to_string(image.Height);
  // Appended without a separator, since the suffix brings its own leading space.
  dictionary += ResolveDictionarySuffix(image, iccObject);
  if (softMaskObject) dictionary += " /SMask " + Reference(*softMaskObject);
  dictionary += " /Length " + std::to_string(image.Data->size()) + " >>";
  return dictionary;
}

std::string BuildImageIccDictionary(const PdfImageStream& image) {
  return "<< /N " + std::to_string(image.IccComponents) + " /Alternate " +
         std::string(GetImageIccAlternate(image)) + " /Length " +
         std::to_string(image.IccProfile ? image.IccProfile->size() : 0) + " >>";
}

}  // namespace marlune::pdf::PdfWriter::PdfImageXObjectDictionaryBuilder
