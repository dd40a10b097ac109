#include "pdf/writer/document/PdfPageDictionaryBuilder.h"

#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfPageDictionaryBuilder {
namespace {

bool IsBlank(std::string_view text) {
  for (const char c : text) {
    if (!(c == ' ' || (c >= 9 && c <= 13))) return false;
  }
  return true;
}

double ParseBack(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void AppendResourcePart(std::string& out, std::string_view resourceKind, const PdfResourceList& resources) {
  if (IsBlank(resourceKind)) {
    throw core::ArgumentError("Parameter 'resourceKind' cannot be empty or whitespace.", "resourceKind");
  }
  if (resources.empty()) return;
  out.append(" /");
  PdfSyntaxEscaper::AppendName(out, core::text::Utf8ToUtf16(resourceKind));
  out.append(" <<");
  for (const PdfResourceEntry& entry : resources) {
    std::string_view name = entry.Name;
    if (name.starts_with('/')) name.remove_prefix(1);
    if (IsBlank(name)) {
      throw core::ArgumentError("Parameter 'resourceName' cannot be empty or whitespace.", "resourceName");
    }
    out.append(" /");
    PdfSyntaxEscaper::AppendName(out, core::text::Utf8ToUtf16(name));
    out.push_back(' ');
    PdfSyntaxEscaper::AppendIndirectReference(out, entry.ObjectNumber);
  }
  out.append(" >>");
}

std::string BuildGeneratedPageDictionary(std::int32_t parentObjectNumber, std::int32_t contentsObjectNumber,
                                         double pageWidth, double pageHeight, const PageResources& resources,
                                         const std::vector<std::int32_t>& annotationIds,
                                         std::optional<std::int32_t> structParents, bool tabs) {
  const char* dimensions = "PDF page dimensions must be finite positive numbers.";
  if (!std::isfinite(pageWidth) || pageWidth <= 0)
    throw core::ArgumentOutOfRangeError("pageWidth", dimensions);
  if (!std::isfinite(pageHeight) || pageHeight <= 0)
    throw core::ArgumentOutOfRangeError("pageHeight", dimensions);
  const std::string width = PdfNumberFormatter::FixedDecimals(3, pageWidth);
  const std::string height = PdfNumberFormatter::FixedDecimals(3, pageHeight);
  if (!(ParseBack(width) > 0) || !(ParseBack(height) > 0)) {
    throw core::InvalidOperationError(
        "PDF MediaBox coordinates must retain positive width and height after serialization.");
  }
  std::string text = "<< /Type /Page /Parent ";
  PdfSyntaxEscaper::AppendIndirectReference(text, parentObjectNumber);
  text.append(" /MediaBox [0 0 ").append(width).append(" ").append(height).append("] /Resources <<");
  AppendResourcePart(text, "Font", resources.Fonts);
  AppendResourcePart(text, "XObject", resources.XObjects);
  AppendResourcePart(text, "ExtGState", resources.ExtGStates);
  AppendResourcePart(text, "Shading", resources.Shadings);
  text.append(" >> /Contents ");
  PdfSyntaxEscaper::AppendIndirectReference(text, contentsObjectNumber);
  if (!annotationIds.empty()) {
    text.append(" /Annots [");
    for (const std::int32_t id : annotationIds) {
      text.push_back(' ');
      PdfSyntaxEscaper::AppendIndirectReference(text, id);
    }
    text.append(" ]");
  }
  if (structParents) text.append(" /StructParents ").append(IntegerText(*structParents));
  if (tabs) text.append(" /Tabs /S");
  text.append(" >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfPageDictionaryBuilder
