/*
 * Sets up the header, footer and watermark of one section on a PDF page builder. CollectSide first
 * reads all that a side shows into a NativeSide, then diagnostics and the page-number style are
 * handled, and only then do the header and footer callbacks pass the result to the builder and the
 * page's options. Default, first-page and even-page content travels in parallel arrays that share
 * one index. The text cache and the story decisions come from the caller.
 */
#include "convert/headers/NativeHeaderFooterConfiguration.h"

#include <algorithm>
#include <array>
#include <string>

#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeRunningImageWrapDiagnostics.h"
#include "convert/drawings/NativeHeaderFooterShapes.h"
#include "convert/headers/NativeHeaderFooterDiagnostics.h"
#include "convert/headers/NativeHeaderFooterImages.h"
#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/NativeRunningBarTabDiagnostics.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/headers/text/NativeHeaderFooterTextCache.h"
#include "convert/headers/text/NativeHeaderFooterTextStyle.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/watermarks/NativeWatermarks.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using pdf::PdfRunningContentVariant;

// Offsets in points, used only when the export options are absent or have no PDF options.
constexpr double kHeaderOffset = 18;
constexpr double kFooterOffset = 20;
// Position is the variant's identity: 0 default, 1 first page, 2 even pages. The names below, the
// arrays in NativeSide, the story array in CollectSide and the comparisons with 1 and 2 all depend
// on this order, so it can only be changed everywhere at once.
constexpr std::array<PdfRunningContentVariant, 3> kVariants{PdfRunningContentVariant::Default,
                                                            PdfRunningContentVariant::FirstPage,
                                                            PdfRunningContentVariant::EvenPages};
constexpr std::array<const char*, 3> kVariantNames{"default", "first", "even"};

// What one side of the section shows, collected before anything is set.
struct NativeSide {
  bool Header = true;
  NativeSectionStories Stories;
  // A present text may still have no content. Its presence decides registration and page numbers,
  // while HasContent decides whether zones are set.
  std::array<std::optional<NativeHeaderFooterText>, 3> Texts;
  std::array<NativeHeaderFooterImages, 3> Images;
  std::array<NativeHeaderFooterShapes, 3> Shapes;
  // One font, family, colour and size serve the whole side, whichever variant is shown. An empty
  // value leaves the builder's or options' setting untouched.
  std::optional<pdf::PdfStandardFont> Font;
  std::optional<std::string> Family;
  std::optional<core::OfficeColor> Color;
  std::optional<double> Size;

  // The default variant is in use in every section, the other two only when the section's flag
  // asks for them. A story collected for a variant that is switched off is not drawn.
  bool VariantUsed(std::size_t variant) const {
    return variant == 0 || (variant == 1 ? Stories.DifferentFirstPage : Stories.DifferentOddAndEven);
  }
  bool AnyImages() const {
    return std::any_of(Images.begin(), Images.end(), [](const auto& images) { return !images.empty(); });
  }
  bool AnyShapes() const {
    return std::any_of(Shapes.begin(), Shapes.end(), [](const auto& shapes) { return !shapes.empty(); });
  }
};

// A running side reads its zone text without warnings: its stories record
// their own when they are made and drawn.
NativeSide CollectSide(const word::WordSection& section, bool header, bool running,
                       WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                       const NativeFontMap* fontMap, NativeHeaderFooterTextCache& texts,
                       const NativeHeaderFooterShapePage& page) {
  NativeSide side;
  side.Header = header;
  // The second argument selects the footer, so the header flag is inverted here.
  side.Stories = GetNativeSectionStories(section, !header);
  const std::array<const word::WordHeaderFooter*, 3> stories{side.Stories.Default, side.Stories.First,
                                                             side.Stories.Even};
  const std::string kind = header ? " header" : " footer";
  for (std::size_t i = 0; i < stories.size(); ++i) {
    // FirstDiagnosis takes a reference, so the null test must come first. The label joins variant
    // and side, as in "first footer"; the leading space belongs to kind.
    if (stories[i] != nullptr && texts.FirstDiagnosis(*stories[i]))
      RecordNativeHeaderFooterDiagnostics(stories[i], options, kVariantNames[i] + kind, defaults, running);
  }
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  for (std::size_t i = 0; i < stories.size(); ++i)
    side.Texts[i] = texts.Get(stories[i], defaults, token, !running);
  for (std::size_t i = 0; i < stories.size(); ++i) {
    side.Images[i] = GetNativeHeaderFooterImages(stories[i], options, kVariantNames[i] + kind + " image");
  }
  for (std::size_t i = 0; i < stories.size(); ++i)
    side.Shapes[i] = GetNativeHeaderFooterShapes(stories[i], defaults, page);
  // The style is resolved over the side's stories together rather than per variant, because
  // ApplyStyle sets it once for the side.
  const NativeHeaderFooterStories all = side.Stories.All();
  const pdf::PdfStandardFont base =
      ResolveNativeHeaderFooterBaseFont(section.Document(), defaults, options, fontMap, header);
  side.Font = ResolveNativeHeaderFooterFont(base, all, defaults, fontMap);
  side.Family = ResolveNativeHeaderFooterFontFamily(all, defaults, fontMap);
  side.Color = ResolveNativeHeaderFooterColor(all, defaults);
  side.Size = ResolveNativeHeaderFooterFontSize(all, defaults);
  return side;
}

