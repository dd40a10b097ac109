/*
 * Decides how each SVG picture placed on a page is written: as a shared form, as content captured
 * for one placement, or as a raster. BindSvgPageImages walks the current page and tries these in
 * that order, while BindWrittenSvgImage does the same for a single late picture without the middle
 * step. Captures paint through the normal drawing code into a swapped-in buffer, so they can leave
 * entries on the page. SvgCaptureCounts is therefore taken before a capture and used afterwards to
 * detect or remove those entries. Verdicts on forms, including negative ones, are kept in the
 * registry shared through the context.
 */
#include "pdf/layout/svg/SvgPageImages.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeNestedScenes.h"
#include "core/images/OfficeImageProjection.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/PageAnnotations.h"
#include "pdf/layout/svg/SvgRasterFallback.h"
#include "pdf/writer/content/ContentNumberRange.h"

namespace marlune::pdf {
namespace {

using core::drawing::EveryNestedScene;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingElementKind;

// What a capture may add to the page (its lists, the SVG forms drawn on
// it, font sets and the two counters of marked content and picture
// tokens); all but the font sets
// are put back after a form capture.
struct SvgCaptureCounts {
  std::size_t Images = 0, EffectGroups = 0, FormFields = 0, StructElements = 0, Accessibility = 0,
              Outlines = 0, Destinations = 0, SvgForms = 0, Fonts = 0, NamedFonts = 0;
  PageAnnotationCounts Annotations;
  std::int32_t NextMarkedContentId = 0;
  std::int64_t InlineImageTokens = 0;

  static SvgCaptureCounts Take(const PdfWriter::Page& page) {
    return {.Images = page.Images.size(),
            .EffectGroups = page.EffectGroups.size(),
            .FormFields = page.FormFields.size(),
            .StructElements = page.StructElements.size(),
            .Accessibility = page.DrawingAccessibility.size(),
            .Outlines = page.Outlines.size(),
            .Destinations = page.NamedDestinations.size(),
            .SvgForms = page.SvgForms.size(),
            .Fonts = page.UsedFonts.InOrder().size(),
            .NamedFonts = page.UsedNamedFonts.size(),
            .Annotations = PageAnnotationCounts::Of(page),
            .NextMarkedContentId = page.NextMarkedContentId,
            .InlineImageTokens = page.InlineImageTokens.Count()};
  }
  // Font sets take part in this comparison although Restore leaves them alone, so a capture that
  // brings in a new font counts as a change.
  bool Unchanged(const PdfWriter::Page& page) const { return Take(page) == *this; }
  void Restore(PdfWriter::Page& page) const {
    // Cuts the tail and nothing else. This relies on captures appending: with 3 entries counted
    // and 5 present, the last 2 go and the first 3 are untouched.
    auto truncate = [](auto& list, std::size_t count) {
      if (list.size() > count) list.erase(list.begin() + static_cast<std::ptrdiff_t>(count), list.end());
    };
    truncate(page.Images, Images);
    truncate(page.EffectGroups, EffectGroups);
    truncate(page.Annotations, Annotations.Links);
    truncate(page.TextAnnotations, Annotations.Texts);
    truncate(page.FreeTextAnnotations, Annotations.FreeTexts);
    truncate(page.HighlightAnnotations, Annotations.Highlights);
    truncate(page.FormFields, FormFields);
    truncate(page.StructElements, StructElements);
    truncate(page.DrawingAccessibility, Accessibility);
    truncate(page.Outlines, Outlines);
    truncate(page.NamedDestinations, Destinations);
    truncate(page.SvgForms, SvgForms);
    // The two counters go back with the lists, so numbers handed out during the capture are given
    // out again. Content that used such numbers must not be kept after this.
    page.NextMarkedContentId = NextMarkedContentId;
    page.InlineImageTokens.Rewind(InlineImageTokens);
  }
  friend bool operator==(const SvgCaptureCounts&, const SvgCaptureCounts&) = default;
};

// Swaps a fresh content buffer and the capture's flags in, and everything
// back on every exit.
class CaptureScope {
 public:
  // Members are initialised in the order they are declared below, whatever the order here. The
  // content must be exchanged, not copied, so that the capture starts with an empty buffer.
  CaptureScope(LayoutContext& context, const core::OfficeTransform& canvasTransform, bool opacityData)
      : context_(context),
        untagged_(context),
        content_(std::exchange(context.content, std::string())),
        dirty_(context.PageDirty()),
        nested_(std::exchange(context.suppressNestedMarkedContent, true)),
        opacityData_(std::exchange(context.opacityData, opacityData)),
        transform_(std::exchange(context.canvasTransform, canvasTransform)) {}
  ~CaptureScope() {
    context_.content = std::move(content_);
    // What a capture draws does not count as drawing on the page, so the dirty flag returns to its
    // earlier value.
    context_.SetPageDirty(dirty_);
    context_.suppressNestedMarkedContent = nested_;
    context_.opacityData = opacityData_;
    context_.canvasTransform = transform_;
  }
  CaptureScope(const CaptureScope&) = delete;
  CaptureScope& operator=(const CaptureScope&) = delete;

