/*
 * Carries the watermarks of a section's headers over to a PDF page builder. The section function
 * applies the default header's watermark first, then those of the first and even pages where the
 * section or document sets them apart. Each step reports which kinds, text or image, were really
 * created, and comparing these reports decides what a variant must switch off so that the default
 * does not show through. An image that cannot be used ends in a warning, not in a failed export.
 */
#include "convert/watermarks/NativeWatermarks.h"

#include <algorithm>
#include <utility>

#include "convert/NativeColor.h"
#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "core/Errors.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

constexpr double kEmuPerPoint = 12700;
// Fallback for either side in points, which is 2 inches.
constexpr double kDefaultImageSide = 144;
constexpr const char* kImageWarning = "native-watermark-image-unsupported";

bool IsBlank(std::string_view text) {
  return core::text::TrimAsciiWhiteSpace(text).empty();
}

bool DistinctFirstPage(const word::WordSection& section) {
  return core::ooxml::ReadOnOffElement(
      core::ooxml::FirstChild(section.SectionProperties(), core::ooxml::names::w::titlePg));
}

// A page variant's setters and suppression switches.
struct VariantWatermarkSlots {
  NativeTextWatermarkSetter Text;
  NativeImageWatermarkSetter Image;
  void (pdf::PdfCreateOptions::*SuppressText)() noexcept;
  void (pdf::PdfCreateOptions::*SuppressImage)() noexcept;
};

// A kind the default shows and the variant lacks is cleared and switched
// off on the variant's pages.
void SuppressMissingVariantWatermark(pdf::PdfPageBuilder& page, const NativeAppliedWatermark& all,
                                     const NativeAppliedWatermark& own, const VariantWatermarkSlots& slots) {
  pdf::PdfCreateOptions& options = *page.Options();
  // Acts only when the default has the kind and the variant does not. If the default has text and
  // image and the first page has only text, just the image is switched off there.
  if (all.Text && !own.Text) {
    (page.*slots.Text)(nullptr);
    (options.*slots.SuppressText)();
  }
  if (all.Image && !own.Image) {
    (page.*slots.Image)(nullptr);
    (options.*slots.SuppressImage)();
  }
}

}  // namespace

NativeAppliedWatermark ApplyNativeWatermark(pdf::PdfPageBuilder& page, NativeTextWatermarkSetter text,
                                            NativeImageWatermarkSetter image,
                                            const std::optional<word::WordWatermark>& watermark,
                                            WordPdfExportOptions* options, const NativeFontMap* fontMap,
                                            const std::string& source) {
  // Without a watermark the setters are not called, and the empty result says that neither kind
  // was applied.
  if (!watermark) return {};
  // The setters below receive pointers to these local objects, which last only until this function
  // returns.
  const std::optional<pdf::PdfTextWatermark> textWatermark = CreateNativeTextWatermark(*watermark, fontMap);
  const std::optional<pdf::PdfImageWatermark> imageWatermark =
      CreateNativeImageWatermark(*watermark, options, source);
  (page.*text)(textWatermark ? &*textWatermark : nullptr);
  (page.*image)(imageWatermark ? &*imageWatermark : nullptr);
  // Reports what was created, not what the header asked for. A first page image that could not be
  // read counts as missing, so the default image is then suppressed on that page.
  return {textWatermark.has_value(), imageWatermark.has_value()};
}

void SuppressMissingFirstPageWatermark(pdf::PdfPageBuilder& page, const NativeAppliedWatermark& all,
                                       const NativeAppliedWatermark& first) {
  SuppressMissingVariantWatermark(
      page, all, first,
      {&pdf::PdfPageBuilder::FirstPageWatermark, &pdf::PdfPageBuilder::FirstPageImageWatermark,
       &pdf::PdfCreateOptions::SuppressFirstPageTextWatermark,
       &pdf::PdfCreateOptions::SuppressFirstPageImageWatermark});
}

void SuppressMissingEvenPagesWatermark(pdf::PdfPageBuilder& page, const NativeAppliedWatermark& all,
                                       const NativeAppliedWatermark& even) {
  SuppressMissingVariantWatermark(
      page, all, even,
      {&pdf::PdfPageBuilder::EvenPagesWatermark, &pdf::PdfPageBuilder::EvenPagesImageWatermark,
       &pdf::PdfCreateOptions::SuppressEvenPageTextWatermark,
       &pdf::PdfCreateOptions::SuppressEvenPageImageWatermark});
}

bool HasNativeWatermark(const word::WordHeaderFooter* story) {
  return FindNativeWatermark(story).has_value();
}

bool HasNativeHeaderSpecificWatermarks(const word::WordSection& section) {
  // Without a distinct first page or odd and even headers there are no variants to treat.
  if (!DistinctFirstPage(section) && !section.DocumentOddEvenSettingEnabled()) return false;
  // The default header counts as well: if it alone has a watermark, the variants still need a pass
  // to switch it off on their pages.
  return HasNativeWatermark(section.ResolveHeader("default")) ||
         HasNativeWatermark(section.ResolveHeader("first")) ||
         HasNativeWatermark(section.ResolveHeader("even"));
}

std::optional<word::WordWatermark> FindNativeWatermark(const word::WordHeaderFooter* story) {
  if (story == nullptr) return std::nullopt;
  // The first renderable watermark wins and later ones in the same story are ignored.
  for (const word::WordWatermark& watermark : story->Watermarks()) {
    if (IsNativeRenderableWatermark(watermark)) return watermark;
  }
  return std::nullopt;
}

bool IsNativeRenderableWatermark(const word::WordWatermark& watermark) {
  // Text is enough by itself. Otherwise a relationship id is required, though it does not prove
  // that the image can be read; that shows only when the bytes are loaded.
  if (!IsBlank(watermark.Text())) return true;
  const std::optional<std::string> id = watermark.GetImageRelationshipId();
  return id && !IsBlank(*id);
}

std::optional<core::OfficeColor> ParseNativeWatermarkColor(std::string_view text) {
  return ParseNativeColor(text);
}

std::optional<double> ResolveNativeWatermarkFontSize(const word::WordWatermark& watermark) {
  const std::optional<double> given = watermark.NativeFontSizePoints();
  // A given size of 2 points or less is not taken at once; a size fitted to the shape is tried
  // first.
  if (given && *given > 2) return given;
  const std::optional<std::int64_t> width = watermark.GetShapeLengthComponent("width");
  const std::optional<std::int64_t> height = watermark.GetShapeLengthComponent("height");
  const std::u16string text = core::text::Utf8ToUtf16(watermark.Text());
  if (width && height && *width > 0 && *height > 0 && !text.empty()) {
    // Takes the smaller of a width fit and a height fit. For 10 characters in a shape of 400 by
    // 100 points, the width gives 400 / 5.8, about 69, and the height gives 72, so the size is
    // about 69. The floor of 1.0 keeps a single character from raising the size above the shape's
    // width. Length is counted in UTF-16 units, so a surrogate pair counts as two.
    const double fitted = std::min(
        static_cast<double>(*width) / kEmuPerPoint / std::max(1.0, static_cast<double>(text.size()) * 0.58),
        static_cast<double>(*height) / kEmuPerPoint * 0.72);
    if (fitted > 2) return fitted;
  }
  // May still be empty, or 2 or less, so the caller checks for a positive size.
  return given;
}

std::optional<pdf::PdfTextWatermark> CreateNativeTextWatermark(const word::WordWatermark& watermark,
                                                               const NativeFontMap* fontMap) {
  const std::string text = watermark.Text();
  if (IsBlank(text)) return std::nullopt;
  pdf::PdfTextWatermark result(core::text::Utf8ToUtf16(text));
  result.SetBold(true);
  // VML turns clockwise, the PDF watermark counter-clockwise.
  if (const std::optional<double> rotation = watermark.Rotation()) result.SetRotationAngle(-*rotation + 0.0);
  // Colour, opacity, size and font are set only when a value is found; otherwise the watermark
  // object keeps its initial one.
  if (const auto color = ParseNativeWatermarkColor(watermark.ColorValue())) result.SetColor(color);
  if (const std::optional<double> opacity = watermark.Opacity()) result.SetOpacity(*opacity);
  // A size of 0 or less cannot be drawn; the default stays.
  if (const std::optional<double> size = ResolveNativeWatermarkFontSize(watermark); size && *size > 0)
    result.SetFontSize(core::OfficeLength::FromPoints(*size));
  if (const std::optional<std::string> family = watermark.FontFamily()) {
    // The family is used only if it resolves through the font map; an unknown name leaves the font
    // unchanged.
    if (const auto font = TryResolveNativeMappedFont(*family, fontMap)) result.SetFont(*font);
  }
  return result;
}