std::optional<std::u16string> ZoneOrNull(const NativeHeaderFooterText& text, NativeHeaderFooterZone zone) {
  const auto& value = text.ZoneText(zone);
  // An empty zone is turned into no value, so that SetRunningZones can tell a zone with text from
  // one without.
  if (!value || value->empty()) return std::nullopt;
  return value;
}

void ApplyStyle(pdf::PdfHeaderFooterBuilder& builder, pdf::PdfCreateOptions& options,
                const NativeSide& side) {
  if (side.Font) builder.StandardFont(*side.Font);
  // The family is set on the page options, which have separate setters for header and footer,
  // while the other style values go to the builder. A blank name is skipped, so it cannot replace
  // a family already set.
  if (side.Family && !IsNativeHeaderFooterBlank(core::text::Utf8ToUtf16(*side.Family))) {
    const auto family = core::text::Utf8ToUtf16(*side.Family);
    if (side.Header) {
      options.SetHeaderFontFamily(family);
    } else {
      options.SetFooterFontFamily(family);
    }
  }
  if (side.Color) builder.Color(*side.Color);
  if (side.Size) builder.FontSize(core::OfficeLength::FromPoints(*side.Size));
}

// Zones with styled runs go over as segments, the others as plain text.
void SetZones(pdf::PdfHeaderFooterBuilder& builder, pdf::PdfCreateOptions& options, bool header,
              std::size_t variant, const NativeHeaderFooterText& text) {
  using Zone = NativeHeaderFooterZone;
  // Richness is asked of the text as a whole: one styled zone sends all three over as segments.
  if (!text.HasRichContent()) {
    options.SetRunningZones(header, kVariants[variant], ZoneOrNull(text, Zone::Left),
                            ZoneOrNull(text, Zone::Center), ZoneOrNull(text, Zone::Right));
    return;
  }
  const auto left = text.CreateZone(Zone::Left);
  const auto center = text.CreateZone(Zone::Center);
  const auto right = text.CreateZone(Zone::Right);
  if (variant == 1) {
    builder.FirstPageStyledZones(left, center, right);
  } else if (variant == 2) {
    builder.EvenPagesStyledZones(left, center, right);
  } else {
    builder.StyledZones(left, center, right);
  }
}

// Each variant's zones (an unused variant shows nothing of its own; a used
// one without text shows an empty text rather than the default's), its
// pictures and its shapes.
void ApplyVariants(pdf::PdfHeaderFooterBuilder& builder, pdf::PdfCreateOptions& options,
                   const NativeSide& side,
                   const std::array<std::optional<NativeHeaderFooterText>, 3>& texts) {
  for (std::size_t i = 0; i < kVariants.size(); ++i) {
    // Skipping here covers pictures and shapes too, so an unused variant's images may have caused
    // the side to be registered and still not be drawn.
    if (!side.VariantUsed(i)) continue;
    const auto& text = texts[i];
    if (text && text->HasContent()) {
      SetZones(builder, options, side.Header, i, *text);
    } else if (i > 0) {
      // Only variants 1 and 2 need the empty text. A default variant without content sets no text
      // at all.
      options.SetRunningText(side.Header, kVariants[i], u"");
    }
    for (const auto& image : side.Images[i]) options.AddRunningImage(side.Header, kVariants[i], image.get());
    for (const NativeHeaderFooterShape& shape : side.Shapes[i]) {
      if (i == 1) {
        builder.FirstPageShape(shape.Shape, shape.Alignment, shape.PagePosition);
      } else if (i == 2) {
        builder.EvenPagesShape(shape.Shape, shape.Alignment, shape.PagePosition);
      } else {
        builder.Shape(shape.Shape, shape.Alignment, shape.PagePosition);
      }
    }
  }
}

// Only the default text is tested, since first-page and even-page texts matter only with their
// flags, and either flag registers the side by itself. That holds even when the variant is empty:
// the side must be built for ApplyVariants to set the empty text that keeps the default off those
// pages.
bool ShouldRegister(const NativeSide& side, bool footerPageNumbers) {
  return footerPageNumbers || side.Texts[0].has_value() || side.Stories.DifferentFirstPage ||
         side.Stories.DifferentOddAndEven || side.AnyImages() || side.AnyShapes();
}

}  // namespace

double GetNativeHeaderOffset(const WordPdfExportOptions* options, double expansion) {
  const double offset = options != nullptr && options->PdfOptions()
                            ? options->PdfOptions()->HeaderOffset().ToPoints()
                            : kHeaderOffset;
  // The expansion is added to a configured offset and to the fallback alike: 18 points with an
  // expansion of 6 gives 24.
  return offset + expansion;
}

double GetNativeFooterOffset(const WordPdfExportOptions* options) {
  return options != nullptr && options->PdfOptions() ? options->PdfOptions()->FooterOffset().ToPoints()
                                                     : kFooterOffset;
}

