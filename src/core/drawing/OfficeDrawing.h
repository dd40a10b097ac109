#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeColorTransform.h"
#include "core/drawing/OfficeDrawingElement.h"
#include "core/drawing/OfficeDrawingGroup.h"
#include "core/drawing/OfficeDrawingImage.h"
#include "core/drawing/OfficeDrawingLink.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/drawing/PlacedLabelRegistry.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/drawing/effects/OfficeDrawingTilingPattern.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"

namespace marlune::core::drawing {

// The retained vector scene: a width and height in points and elements
// painted in list order, the first at the bottom. Every Add checks its
// arguments and, unless it is meant for clipped or pre-positioned content,
// that the element's own box fits the scene exactly; a failed Add appends
// nothing. Scenes nest whole (groups, effect groups) or flattened
// (AddDrawingCore).
class OfficeDrawing {
 public:
  using ElementList = std::vector<std::shared_ptr<OfficeDrawingElement>>;

  OfficeDrawing(double width, double height);
  OfficeDrawing(const OfficeDrawing&) = delete;
  OfficeDrawing& operator=(const OfficeDrawing&) = delete;

  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  const ElementList& Elements() const noexcept { return elements_; }
  // The shape and picture elements, in order of addition: the same objects as in Elements.
  const std::vector<std::shared_ptr<OfficeDrawingShape>>& ShapeElements() const noexcept { return shapes_; }
  const std::vector<std::shared_ptr<OfficeDrawingImage>>& ImageElements() const noexcept { return images_; }
  // Created empty on first read; concurrent first reads agree on one collection.
  fonts::OfficeFontFaceCollection& Fonts() const;
  bool HasScopedFonts() const noexcept;
  // Applied by the rasteriser to the composed pixels of the whole scene;
  // null unless set.
  const std::shared_ptr<const OfficeColorTransform>& PostCompositionColorTransform() const noexcept {
    return postCompositionColorTransform_;
  }
  // A null transform is an ArgumentNullError naming "transform".
  void SetPostCompositionColorTransform(std::shared_ptr<const OfficeColorTransform> transform);
  // What the rasteriser paints before it applies the transform: this scene
  // (not owned) when it has none; otherwise a new scene of the same size
  // that shares this scene's Fonts and holds the same element objects in
  // the same order, without the transform.
  std::shared_ptr<const OfficeDrawing> CreateCompositionSource() const;

  void AppendShape(std::shared_ptr<OfficeDrawingShape> element);
  // Without the fit check, for content a clip bounds; the shape is copied.
  void AddShapeForClippedRendering(const OfficeShape& shape, double x, double y);
  void AddImageCore(OfficeDrawingImage::Bytes bytes, std::string_view contentType,
                    const images::OfficeImageProjection& projection, std::optional<std::u16string> altText,
                    double opacity, bool interpolate, bool skipFitCheck);
  // The text element of the settings; its frame must lie inside the scene
  // (ArgumentOutOfRangeError naming "text").
  void AddText(OfficeDrawingTextSettings settings);
  // The text element of pre-positioned text whose direction the caller
  // resolved, without the fit check: its frame only anchors the lines.
  OfficeDrawingText& AddPositionedTextWithResolvedDirection(OfficeDrawingTextSettings settings);
  // Positioned text under a clip: the text moves into an inner scene the
  // size of the clip, nested at (clipX, clipY). The clip must lie inside
  // the scene ("Text clip must fit inside the drawing bounds.").
  OfficeDrawingText& AddClippedPositionedTextWithResolvedDirection(OfficeDrawingTextSettings settings,
                                                                   const OfficeClipPath& clipPath,
                                                                   double clipX, double clipY);
  // The rich text element of the settings, with the same fit check; its
  // paragraphs and text-area alignment are set on the element returned.
  OfficeDrawingRichText& AddText(OfficeDrawingRichTextSettings settings);
  void AddLink(std::u16string_view uri, std::optional<std::u16string_view> contents, double x, double y,
               double width, double height);
  void AddEffectDrawing(const OfficeDrawing& drawing, double opacity, const OfficeTransform& transform);
  void AddEffectDrawing(const OfficeDrawing& drawing, double opacity,
                        std::shared_ptr<const OfficeDrawingSoftMask> softMask, OfficeBlendMode blendMode,
                        const OfficeTransform& transform);
  void AddClippedDrawingCore(const OfficeDrawing& drawing, const OfficeClipPath& clipPath, double x, double y,
                             double contentOffsetX, double contentOffsetY,
                             std::optional<images::OfficeImageFrameTransform> frameTransform);
  // A scene built for the group is moved in instead of copied.
  void AddClippedDrawingCore(std::unique_ptr<OfficeDrawing> drawing, const OfficeClipPath& clipPath, double x,
                             double y, double contentOffsetX, double contentOffsetY,
                             std::optional<images::OfficeImageFrameTransform> frameTransform);
  void AddClippedDrawingForRendering(const OfficeDrawing& drawing, const OfficeClipPath& clipPath, double x,
                                     double y, double contentOffsetX, double contentOffsetY);
  void AddActualTextDrawing(const std::u16string& actualText, const OfficeDrawing& drawing,
                            double actualTextAnchorX, double actualTextAnchorY);
  // Copies every element of the scene in at (x, y); a turning frame transform
  // acts in this scene's coordinates. forRendering skips the fit checks. A
  // scene with a post-composition colour transform is not flattened: it is
  // placed whole as a group clipped to its own size, so the transform still
  // acts on its composed pixels alone.
  void AddDrawingCore(const OfficeDrawing& drawing, double x, double y,
                      std::optional<images::OfficeImageFrameTransform> frameTransform, bool forRendering);
  void AddTilingPattern(const OfficeDrawing& tile, const images::OfficeImageRectangle& area,
                        double horizontalStep, double verticalStep, bool repeatHorizontally,
                        bool repeatVertically, std::optional<OfficeTransform> transform, double originX,
                        double originY, std::int32_t maximumTileCount, double opacity);