std::optional<pdf::PdfImageWatermark> CreateNativeImageWatermark(const word::WordWatermark& watermark,
                                                                 WordPdfExportOptions* options,
                                                                 const std::string& source) {
  const std::optional<std::string> id = watermark.GetImageRelationshipId();
  if (!id || IsBlank(*id)) return std::nullopt;
  // Used in place of the options' token when there are no options.
  static const core::CancellationToken kNoCancellation;
  core::images::ImageBytes bytes;
  std::string error;
  if (!watermark.TryGetImageBytes(options != nullptr ? options->CancellationToken : kNoCancellation, bytes,
                                  error)) {
    if (options != nullptr)
      AddNativeExportWarning(
          *options, kImageWarning, source,
          "Word image watermark was not exported because the image part could not be read. " + error);
    return std::nullopt;
  }
  // Each side falls back by itself: a missing width becomes 144 points while a valid height is
  // kept, so the shape's proportions may change.
  const auto side = [&](std::string_view name) {
    const std::optional<std::int64_t> length = watermark.GetShapeLengthComponent(name);
    return length && *length > 0 ? core::OfficeLength(*length)
                                 : core::OfficeLength::FromPoints(kDefaultImageSide);
  };
  // The three error types caught below become a warning and an empty result. Exceptions of other
  // types leave this function.
  try {
    pdf::PdfImageWatermark result(bytes, side("width"), side("height"));
    // Adding 0.0 turns the negative zero made by negating a rotation of 0 into plain zero.
    if (const std::optional<double> rotation = watermark.Rotation())
      result.SetRotationAngle(-*rotation + 0.0);
    if (const std::optional<double> opacity = watermark.Opacity()) result.SetOpacity(*opacity);
    return result;
  } catch (const core::NotSupportedError& refusal) {
    error = refusal.what();
  } catch (const core::ArgumentError& refusal) {
    error = refusal.what();
  } catch (const core::InvalidDataError& refusal) {
    error = refusal.what();
  }
  // Without options there is nowhere to record the warning, and the image is dropped silently.
  if (options != nullptr)
    AddNativeExportWarning(
        *options, kImageWarning, source,
        "Word image watermark was not exported because the shared PDF raster pipeline could "
        "not prepare it. " +
            error);
  return std::nullopt;
}

void ApplyNativeSectionWatermark(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                 WordPdfExportOptions* options, const NativeFontMap* fontMap) {
  // Must run before the variants, because both suppression steps compare against this result.
  const NativeAppliedWatermark all = ApplyNativeWatermark(
      page, &pdf::PdfPageBuilder::Watermark, &pdf::PdfPageBuilder::ImageWatermark,
      FindNativeWatermark(section.ResolveHeader("default")), options, fontMap, "default header watermark");
  if (!HasNativeHeaderSpecificWatermarks(section)) return;
  // Checked again here because the early return passes when either setting is on; a first header
  // is applied only if the section has a distinct first page.
  if (DistinctFirstPage(section)) {
    const NativeAppliedWatermark first = ApplyNativeWatermark(
        page, &pdf::PdfPageBuilder::FirstPageWatermark, &pdf::PdfPageBuilder::FirstPageImageWatermark,
        FindNativeWatermark(section.ResolveHeader("first")), options, fontMap, "first header watermark");
    SuppressMissingFirstPageWatermark(page, all, first);
  }
  // Independent of the first page branch, so a section with both settings gets both variants.
  if (section.DocumentOddEvenSettingEnabled()) {
    const NativeAppliedWatermark even = ApplyNativeWatermark(
        page, &pdf::PdfPageBuilder::EvenPagesWatermark, &pdf::PdfPageBuilder::EvenPagesImageWatermark,
        FindNativeWatermark(section.ResolveHeader("even")), options, fontMap, "even header watermark");
    SuppressMissingEvenPagesWatermark(page, all, even);
  }
}

}  // namespace marlune::convert
