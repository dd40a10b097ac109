/*
 * Builds the text of the AcroForm dictionary and of the form XObject dictionaries for widget
 * appearances. The appearance builders share one frame: Start validates and opens the dictionary,
 * the caller adds its resources, and AppendLength closes it. Arguments are checked along the way
 * and bad ones throw, so a caller never receives a partial dictionary.
 */
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"

#include <cmath>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfAcroFormDictionaryBuilder {

namespace {

// Rejects zero, negative, infinite and NaN sizes, none of which can form a usable box.
void RequirePositive(double value, const char* name) {
  if (!PdfArgument::IsPositiveFinite(value))
    throw core::ArgumentOutOfRangeError(name, PdfArgument::PositiveMessage(name));
}

// Returns a dictionary that is still open, so every caller must finish with AppendLength.
std::string Start(std::int64_t contentLength, double width, double height, std::int32_t rotation) {
  RequirePositive(width, "width");
  RequirePositive(height, "height");
  if (contentLength < 0)
    throw core::ArgumentOutOfRangeError("contentLength", "PDF appearance stream length cannot be negative.");
  std::string text = "<< /Type /XObject /Subtype /Form /BBox [0 0 ";
  AppendFormat(text, width);
  text.push_back(' ');
  AppendFormat(text, height);
  text.push_back(']');
  // The widget's /R turns the box; the form turns its content with it.
  if (rotation == 90) text.append(" /Matrix [0 1 -1 0 0 0]");
  // The two matrices map (10, 0) to (0, 10) for 90 and to (0, -10) for 270. No offset is needed,
  // since a viewer fits the transformed box to the widget's rectangle. Other angles get no matrix,
  // which PDF reads as the identity.
  if (rotation == 270) text.append(" /Matrix [0 -1 1 0 0 0]");
  return text;
}

// Writes the last entry and the closing brackets, so nothing can be appended to the dictionary
// after it.
void AppendLength(std::string& text, std::int64_t contentLength) {
  text.append(" /Length ");
  AppendInteger(text, contentLength);
  text.append(" >>");
}

}  // namespace

std::string Format(double value) {
  return PdfNumberFormatter::FixedDecimals(3, value);
}

void AppendFormat(std::string& out, double value) {
  PdfNumberFormatter::AppendFixedDecimals(out, 3, value);
}

// The components are separated by spaces with no operator behind them, so the caller adds the one
// it needs.
std::string FormatColor(const core::OfficeColor& color) {
  const core::OfficeColor::NormalizedRgb rgb = color.ToNormalizedRgb();
  std::string text;
  AppendFormat(text, rgb.red);
  text.push_back(' ');
  AppendFormat(text, rgb.green);
  text.push_back(' ');
  AppendFormat(text, rgb.blue);
  return text;
}

// The enum counts from 1 and PDF's /Q from 0, so Right, 3, becomes 2. The check catches values
// cast from outside the enum.
std::int32_t ToQuadding(PdfFormFieldTextAlignment alignment) {
  const auto value = static_cast<std::int32_t>(alignment);
  if (value < 1 || value > 3)
    throw core::ArgumentOutOfRangeError("alignment",
                                        "PDF form field text alignment must be Left, Center, or Right.");
  return value - 1;
}

// Needs at least one field and leaves /Q out when no default alignment is given, which PDF reads
// as left.
std::string BuildAcroFormDictionary(const std::vector<std::int32_t>& fieldObjectIds,
                                    std::int32_t helveticaFontId,
                                    std::optional<PdfFormFieldTextAlignment> defaultTextAlignment) {
  if (fieldObjectIds.empty())
    throw core::ArgumentError("PDF AcroForm dictionary requires at least one field object.",
                              "fieldObjectIds");
  // ToQuadding would refuse the same values, but checking here makes the error name this
  // function's own parameter.
  if (defaultTextAlignment) {
    const auto value = static_cast<std::int32_t>(*defaultTextAlignment);
    if (value < 1 || value > 3) {
      throw core::ArgumentOutOfRangeError("defaultTextAlignment",
                                          "PDF form field text alignment must be Left, Center, or Right.");
    }
  }
  // Each reference brings its own leading space, so fields 12 and 15 give "[ 12 0 R 15 0 R ]".
  std::string text = "<< /Fields [";
  for (const std::int32_t id : fieldObjectIds) {
    text.push_back(' ');
    PdfSyntaxEscaper::AppendIndirectReference(text, id);
  }
  text.append(" ] /NeedAppearances false /DR << /Font << /Helv ");
  PdfSyntaxEscaper::AppendIndirectReference(text, helveticaFontId);
  // The name /Helv must match the key in /DR above, or the default appearance would refer to an
  // unknown font. It selects 10 points and black.
  text.append(" >> >> /DA (/Helv 10 Tf 0 g)");
  if (defaultTextAlignment) {
    text.append(" /Q ");
    AppendInteger(text, ToQuadding(*defaultTextAlignment));
  }
  text.append(" >>\n");
  return text;
}

std::string BuildTextFieldAppearanceStreamDictionary(const std::vector<FontResource>& fontResources,
                                                     std::int64_t contentLength, double width, double height,
                                                     std::int32_t rotation) {
  std::string text = Start(contentLength, width, height, rotation);
  // Without fonts the whole /Resources entry is left out rather than written empty.
  if (!fontResources.empty()) {
    text.append(" /Resources << /Font <<");
    for (const FontResource& resource : fontResources) {
      if (core::text::IsBlank(core::text::Utf8ToUtf16(resource.Name)))
        throw core::ArgumentError(PdfArgument::BlankMessage("fontResources"), "fontResources");
      if (resource.ObjectId < 1) {
        throw core::ArgumentOutOfRangeError("fontResources",
                                            "PDF appearance font resource object id must be positive.");
      }
      // Names are accepted with or without the slash: "/F1" and "F1" both come out as "/F1",
      // because the slash is added below and must not be doubled or escaped.
      const std::string_view name = resource.Name.starts_with('/') ? std::string_view(resource.Name).substr(1)
                                                                   : std::string_view(resource.Name);
      text.append(" /").append(PdfSyntaxEscaper::Name(core::text::Utf8ToUtf16(name)));
      text.push_back(' ');
      PdfSyntaxEscaper::AppendIndirectReference(text, resource.ObjectId);
    }
    text.append(" >> >>");
  }
  AppendLength(text, contentLength);
  return text;
}

// Takes no font resources, so the dictionary has no /Resources entry and the content cannot select
// a font through it.
std::string BuildCheckBoxAppearanceStreamDictionary(std::int64_t contentLength, double width, double height,
                                                    std::int32_t rotation) {
  std::string text = Start(contentLength, width, height, rotation);
  AppendLength(text, contentLength);
  return text;
}

}  // namespace marlune::pdf::PdfAcroFormDictionaryBuilder