  // The labels placed into this scene outside a chart rendering, created
  // empty on first use and kept as long as the scene; a clone or a
  // composition source starts with none. Not guarded: one thread at a time.
  PlacedLabelRegistry& PlacedLabels();

  // A deep copy: every element copied, with its retained ids.
  std::unique_ptr<OfficeDrawing> Clone() const;

  // Recolours every painted colour in place to the tint's red, green and
  // blue, each keeping its alpha: shape fills and strokes (a transparent one
  // stays), text colours (an absent one becomes the opaque tint), rich runs,
  // their highlights and drawn tab leaders, and the scenes of groups, effect
  // groups and patterns. Pictures,
  // soft masks, gradients, shadows and markers keep their colours. A role
  // colour stops the walk; the elements before it stay recoloured.
  void ApplyColorTint(const OfficeColor& tint);
  // A copy of the run in the tint's red, green and blue, its colour and
  // background each keeping their alpha.
  static text::OfficeRichTextRun TintRichTextRun(const text::OfficeRichTextRun& run, const OfficeColor& tint);
  // A copy whose drawn leaders that have a colour take the tint.
  static std::optional<text::OfficeTextTabStops> TintTabStops(
      const std::optional<text::OfficeTextTabStops>& tabStops, const OfficeColor& tint);
  // Grows the scene, and the scenes nested in its groups, effect groups and
  // masks, so that content inside the visible region but outside the scene
  // survives clipping; the scene's origin lands at (-originX, -originY) of
  // the expanded one (origins are 0 or negative). False, with no expanded
  // scene (this one stands), past the size budgets or 128 levels deep.
  bool TryExpandViewportCanvas(double visibleMinX, double visibleMinY, double visibleMaxX, double visibleMaxY,
                               double maximumDimension, double maximumArea,
                               std::unique_ptr<OfficeDrawing>& expanded, double& originX, double& originY,
                               int depth) const;
  // The pixels of intermediate surfaces that painting the scene retains.
  double MeasureRetainedViewportSurfacePixels(bool includeSelf) const;

 private:
  void Append(std::shared_ptr<OfficeDrawingElement> element);
  void MergeFonts(const OfficeDrawing& drawing);
  void AppendPlacedText(const OfficeDrawingText& source, double x, double y,
                        const std::optional<images::OfficeImageFrameTransform>& frame, bool frameTurns,
                        bool forRendering);
  void AppendPlacedRichText(const OfficeDrawingRichText& source, double x, double y,
                            const std::optional<images::OfficeImageFrameTransform>& frame, bool frameTurns,
                            bool forRendering);
  void AppendGroup(const OfficeDrawingGroup& g, double x, double y,
                   const std::optional<images::OfficeImageFrameTransform>& frame, bool frameTurns,
                   bool forRendering);

  double width_;
  double height_;
  ElementList elements_;
  std::vector<std::shared_ptr<OfficeDrawingShape>> shapes_;
  std::vector<std::shared_ptr<OfficeDrawingImage>> images_;
  mutable std::atomic<std::shared_ptr<fonts::OfficeFontFaceCollection>> fonts_;
  std::shared_ptr<const OfficeColorTransform> postCompositionColorTransform_;
  std::unique_ptr<PlacedLabelRegistry> placedLabels_;
};

}  // namespace marlune::core::drawing
