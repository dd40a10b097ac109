#include "core/fonts/discovery/PdfFontFamilySubstitution.h"

#include "core/Errors.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

std::u16string TrimmedFamily(const std::string& family, const char* parameter) {
  const std::u16string text = text::Utf8ToUtf16(family);
  const std::u16string_view trimmed = text::Trim(text);
  if (trimmed.empty()) {
    throw ArgumentError(std::string("Parameter '") + parameter + "' cannot be empty or whitespace.",
                        parameter);
  }
  return std::u16string(trimmed);
}

}  // namespace

PdfFontFamilySubstitution::PdfFontFamilySubstitution(const std::string& sourceFontFamily,
                                                     PdfFontFamilySubstitutionImpact impact,
                                                     const std::string& targetFontFamily)
    : impact_(impact) {
  const std::u16string source = TrimmedFamily(sourceFontFamily, "sourceFontFamily");
  const std::u16string target = TrimmedFamily(targetFontFamily, "targetFontFamily");
  if (text::ToUpperInvariant(source) == text::ToUpperInvariant(target)) {
    throw ArgumentError("Source and target font families must be different.", "targetFontFamily");
  }
  if (impact != PdfFontFamilySubstitutionImpact::Compatible &&
      impact != PdfFontFamilySubstitutionImpact::LayoutSensitive) {
    throw ArgumentOutOfRangeError("impact", "Unknown font substitution impact.");
  }
  sourceFontFamily_ = text::Utf16ToUtf8(source);
  targetFontFamily_ = text::Utf16ToUtf8(target);
}

}  // namespace marlune::core::fonts
