#include "pdf/writer/document/PdfOutlineDictionaryBuilder.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfOutlineDictionaryBuilder {
namespace {

void AppendReference(std::string& out, std::string_view key, std::int32_t id) {
  out.append(key);
  PdfSyntaxEscaper::AppendIndirectReference(out, id);
}

}  // namespace

std::string FormatCoordinate(double value) {
  return PdfNumberFormatter::FixedDecimals(3, value);
}

std::string BuildOutlineRoot(std::int32_t first, std::int32_t last, std::int32_t count) {
  if (count < 0) throw core::ArgumentOutOfRangeError("count", "PDF outline count cannot be negative.");
  std::string text = "<< /Type /Outlines";
  AppendReference(text, " /First ", first);
  AppendReference(text, " /Last ", last);
  text.append(" /Count ");
  AppendInteger(text, count);
  text.append(" >>\n");
  return text;
}

std::string BuildOutlineItem(std::u16string_view title, std::int32_t parent, std::int32_t prev,
                             std::int32_t next, std::int32_t first, std::int32_t last, std::int32_t count,
                             std::int32_t pageObjectNumber, double destinationTop, double destinationLeft,
                             const std::optional<std::u16string>& uri, std::int32_t structureElement,
                             bool structureDestination) {
  if (core::text::IsBlank(title)) {
    throw core::ArgumentError("Parameter 'title' cannot be empty or whitespace.", "title");
  }
  std::string uriText;
  if (uri) {
    if (core::text::IsBlank(*uri))
      throw core::ArgumentError("Parameter 'uri' cannot be empty or whitespace.", "uri");
    try {
      uriText = PdfSyntaxEscaper::UriString(*uri);
    } catch (const core::ArgumentError&) {
      throw core::ArgumentError("Parameter 'uri' must be an absolute URI or a relative URI action target.",
                                "uri");
    }
  }
  if (!std::isfinite(destinationLeft)) {
    throw core::ArgumentOutOfRangeError("destinationLeft",
                                        "Specified argument was out of the range of valid values.");
  }
  if (!std::isfinite(destinationTop)) {
    throw core::ArgumentOutOfRangeError("destinationTop",
                                        "PDF outline destination coordinate must be finite.");
  }
  std::string text = "<< /Title " + PdfSyntaxEscaper::LiteralTextString(title);
  AppendReference(text, " /Parent ", parent);
  if (prev > 0) AppendReference(text, " /Prev ", prev);
  if (next > 0) AppendReference(text, " /Next ", next);
  if (first > 0 || last > 0) {
    AppendReference(text, " /First ", first);
    AppendReference(text, " /Last ", last);
    text.append(" /Count ");
    AppendInteger(text, count);
  }
  if (uri) {
    text.append(" /A << /S /URI /URI ").append(uriText).append(" >> >>\n");
  } else {
    AppendReference(text, structureDestination ? " /A << /S /GoTo /D [" : " /Dest [", pageObjectNumber);
    text.append(" /XYZ ").append(FormatCoordinate(destinationLeft)).push_back(' ');
    text.append(FormatCoordinate(destinationTop)).append(" 0]");
    if (structureDestination) {
      AppendReference(text, " /SD [", structureElement);
      text.append(" /Fit] >>");
    }
    text.append(" >>\n");
  }
  return text;
}

}  // namespace marlune::pdf::PdfOutlineDictionaryBuilder
