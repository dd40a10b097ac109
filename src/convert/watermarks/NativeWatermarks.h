#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/running/PdfWatermarks.h"
#include "word/BlockContentControls.h"

namespace marlune::word {
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfPageBuilder;
}

namespace marlune::convert {

class NativeFontMap;
class WordPdfExportOptions;

// The watermarks of a section's headers on its page group: the default
// header's on every page; with a distinct first page or odd and even
// headers, and a watermark in one of those headers, each variant's own, a
// variant whose header has none showing none of the kind the default has.
void ApplyNativeSectionWatermark(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                 WordPdfExportOptions* options, const NativeFontMap* fontMap);

// Which kinds a header's watermark gave its page variant.
struct NativeAppliedWatermark {
  bool Text = false;
  bool Image = false;
};
using NativeTextWatermarkSetter = pdf::PdfPageBuilder& (pdf::PdfPageBuilder::*)(const pdf::PdfTextWatermark*);
using NativeImageWatermarkSetter =
    pdf::PdfPageBuilder& (pdf::PdfPageBuilder::*)(const pdf::PdfImageWatermark*);

// The watermark's text and picture through the variant's two setters (a
// kind it lacks clears its slot); nothing is set without a watermark.
NativeAppliedWatermark ApplyNativeWatermark(pdf::PdfPageBuilder& page, NativeTextWatermarkSetter text,
                                            NativeImageWatermarkSetter image,
                                            const std::optional<word::WordWatermark>& watermark,
                                            WordPdfExportOptions* options, const NativeFontMap* fontMap,
                                            const std::string& source);
// A kind the default header shows and the first-page (even-page) header
// lacks is shown on none of those pages.
void SuppressMissingFirstPageWatermark(pdf::PdfPageBuilder& page, const NativeAppliedWatermark& all,
                                       const NativeAppliedWatermark& first);
void SuppressMissingEvenPagesWatermark(pdf::PdfPageBuilder& page, const NativeAppliedWatermark& all,
                                       const NativeAppliedWatermark& even);
// Whether page variants apply: a distinct first page or odd and even
// headers, and a watermark in the default, first or even header.
bool HasNativeHeaderSpecificWatermarks(const word::WordSection& section);

// The first watermark of the story that has a text or a picture; none
// without a story or such a watermark.
std::optional<word::WordWatermark> FindNativeWatermark(const word::WordHeaderFooter* story);
bool HasNativeWatermark(const word::WordHeaderFooter* story);
bool IsNativeRenderableWatermark(const word::WordWatermark& watermark);

// A text watermark in bold from the watermark's text, turned as Word turns
// it (its clockwise angle is the PDF's counter-clockwise one negated), in
// its colour, opacity, size and mapped font where it gives them; none for
// a blank text.
std::optional<pdf::PdfTextWatermark> CreateNativeTextWatermark(const word::WordWatermark& watermark,
                                                               const NativeFontMap* fontMap);
// A picture watermark of its picture, 144 pt for a side the style does not
// give; none without a picture, and with options a
// "native-watermark-image-unsupported" warning at source when it cannot be
// read or prepared.
std::optional<pdf::PdfImageWatermark> CreateNativeImageWatermark(const word::WordWatermark& watermark,
                                                                 WordPdfExportOptions* options,
                                                                 const std::string& source);

// The text path's size above 2 pt; else, for a shape with a width and a
// height, the size that fits the text in it (0.58 of the size a
// character, 0.72 of the height) when above 2 pt; else the size as given.
std::optional<double> ResolveNativeWatermarkFontSize(const word::WordWatermark& watermark);
std::optional<core::OfficeColor> ParseNativeWatermarkColor(std::string_view text);

}  // namespace marlune::convert