std::optional<NativeHeaderFooterText> WithNativeFooterPageNumber(
    const std::optional<NativeHeaderFooterText>& text, bool enabled, std::u16string_view format) {
  // A text that already has a page number is returned unchanged, so the number is not shown twice.
  if (!enabled || (text && text->HasPageNumber())) return text;
  // Working on a copy leaves the collected text as it was. Without a text the number is appended
  // to an empty one, so an otherwise empty footer still shows it.
  NativeHeaderFooterText result = text.value_or(NativeHeaderFooterText());
  result.AppendRight(format);
  return result;
}

// The page's size and margins must be final before this call, because shape positions and both
// offset limits are read from them.
void ConfigureNativeHeaderFooter(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                 WordPdfExportOptions* options, double headerExpansion,
                                 const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                 NativeHeaderFooterTextCache& texts, NativeRunningStoryDecisions& decisions) {
  pdf::PdfCreateOptions& pdfOptions = *page.Options();
  pdfOptions.VariantByPageNumberParity = true;
  // These decisions are needed before the sides are collected, as they determine which warnings
  // CollectSide leaves to the running stories.
  const bool runningHeader = decisions.UsesRunningHeader(section);
  const bool runningFooter = decisions.UsesRunningFooter(section);
  // Shapes anchored to the page stand against its margins as the header
  // and footer lines widened them.
  const NativeHeaderFooterShapePage shapePage{
      section, pdf::PdfPageSize(pdfOptions.PageWidth(), pdfOptions.PageHeight()),
      pdf::PdfPageMargins(pdfOptions.MarginLeft(), pdfOptions.MarginTop(), pdfOptions.MarginRight(),
                          pdfOptions.MarginBottom())};
  const NativeSide header =
      CollectSide(section, true, runningHeader, options, defaults, fontMap, texts, shapePage);
  const NativeSide footer =
      CollectSide(section, false, runningFooter, options, defaults, fontMap, texts, shapePage);
  // GetNativePageSize needs the options by reference, hence the null test; the image-wrap
  // diagnostics below take the pointer as it is.
  if (options != nullptr)
    RecordNativeRunningBarTabDiagnostics(header.Stories, footer.Stories, options, runningHeader,
                                         runningFooter, GetNativePageSize(section, *options));
  RecordNativeRunningImageWrapDiagnostics(section, header.Stories, footer.Stories, options, runningHeader,
                                          runningFooter);
  // The texts are passed as header default, first, even, then the same for the footer, with null
  // for a missing one. These are the collected texts, before the automatic page number is appended
  // to the footer.
  ApplyNativeHeaderFooterPageNumberStyle(
      pdfOptions,
      {header.Texts[0] ? &*header.Texts[0] : nullptr, header.Texts[1] ? &*header.Texts[1] : nullptr,
       header.Texts[2] ? &*header.Texts[2] : nullptr, footer.Texts[0] ? &*footer.Texts[0] : nullptr,
       footer.Texts[1] ? &*footer.Texts[1] : nullptr, footer.Texts[2] ? &*footer.Texts[2] : nullptr});

  // The automatic page number belongs to the footer alone, so it is no reason to register a
  // header.
  if (ShouldRegister(header, false)) {
    // The callback captures locals by reference and is valid only while this function runs.
    page.Header([&](pdf::PdfHeaderBuilder& builder) {
      // An offset beyond its margin would be refused; capped, the text
      // starts at the page edge and the page-bounds report tells of it.
      const double offset = headerExpansion > 0 ? GetNativeHeaderOffset(options, headerExpansion)
                                                : pdfOptions.HeaderOffset().ToPoints();
      // With an offset of 48 points and a top margin of 40, the builder gets 40.
      builder.Offset(core::OfficeLength::FromPoints(std::min(offset, pdfOptions.MarginTop().ToPoints())));
      ApplyStyle(builder, pdfOptions, header);
      ApplyVariants(builder, pdfOptions, header, header.Texts);
    });
  }
  const bool pageNumbers = options != nullptr && options->FooterPageNumbers;
  if (ShouldRegister(footer, pageNumbers)) {
    const std::u16string format = GetNativePageNumberFormat(options);
    page.Footer([&](pdf::PdfFooterBuilder& builder) {
      builder.Offset(core::OfficeLength::FromPoints(
          std::min(GetNativeFooterOffset(options), pdfOptions.MarginBottom().ToPoints())));
      ApplyStyle(builder, pdfOptions, footer);
      std::array<std::optional<NativeHeaderFooterText>, 3> texts;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        // A first-page or even-page footer gets the page number only when
        // it has text of its own.
        const bool enabled = pageNumbers && (i == 0 || footer.Texts[i].has_value());
        texts[i] = WithNativeFooterPageNumber(footer.Texts[i], enabled, format);
      }
      ApplyVariants(builder, pdfOptions, footer, texts);
    });
  }
  // This stands outside both conditions, so a section with neither header nor footer is still
  // handled for its watermark.
  ApplyNativeSectionWatermark(page, section, options, fontMap);
}

}  // namespace marlune::convert