 private:
  LayoutContext& context_;
  SourceStructureMapScope untagged_;
  std::string content_;
  bool dirty_;
  bool nested_;
  bool opacityData_;
  core::OfficeTransform transform_;
};

// Scene space to page space for a placement, as the writer draws it: the
// scene's box onto the unit square, that onto the placed picture, then the
// groups it was placed in; annotations a capture adds follow it.
core::OfficeTransform PlacementTransform(const PdfWriter::PageImage& image, const OfficeDrawing& scene) {
  // For a scene of 200 by 100 placed unturned at (10, 20) with a size of 50 by 25, the corner
  // (200, 100) goes to (1, 1) on the unit square and then to (60, 45). Both scene sides must be
  // above zero, because the scale divides by them.
  const core::images::OfficeImageProjection projection(
      {image.X, image.Y, image.W, image.H}, {}, image.Rotation, image.RotationCenterX, image.RotationCenterY,
      image.FlipHorizontal, image.FlipVertical);
  core::OfficeTransform transform = core::OfficeTransform::Scale(1 / scene.Width(), 1 / scene.Height())
                                        .Then(projection.CreateUnitSquareTransform());
  if (image.IsForeground && image.ForegroundTransform) transform = transform.Then(*image.ForegroundTransform);
  if (image.CapturedTransform) transform = transform.Then(*image.CapturedTransform);
  return transform;
}

// Written as positive tests so that NaN fails along with zero and negative sizes.
bool HasDrawableSize(const OfficeDrawing& scene, double width, double height) {
  return width > 0 && height > 0 && scene.Width() > 0 && scene.Height() > 0;
}

}  // namespace

void RasterizeSvgPageImage(LayoutContext& context, PdfWriter::PageImage& image, const char* message,
                           std::int64_t pageNumber) {
  // The finding is placed at the top-left of the picture's box, and the box edge given is the
  // lower one, so the height is added.
  ReportAuthoredLayoutDiagnostic(*context.currentOptions, pageNumber, kSvgRasterFallbackCode, "Image",
                                 message, PdfLayoutDiagnosticKind::SimplifiedContent, image.BoxX,
                                 image.BoxY + image.BoxHeight, image.BoxWidth, image.BoxHeight);
  // Holds the scene for the raster cache call and beyond the reset at the end, independent of the
  // image.
  const PdfWriter::SvgScenePtr scene = image.SvgScene;
  const double width = image.W, height = image.H;
  const PreparedImage raster = context.svgForms->GetOrAddRaster(
      [&] { return PrepareSvgRaster(*scene, width, height, context.cancellation); }, width, height, scene);
  image.Data = raster.Data;
  image.Info = raster.Info;
  image.PreparedStream = raster.ImageStream;
  // Without a scene the image counts as an ordinary picture, and BindSvgPageImages passes over it
  // from now on.
  image.SvgScene.reset();
}

void RasterizeSvgPageImage(LayoutContext& context, PdfWriter::PageImage& image, const char* message) {
  // The page being laid out is not yet in the list: with 4 pages stored, the finding names page 5.
  RasterizeSvgPageImage(context, image, message, static_cast<std::int64_t>(context.pages.size()) + 1);
}

bool CanDrawSvgSceneAsVector(const OfficeDrawing& scene) {
  // The test stops a scene as soon as one effect group, at whatever nesting level is visited, has
  // a mask that is not an alpha mask over a fully transparent backdrop. Groups without a mask
  // pass.
  return EveryNestedScene(scene, [](const OfficeDrawing& drawing) {
    for (const auto& element : drawing.Elements()) {
      if (element->Kind() != OfficeDrawingElementKind::EffectGroup) continue;
      const auto& group = static_cast<const core::drawing::OfficeDrawingEffectGroup&>(*element);
      if (!group.SoftMask()) continue;
      const core::drawing::OfficeDrawingSoftMask& mask = *group.SoftMask();
      // A role colour as backdrop raises the theme error: it must be resolved first.
      if (mask.Mode() != core::drawing::OfficeSoftMaskMode::Alpha || mask.Backdrop().A() != 0) return false;
    }
    return true;
  });
}

bool HasScopedFonts(const OfficeDrawing& scene) {
  // "Some scene has fonts" is expressed as "not every scene is without them"; ContainsSvgText uses
  // the same double negation. A scene without elements contains no text.
  return !EveryNestedScene(scene, [](const OfficeDrawing& drawing) { return !drawing.HasScopedFonts(); });
}

bool ContainsSvgText(const OfficeDrawing& scene) {
  return !EveryNestedScene(scene, [](const OfficeDrawing& drawing) {
    return std::none_of(drawing.Elements().begin(), drawing.Elements().end(), [](const auto& element) {
      return element->Kind() == OfficeDrawingElementKind::Text ||
             element->Kind() == OfficeDrawingElementKind::RichText;
    });
  });
}

// The first reason that applies is the one reported. A side of exactly 1,000,000 still passes.
// Embedded fonts alone do not refuse a scene, nor does text alone; it takes both, though they may
// sit in different nested scenes.
const char* SvgVectorRefusal(const OfficeDrawing& scene, double width, double height) {
  if (!CanDrawSvgSceneAsVector(scene) || !HasDrawableSize(scene, width, height))
    return kSvgUnsupportedPaintMessage;
  if (scene.Width() > kMaximumVectorSvgSide || scene.Height() > kMaximumVectorSvgSide)
    return kSvgOversizedSceneMessage;
  if (HasScopedFonts(scene) && ContainsSvgText(scene)) return kSvgEmbeddedFontTextMessage;
  return nullptr;
}

bool IsSvgFormCandidate(const OfficeDrawing& scene) {
  // An empty scene passes, as no element speaks against it. Text, pictures and effect groups do
  // not, which keeps the content of a form free of them.
  return EveryNestedScene(scene, [](const OfficeDrawing& drawing) {
    return std::all_of(drawing.Elements().begin(), drawing.Elements().end(), [](const auto& element) {
      if (element->Kind() == OfficeDrawingElementKind::Shape) return true;
      return element->Kind() == OfficeDrawingElementKind::Group &&
             !static_cast<const core::drawing::OfficeDrawingGroup&>(*element).ActualText();
    });
  });
}

std::string CaptureSvgContent(LayoutContext& context, const OfficeDrawing& scene,
                              const core::OfficeTransform& canvasTransform, bool opacityData) {
  const CaptureScope scope(context, canvasTransform, opacityData);
  // The top-left corner is put at (0, height), which brings the bottom-left corner to the origin.
  DrawDrawingElements(context, scene, 0, scene.Height());
  // The return value is built before the scope is destroyed, so the captured text has left the
  // buffer by the time the page's own content is moved back in.
  return std::move(context.content);
}

PdfWriter::SvgFormPtr GetOrCreateSvgForm(LayoutContext& context, const PdfWriter::SvgScenePtr& scene) {
  PdfWriter::SvgFormRegistry& registry = *context.svgForms;
  // Two levels of absence: an empty optional means the scene was never seen, while a null form
  // inside it means the scene was judged and has no form. The latter is returned too, so the
  // capture is not repeated.
  if (std::optional<PdfWriter::SvgFormPtr> known = registry.Find(scene)) return *known;
  const double width = scene->Width(), height = scene->Height();
  // The refusal is registered without content, which makes the lookup above answer for this scene
  // next time. The negated test also turns away NaN sizes.
  if (!(width > 0 && height > 0) || !IsSvgFormCandidate(*scene))
    return registry.Register(scene, {}, {}, std::nullopt, width, height);
  PdfWriter::Page& page = *context.currentPage;
  // The form's graphics states and shadings are its own: the page's lists
  // are set aside while it is captured, so names start again at the first.
  PdfWriter::PageGraphicsStates states = std::exchange(page.GraphicsStates, {});
  PdfWriter::PageShadings shadings = std::exchange(page.Shadings, {});
  // Graphics states and shadings are not among these counts; they are swapped out above and moved
  // back by the restore step.
  const SvgCaptureCounts counts = SvgCaptureCounts::Take(page);
  auto restore = [&] {
    page.GraphicsStates = std::move(states);
    page.Shadings = std::move(shadings);
    counts.Restore(page);
  };
  std::string content;
  try {
    content = CaptureSvgContent(context, *scene, core::OfficeTransform::Identity(), false);
  } catch (...) {
    // Nothing is registered on this path, so a cancelled or failed capture leaves no verdict and
    // the scene can be tried again.
    restore();
    throw;
  }
  // Both lists are copied out now because restore() overwrites them with the page's own.
  std::vector<PdfWriter::PageGraphicsState> formStates = page.GraphicsStates.Entries();
  std::vector<PdfWriter::PageShading> formShadings = page.Shadings.Entries();
  // This must be judged before restore(), which would wipe out the evidence. A form is reused
  // wherever the scene appears, so content that left something on this page, is not self-contained
  // or has numbers out of range is dropped, and the scene is registered as having no form.
  const bool usable = counts.Unchanged(page) && PdfWriter::IsSelfContainedSvgFormContent(content) &&
                      PdfWriter::ContentNumbersWithinRange(content);
  restore();
  return registry.Register(scene, std::move(formShadings), std::move(formStates),
                           usable ? std::optional<std::string>(std::move(content)) : std::nullopt, width,
                           height);
}

void BindSvgPageImages(LayoutContext& context) {
  if (!context.currentPage) return;
  // Walks by index and reads the size anew each time, since painting a scene may append to this
  // list and move its elements.
  for (std::size_t i = 0; i < context.currentPage->Images.size(); ++i) {
    PdfWriter::PageImage* image = &context.currentPage->Images[i];
    // Pictures already bound are skipped, so calling this again on the same page does not capture
    // them twice.
    if (!image->SvgScene || image->SvgForm || image->SvgContent) continue;
    context.cancellation.ThrowIfCancellationRequested();
    const PdfWriter::SvgScenePtr scene = image->SvgScene;
    if (const char* refusal = SvgVectorRefusal(*scene, image->W, image->H)) {
      RasterizeSvgPageImage(context, *image, refusal);
      continue;
    }
    // A picture inside a soft mask is opacity data: a shared form is
    // painted as colour, so such a picture is captured for its placement.
    if (!image->IsOpacityData) {
      if (PdfWriter::SvgFormPtr form = GetOrCreateSvgForm(context, scene)) {
        // The element is looked up again, as the capture may have reallocated the list and left
        // the earlier pointer dangling.
        context.currentPage->Images[i].SvgForm = std::move(form);
        continue;
      }
    }
    // No shared form: the content is captured for this placement, and
    // its shadings and graphics states stay the page's.
    PdfWriter::Page& page = *context.currentPage;
    // Taken right before the capture, so that everything beyond these counts is known to come from
    // this scene.
    const SvgCaptureCounts counts = SvgCaptureCounts::Take(page);
    // Worked out while the pointer is still good; the capture on the next line may invalidate it.
    // The division by the scene's sides is covered by the refusal test above, which turns away
    // sizes that are not positive.
    const core::OfficeTransform placement = PlacementTransform(*image, *scene);
    std::string content = CaptureSvgContent(context, *scene, placement, image->IsOpacityData);
    // Links and fields live outside the content: they are moved to where
    // the placement draws it.
    TransformCanvasAnnotations(page, counts.Annotations, placement);
    // Starts at the count taken before the capture: if the page had 3 fields, the fourth onwards
    // are moved and the earlier ones keep their place.
    TransformCanvasFormFields(page.FormFields, counts.FormFields, placement);
    image = &context.currentPage->Images[i];
    // The annotations and fields just moved are removed again by Restore, since the raster that
    // replaces the content carries none of them.
    if (!PdfWriter::ContentNumbersWithinRange(content)) {
      counts.Restore(page);
      image = &context.currentPage->Images[i];
      RasterizeSvgPageImage(context, *image, kSvgOversizedSceneMessage);
      continue;
    }
    // The captured text must hold all that the picture needs. If the scene added pictures or
    // effect groups to the page, or the marker occurs in the content, the additions are undone and
    // a raster takes its place.
    if (page.Images.size() != counts.Images || page.EffectGroups.size() != counts.EffectGroups ||
        content.find("%VTLX_") != std::string::npos) {
      counts.Restore(page);
      image = &context.currentPage->Images[i];
      RasterizeSvgPageImage(context, *image, kSvgNestedContentMessage);
      continue;
    }
    image->SvgContent = std::move(content);
  }
}

void BindWrittenSvgImage(PdfWriter::Page& page, std::size_t imageIndex, std::int64_t pageNumber,
                         const PdfCreateOptionsPtr& options,
                         const std::shared_ptr<PdfWriter::SvgFormRegistry>& registry,
                         const std::shared_ptr<PdfPageContentStore>& contentStore,
                         const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  // Options, registry and content store are those of the layout, so a scene already captured for
  // the body finds its form here and is not captured a second time.
  LayoutContextInputs inputs;
  inputs.Options = options;
  inputs.Cancellation = token;
  inputs.SvgForms = registry;
  inputs.ContentStore = contentStore;
  LayoutContext context(std::move(inputs));
  // The page is the context's current page while the form is captured, and
  // goes back however the capture ends.
  context.currentPage = std::move(page);
  // Declared after the context and so destroyed before it: the page is moved back to the caller
  // while the context still exists, on a normal return as well as on an exception.
  struct PageReturn {
    LayoutContext& Context;
    PdfWriter::Page& Page;
    ~PageReturn() {
      Page = std::move(*Context.currentPage);
      Context.currentPage.reset();
    }
  } pageReturn{context, page};
  PdfWriter::PageImage& image = context.currentPage->Images[imageIndex];
  const PdfWriter::SvgScenePtr scene = image.SvgScene;
  PdfWriter::SvgFormPtr form;
  // Size limits and embedded fonts are not asked about here: a form candidate contains no text,
  // and the capture checks the range of its numbers itself. Whatever gets no form falls through to
  // the raster.
  if (!image.IsOpacityData && CanDrawSvgSceneAsVector(*scene) && HasDrawableSize(*scene, image.W, image.H))
    form = GetOrCreateSvgForm(context, scene);
  if (form) {
    // Indexed afresh instead of using the reference above, which the capture may have invalidated.
    context.currentPage->Images[imageIndex].SvgForm = std::move(form);
    return;
  }
  // The page number is passed in because this context did not lay out the pages and cannot derive
  // it from its own list.
  RasterizeSvgPageImage(context, context.currentPage->Images[imageIndex], kSvgRunningContentMessage,
                        pageNumber);
}

}  // namespace marlune::pdf
