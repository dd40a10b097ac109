/*
 * Works out the page size, margins and mirroring of a section from its properties and the export
 * options. For size and margins, a fixed option wins over the section. A page size is then sought
 * in the section's own width and height, its named paper, the default option and at last A4.
 */
#include "convert/sections/NativePageSetup.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "convert/NativeUnits.h"
#include "convert/WordPdfExportOptions.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
using core::OfficeLength;
using core::OfficePageOrientation;

// The values 1 to 19 are looked up below and each result is dereferenced, so every one of them
// needs a definition.
constexpr int kNamedPageSizeCount = 19;

// PDF readers take a page of at most 14,400 units a side, and no user unit
// is written, so a w:pgSz past 200 inches is a page no reader shows.
constexpr std::int64_t kMaxPdfPageSideEmu = 14'400 * OfficeLength::kEmuPerPoint;

// The limit itself passes: 200 inches is accepted, while 201 inches (14,472 points) throws.
void CheckPdfPageSide(OfficeLength side, const char* name) {
  if (side.Emu() > kMaxPdfPageSideEmu)
    throw core::OverflowError(std::string("The page ") + name +
                              " is out of range: a PDF page is at most 14,400 points (200 inches) a side.");
}

// The named size the setup matches; failing that, the named size of its paper
// code, so that a w:pgSz that gives only a code still names its paper.
std::optional<pdf::PdfPageSize> NamedPageSize(const word::WordSection& section) {
  const auto matched = section.PageSizes().PageSize();
  if (matched && *matched != word::WordPageSize::Unknown) {
    const auto definition = word::WordPageSizes::GetDefinition(*matched);
    return pdf::PdfPageSize(definition->Width(), definition->Height());
  }
  const auto code = ooxml::ReadUInt16(ooxml::FirstChild(section.SectionProperties(), w::pgSz), w::code);
  if (!code) return std::nullopt;
  for (int value = 1; value <= kNamedPageSizeCount; ++value) {
    const auto definition = word::WordPageSizes::GetDefinition(static_cast<word::WordPageSize>(value));
    if (definition->Code == *code) return pdf::PdfPageSize(definition->Width(), definition->Height());
  }
  return std::nullopt;
}

std::optional<std::string_view> SectionOrientation(const word::WordSection& section) {
  return ooxml::Attribute(ooxml::FirstChild(section.SectionProperties(), w::pgSz), w::orient);
}

// The Orientation option decides first, then a landscape section, then DefaultOrientation; with
// none of them the size is made portrait.
pdf::PdfPageSize Orient(const pdf::PdfPageSize& size, const word::WordSection& section,
                        const WordPdfExportOptions& options) {
  bool landscape = false;
  if (options.Orientation) {
    landscape = *options.Orientation == OfficePageOrientation::Landscape;
  } else if (SectionOrientation(section) == "landscape") {
    landscape = true;
  } else if (options.DefaultOrientation) {
    landscape = *options.DefaultOrientation == OfficePageOrientation::Landscape;
  }
  return landscape ? size.Landscape() : size.Portrait();
}

}  // namespace

pdf::PdfPageSize GetNativePageSize(const word::WordSection& section, const WordPdfExportOptions& options) {
  if (options.PageSize) {
    // With a fixed page size the section's own orientation has no say; only the Orientation option
    // can turn it.
    return options.Orientation ? Orient(*options.PageSize, section, options) : *options.PageSize;
  }
  const auto width = section.PageSizes().Width();
  const auto height = section.PageSizes().Height();
  // Both sides must be present and not zero. A w:pgSz with only one of them counts as having no
  // size, and the search goes on with its named paper.
  if (width && height && width->Emu() != 0 && height->Emu() != 0) {
    CheckPdfPageSide(*width, "width");
    CheckPdfPageSide(*height, "height");
    const pdf::PdfPageSize size(*width, *height);
    // Word stores the sides of a landscape page already swapped, for example 15840 by 12240 twips,
    // so without an option the size is taken as it stands.
    if (!options.Orientation && !options.DefaultOrientation) return size;
    return Orient(size, section, options);
  }
  if (const auto named = NamedPageSize(section)) return Orient(*named, section, options);
  if (options.DefaultPageSize) {
    if (!options.Orientation && !SectionOrientation(section)) return *options.DefaultPageSize;
    return Orient(*options.DefaultPageSize, section, options);
  }
  return Orient(pdf::PdfPageSizes::Get("A4"), section, options);
}

pdf::PdfPageMargins GetNativeMargins(const word::WordSection& section, const WordPdfExportOptions& options,
                                     double extraTop, double extraBottom) {
  // Margins from the options replace everything, including the gutter and the extra space for
  // header and footer lines.
  if (options.Margins) return *options.Margins;
  const word::WordMargins& margins = section.Margins();
  auto points = [](const std::optional<OfficeLength>& length) {
    // A negative top or bottom margin in Word fixes the distance even if the header overlaps the
    // text, so its size counts: 1440 and -1440 twips both give 72 points.
    return length ? static_cast<double>(std::llabs(length->ToTwips())) / 20.0 : 0.0;
  };
  double left = points(margins.Left());
  double right = points(margins.Right());
  double top = points(margins.Top()) + extraTop;
  double bottom = points(margins.Bottom()) + extraBottom;
  const double gutter = points(margins.Gutter());
  // The gutter goes to one side only, and the top setting comes before the right-to-left one. A
  // left margin of 1440 twips with a gutter of 360 gives 72 + 18 = 90 points.
  if (section.Document().Settings().GutterAtTop()) {
    top += gutter;
  } else if (section.RtlGutter()) {
    right += gutter;
  } else {
    left += gutter;
  }
  return pdf::PdfPageMargins(ConvertNativePointsToLength(left), ConvertNativePointsToLength(top),
                             ConvertNativePointsToLength(right), ConvertNativePointsToLength(bottom));
}

bool ShouldMirrorNativeMargins(const word::WordSection& section, const WordPdfExportOptions& options) {
  if (options.Margins) return false;
  word::WordSettings& settings = section.Document().Settings();
  // A gutter at the top rules out mirroring, even when the document asks for mirrored margins.
  return settings.MirrorMargins() && !settings.GutterAtTop();
}

}  // namespace marlune::convert
