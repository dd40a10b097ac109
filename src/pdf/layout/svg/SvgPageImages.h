#pragma once

#include <memory>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/writer/images/PageImage.h"
#include "pdf/writer/images/SvgFormRegistry.h"

namespace marlune::pdf {

inline constexpr const char* kSvgRasterFallbackCode = "svg-image-raster-fallback";
inline constexpr const char* kSvgUnsupportedPaintMessage =
    "SVG image paint not supported by the PDF vector writer was rasterized.";
inline constexpr const char* kSvgEmbeddedFontTextMessage =
    "SVG image text set in fonts embedded in the SVG was rasterized at its placed size.";
inline constexpr const char* kSvgNestedContentMessage =
    "SVG image content with nested images or transparency groups was rasterized at its placed size.";
inline constexpr const char* kSvgRunningContentMessage =
    "An SVG image in running page content was rasterized at its placed size.";
inline constexpr const char* kSvgOversizedSceneMessage =
    "SVG image too large for PDF vector coordinates was rasterized.";
// The longest scene side drawn as vectors: beyond it the form's box and the
// scene's coordinates stop being numbers every PDF reader takes.
inline constexpr double kMaximumVectorSvgSide = 1'000'000;

// Whether the drawing painter can write every element of the scene as
// vectors: shapes, pictures, text, links, and groups, patterns and effect
// groups whose nested scenes pass too (a soft mask only as an alpha mask
// over a transparent backdrop).
bool CanDrawSvgSceneAsVector(const core::drawing::OfficeDrawing& scene);
// Fonts carried by the scene or a nested one; text elements anywhere in it.
bool HasScopedFonts(const core::drawing::OfficeDrawing& scene);
bool ContainsSvgText(const core::drawing::OfficeDrawing& scene);
// Shapes only, and groups without actual text whose scenes are candidates.
bool IsSvgFormCandidate(const core::drawing::OfficeDrawing& scene);
// Why the scene placed at width × height points is drawn from a raster (the
// fallback's message), or null when it is drawn as vectors: paint the
// vector writer cannot express or no size, sides beyond PDF coordinates,
// or text set in fonts the SVG carries.
const char* SvgVectorRefusal(const core::drawing::OfficeDrawing& scene, double width, double height);

// The scene painted into standalone content with its bottom-left corner at
// the origin, under the canvas transform that takes that content to the
// page (for the annotations it places), its pictures opacity data when
// the flag says so; the page's content, flags and canvas transform are
// restored on every exit.
std::string CaptureSvgContent(LayoutContext& context, const core::drawing::OfficeDrawing& scene,
                              const core::OfficeTransform& canvasTransform, bool opacityData);
// The scene's shared form, captured on first sight; none when the scene is
// no candidate, its content cannot stand alone, or the bounds are reached.
PdfWriter::SvgFormPtr GetOrCreateSvgForm(LayoutContext& context, const PdfWriter::SvgScenePtr& scene);

// Replaces the image's scene by a raster at its placed size, shared through
// the registry's raster cache, with a "svg-image-raster-fallback" finding
// that carries the message (on the page being laid out, or the given one).
void RasterizeSvgPageImage(LayoutContext& context, PdfWriter::PageImage& image, const char* message);
void RasterizeSvgPageImage(LayoutContext& context, PdfWriter::PageImage& image, const char* message,
                           std::int64_t pageNumber);

// Binds the current page's SVG page images before the page is stored: a
// shared form (never for opacity data), else content captured for the
// placement, else a raster at the placed size (with a
// "svg-image-raster-fallback" finding).
void BindSvgPageImages(LayoutContext& context);

// Binds an SVG page image the writer meets only after layout (a picture of
// a header or footer text zone) through a fresh context over the layout's
// content store and registry: the scene's shared form, as the body's
// pictures get it (not for opacity data), else a raster at the placed size
// with the running content's finding. pageNumber counts from 1.
void BindWrittenSvgImage(PdfWriter::Page& page, std::size_t imageIndex, std::int64_t pageNumber,
                         const PdfCreateOptionsPtr& options,
                         const std::shared_ptr<PdfWriter::SvgFormRegistry>& registry,
                         const std::shared_ptr<PdfPageContentStore>& contentStore,
                         const core::CancellationToken& token);

}  // namespace marlune::pdf
