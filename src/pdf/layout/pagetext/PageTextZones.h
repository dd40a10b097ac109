#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/pagetext/PageTextWriting.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfWriter {

// The simple header and footer of a page: the variant's zone segments, zone
// texts or single text, laid out as one inline group per zone on a fixed
// line near the page edge (header: top margin less the offset above the
// body; footer: the offset above the bottom edge of the body frame).
// Content outside the page or the frame, or zones that overlap, are drawn
// where they fall and only reported.

// One side of the page furniture as the options describe it.
struct PageTextSide {
  bool Header = true;
  std::string Label;  // "Header" or "Footer"
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  std::optional<std::u16string> Family;
  double Size = 9;
  std::optional<core::OfficeColor> Color;
  int Align = 1;
  double Line = 0;
  double FrameLeft = 0;
  double FrameWidth = 0;
};
PageTextSide DescribePageTextSide(const PdfCreateOptions& options, bool header);

// "{page}", then "{pages}", then "{documentpages}" replaced by the numbers
// in the style; nothing else (the tokens are case-sensitive).
std::u16string FormatPageText(const std::u16string& format, const PageTextNumbers& numbers,
                              PdfPageNumberStyle style);
bool HasPageTextZones(const std::array<std::optional<std::u16string>, 3>& zones);

// Group geometry: positive widths with 4 pt between them; a group aligned
// in the content frame (1 centre, 2 right, else left), never clamped.
double CombineHeaderFooterInlineWidths(std::initializer_list<double> widths);
double AlignHeaderFooterGroup(const PageTextSide& side, int zone, double width);
// The displayed widths of the zone's pictures with 4 pt between them.
double MeasureHeaderFooterImagesWidth(const PdfCreateOptions::HeaderFooterImageList& images, int zone);
// The widths of the zone's shapes, each through whole EMU, with 4 pt
// between them; shapes standing at page positions take no room there.
double MeasureHeaderFooterShapesWidth(const PdfCreateOptions::HeaderFooterShapeList& shapes, int zone);
// A shape's width through whole EMU, as the zones step over it.
double HeaderFooterShapeStep(double width);
// The zone's group (text, then pictures, then shapes): its x, and the
// widths of its text, of its pictures and of its shapes.
struct HeaderFooterGroup {
  double X = 0;
  double TextWidth = 0;
  double ImagesWidth = 0;
  double ShapesWidth = 0;
};
HeaderFooterGroup ResolveHeaderFooterGroup(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                           int zone, const PageTextNumbers& numbers);

// The width of the text a zone carries (0 without text content for the
// variant); the single text belongs to the zone of its alignment.
double MeasureHeaderFooterTextWidth(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                    int zone, const PageTextNumbers& numbers);

// "header-footer-page-bounds-clipped" when the box leaves the page.
void ReportHeaderFooterBounds(PdfCreateOptions& options, const std::string& label, const std::string& subject,
                              double x, std::optional<double> y, double width, std::optional<double> height);
// The content-stream text of the page's header (footer); empty when nothing
// was written. The font resource is the one the page writer registered for
// the side's face (or named face).
std::string BuildHeader(PdfCreateOptions& options, std::int32_t variantPage, const PageTextNumbers& numbers,
                        const std::string& fontResource, const PageTextFontResources& resources);
std::string BuildFooter(PdfCreateOptions& options, std::int32_t variantPage, const PageTextNumbers& numbers,
                        const std::string& fontResource, const PageTextFontResources& resources);

// The faces the side's text will use on the page, in the order drawing
// meets them: named faces of registered families to the first callback,
// standard faces to the second.
struct PageTextFaceCallbacks {
  std::function<void(const core::fonts::PdfNamedFontFace&)> Named;
  std::function<void(PdfStandardFont)> Standard;
};
void EnsurePageTextFontResources(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                 const PageTextNumbers& numbers, const PageTextFaceCallbacks& callbacks);

}  // namespace marlune::pdf::PdfWriter
